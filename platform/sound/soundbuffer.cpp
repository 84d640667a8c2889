/*
 * Implements the sound interfaces on the shared audio output, with buffers held in ordinary
 * memory. A buffer only stores bytes and settings; Play copies them into a PcmSound, scales the
 * volume and starts a new voice, so later writes and setting changes are heard from the next Play.
 * Buffers come from a sound system, which is handed out only when the output is open. Error
 * reporting is separate and goes through one process-wide callback.
 */
#include "platform/sound/soundbuffer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

SoundErrorReporter& Reporter() {
    static SoundErrorReporter reporter;
    return reporter;
}

// A buffer plays its bytes as one voice of the audio output; a 3-D buffer plays placed.
// Duplicates share the bytes of their original, as the device's duplicates share memory.
class OutputBuffer : public SoundBuffer {
public:
    explicit OutputBuffer(const SoundBufferDesc& desc)
        : desc(desc), bytes(std::make_shared<std::vector<std::uint8_t>>(desc.bytes, 0)) {}

    SoundResult GetStatus(std::uint32_t& status) override {
        status = voice && AudioOutput::Get().IsPlaying(voice) ? kSoundStatusPlaying : 0;
        return kSoundOk;
    }
    SoundResult Restore() override { return kSoundOk; }
    // The pointer reaches the live bytes, so writing also changes what duplicates play. It stays
    // valid as long as the bytes are held, since nothing resizes them.
    SoundResult Lock(std::uint8_t*& data, std::uint32_t& size) override {
        data = bytes->data();
        size = std::uint32_t(bytes->size());
        return kSoundOk;
    }
    SoundResult Unlock() override { return kSoundOk; }
    SoundResult Play(std::uint32_t, std::uint32_t flags) override {
        // A buffer has one voice: playing again restarts the sound instead of layering it.
        // Overlapping copies need a duplicate.
        if (voice)
            AudioOutput::Get().Stop(voice);
        PcmSound sound;
        sound.channels = desc.channels;
        // A frequency of 0 keeps the rate the buffer was created with.
        sound.samplesPerSec = frequency ? frequency : desc.samplesPerSec;
        sound.bitsPerSample = desc.bitsPerSample;
        sound.data = *bytes;
        ApplyVolume(sound);
        Placement placement;
        placement.position = position;
        placement.minDistance = 1;
        placement.maxDistance = 1000;
        const bool placed = (desc.flags & kSoundCtrl3D) != 0;
        // Bit 0 of flags asks for looping. Without kSoundCtrl3D the placement is null.
        voice = AudioOutput::Get().Play(sound, (flags & 1) != 0, {}, placed ? &placement : nullptr);
        return voice ? kSoundOk : kSoundFail;
    }
    SoundResult SetVolume(std::int32_t value) override {
        volume = std::clamp(value, -10000, 0);
        return kSoundOk;
    }
    SoundResult SetFrequency(std::uint32_t value) override {
        frequency = value;
        return kSoundOk;
    }
    SoundResult SetPan(std::int32_t) override { return kSoundOk; }
    SoundResult SetPosition(const Vector3& value) override {
        if (!(desc.flags & kSoundCtrl3D))
            return kSoundFail;
        position = value;
        return kSoundOk;
    }

    // Public for DuplicateSoundBuffer, which reads the description and swaps in the original's
    // bytes.
    const SoundBufferDesc desc;
    std::shared_ptr<std::vector<std::uint8_t>> bytes;

private:
    // Volume in hundredths of a decibel below full, applied to 16-bit samples.
    void ApplyVolume(PcmSound& sound) const {
        if (volume == 0 || sound.bitsPerSample != 16)
            return;
        // A volume of -2000 gives 0.1, so 10000 becomes 1000; at the lower limit of -10000 even
        // 32767 rounds to 0. The factor stays below 1, so no sample overflows.
        const double factor = std::pow(10.0, volume / 2000.0);
        for (std::size_t i = 0; i + 1 < sound.data.size(); i += 2) {
            // The cast to 16 bits restores the sign: bytes 18 FC make 0xFC18, which is -1000.
            const auto sample = std::int16_t(sound.data[i] | (sound.data[i + 1] << 8));
            const auto scaled = std::int16_t(std::lround(sample * factor));
            sound.data[i] = std::uint8_t(scaled & 0xFF);
            sound.data[i + 1] = std::uint8_t((scaled >> 8) & 0xFF);
        }
    }

    AudioOutput::VoiceId voice = 0;
    std::int32_t volume = 0;
    std::uint32_t frequency = 0;
    Vector3 position;
};

// The listener's place lives in the output, so separate listener objects move and read the same
// one.
class OutputListener : public SoundListener {
public:
    SoundResult SetPosition(const Vector3& position) override {
        AudioOutput::Get().SetListener(position, 1);
        return kSoundOk;
    }
    Vector3 GetPosition() override { return AudioOutput::Get().GetListenerPosition(); }
};

class OutputSoundSystem : public SoundSystem {
public:
    SoundResult SetCooperativeLevel(std::uintptr_t, std::uint32_t) override { return kSoundOk; }
    SoundResult CreateSoundBuffer(const SoundBufferDesc& desc,
                                  std::unique_ptr<SoundBuffer>& buffer) override {
        if (desc.bytes == 0 || desc.channels == 0 || desc.samplesPerSec == 0 ||
            (desc.bitsPerSample != 8 && desc.bitsPerSample != 16))
            return kSoundInvalidArgument;
        buffer = std::make_unique<OutputBuffer>(desc);
        return kSoundOk;
    }
    SoundResult DuplicateSoundBuffer(SoundBuffer& original,
                                     std::unique_ptr<SoundBuffer>& buffer) override {
        auto* source = dynamic_cast<OutputBuffer*>(&original);
        if (!source)
            return kSoundInvalidArgument;
        auto copy = std::make_unique<OutputBuffer>(source->desc);
        // Replaces the new buffer's own zeroed bytes with the shared ones. Volume, frequency and
        // position are not carried over and start at their defaults.
        copy->bytes = source->bytes;
        buffer = std::move(copy);
        return kSoundOk;
    }
    SoundResult CreateListener(std::unique_ptr<SoundListener>& listener) override {
        listener = std::make_unique<OutputListener>();
        return kSoundOk;
    }
};

} // namespace

std::unique_ptr<SoundSystem> OpenSoundSystem() {
    if (!AudioOutput::Get().IsOpen())
        return nullptr;
    return std::make_unique<OutputSoundSystem>();
}

void SetSoundErrorReporter(SoundErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

SoundResult ReportSoundError(const std::string& step, SoundResult code) {
    // An empty reporter tests false; one that is set decides the result, as its answer replaces
    // the code.
    return Reporter() ? Reporter()(step, code) : code;
}

} // namespace plat
