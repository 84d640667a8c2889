// The sound manager heard through the wave sink: sequences play file after file, queue and
// replace as their flags say. The application object the sound device's window made ends after
// the last test, before the process's exit tears down the font list it may still be reading.
#include "app/chess/tests/chesstesthelpers.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/soundmanager.h"
#include "app/sound/tests/messagepump.h"
#include "common/testing/generouswait.h"
#include "platform/sound/playsound.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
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

using soundpump::PumpUntil;
using soundpump::PumpUntilNotices;

class SoundManagerTest : public testing::Test {
protected:
    soundtest::WaveSink sink;
    SoundManager manager{nullptr};

    // Whether the manager is idle once the stopped file's notice is delivered.
    bool IdleOnTheStopsNotice() {
        return PumpUntilNotices([&] { return !manager.IsPlaying(); }, plat::MCI_NOTIFY_ABORTED, 1);
    }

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
    // Each file's end notice starts the next file; the last one leaves the manager idle. A
    // manager that plays nothing gets no notice, so the wait ends there too.
    for (const std::string& next : {b, c}) {
        ASSERT_TRUE(PumpUntilNotices(
            [&] { return !manager.IsPlaying() || manager.GetCurrentPath() == next; },
            plat::MCI_NOTIFY_SUCCESSFUL, 1))
            << next;
        heard.push_back(manager.GetCurrentPath());
    }
    ASSERT_TRUE(
        PumpUntilNotices([&] { return !manager.IsPlaying(); }, plat::MCI_NOTIFY_SUCCESSFUL, 1));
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
    ASSERT_TRUE(IdleOnTheStopsNotice());
}

TEST_F(SoundManagerTest, MissingFileEndsTheSequenceAndIdleAnswersNoPath) {
    const std::string a = MakeTone(sink.Folder(), "first.wav", 0.1);
    manager.Play(Item(0, {a, (sink.Folder() / "missing.wav").string(), a}));
    ASSERT_TRUE(
        PumpUntilNotices([&] { return !manager.IsPlaying(); }, plat::MCI_NOTIFY_SUCCESSFUL, 1));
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
    EXPECT_TRUE(IdleOnTheStopsNotice());
}

// The newest manager is the program's until it goes; a manager that goes after a newer one was
// made leaves the newer one in place.
TEST(SoundManagerLife, TheNewestManagerIsTheProgramsUntilItGoes) {
    auto older = std::make_unique<SoundManager>(nullptr);
    auto newer = std::make_unique<SoundManager>(nullptr);
    EXPECT_EQ(SoundManager::Get(), newer.get());
    older.reset();
    EXPECT_EQ(SoundManager::Get(), newer.get());
    newer.reset();
    EXPECT_EQ(SoundManager::Get(), nullptr);
}

TEST_F(SoundManagerTest, StoppingAnswersWhetherAFilePlayed) {
    EXPECT_FALSE(manager.StopPlaying()) << "nothing plays";
    const std::string a = MakeTone(sink.Folder(), "long.wav", 60);
    manager.Play(Item(0, {a}));
    ASSERT_TRUE(manager.IsPlaying());
    EXPECT_TRUE(manager.StopPlaying());
    ASSERT_TRUE(IdleOnTheStopsNotice());
}

// An effect goes on under a single file; a sequence of two files or more stops it first.
TEST_F(SoundManagerTest, ASequenceStopsTheEffectSoundButASingleFileDoesNot) {
    const std::string effect = MakeTone(sink.Folder(), "effect.wav", 60);
    const std::string a = MakeTone(sink.Folder(), "a.wav", 60);
    ASSERT_TRUE(plat::PlaySound(effect.c_str(), plat::SND_FILENAME | plat::SND_ASYNC));
    ASSERT_TRUE(plat::IsPlaySoundPlaying());
    manager.Play(Item(0, {a}));
    EXPECT_TRUE(plat::IsPlaySoundPlaying()) << "one file";
    manager.Play(Item(0, {a, a}));
    EXPECT_FALSE(plat::IsPlaySoundPlaying()) << "two files";
    manager.StopAndClear();
    ASSERT_TRUE(IdleOnTheStopsNotice());
}

// The aborted notice of a stopped file that arrives after the next file started is not the
// next file's end: that file goes on.
TEST_F(SoundManagerTest, AStoppedFilesLateNoticeLeavesTheNextFilePlaying) {
    const std::string a = MakeTone(sink.Folder(), "a.wav", 60);
    const std::string b = MakeTone(sink.Folder(), "b.wav", 60);
    manager.Play(Item(0, {a}));
    ASSERT_TRUE(manager.StopPlaying());
    plat::MSG notice;
    // Waits for the notice without delivering it.
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!plat::PeekMessage(&notice, nullptr, plat::MM_MCINOTIFY, plat::MM_MCINOTIFY,
                              plat::PM_NOREMOVE)) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the stopped file's notice is posted";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(notice.wParam, plat::MCI_NOTIFY_ABORTED);
    manager.Play(Item(0, {b}));
    ASSERT_EQ(manager.GetCurrentPath(), b);
    // The notice is delivered now.
    while (plat::PeekMessage(&notice, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&notice);
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_EQ(manager.GetCurrentPath(), b);
    manager.StopAndClear();
    ASSERT_TRUE(IdleOnTheStopsNotice());
}

// The spoken move names its departure only when another piece of its kind reaches the square
// too; it queues behind the file that plays.
TEST_F(SoundManagerTest, ASpokenMoveNamesItsDepartureOnlyWhenAnotherPieceOfItsKindReachesToo) {
    const std::string a = MakeTone(sink.Folder(), "long.wav", 60);
    GameSoundEffects effects(true);
    effects.SetSoundsFolder("/sounds");
    effects.SetLanguageLookup([](const std::filesystem::path& folder, const std::string& relative) {
        return folder / relative;
    });
    const struct {
        const char* fen;
        std::vector<std::string> files;
    } cases[] = {{"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", {"Na.wav", "f3.wav"}},
                 {"4k3/8/8/8/8/8/3N4/4K1N1 w - - 0 1", {"Na.wav", "g1_lv.wav", "f3.wav"}}};
    for (const auto& c : cases) {
        manager.Play(Item(0, {a}));
        const std::unique_ptr<Position> position = chesstest::SetupFromFen(c.fen);
        Move move(chesstest::Square("g1"), chesstest::Square("f3"), 0);
        ChessPosition::CompleteMove(*position->AsChessPosition(), move);
        effects.SpeakMoveInPosition(*position->AsChessPosition(), move);
        std::vector<std::string> files;
        for (int i = 1; i < manager.GetQueue().GetCount(); ++i)
            files.push_back(std::filesystem::path(manager.GetQueue().At(i)).filename().string());
        EXPECT_EQ(files, c.files) << c.fen;
    }
    manager.StopAndClear();
    ASSERT_TRUE(IdleOnTheStopsNotice());
}

} // namespace
