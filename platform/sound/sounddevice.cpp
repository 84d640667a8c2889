/*
 * Puts the positional device on the program's one AudioOutput: the listener and the sounds keep
 * little state of their own and pass each call on to it. CreateSound gives nothing until
 * Initialize has found the output open. It then reads a wave file and mixes it down once, and the
 * Sound3D it returns plays that mono copy at each placement.
 */
#include "platform/sound/sounddevice.h"

#include "platform/sound/wavefile.h"

namespace plat {

namespace {

// Averages the two channels of a stereo sound, which OpenAL would not place.
PcmSound ToMono(PcmSound sound) {
    if (sound.channels != 2)
        return sound;
    PcmSound mono{1, sound.samplesPerSec, sound.bitsPerSample, {}};
    const std::uint64_t frames = sound.FrameCount();
    // 8-bit samples are unsigned around 128, so the plain average keeps silence: (128 + 128) / 2 =
    // 128.
    if (sound.bitsPerSample == 8) {
        for (std::uint64_t f = 0; f < frames; ++f)
            mono.data.push_back(std::uint8_t((sound.data[2 * f] + sound.data[2 * f + 1]) / 2));
        return mono;
    }
    for (std::uint64_t f = 0; f < frames; ++f) {
        const std::uint8_t* p = &sound.data[4 * f];
        // The cast to 16 bits brings back the sign: the bytes FF FF give -1, not 65535.
        const int left = std::int16_t(p[0] | (p[1] << 8));
        const int right = std::int16_t(p[2] | (p[3] << 8));
        const auto mixed = std::uint16_t(std::int16_t((left + right) / 2));
        mono.data.push_back(std::uint8_t(mixed));
        mono.data.push_back(std::uint8_t(mixed >> 8));
    }
    return mono;
}

} // namespace

Vector3 Listener3D::GetPosition() const {
    return AudioOutput::Get().GetListenerPosition();
}

void Listener3D::SetParameters(const Vector3& position, float rolloffFactor, float doppler) {
    rolloff = rolloffFactor;
    AudioOutput::Get().SetListener(position, doppler);
    ++writes;
}

bool Sound3D::Play(const Placement& placement) const {
    return AudioOutput::Get().Play(sound, false, {}, &placement) != 0;
}

bool SoundDevice::Initialize() {
    initialized = AudioOutput::Get().IsOpen();
    return initialized;
}

void SoundDevice::Shutdown() {
    initialized = false;
}

std::unique_ptr<Sound3D> SoundDevice::CreateSound(const std::string& path) const {
    WaveFile file;
    if (!initialized || !file.Open(path))
        return nullptr;
    PcmSound sound = file.GetSound();
    file.Close();
    return std::make_unique<Sound3D>(ToMono(std::move(sound)));
}

} // namespace plat
