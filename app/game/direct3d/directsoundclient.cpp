/*
 * Makes sounds and the listener through the run-time object's sound system, which is fetched
 * afresh by each call, so no client holds a pointer to it. Clients that have registered share one
 * file-wide count, and the destructor that brings it to zero has the run-time object release the
 * sound system.
 */
#include "app/game/direct3d/directsoundclient.h"

#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"

using namespace plat;

namespace {

int userCount = 0;

SoundSystem* CurrentSoundSystem() {
    DXRuntime* runtime = GetDXRuntime();
    if (!runtime)
        return nullptr;
    runtime->CreateDirectSound();
    return runtime->DirectSound();
}

} // namespace

int DirectSoundClient::GetUserCount() {
    return userCount;
}

DirectSoundClient::~DirectSoundClient() {
    if (!registered)
        return;
    if (--userCount == 0)
        if (DXRuntime* runtime = GetDXRuntime())
            runtime->ReleaseDirectSound();
}

SoundResult DirectSoundClient::Initialize(std::uintptr_t window, std::uint32_t level) {
    SoundSystem* system = CurrentSoundSystem();
    if (!system)
        return kSoundFalse;
    // A second Initialize on the same object must not count again, since the destructor takes off
    // just one. The client stays registered even if SetCooperativeLevel then fails.
    if (!registered) {
        registered = true;
        ++userCount;
    }
    return system->SetCooperativeLevel(window, level);
}

SoundResult DirectSoundClient::CreateSound(std::unique_ptr<CSound>& sound, const char* fileName,
                                           std::uint32_t flags, std::uint32_t count) {
    SoundSystem* system = CurrentSoundSystem();
    if (!system)
        return kSoundNotInitialized;
    if (!fileName || count == 0)
        return kSoundInvalidArgument;
    char path[512];
    FindMediaFile(path, sizeof path, fileName);
    auto waveFile = std::make_unique<WaveFile>();
    waveFile->Open(path);
    if (waveFile->GetSize() == 0)
        return ReportSoundError(std::string("The sound file ") + path + " cannot be played",
                                kSoundFail);
    const PcmSound& wave = waveFile->GetSound();
    SoundBufferDesc desc;
    desc.flags = flags;
    desc.bytes = waveFile->GetSize();
    desc.channels = wave.channels;
    desc.samplesPerSec = wave.samplesPerSec;
    desc.bitsPerSample = wave.bitsPerSample;
    std::vector<std::unique_ptr<SoundBuffer>> buffers(count);
    const SoundResult first = system->CreateSoundBuffer(desc, buffers[0]);
    if (first < 0)
        return first;
    // With kSoundCtrlFx each buffer is created from the description, as DirectSound cannot
    // duplicate a buffer that has effects control. A count of 3 gives three creations with the
    // flag, or one creation and two duplicates without it.
    for (std::uint32_t i = 1; i < count; ++i) {
        const SoundResult made = (flags & kSoundCtrlFx)
                                     ? system->CreateSoundBuffer(desc, buffers[i])
                                     : system->DuplicateSoundBuffer(*buffers[0], buffers[i]);
        if (made < 0)
            return ReportSoundError(
                (flags & kSoundCtrlFx) ? "CreateSoundBuffer" : "DuplicateSoundBuffer", made);
    }
    const std::uint32_t bytes = desc.bytes;
    // The caller's sound is replaced only here, once all the buffers exist; an earlier return
    // leaves it as it was.
    sound = std::make_unique<CSound>(std::move(buffers), bytes, std::move(waveFile), flags);
    return first == kSoundNoVirtualization ? kSoundNoVirtualization : kSoundOk;
}

SoundResult Create3DListener(std::unique_ptr<SoundListener>& listener) {
    SoundSystem* system = CurrentSoundSystem();
    if (!system)
        return kSoundNotInitialized;
    listener.reset();
    const SoundResult result = system->CreateListener(listener);
    if (result < 0)
        return ReportSoundError("QueryInterface", result);
    return result;
}
