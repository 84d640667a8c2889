#pragma once
// MidiSynthStream: a FluidSynth synthesiser of its own with the system's General MIDI sound
// font, played by MIDI messages and rendered block by block into PCM, for the composer's
// live MIDI output.
#include "platform/sound/pcmsound.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class MidiSynthStream {
public:
    // 44.1 kHz 16-bit stereo.
    static constexpr std::uint32_t kRate = 44100;

    MidiSynthStream();
    ~MidiSynthStream();
    MidiSynthStream(const MidiSynthStream&) = delete;
    MidiSynthStream& operator=(const MidiSynthStream&) = delete;

    // Loads FluidSynth and the default sound font; false when either is missing.
    bool Open();
    // Replaces the instrument set by a sound font file (SF2, or DLS where FluidSynth reads it);
    // false with a message, and the current set kept, when the file is refused.
    bool LoadInstrumentFile(const std::string& path, std::string& error);
    // Back to the system's General MIDI sound font.
    bool LoadDefaultInstruments();
    // Plays a packed short message (status in the lowest byte).
    void SendShort(std::uint32_t packed);
    // Sets the channel's instrument to the preset of the bank (128 is the percussion bank).
    void SelectPreset(int channel, int bank, int preset);
    // Plays a system-exclusive message (with or without its F0 and F7 bytes).
    void SendLong(const std::vector<std::uint8_t>& bytes);
    // Renders the frames and appends them to the sound (which takes the stream's format).
    void Render(std::uint32_t frames, PcmSound& sound);
    // Frames rendered so far.
    std::uint64_t FramesRendered() const { return frames_; }

private:
    struct Synth;
    std::unique_ptr<Synth> synth_;
    std::uint64_t frames_ = 0;
};

} // namespace plat
