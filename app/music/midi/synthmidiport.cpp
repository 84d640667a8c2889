/*
 * Plays MIDI into a growing stereo sound whose rendered length is the port's clock. Waiting
 * renders sound, so time moves only through RenderMore, and a batch renders up to each event
 * before sending it. Downloaded instruments are kept as a table from program number to preset,
 * which SendShort consults on program changes. One non-recursive lock guards the synthesiser, the
 * sound and the table, so a method holding it must not call another that takes it.
 */
#include "app/music/midi/synthmidiport.h"

#include "platform/sound/wavefile.h"

namespace MU {

SynthMidiPort::SynthMidiPort(std::string wavePath) : wavePath(std::move(wavePath)) {
    sound.channels = 2;
    sound.samplesPerSec = plat::MidiSynthStream::kRate;
}

SynthMidiPort::~SynthMidiPort() {
    // With an empty path the sound is simply dropped.
    if (!wavePath.empty())
        plat::WriteWaveFile(wavePath, sound);
}

std::int64_t SynthMidiPort::Now() const {
    std::lock_guard<std::mutex> guard(lock);
    // Multiplying before dividing keeps fractions of a second: half of kRate frames gives
    // 5,000,000 units of 100 ns.
    return static_cast<std::int64_t>(stream.FramesRendered() * 10000000ull /
                                     plat::MidiSynthStream::kRate);
}

bool SynthMidiPort::WaitFor(std::int64_t ms) {
    RenderMore(ms);
    return true;
}

void SynthMidiPort::RenderMore(std::int64_t ms) {
    std::lock_guard<std::mutex> guard(lock);
    if (ms > 0)
        stream.Render(static_cast<std::uint32_t>(ms * plat::MidiSynthStream::kRate / 1000), sound);
}

void SynthMidiPort::SendShort(std::uint32_t packed) {
    std::lock_guard<std::mutex> guard(lock);
    MidiShortMessage message;
    message.FromPacked(packed);
    // Looked up for every message but used only for program changes, where data1 is the program
    // number; a program without a download goes to the synthesiser unchanged.
    const auto found = patches.find(message.data1);
    if ((message.status & 0xF0) == 0xC0 && found != patches.end())
        stream.SelectPreset(message.GetChannel(), found->second.first, found->second.second);
    else
        stream.SendShort(packed);
}

void SynthMidiPort::SendBatch(const std::vector<std::shared_ptr<MidiEvent>>& events) {
    for (const auto& event : events) {
        // The clock is read anew for each event because the previous rendering moved it. Division
        // drops the fraction, so an event 2.5 ms ahead is sent after 2 ms; an overdue one gives
        // zero or less, renders nothing and is sent at once.
        const std::int64_t ahead = (event->dueTime - Now()) / kUnitsPerMillisecond;
        RenderMore(ahead);
        SendShort(event->message.Pack());
    }
}

void SynthMidiPort::SendLong(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> guard(lock);
    stream.SendLong(bytes);
}

bool SynthMidiPort::LoadInstrumentFile(const SString& path, SString& error) {
    std::lock_guard<std::mutex> guard(lock);
    std::string message;
    if (stream.LoadInstrumentFile(path.GetStr(), message))
        return true;
    error = SString(message.c_str());
    return false;
}

void SynthMidiPort::LoadDefaultInstruments() {
    std::lock_guard<std::mutex> guard(lock);
    stream.LoadDefaultInstruments();
}

SString SynthMidiPort::InstrumentName(std::int32_t index) const {
    // The General MIDI set numbers its programs; the name is the number's.
    SString name("Program ");
    name += SString(static_cast<int>(index), 0);
    return name;
}

void SynthMidiPort::DownloadInstrument(std::int32_t index, std::uint32_t patch) {
    std::lock_guard<std::mutex> guard(lock);
    // The key keeps the low seven bits, but the full patch chooses the preset: 0x80000005 is
    // stored under 5 as {128, 0}. A later download with the same low bits replaces it.
    patches[patch & 0x7F] = GeneralMidiPreset(patch, index);
}

bool SynthMidiPort::HasPatch(std::uint32_t patch) const {
    std::lock_guard<std::mutex> guard(lock);
    return patches.count(patch & 0x7F) > 0;
}

void SynthMidiPort::UnloadInstruments() {
    std::lock_guard<std::mutex> guard(lock);
    patches.clear();
}

plat::PcmSound SynthMidiPort::GetSound() const {
    std::lock_guard<std::mutex> guard(lock);
    return sound;
}

std::pair<int, int> GeneralMidiPreset(std::uint32_t patch, std::int32_t instrument) {
    if (patch & 0x80000000u)
        return {128, 0};
    // The composer's drum set numbers (226 and above) without the flag play the standard kit.
    if (instrument >= 226)
        return {128, 0};
    // Higher numbers wrap into the 128 melodic presets, so instrument 200 plays preset 72.
    return {0, instrument % 128};
}

std::unique_ptr<MidiPort> SynthPortSystem::OpenPort(std::size_t index) {
    if (index != 0)
        return nullptr;
    auto port = std::make_unique<SynthMidiPort>(wavePath);
    if (!port->Open())
        return nullptr;
    return port;
}

} // namespace MU
