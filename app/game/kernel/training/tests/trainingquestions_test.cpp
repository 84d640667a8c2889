// The training part on its own: how a move replayed on the board is graded, which moves ask a
// question, and the locks an open question puts on its kernel until it ends.
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/trainingitem.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"
#include "app/game/kernel/training/trainingquestions.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GameDocument::TrainingQuestions;

// The third argument of CompactMove, marking a promotion. The piece is the fourth, and grading
// looks at it only when the replayed move has this flag.
constexpr int kPromotion = 0x40;
constexpr int kQueen = Piece::kQueen;
constexpr int kKnight = Piece::kKnight;

// A replayed move and the score expected after grading, which replaces the 7 that
// FillGradedQuestion leaves behind.
struct GradeCase {
    const char* name;
    CompactMove replayed;
    int points;
};

// A question with four graded answers: e2e4 10, d2d4 4, a7a8 promoting to a queen 6, and the
// points of an earlier attempt, 7.
void FillGradedQuestion(MoveInputItem& question) {
    question.AddAnswer(CompactMove(MoveOf("e2e4")));
    question.SetAnswerPoints(0, 10);
    question.AddAnswer(CompactMove(MoveOf("d2d4")));
    question.SetAnswerPoints(1, 4);
    // Squares 6 and 7 are a7 and a8: file 0 times 8 plus the rank counted from 0.
    question.AddAnswer(CompactMove(6, 7, kPromotion, kQueen));
    question.SetAnswerPoints(2, 6);
    // Differs from 0 and from the points of all three answers, so a score that grading left
    // untouched cannot pass for a right result.
    question.scoredPoints = 7;
}

class GradingAReplayedMove : public ::testing::TestWithParam<GradeCase> {};

// Grading needs just the item and the move, no kernel or dialog. A move that matches no answer
// still marks the question as answered, with 0 points, so it does not ask again.
TEST_P(GradingAReplayedMove, ScoresTheMatchingAnswerAndMarksTheQuestionAnswered) {
    MoveInputItem question;
    FillGradedQuestion(question);
    TrainingQuestions::GradeReplayedAnswer(question, GetParam().replayed);
    EXPECT_EQ(question.scoredPoints, GetParam().points);
    EXPECT_TRUE(question.answered);
}

// Both squares must match in their order, so e4e2 earns nothing. From 6 to 7 with the flag, the
// knight differs from the graded queen and gets 0; without the flag the squares alone decide and
// the same knight byte gets the queen's 6.
INSTANTIATE_TEST_SUITE_P(
    Answers, GradingAReplayedMove,
    ::testing::Values(
        GradeCase{"TheBestAnswer", CompactMove(MoveOf("e2e4")), 10},
        GradeCase{"ALesserAnswer", CompactMove(MoveOf("d2d4")), 4},
        GradeCase{"NoAnswerClearsAnEarlierScore", CompactMove(MoveOf("c2c4")), 0},
        GradeCase{"ReversedSquares", CompactMove(MoveOf("e4e2")), 0},
        GradeCase{"PromotionToTheGradedPiece", CompactMove(6, 7, kPromotion, kQueen), 6},
        GradeCase{"PromotionToAnotherPiece", CompactMove(6, 7, kPromotion, kKnight), 0},
        GradeCase{"APieceByteWithoutPromotionIsIgnored", CompactMove(6, 7, 0, kKnight), 6}),
    [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

// A question dialog that ends its question as soon as it is answered.
class EndingDialog : public CTrainingInput {
public:
    explicit EndingDialog(TrainingQuestions& training) : training(training) {}
    // Ending the question inside AnswerMove gives the verdict at once, so Answer plays on without
    // waiting for messages.
    void AnswerMove(const Move&) override { training.End(); }
    void GetResults(std::int32_t& first, std::int32_t& second) const override {
        first = 0;
        second = 0;
    }
    void SetBoardOrientation(bool) override {}

private:
    TrainingQuestions& training;
};

// A question dialog that does nothing by itself.
class QuietDialog : public CTrainingInput {
public:
    // The question stays open. Answer would wait for a verdict that never comes, so tests that get
    // as far as a real answer install EndingDialog instead.
    void AnswerMove(const Move&) override {}
    void GetResults(std::int32_t& first, std::int32_t& second) const override {
        first = 0;
        second = 0;
    }
    void SetBoardOrientation(bool) override {}
};

class TrainingQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Message boxes are recorded in ui instead of shown. The service set here outlives the
        // test, so TearDown has to put the previous one back.
        previousUi = plat::SetUiService(&ui);
        // Must be in place before a question opens, since Open gets its dialog from here.
        training().createDialog = [this](GameDocument::MiniGameKernel&, RzgDatabase*, TrainingItem&,
                                         bool, int, int) {
            ++dialogsMade;
            return std::make_unique<QuietDialog>();
        };
        kernel.PlayMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
        kernel.PlayMove(MoveOf("e7e5"), GameCursor::kModeOverwrite);
        kernel.GetCursor().GotoStart();
        // The question hangs on the move at ply 0, so the line has to be played first.
        AddMoveInputItem(kernel.GetCursor(), MoveOf("e2e4"), 0, 10, 10);
    }
    void TearDown() override { plat::SetUiService(previousUi); }
    TrainingQuestions& training() { return kernel.GetTraining(); }
    const MoveNode& MoveAt(int ply) { return kernel.GetCursor().GetMove(ply); }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink link;
    // Declared after the feedback manager and the link, so that it is destroyed before them.
    GameDocument::MiniGameKernel kernel{new RZGame, true, &link};
    int dialogsMade = 0;
};

