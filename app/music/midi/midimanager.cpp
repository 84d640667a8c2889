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

SString FolderOfProgram() {
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return SString(program.parent_path().string().c_str());
}

} // namespace

MidiManager::MidiManager(DirectMusicSession& session)
    : session(session), programFolder(FolderOfProgram()) {
    ResetProgramPool();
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
    open = !outputPorts.empty() && ActivatePort(0);
    if (open)
        ResetProgramPool();
    return open;
}

bool MidiManager::ActivatePort(std::size_t index) {
    MidiPortSystem* system = session.GetDirectMusic();
    std::unique_ptr<MidiPort> port = system ? system->OpenPort(index) : nullptr;
    if (!port)
        return false;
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

std::vector<SString> MidiManager::EnumeratePorts() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!Open())
        return {};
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
        programs.clear();
        if (portIsDls)
            UnloadInstruments();
        if (!ActivatePort(i))
            return false;
        if (portIsDls)
            ResetProgramPool();
        return true;
    }
    return false;
}

SString MidiManager::GetPortName() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return portName;
}

bool MidiManager::IsDlsPort() const {
    std::lock_guard<std::recursive_mutex> guard(lock);
    return portIsDls;
}

SString MidiManager::ResolveSetPath(const SString& file) const {
    std::filesystem::path path(Path(file));
    if (!path.empty() && !path.has_extension())
        path.replace_extension("dls");
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        path = std::filesystem::path(Path(programFolder)) / "dls" / path.filename();
    return SString(path.string().c_str());
}

SString MidiManager::LoadInstrumentSet(const SString& file) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!portIsDls || !output)
        return SString();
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
    Open();
    return DownloadInstrument(instrument, channel);
}

SString MidiManager::DownloadInstrument(std::int32_t instrument, std::uint8_t /*channel*/) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (!open || !output)
        return SString();
    const std::uint32_t drum = static_cast<std::uint32_t>(instrument) & kDrumFlag;
    const std::int32_t key =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(instrument) & ~kDrumFlag);
    const auto found = programs.find(key);
    if (found == programs.end()) {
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
    if (!output->HasPatch(patch))
        output->DownloadInstrument(key, patch);
    SString text("Instrument");
    text += SString(static_cast<int>(key), 0);
    text += " already downloaded";
    return text;
}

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
    scheduler.Enqueue(sequence);
}

void MidiManager::PostMarker(std::int32_t delayMs) {
    scheduler.PostMarker(delayMs);
}

void MidiManager::SetStatusText(const SString& text) {
    if (text.Len() == 0)
        return;
    scheduler.SendBaggage(std::make_shared<StatusTextBaggage>(text), MidiEvent::Baggage, 0);
}

void MidiManager::Stop(bool immediately) {
    if (immediately)
        scheduler.StopNow();
    else
        scheduler.StopAtEnd();
}

void MidiManager::Silence() {
    std::lock_guard<std::recursive_mutex> guard(lock);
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
        output->SendShort(message.Pack());
        message.SustainOff(channel);
        output->SendShort(message.Pack());
    }
}

void MidiManager::OnBaggage(const std::shared_ptr<MidiBaggageData>& baggage) {
    for (const BaggageHandler& handler : baggageHandlers)
        handler(baggage);
}

void MidiManager::OnStatusTextBaggage(const std::shared_ptr<MidiBaggageData>& baggage) {
    const auto* status = dynamic_cast<const StatusTextBaggage*>(baggage.get());
    if (status && titleSetter)
        titleSetter(status->ToText());
}

} // namespace MU
