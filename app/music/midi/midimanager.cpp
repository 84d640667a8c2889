/*
 * Stands between the composer and one MIDI output port. The port is opened on demand; instrument
 * numbers are mapped to 128 program numbers, and music, program changes, pan and volume go out
 * through the scheduler. An instrument must be loaded, which gives it a program number, before it
 * can be selected. A recursive lock guards the port and the program tables, because the locked
 * methods call one another. Baggage comes back from the scheduler to the handlers, by way of the
 * poster if one is set.
 */
#include "app/music/midi/midimanager.h"

#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/midiport.h"

#include <filesystem>
#include <string>

namespace MU {

namespace {

constexpr std::int32_t kProgramCount = 128;
constexpr std::uint32_t kDrumFlag = 0x80000000u;

std::string Path(const SString& text) {
    return std::string(text.GetStr());
}

// The instruments of each voice by style 0 to 10, the last column for any other style.
const std::int32_t kMelodyInstruments[12] = {122, 124, 102, 133, 135, 138,
                                             115, 115, 11,  169, 124, 102};
const std::int32_t kSecondInstruments[12] = {124, 123, 126, 144, 133, 130,
                                             117, 104, 137, 170, 0,   126};
const std::int32_t kChordInstruments[12] = {53, 53, 53, 154, 54, 54, 54, 54, 53, 53, 0, 53};
const std::int32_t kPadInstruments[12] = {89, 89, 89, 85, 89, 89, 85, 85, 89, 89, 0, 89};
const std::int32_t kBassInstruments[12] = {75, 75, 75, 77, 77, 75, 75, 75, 75, 68, 75, 75};
const std::int32_t kDrumInstruments[12] = {226, 226, 226, 230, 228, 228,
                                           226, 226, 226, 226, 226, 226};

// The ranges include both ends, do not overlap and cover 0 to 170 and 226 to 234; other numbers
// get the centre, 64. In style 0 the melody instrument 122 gets 85 and the second voice's 124 gets
// 43, one on each side of the centre.
std::uint8_t PanOf(std::int32_t instrument) {
    struct Range {
        std::int32_t first;
        std::int32_t last;
        std::uint8_t pan;
    };
    static const Range kPans[] = {{0, 19, 25},    {20, 48, 43},    {49, 74, 25},   {75, 75, 103},
                                  {76, 79, 25},   {80, 80, 6},     {81, 97, 25},   {98, 98, 103},
                                  {99, 99, 64},   {100, 101, 103}, {102, 102, 85}, {103, 121, 103},
                                  {122, 122, 85}, {123, 123, 103}, {124, 124, 43}, {125, 170, 103},
                                  {226, 234, 85}};
    for (const Range& range : kPans)
        if (instrument >= range.first && instrument <= range.last)
            return range.pan;
    return 64;
}

// Instruments not listed get 50. In style 2, for example, the melody instrument 102 gets 70 and
// the chord instrument 53 gets 50.
std::uint8_t VolumeOf(std::int32_t instrument) {
    switch (instrument) {
    case 4:
    case 130:
    case 133:
    case 136:
    case 144:
    case 177:
        return 75;
    case 76:
    case 122:
    case 124:
    case 155:
    case 169:
        return 40;
    case 102:
    case 105:
    case 115:
    case 117:
    case 123:
    case 137:
    case 154:
        return 70;
    case 104:
        return 60;
    default:
        return 50;
    }
}

SString FolderOfProgram() {
    std::error_code ignored;
    // If the link cannot be read, the path is empty and so is the folder; ResolveSetPath then
    // looks in a "dls" folder relative to the working directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return SString(program.parent_path().string().c_str());
}

} // namespace

MidiManager::MidiManager(DirectMusicSession& session)
    : session(session), programFolder(FolderOfProgram()) {
    ResetProgramPool();
    CreateScheduler();
}

void MidiManager::CreateScheduler() {
    // The posted task holds its own shared pointer, so the baggage lives until the task has run.
    // Without a poster the handlers run directly on the thread that delivers it.
    scheduler.SetBaggageHandler([this](const std::shared_ptr<MidiBaggageData>& baggage) {
        if (poster)
            poster([this, baggage] { OnBaggage(baggage); });
        else
            OnBaggage(baggage);
    });
    scheduler.SetSilenceHandler([this] { AllNotesOffEverywhere(); });
    AddBaggageHandler(
        [this](const std::shared_ptr<MidiBaggageData>& baggage) { OnStatusTextBaggage(baggage); });
}

MidiManager::~MidiManager() {
    // Stop comes before the lock, because the scheduler's silence handler takes the same lock.
    // Clearing the port afterwards leaves the scheduler no pointer to an output that is about to
    // be destroyed.
    scheduler.Stop();
    std::lock_guard<std::recursive_mutex> guard(lock);
    scheduler.SetPort(nullptr);
}

bool MidiManager::Open() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (open)
        return true;
    MidiPortSystem* system = session.GetDirectMusic();
    if (!system)
        return false;
    outputPorts = system->PortNames();
    // Port 0 is the default one. If it does not open, the flag stays false and the next call tries
    // again.
    open = !outputPorts.empty() && ActivatePort(0);
    if (open)
        ResetProgramPool();
    return open;
}

