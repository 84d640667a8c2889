// Training questions asked on the way through a game and the automatic replay, with a scripted
// question dialog and hand-driven waits; a program told to end stops waiting for a verdict or a
// paused replay.
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// A kernel whose waits do not wait: each runs the test's step instead.
class HandDrivenKernel : public GameDocument::MiniGameKernel {
public:
    explicit HandDrivenKernel(GameKernelWinLink* link) : MiniGameKernel(new RZGame, true, link) {}
    void WaitReplayStep(int milliseconds) override {
        steps.push_back(milliseconds);
        if (onStep)
            onStep();
    }
    void WaitForMessage() override {
        ++messageWaits;
        if (onMessageWait)
            onMessageWait();
    }
    std::vector<int> steps;
    std::function<void()> onStep;
    int messageWaits = 0;
    std::function<void()> onMessageWait;
};

// A question dialog that runs the test's reaction to an answer.
class ScriptedDialog : public CTrainingInput {
public:
    explicit ScriptedDialog(std::function<void(const Move&)> react) : react(std::move(react)) {}
    void AnswerMove(const Move& answer) override { react(answer); }
    void GetResults(std::int32_t& first, std::int32_t& second) const override {
        first = 3;
        second = 4;
    }
    void SetBoardOrientation(bool) override {}

private:
    std::function<void(const Move&)> react;
};

class TrainingTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        kernel.GetTraining().createDialog = [this](GameDocument::MiniGameKernel&, RzgDatabase*,
                                                   TrainingItem&, bool, int, int) {
            ++dialogsMade;
            return std::make_unique<ScriptedDialog>([this](const Move&) {
                if (retry)
                    kernel.GetTraining().RequestRetry();
                else
                    kernel.EndTrainingQuestion();
            });
        };
    }
    void TearDown() override { plat::SetUiService(previousUi); }
    // Plays the moves as the main line (a move of "|" form starts a variation at that ply in a
    // later call) and goes back to the start.
    void Line(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    void Variation(int ply, std::initializer_list<const char*> moves) {
        kernel.GotoMove(ply);
        kernel.StartLineBack();
        kernel.GotoMove(ply);
        bool first = true;
        for (const char* move : moves) {
            kernel.PlayMove(MoveOf(move), first ? GameDocument::MiniGameKernel::kModeNewLine
                                                : GameCursor::kModeOverwrite);
            first = false;
        }
        kernel.GotoStart();
    }
    void Question(int ply) {
        GameCursor& cursor = kernel.GetCursor();
        cursor.GotoStart();
        const MoveNode& node = cursor.GetMove(ply);
        AddMoveInputItem(cursor, Move(node.from, node.to, 0), ply, 10, 10);
    }
    Move Last() { return kernel.GetLastMove(); }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink link;
    HandDrivenKernel kernel{&link};
    int dialogsMade = 0;
    bool retry = false;
};

TEST_F(TrainingTest, SwitchingToTheSameStateDoesNothing) {
    Line({"e2e4", "e7e5"});
    EXPECT_TRUE(kernel.SetTrainingEnabled(true)); // already on
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_TRUE(kernel.SetTrainingEnabled(false));
    EXPECT_FALSE(kernel.SetTrainingEnabled(false));
    EXPECT_FALSE(kernel.settings.enableTraining);
}

TEST_F(TrainingTest, ALineMoveReplayedOnTheBoardEarnsItsGradedPoints) {
    Line({"e2e4", "e7e5", "g1f3"});
    Question(0); // e2e4 worth 10
    Question(2); // g1f3 worth 10
    GameCursor& cursor = kernel.GetCursor();
    MoveInputItem& first = *GetMoveInputItem(cursor.GetMove(0));
    first.AddAnswer(CompactMove(MoveOf("d2d4")));
    first.SetAnswerPoints(1, 4);
    MoveInputItem& third = *GetMoveInputItem(cursor.GetMove(2));
    // The line's move is not among the graded answers of the third question.
    third.SetAnswerPoints(0, 0);
    third.AddAnswer(CompactMove(MoveOf("b1c3")));
    third.SetAnswerPoints(1, 6);

    // The board hands over completed moves, as the line holds them.
    const Move e4(cursor.GetMove(0));
    const Move nf3(cursor.GetMove(2));
    cursor.GotoStart();
    EXPECT_FALSE(kernel.IsNextMoveInLine(MoveOf("d2d4"))); // not the line's move: not graded
    EXPECT_FALSE(first.answered);
    EXPECT_TRUE(kernel.IsNextMoveInLine(e4));
    EXPECT_TRUE(first.answered);
    EXPECT_EQ(first.scoredPoints, 10);
    // An answered question keeps its points.
    first.scoredPoints = 7;
    EXPECT_TRUE(kernel.IsNextMoveInLine(e4));
    EXPECT_EQ(first.scoredPoints, 7);

    kernel.GotoMove(2);
    EXPECT_TRUE(kernel.IsNextMoveInLine(nf3));
    EXPECT_TRUE(third.answered);
    EXPECT_EQ(third.scoredPoints, 0);
}