TEST_F(TrainingQuestionsTest, OnlyAnUnansweredQuestionAsks) {
    TrainingItem* question = GetTrainingItem(MoveAt(0));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(TrainingQuestions::QuestionOf(MoveAt(0)), question);
    EXPECT_EQ(TrainingQuestions::QuestionOf(MoveAt(1)), nullptr) << "a move without a question";
    // Set by hand, without a dialog: the flag alone decides whether the move still asks.
    question->answered = true;
    EXPECT_EQ(TrainingQuestions::QuestionOf(MoveAt(0)), nullptr) << "an answered question";
}

TEST_F(TrainingQuestionsTest, AMoveQuestionLocksNavigationButTakesBoardMovesUntilItEnds) {
    // Two separate locks are told apart here. IsLocked stops navigation and makes the kernel busy;
    // BlocksInput stops moves on the board. A move question sets only the first, because its
    // answer is made on the board.
    training().Open(*GetTrainingItem(MoveAt(0)));
    EXPECT_EQ(dialogsMade, 1);
    EXPECT_NE(training().GetDialog(), nullptr);
    EXPECT_TRUE(training().IsLocked());
    EXPECT_TRUE(kernel.IsBusy());
    EXPECT_FALSE(training().BlocksInput());
    EXPECT_TRUE(kernel.AcceptsMoveInput());
    kernel.GotoEnd();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "navigation is locked";

    // End tells whether it closed a question, hence true now and false on the second call.
    EXPECT_TRUE(training().End());
    EXPECT_FALSE(training().IsLocked());
    EXPECT_FALSE(kernel.IsBusy());
    EXPECT_EQ(training().GetDialog(), nullptr);
    EXPECT_FALSE(training().End()) << "no question is open any more";
    kernel.GotoEnd();
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
}

TEST_F(TrainingQuestionsTest, AChoiceQuestionTakesNoBoardMoveUntilItEnds) {
    // This item belongs to no move of the game. Open takes it by reference, so it has to live
    // until End.
    MultipleChoiceItem choice;
    training().Open(choice);
    EXPECT_TRUE(training().IsLocked());
    EXPECT_TRUE(training().BlocksInput());
    EXPECT_FALSE(kernel.AcceptsMoveInput());
    EXPECT_TRUE(training().End());
    EXPECT_FALSE(training().BlocksInput());
    EXPECT_TRUE(kernel.AcceptsMoveInput());
}

TEST_F(TrainingQuestionsTest, StepsForwardStopAtTheQuestionOnlyInTrainingMode) {
    kernel.SetTrainingEnabled(false);
    kernel.GetCursor().GotoStart();
    kernel.Forward();
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "training off: the step is made";
    EXPECT_EQ(dialogsMade, 0);

    kernel.GetCursor().GotoStart();
    // The result is the state before the call: false, because training was switched off above.
    EXPECT_FALSE(training().SetEnabled(true));
    EXPECT_TRUE(training().IsEnabled());
    // Switching on can move the cursor itself, so the step is made from a known place.
    kernel.GetCursor().GotoStart();
    kernel.Forward();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "training on: the question opens instead";
    EXPECT_TRUE(training().IsLocked());
    EXPECT_GE(dialogsMade, 1);
}

TEST_F(TrainingQuestionsTest, AnAnswerWithoutAMoveOrAtTheLinesEndIsIgnored) {
    // From and to are both e2, which is no move at all.
    training().Answer(MoveOf("e2e4").from, MoveOf("e2e4").from);
    kernel.GetCursor().GotoEnd();
    // After the last move there is no next one that could hold a question. Answering at a move
    // that merely lacks a question is different: that is reported in a message box.
    training().Answer(MoveOf("e7e5").from, MoveOf("e7e5").to);
    EXPECT_TRUE(ui.boxes.empty()) << "neither is an answer to a question";
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
}

// The answers to the question on 1.e4 in lines of two and three moves: the reply is played
// only when a move follows it; an answer from the question's square to another square
// continues in the variation that starts with it.
struct PlayOnCase {
    const char* name;
    bool thirdMove;
    const char* answer;
    // Where the kernel stands after the answer: ply counts the moves played, depth is 0 in the
    // main line and 1 in a variation.
    int ply;
    int depth;
};

class AnsweringTheQuestion : public TrainingQuestionsTest,
                             public ::testing::WithParamInterface<PlayOnCase> {};

