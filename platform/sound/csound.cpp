/*
 * Plays one wave sound through a set of buffers, so a new start can use an idle one while others
 * still sound. Play picks a buffer, restores and refills it if it was lost, sets the permitted
 * controls and starts it. A negative result from a restore or fill ends the chain before anything
 * plays. The wave file is kept for the object's life because refills read from it again.
 */
#include "platform/sound/csound.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace plat {

namespace {

// The wait after a restore that left the buffer lost.
constexpr std::chrono::milliseconds kRestoreWait{10};

} // namespace

CSound::CSound(std::vector<std::unique_ptr<SoundBuffer>> buffers, std::uint32_t bufferBytes,
               std::unique_ptr<WaveFile> waveFile, std::uint32_t flags)
    : buffers(std::move(buffers)), bufferBytes(bufferBytes), waveFile(std::move(waveFile)),
      flags(flags) {
    // The parameter is already moved from and hides the member, hence this->. The fill uses
    // waveFile unchecked, so buffers must come with a wave file.
    if (!this->buffers.empty())
        FillBufferWithSound(this->buffers.front().get());
}

CSound::~CSound() {
    // Members are destroyed in reverse order of declaration, which would release the wave file
    // first; clearing here makes the buffers go before it.
    buffers.clear();
    if (waveFile)
        waveFile->Close();
}

SoundBuffer* CSound::GetFreeBuffer() {
    if (buffers.empty())
        return nullptr;
    for (const auto& buffer : buffers) {
        std::uint32_t status = 0;
        // A buffer whose status cannot be read is passed over. A lost one that is not playing
        // still counts as free, since Play restores it.
        if (buffer->GetStatus(status) >= 0 && !(status & kSoundStatusPlaying))
            return buffer.get();
    }
    return buffers[std::size_t(std::rand()) % buffers.size()].get();
}

SoundResult CSound::RestoreBuffer(SoundBuffer* buffer, bool& restored) {
    if (!buffer)
        return kSoundNotInitialized;
    restored = false;
    std::uint32_t status = 0;
    if (const SoundResult result = buffer->GetStatus(status); result < 0)
        return ReportSoundError("GetStatus", result);
    if (!(status & kSoundStatusLost))
        return kSoundFalse;
    // A device that never gives the buffer back would keep this loop going for ever: after a
    // few tries the sound is reported and skipped.
    for (int tries = 0; tries < kRestoreTries; ++tries) {
        if (buffer->Restore() != kSoundBufferLost) {
            restored = true;
            return kSoundOk;
        }
        // This blocks the calling thread: three failed tries take at least 30 ms.
        std::this_thread::sleep_for(kRestoreWait);
    }
    return kSoundBufferLost;
}

SoundResult CSound::FillBufferWithSound(SoundBuffer* buffer) {
    if (!buffer)
        return kSoundNotInitialized;
    bool restored = false;
    if (const SoundResult result = RestoreBuffer(buffer, restored); result < 0)
        return ReportSoundError("RestoreBuffer", result);
    std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
    if (const SoundResult result = buffer->Lock(bytes, size); result < 0)
        return ReportSoundError("Lock", result);
    waveFile->ResetFile();
    const std::uint32_t read = waveFile->Read(bytes, size);
    const std::uint8_t silence = waveFile->GetSound().bitsPerSample == 8 ? 128 : 0;
    // With 600 bytes read into a 1000-byte buffer, bytes 600 to 999 become silence.
    std::fill(bytes + read, bytes + size, silence);
    buffer->Unlock();
    return kSoundOk;
}

SoundResult CSound::Play(std::uint32_t priority, std::uint32_t playFlags, std::int32_t volume,
                         std::int32_t frequency, std::int32_t pan) {
    if (buffers.empty())
        return kSoundNotInitialized;
    SoundBuffer* buffer = GetFreeBuffer();
    if (!buffer)
        return ReportSoundError("GetFreeBuffer", kSoundFail);
    bool restored = false;
    if (const SoundResult result = RestoreBuffer(buffer, restored); result < 0)
        return ReportSoundError("RestoreBuffer", result);
    if (restored)
        if (const SoundResult result = FillBufferWithSound(buffer); result < 0)
            return ReportSoundError("FillBufferWithSound", result);
    if (flags & kSoundCtrlVolume)
        buffer->SetVolume(volume);
    // The test for -1 must precede the cast, which would turn it into 4294967295.
    if ((flags & kSoundCtrlFrequency) && frequency != -1)
        buffer->SetFrequency(std::uint32_t(frequency));
    if (flags & kSoundCtrlPan)
        buffer->SetPan(pan);
    return buffer->Play(priority, playFlags);
}

SoundResult CSound::Get3DBufferInterface(std::uint32_t index, SoundBuffer*& buffer) {
    if (buffers.empty())
        return kSoundNotInitialized;
    if (index >= buffers.size())
        return kSoundInvalidArgument;
    // The pointer is borrowed and ends with this object.
    buffer = buffers[index].get();
    return kSoundOk;
}

} // namespace plat
