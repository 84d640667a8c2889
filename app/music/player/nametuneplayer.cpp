#include "app/music/player/nametuneplayer.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/compositionqueue.h"
#include "app/music/compose/drumgroove.h"
#include "app/music/compose/tuneparameters.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/midimanager.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/search/searchclock.h"

namespace {

// A timer for a player without a user-interface thread: it keeps its state and never fires.
class SilentTunePlayerTimer : public TunePlayerTimer {
public:
    void Start(std::function<void()>, unsigned long) override { active = true; }
    void Restart() override { active = true; }
    void ChangeTimeout(unsigned long) override {}
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }

private:
    bool active = false;
};

// The tempo of a name's tune, and of its drum groove from the lobby.
constexpr std::int32_t kNameTuneTempo = 125;
constexpr std::int32_t kNameTuneBars = 4;
// The background mode's first chord template comes from this letter.
constexpr char kFirstTemplateLetter = 'G';

std::int32_t DrawPlayer(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? static_cast<std::int32_t>(generator->GetRandom(n)) : 0;
}

std::int32_t RandomLetterTemplate() {
    return MU::TemplateNumberForLetter(static_cast<char>('A' + DrawPlayer(26)));
}

NameTunePlayer* processNameTunePlayer = nullptr;

std::unique_ptr<TunePlayerTimer> MakePlayerTimer(const NameTunePlayer::Services& services) {
    if (services.makeTimer)
        if (auto timer = services.makeTimer())
            return timer;
    return std::make_unique<SilentTunePlayerTimer>();
}

} // namespace

NameTunePlayer* GetNameTunePlayer() {
    return processNameTunePlayer;
}

void SetNameTunePlayer(NameTunePlayer* player) {
    processNameTunePlayer = player;
}

NameTunePlayer::NameTunePlayer() : NameTunePlayer(Services{}) {}

NameTunePlayer::NameTunePlayer(Services services)
    : services(std::move(services)), PlayTimer(MakePlayerTimer(this->services)),
      IdleTimer(MakePlayerTimer(this->services)) {
    if (!this->services.clock)
        this->services.clock = &MU::TickCountClock::Instance();
}

NameTunePlayer::~NameTunePlayer() {
    Shutdown();
}

std::shared_ptr<MU::MidiManager> NameTunePlayer::GetManager() const {
    const std::lock_guard<std::mutex> hold(managerLock);
    return manager;
}

void NameTunePlayer::SetManager(std::shared_ptr<MU::MidiManager> next) {
    std::shared_ptr<MU::MidiManager> previous;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        previous = std::move(manager);
        manager = std::move(next);
    }
    // The previous manager goes outside the lock: its destructor ends its scheduler thread.
}

void NameTunePlayer::ShowTitle(const SString& text) const {
    if (services.setTitle)
        services.setTitle(text);
}

MU::CompositionQueue& NameTunePlayer::GetQueue() {
    if (!Queue)
        Queue = std::make_unique<MU::CompositionQueue>(
            *services.clock, [this] { return GetManager(); },
            [this](const SString& title) { ShowTitle(title); });
    return *Queue;
}

void NameTunePlayer::Open() {
    if (shutDown || !services.session)
        return;
    if (!GetManager()) {
        auto created = std::make_shared<MU::MidiManager>(*services.session);
        if (services.prepareManager)
            services.prepareManager(*created);
        SetManager(std::move(created));
    }
    GetQueue();
    const auto current = GetManager();
    if (Opened) {
        // An opened player whose manager is gone is closed: the next request opens anew.
        if (!current)
            Opened = false;
        return;
    }
    if (!current || !current->Open())
        return;
    current->SelectPort(current->DefaultPortInfo());
    current->ResetMode(SString());
    current->UnloadInstruments();
    current->LoadInstrumentSet(SString());
    current->SetupInstruments(kTuneVoices, 1);
    Opened = true;
    IdleTimer->Start([this] { OnIdleTimer(); }, kIdleCloseMs);
}

void NameTunePlayer::ComposeAndPlay(const SString& name, int rank, int mode) {
    if (Busy || shutDown)
        return;
    Busy = true;
    composedName = name;
    composedRank = rank;
    composedMode = mode;
    SString title("Composing ");
    title += name;
    ShowTitle(title);
    Open();
    if (GetManager() && Opened) {
        const MU::Timing timing(kNameTuneTempo, MU::Meter());
        const MU::TuneParameters params = MU::TuneParameters::FromName(name, timing, kNameTuneBars);
        GetQueue().Enqueue(params);
        IdleTimer->Restart();
    }
    Busy = false;
}

void NameTunePlayer::PlayGrooveNow(const MU::DrumGroove& groove) {
    const auto current = GetManager();
    if (!current)
        return;
    const auto sequence = MU::BuildTrackSystem(groove)->ToMidiSequence();
    current->Play(*sequence);
}

void NameTunePlayer::PlayTune(const SString& name, std::int32_t bars, std::int32_t tempo) {
    Open();
    if (!GetManager() || !Opened)
        return;
    MU::DrumGroove groove = MU::DrumGroove::FromName(name, 0, bars);
    groove.Timing = MU::Timing(tempo, MU::Meter());
    PlayGrooveNow(groove);
    IdleTimer->Restart();
}