// The index must be valid for outputPorts, which also supplies the port's name. The new port is
// opened before the old one is given up, so a failure leaves the current port in place.
bool MidiManager::ActivatePort(std::size_t index) {
    MidiPortSystem* system = session.GetDirectMusic();
    std::unique_ptr<MidiPort> port = system ? system->OpenPort(index) : nullptr;
    if (!port)
        return false;
    // The assignment below destroys the old port, so the scheduler has to let go of it first.
    scheduler.SetPort(nullptr);
    output = std::move(port);
    scheduler.SetPort(output.get());
    portName = outputPorts[index];
    portIsDls = output->IsDls();
    return true;
}

void MidiManager::Halt() {
    Silence();
    scheduler.Stop();
}

std::vector<SString> MidiManager::EnumeratePorts(bool outputs) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!Open())
        return {};
    if (!outputs) {
        inputPorts.clear();
        return inputPorts;
    }
    outputPorts = session.GetDirectMusic()->PortNames();
    return outputPorts;
}

bool MidiManager::SelectPort(const SString& name) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!Open())
        return false;
    for (std::size_t i = 0; i < outputPorts.size(); ++i) {
        if (!(outputPorts[i] == name))
            continue;
        // The program numbers were given out for the old port and mean nothing on the new one.
        programs.clear();
        if (portIsDls)
            UnloadInstruments();
        if (!ActivatePort(i))
            return false;
        // ActivatePort has updated portIsDls: here it describes the new port, in the test above
        // the old one.
        if (portIsDls)
            ResetProgramPool();
        return true;
    }
    return false;
}

bool MidiManager::SelectPortByIndex(std::int32_t position) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!Open() || position < 0 || position >= static_cast<std::int32_t>(outputPorts.size()))
        return false;
    return SelectPort(outputPorts[static_cast<std::size_t>(position)]);
}

SString MidiManager::DefaultPortInfo() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const std::vector<SString> names = EnumeratePorts();
    return names.empty() ? SString() : names.front();
}

void MidiManager::ResetMode(const SString& /*ignored*/) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // Zero is the only mode in which SelectInstrument sends program changes.
    mode = 0;
}

// Each flag asks for one voice, and the voices asked for take channels from 0 upwards without
// gaps. With flags 0x10101 and style 3, the melody instrument 133 goes to channel 0, the chord
// instrument 154 to channel 1 and the bass instrument 77 to channel 2.
void MidiManager::SetupInstruments(std::uint32_t flags, std::int32_t style) {
    // Negative styles and those above 10 use the last column, 11.
    const std::size_t column = style >= 0 && style <= 10 ? static_cast<std::size_t>(style) : 11;
    std::uint8_t k = 0;
    if (flags & 0x1) {
        AssignInstrument(kMelodyInstruments[column], 0);
        k = 1;
    }
    if (flags & 0x2)
        AssignInstrument(kSecondInstruments[column], k++);
    if (flags & 0x100)
        AssignInstrument(kChordInstruments[column], k++);
    if (flags & 0x200)
        AssignInstrument(kPadInstruments[column], k++);
    if (flags & 0x10000)
        AssignInstrument(kBassInstruments[column], k);
    if (flags & 0x1000000)
        AssignInstrument(kDrumInstruments[column], 10);
}

