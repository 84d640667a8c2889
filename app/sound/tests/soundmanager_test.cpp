// The sound manager heard through the wave sink: sequences play file after file, queue and
// replace as their flags say.
#include "app/sound/gamesoundeffects.h"
#include "app/sound/soundmanager.h"
#include "common/testing/generouswait.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A mono 16-bit tone file of the length.
std::string MakeTone(const std::filesystem::path& folder, const std::string& name, double seconds) {
    plat::PcmSound tone{1, 22050, 16, {}};
    for (int f = 0; f < int(seconds * 22050); ++f) {
        const auto v = std::uint16_t(std::int16_t(9000 * std::sin(f * 0.07)));
        tone.data.push_back(std::uint8_t(v));
        tone.data.push_back(std::uint8_t(v >> 8));
    }
    const std::string path = (folder / name).string();
    plat::WriteWaveFile(path, tone);
    return path;
}

// Dispatches the thread's messages until the condition holds or the time is over.
template <class Condition>
bool PumpUntil(Condition done, int ms = ardenix_testing::kGenerousWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SoundManagerTest : public testing::Test {
protected:
    soundtest::WaveSink sink;
    SoundManager manager{nullptr};

    SoundItem Item(std::int16_t flags, const std::vector<std::string>& paths) {
        SoundItem item(10, flags);
        for (const std::string& path : paths)
            item.Add(path);
        return item;
    }
};

TEST_F(SoundManagerTest, ThreeFilesPlayInOrderThenTheManagerIsIdle) {
    const std::string a = MakeTone(sink.Folder(), "a.wav", 0.3);
    const std::string b = MakeTone(sink.Folder(), "b.wav", 0.2);
    const std::string c = MakeTone(sink.Folder(), "c.wav", 0.25);
    manager.Play(Item(0, {a, b, c}));
    std::vector<std::string> heard{manager.GetCurrentPath()};
    ASSERT_TRUE(PumpUntil([&] {
        if (manager.IsPlaying() && manager.GetCurrentPath() != heard.back())
            heard.push_back(manager.GetCurrentPath());
        return !manager.IsPlaying();
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(manager.GetQueue().GetCount(), 0);
    EXPECT_FALSE(manager.IsPlayingPath("a.wav"));
    const soundtest::Measure measured = sink.Finish();
    // The three files are heard; a loaded machine may start a file late, which lengthens the
    // span but never shortens it.
    EXPECT_GE(measured.audibleSeconds, 0.6) << "the sink lasts the three files";
    EXPECT_GT(measured.rms, 0.01);
}

TEST_F(SoundManagerTest, QueueBehindAppendsAndAPlainItemReplaces) {
    const std::string talk = MakeTone(sink.Folder(), "talk.wav", 2);
    const std::string next = MakeTone(sink.Folder(), "next.wav", 2);
    manager.Play(Item(0, {talk}));
    ASSERT_TRUE(manager.IsPlaying());
    manager.Play(Item(SoundItem::PlayQueueBehind, {next}));
    EXPECT_EQ(manager.GetCurrentPath(), talk) << "the playing file goes on";
    EXPECT_EQ(manager.GetQueue().GetCount(), 2);
    EXPECT_TRUE(manager.IsPlayingPath("NEXT.WAV"));

    manager.Play(Item(0, {next}));
    EXPECT_EQ(manager.GetCurrentPath(), next)
        << "a plain item cuts what plays while the queue does not allow queueing";
    EXPECT_EQ(manager.GetQueue().GetCount(), 1);
    EXPECT_FALSE(manager.IsPlayingPath("talk.wav"));

    manager.Play(Item(SoundItem::PlayAllowQueue, {talk}));
    manager.Play(Item(0, {next}));
    EXPECT_EQ(manager.GetCurrentPath(), talk) << "a queue that allows queueing takes it behind";
    EXPECT_EQ(manager.GetQueue().GetCount(), 2);
    manager.StopAndClear();
    ASSERT_TRUE(PumpUntil([&] { return !manager.IsPlaying(); }));
}

TEST_F(SoundManagerTest, MissingFileEndsTheSequenceAndIdleAnswersNoPath) {
    const std::string a = MakeTone(sink.Folder(), "first.wav", 0.1);
    manager.Play(Item(0, {a, (sink.Folder() / "missing.wav").string(), a}));
    ASSERT_TRUE(PumpUntil([&] { return !manager.IsPlaying(); }));
    EXPECT_EQ(manager.GetQueue().GetCount(), 0);
    EXPECT_FALSE(manager.IsPlayingPath("first"));
}

TEST_F(SoundManagerTest, StopAllWhileEffectsAreDisabledLeavesTheManagerPlaying) {
    // Longer than any stall of a loaded machine: only the stop ends it.
    const std::string a = MakeTone(sink.Folder(), "long.wav", 60);
    GameSoundEffects effects(false);
    manager.Play(Item(0, {a}));
    effects.StopAll();
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(manager.IsPlaying());
    effects.SetEnabled(true);
    effects.StopAll();
    EXPECT_TRUE(PumpUntil([&] { return !manager.IsPlaying(); }));
}

} // namespace
