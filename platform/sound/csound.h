#pragma once
// CSound: one wave sound as a set of identical sound buffers, so that the sound can overlap
// itself. The first buffer is filled from the wave file at construction; a buffer the device
// lost is restored and filled again before it plays. Failed steps are reported through the
// sound layer's reporter (ReportSoundError) with their names.
#include "platform/sound/soundbuffer.h"
#include "platform/sound/wavefile.h"

#include <memory>
#include <vector>

namespace plat {

class CSound {
public:
    // How often a lost buffer is restored before the sound gives up on it.
    static constexpr int kRestoreTries = 3;

    // Takes the buffers and the wave file; fills the first buffer.
    CSound(std::vector<std::unique_ptr<SoundBuffer>> buffers, std::uint32_t bufferBytes,
           std::unique_ptr<WaveFile> waveFile, std::uint32_t flags);
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Plays a free buffer (a playing one picked at random when all play) with the controls
    // its flags allow; frequency -1 keeps the buffer's.
    SoundResult Play(std::uint32_t priority, std::uint32_t playFlags, std::int32_t volume,
                     std::int32_t frequency, std::int32_t pan);
    // The first buffer that does not play; a random one when all play; null without buffers.
    SoundBuffer* GetFreeBuffer();
    // Restores the buffer when it is lost (restored tells); kSoundFalse when it was not lost.
    // A buffer that stays lost after kRestoreTries is reported and answers kSoundBufferLost.
    SoundResult RestoreBuffer(SoundBuffer* buffer, bool& restored);
    // Writes the wave's data into the buffer, the rest filled with silence (128 for 8-bit
    // samples, 0 for 16-bit).
    SoundResult FillBufferWithSound(SoundBuffer* buffer);
    // The buffer of the index, to place it; kSoundInvalidArgument past the count.
    SoundResult Get3DBufferInterface(std::uint32_t index, SoundBuffer*& buffer);

    std::uint32_t GetBufferCount() const { return std::uint32_t(buffers.size()); }
    std::uint32_t GetBufferBytes() const { return bufferBytes; }
    const WaveFile& GetWaveFile() const { return *waveFile; }

private:
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    std::uint32_t bufferBytes;
    std::unique_ptr<WaveFile> waveFile;
    std::uint32_t flags;
};

} // namespace plat