TEST_F(TrainingTest, SwitchingOnWithoutQuestionsGoesToTheStartAndKeepsModified) {
    Line({"e2e4", "e7e5"});
    kernel.SetTrainingEnabled(false);
    kernel.SetModified(false);
    EXPECT_FALSE(kernel.SetTrainingEnabled(true));
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
    EXPECT_FALSE(kernel.IsModified());
}

TEST_F(TrainingTest, SwitchingOnGoesToTheFirstQuestion) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6"});
    Question(2);
    kernel.SetTrainingEnabled(false);
    kernel.SetTrainingEnabled(true);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_EQ(dialogsMade, 0);
    kernel.Forward(); // stepping onto the question opens it instead of playing it
    EXPECT_EQ(dialogsMade, 1);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_TRUE(kernel.GetTraining().IsLocked());
    kernel.GotoEnd(); // navigation is locked
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
}

struct AnswerCase {
    const char* name;
    const char* answer;
    int depth;      // 1: the answer continued in a variation
    const char* to; // the move played
};

class TrainingAnswerTest : public TrainingTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TrainingAnswerTest, AnswersContinueInTheirLine) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6"});
    Variation(2, {"d2d4"});
    Variation(2, {"b1c3"});
    Question(2);
    kernel.GotoMove(2);
    kernel.Forward();
    ASSERT_TRUE(kernel.GetTraining().IsLocked());
    const Move answer = MoveOf(GetParam().answer);
    kernel.TrainingAnswer(answer.from, answer.to);
    EXPECT_FALSE(kernel.GetTraining().IsLocked());
    EXPECT_EQ(kernel.GetCursor().GetDepth(), GetParam().depth);
    EXPECT_EQ(Last().to, MoveOf(GetParam().to).to);
    EXPECT_EQ(Last().from, MoveOf(GetParam().to).from);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrainingAnswerTest,
                         ::testing::Values(AnswerCase{"SecondVariation", "b1c3", 1, "b1c3"},
                                           AnswerCase{"MainLineMove", "g1f3", 0, "g1f3"},
                                           AnswerCase{"NothingMatches", "a2a3", 0, "g1f3"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return info.param.name;
                         });

TEST_F(TrainingTest, CorrectAnswerPlaysTheReplyAndOpensTheNextQuestion) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"});
    Question(2);
    Question(4);
    kernel.GotoMove(2);
    kernel.Forward();
    ASSERT_EQ(dialogsMade, 1);
    kernel.TrainingAnswer(MoveOf("g1f3").from, MoveOf("g1f3").to);
    EXPECT_EQ(kernel.GetCurrentPly(), 4); // Nf3 and the reply Nc6 were played
    EXPECT_EQ(dialogsMade, 2);            // the question on Bb5 is open
    EXPECT_TRUE(kernel.GetTraining().IsLocked());
}

TEST_F(TrainingTest, RetryKeepsTheQuestionOpen) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6"});
    Question(2);
    kernel.GotoMove(2);
    kernel.Forward();
    retry = true;
    kernel.TrainingAnswer(MoveOf("b1c3").from, MoveOf("b1c3").to);
    EXPECT_TRUE(kernel.GetTraining().IsLocked());
    EXPECT_NE(kernel.GetTraining().GetDialog(), nullptr);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_TRUE(kernel.EndTrainingQuestion());
    EXPECT_FALSE(kernel.EndTrainingQuestion());
}