void NameTunePlayer::PlayDrumLeadIn(std::int32_t bars, std::int32_t tempo) {
    Open();
    if (!GetManager() || !Opened)
        return;
    const MU::DrumGroove groove(MU::Timing(tempo, MU::Meter()), 48, 18, 0, 1, 1, 0, bars);
    PlayGrooveNow(groove);
}

void NameTunePlayer::StartPlayback() {
    if (shutDown)
        return;
    ++starts;
    Open();
    PlayTimer->Start([this] { OnPlayTimer(); }, kFirstTickMs);
}

void NameTunePlayer::OnPlayTimer() {
    PlayTimer->Restart();
    PlayTimer->ChangeTimeout(kTickMs);
    PlayNextRandomTune();
}

void NameTunePlayer::InitialiseRandomMode() {
    Open();
    // The generator is warmed up by a number of draws that depends on when the mode starts.
    for (std::uint32_t i = 0; i < services.clock->GetTickCount() % 1000; ++i)
        DrawPlayer(1);
    ChordTemplate = MU::TemplateNumberForLetter(kFirstTemplateLetter);
    RhythmVariant = 2;
    ContourType = 10;
    Tempo = kNameTuneTempo + DrawPlayer(6);
    BassRhythm = 4;
    CompingPattern = 3;
    InstrumentStyle = 1;
    StepCount = 0;
    PlayDrumLeadIn(2, Tempo);
    PlayDrumLeadIn(2, Tempo);
    if (const auto current = GetManager())
        current->SetupInstruments(kTuneVoices, 1);
}

void NameTunePlayer::PlayNextRandomTune() {
    if (shutDown)
        return;
    if (TuneCount == 0)
        InitialiseRandomMode();
    if (!GetManager() || !Opened)
        return;
    const MU::Timing timing(Tempo, MU::Meter());
    const std::int32_t rangeKind = DrawPlayer(2) + 1;
    const MU::TuneParameters params(kNameTuneBars, timing, RhythmVariant, ContourType, rangeKind,
                                    ChordTemplate, BassRhythm, CompingPattern, InstrumentStyle, 2);
    GetQueue().Enqueue(params);
    ChangeRandomParameters();
    IdleTimer->Restart();
}

void NameTunePlayer::ChangeRandomParameters() {
    ++StepCount;
    if (StepCount == 5 || StepCount == 6) {
        ContourType = DrawPlayer(18);
    } else if (StepCount >= 7) {
        ChordTemplate = RandomLetterTemplate();
        StepCount = 0;
    }
    ++TuneCount;
    if (InstrumentStyle > 2)
        InstrumentStyle = DrawPlayer(3);
    switch (DrawPlayer(6)) {
    case 0:
        BassRhythm = DrawPlayer(8);
        break;
    case 1:
        InstrumentStyle = DrawPlayer(3) != 0 ? DrawPlayer(3) : DrawPlayer(7) + 3;
        break;
    case 2:
    case 3:
        ChordTemplate = RandomLetterTemplate();
        StepCount = 0;
        ContourType = DrawPlayer(18);
        CompingPattern = DrawPlayer(7) == 0 ? 8 : DrawPlayer(9) + 1;
        RhythmVariant = DrawPlayer(5);
        break;
    case 4:
        RhythmVariant = DrawPlayer(4) == 0 ? DrawPlayer(15) : DrawPlayer(7);
        ContourType = DrawPlayer(18);
        break;
    default:
        ContourType = DrawPlayer(18);
        break;
    }
}

void NameTunePlayer::Stop(bool close) {
    PlayTimer->Stop();
    StopPlayback(close);
}

void NameTunePlayer::StopPlayback(bool close) {
    PlayTimer->Stop();
    // The piece in hand is composed but not played, and the worker ends: no thread is left.
    if (Queue)
        Queue->Stop();
    const auto current = GetManager();
    if (!current)
        return;
    current->Stop(close);
    if (close) {
        current->AllNotesOffEverywhere();
        Close();
    }
}

void NameTunePlayer::Close() {
    if (const auto current = GetManager())
        current->Halt();
    SetManager(nullptr);
    Opened = false;
}

void NameTunePlayer::OnIdleTimer() {
    const auto current = GetManager();
    if (!current)
        return;
    if (current->IsBusy())
        IdleTimer->Restart();
    else
        StopPlayback(true);
}

void NameTunePlayer::Halt() {
    StopPlayback(true);
    if (const auto current = GetManager())
        current->Halt();
}

void NameTunePlayer::Shutdown() {
    shutDown = true;
    Queue.reset();
    if (const auto current = GetManager()) {
        current->AllNotesOffEverywhere();
        current->Halt();
    }
    SetManager(nullptr);
    Opened = false;
    IdleTimer->Stop();
    PlayTimer->Stop();
}

bool NameTunePlayer::IsPlaying() const {
    if (shutDown)
        return false;
    if (PlayTimer->IsActive())
        return true;
    if (Queue && (Queue->IsComposing() || Queue->GetPendingCount() > 0))
        return true;
    const auto current = GetManager();
    return current && current->IsBusy();
}