void MidiManager::AssignInstrument(std::int32_t instrument, std::uint8_t channel) {
    // Loading has to come first: SelectInstrument does nothing for an instrument without a program
    // number.
    LoadInstrument(instrument, channel);
    SelectInstrument(instrument, channel);
    SetPan(PanOf(instrument), channel);
    SetVolume(VolumeOf(instrument), channel);
}

// Goes straight to the port, past the scheduler; without an open port the message is dropped.
void MidiManager::SendImmediate(const MidiShortMessage& message, bool /*secondPort*/) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (open && output)
        output->SendShort(message.Pack());
}

SString MidiManager::GetPortName() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return portName;
}

bool MidiManager::IsDlsPort() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return portIsDls;
}

// A name without an extension gets "dls". If that file does not exist, only its file name is kept
// and looked for beside the program: "sets/jazz" becomes "sets/jazz.dls", then "dls/jazz.dls"
// under programFolder. The result may still not exist, so the caller has to check it.
SString MidiManager::ResolveSetPath(const SString& file) const {
    std::filesystem::path path(Path(file));
    if (!path.empty() && !path.has_extension())
        path.replace_extension("dls");
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        path = std::filesystem::path(Path(programFolder)) / "dls" / path.filename();
    return SString(path.string().c_str());
}

// Returns an empty text without a DLS port, "OK" after loading, the port's error text if loading
// fails, or a "not found" text once the default instruments are back.
SString MidiManager::LoadInstrumentSet(const SString& file) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!portIsDls || !output)
        return SString();
    // The pool and the map are reset together, so that each instrument is downloaded again from
    // the new set on its next use.
    ResetProgramPool();
    const SString path = file.Len() > 0 ? ResolveSetPath(file) : SString();
    programs.clear();
    std::error_code ignored;
    if (path.Len() > 0 && std::filesystem::is_regular_file(Path(path), ignored)) {
        SString error;
        if (!output->LoadInstrumentFile(path, error))
            return error;
        setFile = path;
        return SString("OK");
    }
    output->UnloadInstruments();
    output->LoadDefaultInstruments();
    SString text = path;
    text += " not found";
    return text;
}

void MidiManager::UnloadInstruments() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!open || !output)
        return;
    output->UnloadInstruments();
    output->LoadDefaultInstruments();
    programs.clear();
    // The pool is left empty here; ResetProgramPool fills it again.
    freePrograms.clear();
}

void MidiManager::ResetProgramPool() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    freePrograms.clear();
    for (std::int32_t program = 0; program < kProgramCount; ++program)
        freePrograms.insert(program);
}

SString MidiManager::LoadInstrument(std::int32_t instrument, std::uint8_t channel) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // The result can be ignored, since DownloadInstrument tests for an open port itself.
    Open();
    return DownloadInstrument(instrument, channel);
}

SString MidiManager::DownloadInstrument(std::int32_t instrument, std::uint8_t /*channel*/) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!open || !output)
        return SString();
    // The top bit is split off and put back only in the patch number: 0x80000005 is stored under
    // key 5, and with program 12 its patch is 0x8000000C. The same number with and without the bit
    // therefore shares one program.
    const std::uint32_t drum = static_cast<std::uint32_t>(instrument) & kDrumFlag;
    const std::int32_t key =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(instrument) & ~kDrumFlag);
    const auto found = programs.find(key);
    if (found == programs.end()) {
        // Each entry in the map stands for one program number, so a 129th instrument is refused
        // with an empty text.
        if (static_cast<std::int32_t>(programs.size()) >= kProgramCount)
            return SString();
        std::int32_t program = 0;
        if (!freePrograms.empty()) {
            program = *freePrograms.begin();
            freePrograms.erase(freePrograms.begin());
        }
        programs[key] = program;
        output->DownloadInstrument(key, static_cast<std::uint32_t>(program) | drum);
        return output->InstrumentName(key);
    }
    const std::uint32_t patch = static_cast<std::uint32_t>(found->second) | drum;
    // A known instrument may still lack this patch, for instance when it was first loaded without
    // the drum bit. It is then downloaded under the program number it already has.
    if (!output->HasPatch(patch))
        output->DownloadInstrument(key, patch);
    SString text("Instrument");
    text += SString(static_cast<int>(key), 0);
    text += " already downloaded";
    return text;
}

