/*
 * Builds a short sine tone in memory for a message-box kind and plays it once through AudioOutput;
 * InstallAlertSounds hooks that into the system's alert player or takes it out.
 */
#include "platform/sound/alertsound.h"

#include "platform/sound/audiooutput.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

constexpr std::uint32_t kAlertRate = 22050;
constexpr double kAlertSeconds = 0.15;

double PitchOf(UINT type) {
    switch (type) {
    case MB_ICONERROR:
        return 330;
    case MB_ICONWARNING:
        return 440;
    case MB_ICONQUESTION:
        return 660;
    case MB_ICONINFORMATION:
        return 880;
    default:
        return 550;
    }
}

} // namespace

PcmSound MakeAlertTone(UINT type) {
    PcmSound tone{1, kAlertRate, 16, {}};
    // 0.15 s at 22050 frames a second is 3307.5, cut to 3307 frames.
    const int frames = int(kAlertSeconds * kAlertRate);
    const double step = 2 * std::numbers::pi * PitchOf(type) / kAlertRate;
    for (int f = 0; f < frames; ++f) {
        // A short fade in and out keeps the tone from clicking.
        const double envelope = std::min({1.0, f / 200.0, (frames - f) / 200.0});
        // The peak of 8000 is about a quarter of full scale. The unsigned copy lets negative
        // samples, too, be split into two bytes, low byte first.
        const auto value = std::uint16_t(std::int16_t(8000 * envelope * std::sin(f * step)));
        tone.data.push_back(std::uint8_t(value));
        tone.data.push_back(std::uint8_t(value >> 8));
    }
    return tone;
}

void PlayAlertSound(UINT type) {
    AudioOutput::Get().Play(MakeAlertTone(type), false);
}

void InstallAlertSounds(bool on) {
    SetAlertPlayer(on ? PlayAlertSound : nullptr);
}

} // namespace plat
