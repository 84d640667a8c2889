// The product kernel's coaching: the engine's reply held back while the coach warns and dropped
// with the move taken back or the engine given up, the settings, the long operation and the game
// the coach reads, and the hint search with the clock held around it.
#include "app/play/quarn/coaching/quarncoaching.h"

#include "app/chess/gamecursor.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedquarnview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class QuarnCoachingTest : public quarntest::QuarnKernelTest {
protected:
    void TearDown() override {
        CCoachDia::SetAnswerer(nullptr);
        quarntest::QuarnKernelTest::TearDown();
    }
    QuarnCoaching& Coaching() { return kernel->GetCoaching(); }
    // The coach warns about the user's last move.
    void Warn() {
        kernel->GetCoach().Arm();
        kernel->GetCoach().SetWarning(true);
    }
};

TEST_F(QuarnCoachingTest, AHoldingCoachKeepsTheEnginesMoveBackAndOpensItsDialog) {
    int dialogs = 0;
    CCoachDia::SetAnswerer([&](CCoachDia&) {
        ++dialogs;
        return false;
    });
    ASSERT_TRUE(UserPlays("e2e4"));
    Warn();
    ChessEngine64::EngineWrapper wrapper;
    kernel->OnEngineFinished(&wrapper);
    EXPECT_TRUE(kernel->IsEngineMoveHeld());
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(kernel->GetCoach().IsWarning());
    EXPECT_EQ(kernel->GetCurrentPly(), 1) << "no engine move was played";
}

TEST_F(QuarnCoachingTest, ACoachThatDoesNotHoldLeavesTheReplyToTheEngine) {
    int dialogs = 0;
    CCoachDia::SetAnswerer([&](CCoachDia&) {
        ++dialogs;
        return false;
    });
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->GetCoach().Arm();
    ChessEngine64::EngineWrapper wrapper;
    EXPECT_FALSE(Coaching().HoldReply(wrapper, false));
    EXPECT_FALSE(Coaching().IsMoveHeld());
    EXPECT_EQ(dialogs, 0);
}

TEST_F(QuarnCoachingTest, TakingTheMoveBackDropsTheHeldReplyAndTheMove) {
    ASSERT_TRUE(UserPlays("e2e4"));
    Warn();
    ChessEngine64::EngineWrapper wrapper;
    ASSERT_TRUE(Coaching().HoldReply(wrapper, false));
    ASSERT_TRUE(Coaching().IsMoveHeld());
    Coaching().TakeBackUserMove();
    EXPECT_FALSE(Coaching().IsMoveHeld());
    EXPECT_EQ(kernel->GetCurrentPly(), 0);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0) << "the move left the game";
}

// The window's engine is given up while the coach's dialog stands: the reply held back from
// that engine goes, a reply held from another engine stays.
struct LeftEngineCase {
    const char* name;
    bool leavesTheHoldingEngine;
    bool heldAfter;
};

class QuarnLeftEngineTest : public QuarnCoachingTest,
                            public ::testing::WithParamInterface<LeftEngineCase> {};

