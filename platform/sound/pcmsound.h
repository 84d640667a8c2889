#pragma once
// PcmSound: a sound as linear PCM samples in memory, the one form the sound output plays. The
// wave reader, the speech synthesiser and the music renderer all make it.
#include <cstdint>
#include <vector>

namespace plat {

struct PcmSound {
    std::uint16_t channels = 1;       // 1 mono, 2 stereo
    std::uint32_t samplesPerSec = 0;  // frames per second
    std::uint16_t bitsPerSample = 16; // 8 (unsigned) or 16 (signed, little-endian)
    std::vector<std::uint8_t> data;   // the frames, interleaved

    // Bytes of one frame (all channels of one sample).
    std::uint32_t FrameBytes() const { return channels * (bitsPerSample / 8u); }
    // Number of whole frames held.
    std::uint64_t FrameCount() const { return FrameBytes() ? data.size() / FrameBytes() : 0; }
    // Length in milliseconds.
    std::uint64_t DurationMs() const {
        return samplesPerSec ? FrameCount() * 1000 / samplesPerSec : 0;
    }
};

} // namespace plat
