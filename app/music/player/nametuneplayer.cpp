/*
 * Turns requests for a name's tune, a drum groove or the next random tune into work for a
 * composition queue or direct playing on a MIDI manager. Open creates the manager and has a worker
 * thread prepare it; the Preparing record shared with that worker says whether the output is
 * pending, ready, failed or dropped. Composed tunes go through the queue, whose worker blocks in
 * ManagerForQueue, while grooves go through WhenPrepared. managerLock guards the manager and
 * preparing pointers, and a Preparing's own lock guards its contents; the two are never held
 * together. Closing lets go of the manager, and the next request makes a new one.
 */
#include "app/music/player/nametuneplayer.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/compositionqueue.h"
#include "app/music/compose/drumgroove.h"
#include "app/music/compose/tuneparameters.h"
#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/midimanager.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/search/searchclock.h"

namespace {

// A timer for a player without a user-interface thread: it keeps its state and never fires.
class SilentTunePlayerTimer : public TunePlayerTimer {
public:
    // The handler is discarded, but the timer counts as active, so IsPlaying reports a started
    // background mode even though no tick will come.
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

// Without a global generator every draw is 0, so the background mode still runs, with fixed
// choices.
std::int32_t DrawPlayer(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? static_cast<std::int32_t>(generator->GetRandom(n)) : 0;
}

// A draw of 6, for example, gives the template of 'G'; without a generator it is that of 'A'.
std::int32_t RandomLetterTemplate() {
    return MU::TemplateNumberForLetter(static_cast<char>('A' + DrawPlayer(26)));
}

NameTunePlayer* processNameTunePlayer = nullptr;

// A factory that returns null gets the silent timer too, so the player's timers are never null and
// are used without a check.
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

// The parameter has been moved from by the time the timers are made, hence this->services. The
// members are initialised in the order of their declaration: services first, then the play timer,
// then the idle timer.
NameTunePlayer::NameTunePlayer(Services services)
    : services(std::move(services)), PlayTimer(MakePlayerTimer(this->services)),
      IdleTimer(MakePlayerTimer(this->services)) {
    // GetQueue and InitialiseRandomMode dereference the clock without a check.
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
    std::shared_ptr<Preparing> dropped;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        previous = std::move(manager);
        manager = std::move(next);
        dropped = std::move(preparing);
    }
    // A preparing still under way is the worker's to end: it silences the manager it prepared.
    if (dropped) {
        {
            // The worker reads the dropped flag under this lock in the same block that sets done.
            // Either it sees the drop and never sets Opened, or it had set Opened already and the
            // line below clears it.
            const std::lock_guard<std::mutex> hold(dropped->lock);
            dropped->dropped = true;
            dropped->waiting.clear();
        }
        dropped->finished.notify_all();
    }
    Opened = false;
    // The previous manager goes outside the lock: its destructor ends its scheduler thread.
}

void NameTunePlayer::ShowTitle(const SString& text) const {
    if (services.setTitle)
        services.setTitle(text);
}

MU::CompositionQueue& NameTunePlayer::GetQueue() {
    if (!Queue)
        Queue = std::make_unique<MU::CompositionQueue>(
            *services.clock, [this] { return ManagerForQueue(); },
            [this](const SString& title) { ShowTitle(title); });
    return *Queue;
}

// Runs on the preparing worker and, being static, touches no player state. When the port does not
// open, the instrument steps are skipped.
bool NameTunePlayer::PrepareOutput(MU::MidiManager& output) {
    if (!output.Open())
        return false;
    output.SelectPort(output.DefaultPortInfo());
    output.ResetMode(SString());
    output.UnloadInstruments();
    output.LoadInstrumentSet(SString());
    output.SetupInstruments(kTuneVoices, 1);
    return true;
}

void NameTunePlayer::Open() {
    // Without an output system there is nothing to prepare (asking for it makes no port).
    if (shutDown || !services.session || !services.session->GetDirectMusic())
        return;
    JoinPreparers(false);
    GetQueue();
    // A preparing that failed does not count as requested, so the next request tries again with a
    // new manager. When the output is already there, this return leaves the idle timer as it is,
    // which is why ComposeAndPlay, PlayTune and PlayNextRandomTune restart it themselves.
    if (OutputRequested())
        return;
    auto created = std::make_shared<MU::MidiManager>(*services.session);
    if (services.prepareManager)
        services.prepareManager(*created);
    auto state = std::make_shared<Preparing>();
    SetManager(created);
    {
        // Has to follow SetManager, which takes away whatever preparing is set. In between, the
        // new manager has no preparing and so counts as not ready.
        const std::lock_guard<std::mutex> hold(managerLock);
        preparing = state;
    }
    // The worker holds its own references to the manager and the state, so both outlive a Close
    // during the preparing. It also uses the player itself, which is why Shutdown joins it.
    std::thread worker([this, created, state] {
        const bool ready = PrepareOutput(*created);
        std::vector<std::function<void(MU::MidiManager&)>> steps;
        bool dropped = false;
        {
            const std::lock_guard<std::mutex> hold(state->lock);
            state->done = true;
            state->ready = ready && !state->dropped;
            dropped = state->dropped;
            if (state->ready)
                Opened = true;
            // Taken out under the lock and run after it is released, so a step may take its time
            // without blocking callers that ask for the state. After a failure the steps are
            // discarded unrun.
            steps.swap(state->waiting);
        }
        state->finished.notify_all();
        if (dropped)
            created->Halt();
        else if (ready)
            for (const auto& step : steps)
                step(*created);
    });
    preparers.emplace_back(std::move(worker), std::move(state));
    IdleTimer->Start([this] { OnIdleTimer(); }, kIdleCloseMs);
}

void NameTunePlayer::JoinPreparers(bool all) {
    for (auto at = preparers.begin(); at != preparers.end();) {
        bool done = all;
        if (!done) {
            const std::lock_guard<std::mutex> hold(at->second->lock);
            done = at->second->done;
        }
        if (!done) {
            ++at;
            continue;
        }
        // A std::thread must be joined before it is destroyed, or the program terminates. The
        // worker sets done before it runs its waiting steps, so this join can still wait for
        // those.
        at->first.join();
        at = preparers.erase(at);
    }
}

bool NameTunePlayer::OutputRequested() const {
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        if (!manager)
            return false;
        state = preparing;
    }
    if (!state)
        return false;
    const std::lock_guard<std::mutex> hold(state->lock);
    return !state->done || state->ready;
}