TEST_F(TrainingTest, QuestionMoveWithoutMoveInputIsReported) {
    Line({"e2e4", "e7e5"});
    kernel.GotoStart();
    kernel.TrainingAnswer(MoveOf("e2e4").from, MoveOf("e2e4").to);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Error in training data");
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

TEST_F(TrainingTest, ReplaySpeedsZeroAndAboveStepToTheEnd) {
    Line({"e2e4", "e7e5", "g1f3"});
    kernel.GotoStart();
    kernel.settings.replaySpeed = 0;
    EXPECT_FALSE(kernel.ReplayLine());
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
    EXPECT_TRUE(kernel.steps.empty());

    kernel.GotoStart();
    kernel.settings.replaySpeed = 2;
    EXPECT_FALSE(kernel.ReplayLine());
    EXPECT_EQ(kernel.steps, (std::vector<int>{400, 400, 400}));
}

TEST_F(TrainingTest, ReplayStopsAndPauses) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6"});
    kernel.GotoStart();
    kernel.settings.replaySpeed = 1;
    kernel.onStep = [this] { kernel.SetReplayDelay(-1); };
    EXPECT_TRUE(kernel.ReplayLine());
    EXPECT_EQ(kernel.GetCurrentPly(), 2); // stopped after the step that followed

    kernel.GotoStart();
    kernel.onStep = [this] { kernel.SetReplayDelay(-2); };
    kernel.onMessageWait = [this] {
        if (kernel.messageWaits == 3) {
            kernel.onStep = nullptr;
            kernel.SetReplayDelay(0);
        }
    };
    EXPECT_FALSE(kernel.ReplayLine());
    EXPECT_EQ(kernel.messageWaits, 3); // held until another value came
    EXPECT_EQ(kernel.GetCurrentPly(), 4);

    EXPECT_FALSE(kernel.ReplayLine()); // at the line's end: no step
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
}

TEST_F(TrainingTest, TheUsersAbortStopsTheReplayAfterItsStep) {
    Line({"e2e4", "e7e5", "g1f3", "b8c6"});
    kernel.GotoStart();
    kernel.settings.replaySpeed = 1;
    ASSERT_TRUE(feedback.BeginOperation(SString("Replay")));
    kernel.onStep = [this] {
        if (kernel.steps.size() == 2)
            feedback.RequestAbort();
    };
    EXPECT_TRUE(kernel.ReplayLine());
    feedback.EndOperation();
    EXPECT_EQ(kernel.GetCurrentPly(), 3) << "stopped after the step that followed the abort";
}

// How many waits for a message a kernel told to end may still make before the test takes it
// as waiting on for ever.
constexpr int kWaitsBeforeGivingUp = 1000;

// A termination request while the answer's verdict waits ends the wait: the kernel returns
// with the question still open at its move. The request holds for the rest of the process, so
// the run is a child process's.
TEST_F(TrainingTest, AnEndingProgramStopsWaitingForTheVerdict) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Line({"e2e4", "e7e5", "g1f3", "b8c6"});
            Question(2);
            // The verdict never comes; the third wait hears that the program is to end.
            kernel.GetTraining().createDialog = [](GameDocument::MiniGameKernel&, RzgDatabase*,
                                                   TrainingItem&, bool, int, int) {
                return std::make_unique<ScriptedDialog>([](const Move&) {});
            };
            kernel.GotoMove(2);
            kernel.Forward();
            kernel.onMessageWait = [this] {
                if (kernel.messageWaits == 3)
                    FeedBackManager::RequestTermination();
                if (kernel.messageWaits > kWaitsBeforeGivingUp)
                    std::_Exit(2);
            };
            kernel.TrainingAnswer(MoveOf("g1f3").from, MoveOf("g1f3").to);
            const bool open =
                kernel.GetTraining().GetDialog() != nullptr && kernel.GetTraining().IsLocked();
            std::_Exit(kernel.messageWaits == 3 && open && kernel.GetCurrentPly() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A paused replay of a program told to end stops at once, as a stop does.
TEST_F(TrainingTest, AnEndingProgramStopsAPausedReplay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Line({"e2e4", "e7e5", "g1f3", "b8c6"});
            kernel.GotoStart();
            kernel.settings.replaySpeed = 1;
            kernel.onStep = [this] { kernel.SetReplayDelay(-2); };
            kernel.onMessageWait = [this] {
                if (kernel.messageWaits == 2)
                    FeedBackManager::RequestTermination();
                if (kernel.messageWaits > kWaitsBeforeGivingUp)
                    std::_Exit(2);
            };
            const bool stopped = kernel.ReplayLine();
            std::_Exit(stopped && kernel.messageWaits == 2 && kernel.GetCurrentPly() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