TEST_P(AnsweringTheQuestion, PlaysOnInTheAnswersLine) {
    training().createDialog = [this](GameDocument::MiniGameKernel&, RzgDatabase*, TrainingItem&,
                                     bool, int,
                                     int) { return std::make_unique<EndingDialog>(training()); };
    // The move is added at the end, because overwriting from the start would replace the move that
    // holds the question.
    if (GetParam().thirdMove) {
        kernel.GetCursor().GotoEnd();
        kernel.PlayMove(MoveOf("g1f3"), GameCursor::kModeOverwrite);
    }
    kernel.GetCursor().GotoStart();
    kernel.StartLineBack();
    // The new-line mode puts e2e3 beside e2e4 as a variation, and the next two moves extend it.
    // With three moves in it, its reply e7e5 has a successor.
    kernel.PlayMove(MoveOf("e2e3"), GameDocument::MiniGameKernel::kModeNewLine);
    kernel.PlayMove(MoveOf("e7e5"), GameCursor::kModeOverwrite);
    kernel.PlayMove(MoveOf("g1f3"), GameCursor::kModeOverwrite);
    kernel.GetCursor().GotoStart();
    kernel.Refresh(false, true);
    training().Open(*GetTrainingItem(MoveAt(0)));
    const Move answer = MoveOf(GetParam().answer);
    training().Answer(answer.from, answer.to);
    EXPECT_FALSE(training().IsLocked());
    EXPECT_EQ(kernel.GetCurrentPly(), GetParam().ply);
    EXPECT_EQ(kernel.GetCursor().GetDepth(), GetParam().depth);
}

// After e2e4 in the two-move line nothing follows the reply e7e5, so the kernel stops at ply 1.
// With g1f3 behind it the reply is played too, giving ply 2. The answer e2e3 enters the variation,
// depth 1, where g1f3 follows the reply, so again ply 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnsweringTheQuestion,
    ::testing::Values(PlayOnCase{"OnlyTheReplyFollows", false, "e2e4", 1, 0},
                      PlayOnCase{"AMoveFollowsTheReply", true, "e2e4", 2, 0},
                      PlayOnCase{"TheVariationFromTheSameSquare", false, "e2e3", 2, 1}),
    [](const ::testing::TestParamInfo<PlayOnCase>& info) { return std::string(info.param.name); });

// The question on 1.a8=Q of a game with the variation 1.a8=N: a promotion answered on the board
// continues in the line of the piece chosen.
class AnsweringAPromotion : public TrainingQuestionsTest,
                            public ::testing::WithParamInterface<int> {};

TEST_P(AnsweringAPromotion, ContinuesInTheLineOfTheChosenPiece) {
    const int piece = GetParam();
    training().createDialog = [this](GameDocument::MiniGameKernel&, RzgDatabase*, TrainingItem&,
                                     bool, int,
                                     int) { return std::make_unique<EndingDialog>(training()); };
    const std::unique_ptr<ChessPosition> start = chesstest::PositionFromFen(
        0, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", " KQRBNP  kqrbnp ", chesstest::ChessRights);
    // Drops the fixture's moves together with their question, so this test adds its own below.
    kernel.NewGame();
    kernel.GetCursor().SetStartPosition(*start);
    const Move queen(MoveOf("a7a8").from, MoveOf("a7a8").to, kQueen);
    const Move knight(MoveOf("a7a8").from, MoveOf("a7a8").to, kKnight);
    kernel.PlayMove(queen, GameCursor::kModeOverwrite);
    kernel.PlayMove(MoveOf("e8e7"), GameCursor::kModeOverwrite);
    kernel.GotoStart();
    kernel.PlayMove(knight, GameDocument::MiniGameKernel::kModeNewLine);
    kernel.GotoStart();
    // Without the knight's variation the knight would have no line to continue in, and the checks
    // below would mean nothing.
    ASSERT_EQ(kernel.GetCursor().GetVariationCount(0), 1);
    AddMoveInputItem(kernel.GetCursor(), queen, 0, 10, 10);
    // Answer is given squares only, and both promotions share a7-a8, so the kernel has to ask for
    // the piece. The script replies with the piece under test.
    kerneltest::ScriptEntryQuestions(kernel).askPromotion = [piece] { return piece; };
    training().Open(*GetTrainingItem(MoveAt(0)));
    training().Answer(queen.from, queen.to);
    EXPECT_FALSE(training().IsLocked());
    EXPECT_EQ(kernel.GetCursor().GetDepth(), piece == kKnight ? 1 : 0);
    // In the queen's line nothing follows the reply e8e7, so it is not played and the promotion is
    // still the last move; the knight's line ends with the promotion itself.
    EXPECT_EQ(kernel.GetLastMove().promotion, piece);
}

INSTANTIATE_TEST_SUITE_P(Pieces, AnsweringAPromotion, ::testing::Values(kQueen, kKnight),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kQueen ? "Queen" : "Knight");
                         });

} // namespace