// Returns a shared reference, so the manager stays alive for the caller even if another thread
// lets it go meanwhile.
std::shared_ptr<MU::MidiManager> NameTunePlayer::PreparedManager() const {
    std::shared_ptr<MU::MidiManager> current;
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        current = manager;
        state = preparing;
    }
    if (!current || !state)
        return nullptr;
    const std::lock_guard<std::mutex> hold(state->lock);
    return state->ready ? current : nullptr;
}

bool NameTunePlayer::IsOpened() const {
    return Opened && PreparedManager() != nullptr;
}

void NameTunePlayer::WaitUntilPrepared() const {
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        state = preparing;
    }
    if (!state)
        return;
    std::unique_lock<std::mutex> hold(state->lock);
    // A drop ends the wait as well, although the worker may still be opening the port then.
    state->finished.wait(hold, [&] { return state->done || state->dropped; });
}

std::shared_ptr<MU::MidiManager> NameTunePlayer::ManagerForQueue() const {
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        state = preparing;
    }
    if (state) {
        std::unique_lock<std::mutex> hold(state->lock);
        // The wait compares against the count at its start. A flag would stay set and also end the
        // waits of a queue started again during the same preparing.
        const int stops = state->queueStops;
        state->finished.wait(
            hold, [&] { return state->done || state->dropped || state->queueStops != stops; });
        if (!state->done)
            return nullptr;
    }
    // The block above has released the state's lock by now; PreparedManager takes the same lock,
    // which is not recursive.
    return PreparedManager();
}

void NameTunePlayer::ReleaseQueue() {
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        state = preparing;
    }
    if (!state)
        return;
    {
        const std::lock_guard<std::mutex> hold(state->lock);
        ++state->queueStops;
    }
    state->finished.notify_all();
}

