#pragma once
// The positional sound system in the manner of DirectSound 8, on the program's OpenAL output:
// SoundSystem makes sound buffers (each one copy of a sound that plays on its own) and the
// listener; a buffer is filled through Lock and Unlock, played, placed in space, and may be
// lost by the device and restored. Results are 32-bit codes: 0 or above succeeds.
#include "platform/sound/audiooutput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

using SoundResult = std::int32_t;
constexpr SoundResult kSoundOk = 0;
constexpr SoundResult kSoundFalse = 1;
constexpr SoundResult kSoundFail = std::int32_t(0x80004005);
constexpr SoundResult kSoundInvalidArgument = std::int32_t(0x80070057);
constexpr SoundResult kSoundOutOfMemory = std::int32_t(0x8007000E);
constexpr SoundResult kSoundNotInitialized = std::int32_t(0x800401F0);
constexpr SoundResult kSoundBufferLost = std::int32_t(0x88780096);
constexpr SoundResult kSoundNoVirtualization = 0x0878000A;

// Buffer status bits.
constexpr std::uint32_t kSoundStatusPlaying = 1;
constexpr std::uint32_t kSoundStatusLost = 2;
// Creation flags.
constexpr std::uint32_t kSoundCtrl3D = 0x10;
constexpr std::uint32_t kSoundCtrlFrequency = 0x20;
constexpr std::uint32_t kSoundCtrlPan = 0x40;
constexpr std::uint32_t kSoundCtrlVolume = 0x80;
constexpr std::uint32_t kSoundCtrlFx = 0x200;

// How a buffer is made: its flags, its size in bytes and the sound's format (the data of
// the format is not used).
struct SoundBufferDesc {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSec = 22050;
    std::uint16_t bitsPerSample = 16;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual SoundResult GetStatus(std::uint32_t& status) = 0;
    // Gives a lost buffer its memory back (its contents must be written again).
    virtual SoundResult Restore() = 0;
    // The whole buffer for writing; Unlock ends the writing.
    virtual SoundResult Lock(std::uint8_t*& bytes, std::uint32_t& size) = 0;
    virtual SoundResult Unlock() = 0;
    virtual SoundResult Play(std::uint32_t priority, std::uint32_t flags) = 0;
    virtual SoundResult SetVolume(std::int32_t hundredthsOfDecibel) = 0;
    virtual SoundResult SetFrequency(std::uint32_t samplesPerSec) = 0;
    virtual SoundResult SetPan(std::int32_t pan) = 0;
    // The buffer's place (its 3-D interface); kSoundFail without kSoundCtrl3D.
    virtual SoundResult SetPosition(const Vector3& position) = 0;
};

class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual SoundResult SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetPosition() = 0;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    virtual SoundResult SetCooperativeLevel(std::uintptr_t window, std::uint32_t level) = 0;
    virtual SoundResult CreateSoundBuffer(const SoundBufferDesc& desc,
                                          std::unique_ptr<SoundBuffer>& buffer) = 0;
    virtual SoundResult DuplicateSoundBuffer(SoundBuffer& original,
                                             std::unique_ptr<SoundBuffer>& buffer) = 0;
    virtual SoundResult CreateListener(std::unique_ptr<SoundListener>& listener) = 0;
};

// The sound system on the program's audio output; null when no output device opens.
std::unique_ptr<SoundSystem> OpenSoundSystem();

// Where the sound layer reports a failed step (its name, as the text of the report, and the
// code, which the reporter answers). Without a reporter the code is answered silently.
using SoundErrorReporter = std::function<SoundResult(const std::string& step, SoundResult code)>;
void SetSoundErrorReporter(SoundErrorReporter reporter);
SoundResult ReportSoundError(const std::string& step, SoundResult code);

} // namespace plat
