#pragma once
// LiveSynthMidiPort: the composer's MIDI port heard at once: the software synthesiser rendered
// into a streamed voice of the program's sound output while the music plays, on the real
// clock. LiveSynthPortSystem offers it as the program's one port.
#include "app/music/midi/synthmidiport.h"
#include "platform/sound/audiooutput.h"

#include <chrono>
#include <condition_variable>

namespace MU {

class LiveSynthMidiPort : public SynthMidiPort {
public:
    LiveSynthMidiPort();
    // Stops the voice; the output calls the renderer no more after that.
    ~LiveSynthMidiPort() override;

    // Loads the synthesiser and starts its voice; false without FluidSynth, a sound font or a
    // sound output.
    bool Open();

    // 100-ns units since the port opened.
    std::int64_t Now() const override;
    // Waits on the real clock; false when woken.
    bool WaitFor(std::int64_t ms) override;
    void Wake() override;
    // Sends each message when it is due.
    void SendBatch(const std::vector<std::shared_ptr<MidiEvent>>& events) override;

private:
    // Renders the synthesiser's next frames into the voice.
    bool Produce(std::uint32_t frames, plat::PcmSound& chunk);

    std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    plat::AudioOutput::VoiceId voice = 0;
    std::mutex waitLock;
    std::condition_variable waiting;
    bool woken = false;
};

// The output system of the program: the live software synthesiser as its one port.
class LiveSynthPortSystem : public MidiPortSystem {
public:
    std::vector<SString> PortNames() const override { return {SString(SynthMidiPort::kName)}; }
    std::unique_ptr<MidiPort> OpenPort(std::size_t index) override;
};

} // namespace MU
