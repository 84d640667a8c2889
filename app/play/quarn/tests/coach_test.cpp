// The evaluation feed and the coach on a hand-driven clock: the watcher's signal warns or opens
// the coach dialog by the engine's thinking time, the coach speaks once per arming, and a
// suspended feed records nothing.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/coach.h"
#include "app/play/quarn/evalfeed.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/play/quarn/evalwatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A history display that records what it is given.
class RecordingHistory : public EvalHistoryDisplay {
public:
    bool RecordEvaluation(int ply, const EvalScore& score) override {
        recorded.push_back({ply, score.value});
        return accept;
    }
    bool IsVisible() const override { return true; }
    void StartRedrawTimer() override { ++timerStarts; }
    void Clear() override { recorded.clear(); }
    void SetPerspective(bool) override {}
    void RebuildFromGame(GameCursor&, bool) override {}

    struct Entry {
        int ply;
        int value;
    };
    std::vector<Entry> recorded;
    bool accept = true;
    int timerStarts = 0;
};

// The kernel as the feed and the coach see it, on a hand-driven clock.
class FakeKernel : public EvalFeedHost, public CoachHost {
public:
    LocalEngineManager* GetEngineManager() const override { return nullptr; }
    EvalWatcher* GetEvalWatcher() const override { return withPane ? &watcher : nullptr; }
    EvalHistoryDisplay* GetEvalHistory() const override { return &history; }
    ChessEngine64::EngineWrapper* GetEngine() const override { return nullptr; }
    bool IsFirstPaneLive() const override { return true; }

    bool IsCoachBlocked() const override { return blocked; }
    bool IsFixedHandicapLevel() const override { return fixedHandicap; }
    bool IsSparringLevel() const override { return false; }
    bool IsTutorOn() const override { return tutor; }
    void SetTutor(bool on) override { tutor = on; }
    bool IsLongOperation() const override { return false; }
    bool EngineHasResult() const override { return true; }
    std::int32_t GetTurnElapsed() const override {
        return static_cast<std::int32_t>(ticks.NowHundredths() - turnStart);
    }
    void PauseClock() override { calls.push_back("pause"); }
    void ResumeClock() override { calls.push_back("resume"); }
    void RefreshBoard() override { calls.push_back("refresh"); }
    bool IsCoachSoundOn() const override { return sound; }
    void PlayCoachSound() override { calls.push_back("Coach.wav"); }
    int GetSideToMove() const override { return 1; }
    void SuspendEngineWindows() override { calls.push_back("suspend panes"); }
    void ResumeEngineWindows() override { calls.push_back("resume panes"); }
    void TakeBackUserMove() override { calls.push_back("take back"); }

    // The engine starts its turn now.
    void StartTurn() { turnStart = ticks.NowHundredths(); }

    ManualClockTickSource ticks;
    std::int64_t turnStart = 0;
    mutable EvalWatcher watcher;
    mutable RecordingHistory history;
    bool withPane = true;
    bool blocked = false;
    bool fixedHandicap = false;
    bool tutor = true;
    bool sound = false;
    std::vector<std::string> calls;
};

class CoachTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCoachDia::SetAnswerer([this](CCoachDia& dialog) {
            ++dialogs;
            dialog.coachOn = keepCoach;
            dialog.takeBack = takeBack;
            return true;
        });
        coach.Arm();
    }
    void TearDown() override {
        CCoachDia::SetAnswerer(nullptr);
        CHintDia::SetAnswerer(nullptr);
    }
    // The watcher signals after the engine thought for the hundredths.
    void SignalAfter(std::int64_t hundredths) {
        kernel.StartTurn();
        kernel.ticks.Advance(hundredths);
        kernel.watcher.update.Call(nullptr);
    }

    FakeKernel kernel;
    EvalFeed feed{kernel};
    Coach coach{kernel, feed};
    int dialogs = 0;
    bool keepCoach = true;
    bool takeBack = false;
};

