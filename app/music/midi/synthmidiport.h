#pragma once
// SynthMidiPort: the composer's MIDI port on the platform's software synthesiser, rendering
// the music into a wave as its clock advances; SynthPortSystem offers it as the one port.
#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/midiport.h"
#include "platform/sound/midisynthstream.h"
#include "platform/sound/pcmsound.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace MU {

// A synthesiser that takes instrument sets. Its clock is the sound rendered: a wait renders
// that much music, so the port plays faster than real time and the wave holds every note at
// its due time. The wave is written to the file named at construction when the port closes.
class SynthMidiPort : public MidiPort {
public:
    // The description of the port, neutral of any platform.
    static constexpr const char* kName = "Ardenix software synthesiser";

    explicit SynthMidiPort(std::string wavePath = std::string());
    ~SynthMidiPort() override;

    // Loads the synthesiser; false without FluidSynth or a sound font.
    bool Open() { return stream.Open(); }

    SString GetName() const override { return SString(kName); }
    bool IsDls() const override { return true; }
    std::int64_t Now() const override;
    bool WaitFor(std::int64_t ms) override;
    void Wake() override {}
    void SendShort(std::uint32_t packed) override;
    void SendBatch(const std::vector<std::shared_ptr<MidiEvent>>& events) override;
    void SendLong(const std::vector<std::uint8_t>& bytes) override;
    bool LoadInstrumentFile(const SString& path, SString& error) override;
    void LoadDefaultInstruments() override;
    SString InstrumentName(std::int32_t index) const override;
    void DownloadInstrument(std::int32_t index, std::uint32_t patch) override;
    bool HasPatch(std::uint32_t patch) const override;
    void UnloadInstruments() override;

    // Renders ms more of the sound (the tail after the music).
    void RenderMore(std::int64_t ms);
    // A copy of the sound rendered so far.
    plat::PcmSound GetSound() const;

protected:
    // Guards the synthesiser, which the sender and the renderer share.
    mutable std::mutex lock;
    plat::MidiSynthStream stream;

private:
    plat::PcmSound sound;
    // The General MIDI bank and preset each downloaded program plays.
    std::map<std::uint32_t, std::pair<int, int>> patches;
    std::string wavePath;
};

// The General MIDI bank and preset that plays an instrument number of the composer's tables:
// the drum flag (bit 31) takes the percussion bank, other numbers a melodic preset.
std::pair<int, int> GeneralMidiPreset(std::uint32_t patchOrInstrument, std::int32_t instrument);

// The output system of the program: the software synthesiser as its one port.
class SynthPortSystem : public MidiPortSystem {
public:
    explicit SynthPortSystem(std::string wavePath = std::string())
        : wavePath(std::move(wavePath)) {}
    std::vector<SString> PortNames() const override { return {SString(SynthMidiPort::kName)}; }
    std::unique_ptr<MidiPort> OpenPort(std::size_t index) override;

private:
    std::string wavePath;
};

} // namespace MU