void NameTunePlayer::WhenPrepared(std::function<void(MU::MidiManager&)> step) {
    std::shared_ptr<MU::MidiManager> current;
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        current = manager;
        state = preparing;
    }
    if (!current || !state)
        return;
    {
        const std::lock_guard<std::mutex> hold(state->lock);
        // The worker sets done and takes the waiting steps under this same lock, so a step is
        // either in the list before it is taken or sees done here; none is left behind.
        if (!state->done) {
            state->waiting.push_back(std::move(step));
            return;
        }
        if (!state->ready)
            return;
    }
    // Runs on the caller's thread, unlike a step that had to wait.
    step(*current);
}

void NameTunePlayer::ComposeAndPlay(const SString& name, int rank, int mode) {
    if (Busy || shutDown)
        return;
    // ShowTitle may call back into the player; a request made from there returns at the top and
    // leaves the recorded name and the title alone.
    Busy = true;
    composedName = name;
    composedRank = rank;
    composedMode = mode;
    SString title("Composing ");
    title += name;
    ShowTitle(title);
    Open();
    // The queue's worker waits for an output still being prepared.
    if (OutputRequested()) {
        const MU::Timing timing(kNameTuneTempo, MU::Meter());
        const MU::TuneParameters params = MU::TuneParameters::FromName(name, timing, kNameTuneBars);
        GetQueue().Enqueue(params);
        IdleTimer->Restart();
    }
    Busy = false;
}

// The step may run later on the preparing worker, after this call has returned, so it shares
// ownership of the sequence.
void NameTunePlayer::PlayGrooveNow(const MU::DrumGroove& groove) {
    std::shared_ptr<const MU::MidiSequence> sequence =
        MU::BuildTrackSystem(groove)->ToMidiSequence();
    WhenPrepared([sequence](MU::MidiManager& output) { output.Play(*sequence); });
}

void NameTunePlayer::PlayTune(const SString& name, std::int32_t bars, std::int32_t tempo) {
    Open();
    if (!OutputRequested())
        return;
    MU::DrumGroove groove = MU::DrumGroove::FromName(name, 0, bars);
    // The caller's tempo replaces the timing the groove got from the name.
    groove.Timing = MU::Timing(tempo, MU::Meter());
    PlayGrooveNow(groove);
    IdleTimer->Restart();
}

void NameTunePlayer::PlayDrumLeadIn(std::int32_t bars, std::int32_t tempo) {
    Open();
    if (!OutputRequested())
        return;
    const MU::DrumGroove groove(MU::Timing(tempo, MU::Meter()), 48, 18, 0, 1, 1, 0, bars);
    PlayGrooveNow(groove);
}

// The start is counted and the timer runs even when there is no output.
void NameTunePlayer::StartPlayback() {
    if (shutDown)
        return;
    ++starts;
    Open();
    PlayTimer->Start([this] { OnPlayTimer(); }, kFirstTickMs);
}

// The timer is one-shot, so each tick starts it again. That happens before the tune is made, so
// the ticks go on even when PlayNextRandomTune returns early for lack of an output.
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
    // Stays the same for the rest of the background mode. A draw of 3 gives 128.
    Tempo = kNameTuneTempo + DrawPlayer(6);
    BassRhythm = 4;
    CompingPattern = 3;
    InstrumentStyle = 1;
    StepCount = 0;
    PlayDrumLeadIn(2, Tempo);
    PlayDrumLeadIn(2, Tempo);
    WhenPrepared([](MU::MidiManager& output) { output.SetupInstruments(kTuneVoices, 1); });
}

void NameTunePlayer::PlayNextRandomTune() {
    if (shutDown)
        return;
    // TuneCount grows only after a tune was queued, so without an output this runs again at each
    // tick. It is never reset: a mode stopped and started again continues its walk instead of
    // beginning anew.
    if (TuneCount == 0)
        InitialiseRandomMode();
    if (!OutputRequested())
        return;
    const MU::Timing timing(Tempo, MU::Meter());
    const std::int32_t rangeKind = DrawPlayer(2) + 1;
    const MU::TuneParameters params(kNameTuneBars, timing, RhythmVariant, ContourType, rangeKind,
                                    ChordTemplate, BassRhythm, CompingPattern, InstrumentStyle, 2);
    // Queued before the parameters change, so the first tune uses the values set by
    // InitialiseRandomMode.
    GetQueue().Enqueue(params);
    ChangeRandomParameters();
    IdleTimer->Restart();
}

