// The positional sound device on the wave sink: sounds made from wave files are mixed down to
// mono before they are placed, and the device hands out sounds and its listener only while it
// is initialised.
#include "common/testing/generouswait.h"
#include "platform/sound/sounddevice.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// A fifth of a second of stereo tone with the right channel the left one times `right`.
plat::PcmSound StereoTone(std::uint16_t bits, double right) {
    plat::PcmSound tone{2, 22050, bits, {}};
    for (int f = 0; f < 22050 / 5; ++f) {
        const double wave = std::sin(f * 0.1);
        for (const double v : {wave, wave * right}) {
            if (bits == 8) {
                tone.data.push_back(std::uint8_t(128 + std::lround(100 * v)));
            } else {
                const auto sample = std::uint16_t(std::int16_t(std::lround(8000 * v)));
                tone.data.push_back(std::uint8_t(sample));
                tone.data.push_back(std::uint8_t(sample >> 8));
            }
        }
    }
    return tone;
}

class SoundDeviceTest : public testing::Test {
protected:
    // Plays the wave placed ahead of the listener and answers the peak of the left channel.
    double PlayedPeak(const plat::PcmSound& wave) {
        const std::string path = (sink.Folder() / "placed.wav").string();
        plat::WriteWaveFile(path, wave);
        plat::SoundDevice device;
        EXPECT_TRUE(device.Initialize());
        const auto sound = device.CreateSound(path);
        EXPECT_NE(sound, nullptr);
        if (!sound)
            return -1;
        plat::Placement placement;
        placement.position = {0, 0, -1};
        const std::filesystem::path file = sink.Folder() / "sink.wav";
        std::error_code ignored;
        const auto atPlay = std::filesystem::file_size(file, ignored);
        EXPECT_TRUE(sound->Play(placement));
        // The sink mixes in real time at 44100 stereo 16-bit frames a second: once it has
        // written 0.4 s since the start, the 0.2 s of sound are in it.
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (std::filesystem::file_size(file, ignored) < atPlay + 44100 * 4 * 4 / 10 &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sink.Finish();
        return soundtest::ChannelPeak(sink.Folder() / "sink.wav", 1);
    }

    soundtest::WaveSink sink;
};

// Channels in opposite phase cancel once mixed to mono; in the same phase they are heard.
TEST_F(SoundDeviceTest, StereoSoundsAreMixedToMonoBeforeTheyArePlaced) {
    if (!plat::AudioOutput::Get().IsOpen())
        GTEST_SKIP() << "no sound output";
    for (const std::uint16_t bits : {8, 16}) {
        EXPECT_GT(PlayedPeak(StereoTone(bits, 1)), 0.01) << bits << " bits";
        EXPECT_LT(PlayedPeak(StereoTone(bits, -1)), 0.001) << bits << " bits";
    }
}

TEST_F(SoundDeviceTest, SoundsAndTheListenerComeOnlyWhileInitialised) {
    if (!plat::AudioOutput::Get().IsOpen())
        GTEST_SKIP() << "no sound output";
    const std::string path = (sink.Folder() / "tone.wav").string();
    ASSERT_TRUE(plat::WriteWaveFile(path, StereoTone(16, 1)));
    plat::SoundDevice device;
    EXPECT_FALSE(device.IsInitialized());
    EXPECT_EQ(device.CreateSound(path), nullptr);
    EXPECT_EQ(device.Get3DListener(), nullptr);
    ASSERT_TRUE(device.Initialize());
    EXPECT_NE(device.CreateSound(path), nullptr);
    EXPECT_EQ(device.CreateSound((sink.Folder() / "missing.wav").string()), nullptr);
    plat::Listener3D* listener = device.Get3DListener();
    ASSERT_NE(listener, nullptr);
    listener->SetParameters({1, 2, 3}, 0.5f, 1);
    EXPECT_EQ(listener->GetWriteCount(), 1);
    EXPECT_FLOAT_EQ(listener->GetRolloff(), 0.5f);
    EXPECT_FLOAT_EQ(listener->GetPosition().x, 1);
    EXPECT_FLOAT_EQ(listener->GetPosition().z, 3);
    listener->SetParameters({0, 0, 0}, 1, 1);
    device.Shutdown();
    EXPECT_EQ(device.CreateSound(path), nullptr);
    EXPECT_EQ(device.Get3DListener(), nullptr);
}

} // namespace
