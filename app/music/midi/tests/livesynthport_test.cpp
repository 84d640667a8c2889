// The live port: the scheduler's music heard through the program's sound output while it plays
// (sent here into a wave file by OpenAL Soft's wave back-end and measured by sox).
#include "app/music/midi/livesynthmidiport.h"

#include "app/music/midi/midischeduler.h"
#include "app/music/midi/tests/fakemidiport.h"
#include "common/testing/generouswait.h"
#include "platform/sound/midirenderer.h"
#include "platform/sound/tests/wavesink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A second of notes, one every 100 ms, each held for 80 ms.
MU::MidiSequence Scale() {
    MU::MidiSequence sequence;
    for (std::int64_t i = 0; i < 10; ++i) {
        const auto key = static_cast<std::uint8_t>(60 + i);
        MU::MidiShortMessage on;
        on.NoteOn(key, 100, 0);
        sequence.AddEvent(MU::MidiEvent(i * 100 * MU::kUnitsPerMillisecond, on));
        MU::MidiShortMessage off;
        off.NoteOff(key, 0);
        sequence.AddEvent(MU::MidiEvent((i * 100 + 80) * MU::kUnitsPerMillisecond, off));
    }
    return sequence;
}

// The seconds of sound the output has written into the WAVE file so far (its data bytes over
// the byte rate of its format chunk); 0 before it has written its header.
double WrittenSeconds(const std::filesystem::path& wave) {
    std::ifstream in(wave, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t data = head.find("data");
    if (head.size() < 32 || head.compare(8, 4, "WAVE") != 0 || data == std::string::npos)
        return 0;
    std::uint32_t byteRate = 0;
    for (int i = 3; i >= 0; --i)
        byteRate = (byteRate << 8) | static_cast<unsigned char>(head[28 + i]);
    std::error_code error;
    const auto size = std::filesystem::file_size(wave, error);
    if (error || byteRate == 0 || size < data + 8)
        return 0;
    return static_cast<double>(size - data - 8) / byteRate;
}

class LiveSynthPort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::IsMidiSynthAvailable())
            << "FluidSynth or the General MIDI sound font is missing (packages libfluidsynth-dev, "
               "fluid-soundfont-gm)";
    }
    soundtest::WaveSink sink;
};

TEST_F(LiveSynthPort, TheMusicIsHeardAsItPlaysOnTheRealClock) {
    MU::LiveSynthPortSystem system;
    EXPECT_EQ(system.OpenPort(1), nullptr);
    std::unique_ptr<MU::MidiPort> port = system.OpenPort(0);
    ASSERT_NE(port, nullptr) << "no sound output";
    const auto started = std::chrono::steady_clock::now();
    {
        MU::MidiScheduler scheduler;
        scheduler.SetPort(port.get());
        scheduler.Enqueue(Scale());
        ASSERT_TRUE(midi_testing::AwaitIdle(scheduler));
    }
    // The port's clock is the real one: the last note, due at 980 ms, was not sent long before.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    // The last note's release sounds on: the output has written half a second past the last
    // note before the voice stops with the port.
    const std::filesystem::path wave = sink.Folder() / "sink.wav";
    ASSERT_TRUE(midi_testing::AwaitCondition([&] { return WrittenSeconds(wave) >= 1.5; }))
        << "the sound output wrote only " << WrittenSeconds(wave) << " s";
    port.reset();
    const soundtest::Measure heard = sink.Finish();
    std::printf("heard %.3f s of about 1 s of notes, RMS %.4f\n", heard.audibleSeconds, heard.rms);
    EXPECT_GE(heard.audibleSeconds, 0.9);
    EXPECT_GT(heard.rms, 0.001);
}

TEST_F(LiveSynthPort, WaitsEndEarlyWhenWoken) {
    MU::LiveSynthMidiPort port;
    ASSERT_TRUE(port.Open()) << "no sound output";
    // A wake from another thread ends the wait, whether it comes before the wait or during it;
    // a lost wake shows as a wait that runs to its ceiling.
    std::thread waker([&port] { port.Wake(); });
    EXPECT_FALSE(port.WaitFor(ardenix_testing::kGenerousWaitMs)) << "the wake was lost";
    waker.join();
    // The wake is taken by the wait it ended: the next wait runs its time.
    EXPECT_TRUE(port.WaitFor(1));
}

} // namespace