// Moves the walk one step. The order and number of draws matter: one draw more or less shifts all
// later choices from the same seed.
void NameTunePlayer::ChangeRandomParameters() {
    ++StepCount;
    // Counting from 0, four calls only count, the fifth and sixth redraw the contour, and the
    // seventh draws a new template and returns to 0. The switch below can reset the count earlier,
    // so between calls it stays within 0 to 6.
    if (StepCount == 5 || StepCount == 6) {
        ContourType = DrawPlayer(18);
    } else if (StepCount >= 7) {
        ChordTemplate = RandomLetterTemplate();
        StepCount = 0;
    }
    ++TuneCount;
    // A style above 2 lasts for one tune: a style of 5 set by the last call is replaced here by a
    // draw of three, unless case 1 below picks again.
    if (InstrumentStyle > 2)
        InstrumentStyle = DrawPlayer(3);
    switch (DrawPlayer(6)) {
    case 0:
        BassRhythm = DrawPlayer(8);
        break;
    case 1:
        // The first draw only chooses the branch; the style comes from a second one, offset by 3
        // in the rarer branch.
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
    // A worker waiting for the output to be prepared stops waiting.
    if (Queue) {
        ReleaseQueue();
        Queue->Stop();
    }
    // An output still being prepared is not waited for: closing drops it, and without closing
    // the grooves waiting for it are dropped.
    const auto current = PreparedManager();
    // Null also when the preparing failed. Close asks for the prepared manager again, since the
    // preparing may have finished in the meantime.
    if (!current) {
        if (close)
            Close();
        else
            DropWaitingSteps();
        return;
    }
    current->Stop(close);
    if (close) {
        current->AllNotesOffEverywhere();
        Close();
    }
}

// The preparing itself goes on, and grooves requested afterwards can wait for it again.
void NameTunePlayer::DropWaitingSteps() {
    std::shared_ptr<Preparing> state;
    {
        const std::lock_guard<std::mutex> hold(managerLock);
        state = preparing;
    }
    if (!state)
        return;
    const std::lock_guard<std::mutex> hold(state->lock);
    state->waiting.clear();
}

void NameTunePlayer::Close() {
    // Has to come before SetManager, after which PreparedManager returns null. An output not ready
    // yet is left to its worker.
    if (const auto current = PreparedManager())
        current->Halt();
    SetManager(nullptr);
    Opened = false;
}

void NameTunePlayer::OnIdleTimer() {
    // With nothing to close the timer is not started again; Open starts it with the next manager.
    if (!GetManager())
        return;
    const auto current = PreparedManager();
    if (!current || current->IsBusy())
        IdleTimer->Restart();
    else
        StopPlayback(true);
}

void NameTunePlayer::Halt() {
    StopPlayback(true);
    if (const auto current = PreparedManager())
        current->Halt();
}

// May run twice, as the destructor calls it after an explicit Shutdown; the second pass finds no
// queue, manager or worker.
void NameTunePlayer::Shutdown() {
    shutDown = true;
    // Comes before the queue is destroyed, so that its worker is not left waiting for a port that
    // is slow to open.
    ReleaseQueue();
    Queue.reset();
    if (const auto current = PreparedManager()) {
        current->AllNotesOffEverywhere();
        current->Halt();
    }
    SetManager(nullptr);
    // The workers end by themselves; a preparing dropped above silences its manager first.
    JoinPreparers(true);
    Opened = false;
    IdleTimer->Stop();
    PlayTimer->Stop();
}

// A groove still waiting for the output is not counted, because the manager is asked only once it
// is prepared.
bool NameTunePlayer::IsPlaying() const {
    if (shutDown)
        return false;
    if (PlayTimer->IsActive())
        return true;
    if (Queue && (Queue->IsComposing() || Queue->GetPendingCount() > 0))
        return true;
    const auto current = PreparedManager();
    return current && current->IsBusy();
}