TEST_P(QuarnLeftEngineTest, OnlyTheHoldingEnginesReplyIsDropped) {
    ChessEngine64::EngineWrapper holding;
    ChessEngine64::EngineWrapper other;
    bool heldInDialog = false;
    bool heldAfterLeaving = false;
    CCoachDia::SetAnswerer([&](CCoachDia&) {
        heldInDialog = Coaching().IsMoveHeld();
        Coaching().LeaveEngine(GetParam().leavesTheHoldingEngine ? holding : other);
        heldAfterLeaving = Coaching().IsMoveHeld();
        return false;
    });
    ASSERT_TRUE(UserPlays("e2e4"));
    Warn();
    EXPECT_TRUE(Coaching().HoldReply(holding, true));
    EXPECT_TRUE(heldInDialog);
    EXPECT_EQ(heldAfterLeaving, GetParam().heldAfter);
    EXPECT_FALSE(Coaching().IsMoveHeld()) << "after the dialog the reply came or was dropped";
    EXPECT_EQ(kernel->GetCurrentPly(), 1) << "an engine without a move plays nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, QuarnLeftEngineTest,
                         ::testing::Values(LeftEngineCase{"TheHoldingEngine", true, false},
                                           LeftEngineCase{"AnotherEngine", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnCoachingTest, TheCoachReadsAndWritesThePlaySettings) {
    QuarnPlaySettings& values = kernel->GetPlaySettingsValues();
    for (const bool on : {true, false}) {
        values.tutor = on;
        values.moveSound = !on;
        EXPECT_EQ(Coaching().IsTutorOn(), on);
        EXPECT_EQ(Coaching().IsCoachSoundOn(), !on);
        Coaching().SetTutor(!on);
        EXPECT_EQ(values.tutor, !on);
    }
    values.blunderThresh = 135;
    EXPECT_EQ(Coaching().GetCoachThreshold(), 135);
}

// The first output pane is live while its engine's output runs: not without a pane, and not
// while the output is frozen. The engine manager keeps a pane only as the window it hands to its
// hooks, so a stand-in address is the pane here: the output window itself lives on a floor above
// this window-free program.
TEST_F(QuarnCoachingTest, TheFirstPaneIsLiveOnlyWhileItsEnginesOutputRuns) {
    LocalEngineManager& manager = *kernel->GetEngineManager();
    EXPECT_FALSE(Coaching().IsFirstPaneLive()) << "no engine";
    ChessEngine64::EngineWrapper wrapper;
    manager.AddEngine(&wrapper);
    EXPECT_FALSE(Coaching().IsFirstPaneLive()) << "an engine without a pane";
    int paneStandIn = 0;
    manager.AddPair(&wrapper, reinterpret_cast<EngineOutputWindow*>(&paneStandIn));
    EXPECT_TRUE(Coaching().IsFirstPaneLive());
    manager.SetOutputFrozen(&wrapper, true);
    EXPECT_FALSE(Coaching().IsFirstPaneLive()) << "its output frozen";
    manager.SetOutputFrozen(&wrapper, false);
    EXPECT_TRUE(Coaching().IsFirstPaneLive());
    manager.RemoveEngine(&wrapper);
}

TEST_F(QuarnCoachingTest, ALongOperationIsSeenOnlyWhileItRuns) {
    EXPECT_FALSE(Coaching().IsLongOperation());
    ASSERT_TRUE(feedback.BeginOperation(SString("Copying games")));
    EXPECT_TRUE(Coaching().IsLongOperation());
    feedback.EndOperation();
    EXPECT_FALSE(Coaching().IsLongOperation());
}

TEST_F(QuarnCoachingTest, TheHintsReadTheSideToMoveAndTheLastMove) {
    EXPECT_EQ(Coaching().GetSideToMove(), 0);
    EXPECT_EQ(Coaching().GetHintLastMove().from, Coaching().GetHintLastMove().to)
        << "a null move at the start";
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_EQ(Coaching().GetSideToMove(), 1);
    const Move last = Coaching().GetHintLastMove();
    EXPECT_EQ(last.from, playtest::MoveOf("e2e4").from);
    EXPECT_EQ(last.to, playtest::MoveOf("e2e4").to);
    ASSERT_NE(Coaching().GetHintPosition(), nullptr);
    EXPECT_EQ(Coaching().GetHintPosition()->GetSideToMove(), 1);
}

TEST_F(QuarnCoachingTest, AHintSearchRunsWithTheClockHeldAndWithoutOneFindsNoLine) {
    ChessEngine64::EngineWrapper wrapper;
    kernel->StartClock(false);
    ASSERT_FALSE(kernel->IsClockStopped());
    EXPECT_TRUE(Coaching().SearchHintLines(wrapper, 2, 5).empty());
    EXPECT_FALSE(kernel->IsClockStopped()) << "no search, no hold";

    bool stoppedDuringSearch = false;
    int askedLines = 0;
    int askedSeconds = 0;
    auto view = std::make_unique<quarntest::ScriptedQuarnView>();
    view->searchHints = [&](ChessEngine64::EngineWrapper&, int lines, int seconds) {
        stoppedDuringSearch = kernel->IsClockStopped();
        askedLines = lines;
        askedSeconds = seconds;
        return std::vector<EvaluatedVariation>(3);
    };
    kernel->SetQuarnView(std::move(view));
    EXPECT_EQ(Coaching().SearchHintLines(wrapper, 2, 5).size(), 3u);
    EXPECT_TRUE(stoppedDuringSearch);
    EXPECT_EQ(askedLines, 2);
    EXPECT_EQ(askedSeconds, 5);
    EXPECT_FALSE(kernel->IsClockStopped()) << "the clock runs again after the search";
}

} // namespace