// Gives -1 for an instrument that has no program number.
std::int32_t MidiManager::ProgramOf(std::int32_t instrument) const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = programs.find(instrument);
    return found == programs.end() ? -1 : found->second;
}

void MidiManager::SelectInstrument(std::int32_t instrument, std::uint8_t channel) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    Open();
    const auto found = programs.find(instrument);
    if (mode != 0 || found == programs.end())
        return;
    MidiShortMessage message;
    // Program numbers come from the pool of 0 to 127, so the cast loses nothing.
    message.ProgramChange(static_cast<std::uint8_t>(found->second), channel);
    scheduler.SendMessage(message, 0);
}

void MidiManager::SetPan(std::uint8_t value, std::uint8_t channel) {
    MidiShortMessage message;
    message.SetPan(value, channel);
    scheduler.SendMessage(message, 0);
}

void MidiManager::SetVolume(std::uint8_t value, std::uint8_t channel) {
    MidiShortMessage message;
    message.SetVolume(value, channel);
    scheduler.SendMessage(message, 0);
}

void MidiManager::Play(const MidiSequence& sequence) {
    Open();
    // The handlers run on the caller's thread before the scheduler gets the sequence, so a slow
    // handler delays the start.
    for (const auto& handler : playHandlers)
        handler(sequence, sequence.startDelay);
    scheduler.Enqueue(sequence);
}

void MidiManager::PostMarker(std::int32_t delayMs) {
    scheduler.PostMarker(delayMs);
}

void MidiManager::SetStatusText(const SString& text) {
    if (text.Len() == 0)
        return;
    // The text travels through the scheduler and returns by OnBaggage to OnStatusTextBaggage,
    // which sets the title.
    scheduler.SendBaggage(std::make_shared<StatusTextBaggage>(text), MidiEvent::Baggage, 0);
}

void MidiManager::Stop(bool immediately) {
    if (immediately)
        scheduler.StopNow();
    else
        scheduler.StopAtEnd();
    // The handlers are called in both cases once the scheduler call returns. They report the
    // request to stop, which with StopAtEnd need not be the end of the sound.
    for (const auto& handler : stopHandlers)
        handler();
}

void MidiManager::Silence() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    // The scheduler is stopped first, so that queued notes do not start after the note-offs.
    // Unlike Stop, this does not call the stop handlers.
    scheduler.StopNow();
    if (open)
        AllNotesOffEverywhere();
}

void MidiManager::AllNotesOffEverywhere() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!open || !output)
        return;
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        MidiShortMessage message;
        message.AllNotesOff(channel);
        SendImmediate(message, false);
        // A held sustain pedal can keep notes sounding after all-notes-off, so it is released too,
        // on each of the 16 channels.
        message.SustainOff(channel);
        SendImmediate(message, false);
    }
}

void MidiManager::OnBaggage(const std::shared_ptr<MidiBaggageData>& baggage) {
    for (const BaggageHandler& handler : baggageHandlers)
        handler(baggage);
}

void MidiManager::OnStatusTextBaggage(const std::shared_ptr<MidiBaggageData>& baggage) {
    // This handler receives baggage of every kind; for anything but a status text the cast gives
    // null and the title stays as it is.
    const auto* status = dynamic_cast<const StatusTextBaggage*>(baggage.get());
    if (status && titleSetter)
        titleSetter(status->ToText());
}

} // namespace MU