struct SignalCase {
    const char* name;
    std::int64_t after;
    bool warns;
    int dialogs;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class CoachSignal : public CoachTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(CoachSignal, TheEnginesThinkingTimeDecides) {
    SignalAfter(GetParam().after);
    EXPECT_EQ(coach.IsWarning(), GetParam().warns);
    EXPECT_EQ(coach.IsHolding(), GetParam().warns);
    EXPECT_EQ(dialogs, GetParam().dialogs);
}

INSTANTIATE_TEST_SUITE_P(Times, CoachSignal,
                         ::testing::Values(SignalCase{"PointFourSeconds", 40, false, 0},
                                           SignalCase{"HalfASecond", 50, false, 0},
                                           SignalCase{"OneSecond", 100, true, 0},
                                           SignalCase{"SevenSeconds", 700, true, 0},
                                           SignalCase{"EightSeconds", 800, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoachTest, AFixedHandicapLevelOpensTheDialogFromTwoSecondsAndNeverWarns) {
    kernel.fixedHandicap = true;
    SignalAfter(100);
    EXPECT_FALSE(coach.IsWarning()) << "a fixed handicap level is never warned";
    SignalAfter(300);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(CoachTest, TheCoachSpeaksOncePerArming) {
    kernel.sound = true;
    SignalAfter(800);
    SignalAfter(800);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(coach.IsArmed());
    EXPECT_TRUE(coach.IsDialogDone());
    EXPECT_FALSE(coach.IsHolding());
    EXPECT_EQ(kernel.calls, (std::vector<std::string>{"Coach.wav", "pause", "refresh", "resume"}));
    coach.Arm();
    SignalAfter(800);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(CoachTest, TheDialogsSwitchSetsTheTutorSettingAndTheCoach) {
    keepCoach = false;
    coach.OpenCoachDialog();
    EXPECT_FALSE(kernel.tutor);
    EXPECT_FALSE(coach.coachOn);
    coach.Arm();
    SignalAfter(800);
    EXPECT_EQ(dialogs, 1) << "a coach switched off stays silent";
}

TEST_F(CoachTest, TakingTheMoveBackInTheDialogTakesItBackWithTheClockPaused) {
    for (const bool back : {false, true}) {
        kernel.calls.clear();
        takeBack = back;
        coach.OpenCoachDialog();
        const std::vector<std::string> expected =
            back ? std::vector<std::string>{"pause", "take back", "refresh", "resume"}
                 : std::vector<std::string>{"pause", "refresh", "resume"};
        EXPECT_EQ(kernel.calls, expected) << back;
    }
}

TEST_F(CoachTest, ABlockedKernelOrTheTutorOffSilenceTheCoach) {
    kernel.blocked = true;
    SignalAfter(800);
    coach.OpenCoachDialog();
    kernel.blocked = false;
    kernel.tutor = false;
    SignalAfter(800);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(coach.IsWarning());
}

TEST_F(CoachTest, TheWatchersResetClearsTheWarning) {
    SignalAfter(100);
    ASSERT_TRUE(coach.IsWarning());
    kernel.watcher.reset.Call(nullptr);
    EXPECT_FALSE(coach.IsWarning());
    EXPECT_FALSE(coach.IsHolding());
}

TEST_F(CoachTest, TheHintDialogGetsTheSidesWithTheClockPausedAndThePanesSuspended) {
    int side = -1, other = -1;
    CHintDia::SetAnswerer([&](CHintDia& dialog) {
        side = dialog.side;
        other = dialog.otherSide;
        return true;
    });
    ChessEngine64::EvaluatedVariationVector lines;
    coach.OpenHintDialog(lines);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(kernel.calls, (std::vector<std::string>{"pause", "suspend panes", "resume panes",
                                                      "refresh", "resume"}));
}

TEST_F(CoachTest, ASuspendedFeedRecordsNothing) {
    EvalScore score;
    score.kind = 0;
    score.value = 35;
    score.depth = 9;
    feed.Suspend();
    EXPECT_TRUE(kernel.watcher.suspended);
    feed.FeedScore(nullptr, score);
    EXPECT_TRUE(kernel.history.recorded.empty());
    feed.Unsuspend();
    feed.FeedScore(nullptr, score);
    ASSERT_EQ(kernel.history.recorded.size(), 1u);
    EXPECT_EQ(kernel.history.recorded[0].value, 35);
    EXPECT_EQ(kernel.history.timerStarts, 1);
    score.depth = 6;
    feed.FeedScore(nullptr, score);
    EXPECT_EQ(kernel.history.timerStarts, 1) << "a shallow evaluation starts no redraw";
    // The engine road's Resume is Unsuspend.
    CoachMonitor& monitor = feed;
    monitor.Suspend();
    EXPECT_TRUE(monitor.IsSuspended());
    monitor.Resume();
    EXPECT_FALSE(feed.IsSuspended());
}

TEST_F(CoachTest, TheFeedMovesTheWatcherFromPlyToPly) {
    RZGame game;
    GameCursor cursor(&game);
    kernel.watcher.current.kind = 0;
    kernel.watcher.current.value = 20;
    feed.StartPly(cursor);
    EXPECT_EQ(feed.GetPly(), 0);
    EXPECT_FALSE(kernel.watcher.consecutive) << "ply 0 does not follow the reset ply 600";
    EXPECT_EQ(feed.GetPreviousEvaluation().kind, -1);
    ASSERT_EQ(cursor.AddMove(12, 28, 0, GameCursor::kModeOverwrite), 0);
    kernel.watcher.current.kind = 0;
    kernel.watcher.current.value = 20;
    feed.StartPly(cursor);
    EXPECT_TRUE(kernel.watcher.consecutive);
    EXPECT_EQ(kernel.watcher.sideToMove, 1);
    EXPECT_EQ(feed.GetPreviousEvaluation().value, 20);
    EXPECT_TRUE(kernel.watcher.update.IsSet()) << "the coach's links are installed again";
    kernel.watcher.lastChange = -150;
    EXPECT_EQ(feed.GetLastChange(), -150);
    feed.ResetForNewGame();
    EXPECT_EQ(kernel.watcher.ply, EvalWatcher::kNoPly);
    EXPECT_TRUE(kernel.watcher.update.IsSet());
}

TEST_F(CoachTest, WithoutAnOutputPaneEveryFeedOperationStillSucceeds) {
    kernel.withPane = false;
    RZGame game;
    GameCursor cursor(&game);
    feed.ResetForNewGame();
    feed.ResetForNewPosition();
    feed.StartPly(cursor);
    feed.PauseWatcher();
    feed.ResumeWatcher();
    feed.Suspend();
    EXPECT_TRUE(feed.IsSuspended());
    feed.Unsuspend();
    EXPECT_EQ(feed.GetLastChange(), 0);
    EXPECT_EQ(feed.GetPreviousEvaluation().kind, -1);
    EXPECT_EQ(feed.InstallLinks(), nullptr);
    EXPECT_EQ(feed.GetPly(), 0);
}

} // namespace
