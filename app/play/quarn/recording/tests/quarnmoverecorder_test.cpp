// What the product kernel's recorder writes about the moves, on a plain game: the evaluation of
// a move (not before the first move, not of an unknown score, not with the setting off), the
// verdict of the last evaluation on both sides of the margin for both colours, the expected move
// in brackets only beside a different move played in the position it was expected in, and the
// move counts forgotten for a new game.
#include "app/play/quarn/recording/quarnmoverecorder.h"

#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/play/playgamekernel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The verdict cases sit on both sides of this value, at 80 and 81 and at -80 and -81, so they must
// change with it.
constexpr int kMargin = 80;

// GoogleTest builds a new fixture for each test, so game, cursor and recorder start fresh and no
// count or expectation carries over.
class QuarnMoveRecorderTest : public ::testing::Test {
protected:
    // The interface letters outlive the fixture, and some tests switch them to English. Putting
    // the figurines back keeps a later test from depending on the order the tests run in.
    void TearDown() override { GetInterfaceLetters().SetFigurines(); }
    // Plays the coordinate moves ("e2e4 e7e5") on the cursor.
    void Play(const std::string& moves) {
        std::istringstream stream(moves);
        // Each word gives its from square at the first character and its to square at the third:
        // "e2e4" is read as e2 and e4. A failed ASSERT_EQ leaves only this helper, and the calling
        // test runs on.
        for (std::string text; stream >> text;)
            ASSERT_EQ(
                cursor.AddMove(Move(chesstest::Square(text), chesstest::Square(text.substr(2)), 0),
                               GameCursor::kModeOverwrite),
                0)
                << text;
    }
    static EvalScore Score(int value) {
        EvalScore score;
        score.FromScore(value);
        return score;
    }
    // A move without an annotation block and a block without text both give an empty string, so
    // the tests for "nothing written" need not tell them apart.
    std::string TextOfMove(int ply) {
        const MoveAnnoBlock* block = cursor.GetMove(ply).GetAnnotations();
        return block == nullptr
                   ? std::string()
                   : block->GetText(GameDocument::PlayGameKernel::kGameTextLanguage).GetStr();
    }
    // The text needs at least its four characters, since the to square is read from the third one
    // on.
    Move MoveOf(const char* text) {
        return Move(chesstest::Square(text), chesstest::Square(text + 2), 0);
    }

    // The game must stay declared before the cursor, which takes its address: members are built in
    // this order and destroyed in reverse.
    RZGame game;
    GameCursor cursor{&game};
    QuarnMoveRecorder recorder;
};

TEST_F(QuarnMoveRecorderTest, AnEvaluationIsWrittenIntoTheMoveBeforeTheCursor) {
    EXPECT_FALSE(recorder.WriteEvaluation(cursor, Score(35))) << "no move yet";
    Play("e2e4");
    EXPECT_FALSE(recorder.WriteEvaluation(cursor, EvalScore{})) << "a score of no kind";
    // One move has been played, so the cursor stands at ply 1 and the evaluation belongs to the
    // move at ply 0, which the next check reads.
    ASSERT_TRUE(recorder.WriteEvaluation(cursor, Score(35)));
    EXPECT_TRUE(cursor.GetMove(0).GetAnnotations()->HasEngineEval());
    // Only the evaluations are switched off. A new move is then played, so the refusal below comes
    // from the setting and not from a missing move.
    recorder.SetRecording(false, true);
    Play("e7e5");
    EXPECT_FALSE(recorder.WriteEvaluation(cursor, Score(35))) << "the setting is off";
}

struct VerdictCase {
    const char* name;
    int score;
    int verdict;
};

class EvaluationVerdictTest : public QuarnMoveRecorderTest,
                              public ::testing::WithParamInterface<VerdictCase> {};

// Runs once per verdict case. The score is given as White sees it, so a negative one beyond the
// margin wins for Black.
TEST_P(EvaluationVerdictTest, TheLastEvaluationGivesTheGameBeyondTheMargin) {
    Play("e2e4");
    ASSERT_TRUE(recorder.WriteEvaluation(cursor, Score(GetParam().score)));
    EXPECT_EQ(recorder.EvaluationVerdict(kMargin), GetParam().verdict);
}

// The comparison is strict on both sides: 81 wins for White and -81 for Black, while 80 and -80
// are still draws against the margin of 80.
INSTANTIATE_TEST_SUITE_P(
    Margins, EvaluationVerdictTest,
    ::testing::Values(VerdictCase{"WhiteBeyond", 81, GameDocument::PlayGameKernel::kWhiteWon},
                      VerdictCase{"WhiteAtTheMargin", 80, GameDocument::PlayGameKernel::kDraw},
                      VerdictCase{"Level", 0, GameDocument::PlayGameKernel::kDraw},
                      VerdictCase{"BlackAtTheMargin", -80, GameDocument::PlayGameKernel::kDraw},
                      VerdictCase{"BlackBeyond", -81, GameDocument::PlayGameKernel::kBlackWon}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST_F(QuarnMoveRecorderTest, WithoutAnEvaluationThereIsNoVerdict) {
    EXPECT_EQ(recorder.EvaluationVerdict(kMargin), -1);
    Play("e2e4");
    // 200 lies far beyond the margin and would give White the game, so the -1 below can only come
    // from StartOver.
    ASSERT_TRUE(recorder.WriteEvaluation(cursor, Score(200)));
    recorder.StartOver();
    EXPECT_EQ(recorder.EvaluationVerdict(kMargin), -1) << "a new game forgets it";
}

TEST_F(QuarnMoveRecorderTest, TheExpectedMoveGoesBesideADifferentMoveOnly) {
    // The expected text "(Nf3)" needs the English piece letter; the fixture's other tests leave
    // the figurines in place.
    GetInterfaceLetters().SetEnglish();
    Play("e2e4 e7e5");
    // The recorder must keep its own copy of the position, because the next move changes the one
    // the cursor points to.
    recorder.ExpectMove(MoveOf("g1f3"), *cursor.position);
    Play("g1f3");
    EXPECT_FALSE(recorder.WriteExpectedMove(cursor, MoveOf("g1f3"))) << "the move expected";
    // Back at ply 2, with the knight move cut off, d2d4 is played in the very position the
    // expectation was made for. The refused call above must not have used up the expectation.
    cursor.GotoPly(2);
    cursor.DeleteRemainingMoves();
    Play("d2d4");
    ASSERT_TRUE(recorder.WriteExpectedMove(cursor, MoveOf("d2d4")));
    EXPECT_EQ(TextOfMove(2), "(Nf3)");
}

TEST_F(QuarnMoveRecorderTest, AnExpectedMoveOfAnotherPositionOrWithTheSettingOffWritesNothing) {
    Play("e2e4");
    // The expectation is for Black's reply to e2e4. After e7e5 and g1f3 the last move was played
    // one ply later than that, so it must not be compared with g8f6.
    recorder.ExpectMove(MoveOf("g8f6"), *cursor.position);
    Play("e7e5 g1f3");
    EXPECT_FALSE(recorder.WriteExpectedMove(cursor, MoveOf("g1f3"))) << "two plies later";
    // Going back to ply 1 makes d7d5 a different move in the expected position. It would be
    // written if the setting were on, so only the setting is tested here.
    cursor.GotoPly(1);
    cursor.DeleteRemainingMoves();
    recorder.SetRecording(true, false);
    Play("d7d5");
    EXPECT_FALSE(recorder.WriteExpectedMove(cursor, MoveOf("d7d5"))) << "the setting is off";
    EXPECT_EQ(TextOfMove(1), "");
}

// The earliest case: the expectation is made in the start position, with no move before it, and
// the text goes to ply 0.
TEST_F(QuarnMoveRecorderTest, TheUsersFirstMoveGetsTheMoveExpectedAtTheStart) {
    GetInterfaceLetters().SetEnglish();
    recorder.ExpectMove(MoveOf("d2d4"), *cursor.position);
    Play("e2e4");
    ASSERT_TRUE(recorder.WriteExpectedMove(cursor, MoveOf("e2e4")));
    EXPECT_EQ(TextOfMove(0), "(d4)");
}

// Both moves leave g1, so a comparison of the from squares alone would miss the difference between
// f3 and h3.
TEST_F(QuarnMoveRecorderTest, AMoveOfTheSamePieceToAnotherSquareDiffers) {
    GetInterfaceLetters().SetEnglish();
    Play("e2e4 e7e5");
    recorder.ExpectMove(MoveOf("g1f3"), *cursor.position);
    Play("g1h3");
    ASSERT_TRUE(recorder.WriteExpectedMove(cursor, MoveOf("g1h3")));
    EXPECT_EQ(TextOfMove(2), "(Nf3)");
}

TEST_F(QuarnMoveRecorderTest, AForgottenExpectationWritesNothing) {
    Play("e2e4 e7e5");
    recorder.ExpectMove(MoveOf("g1f3"), *cursor.position);
    recorder.ForgetExpectedMove();
    // d2d4 differs from g1f3 and is played in the expected position, so only the forgotten
    // expectation keeps the text empty.
    Play("d2d4");
    EXPECT_FALSE(recorder.WriteExpectedMove(cursor, MoveOf("d2d4")));
    EXPECT_EQ(TextOfMove(2), "");
}

struct PromotionCase {
    const char* name;
    int expected;
    int played;
    bool written;
};

class ExpectedPromotionTest : public QuarnMoveRecorderTest,
                              public ::testing::WithParamInterface<PromotionCase> {};

// Promotion pieces as the moves number them: 2 queen, 3 knight; 0 none given.
TEST_P(ExpectedPromotionTest, APromotionDiffersOnlyInAPieceBothMovesName) {
    // A lone white pawn on e7 can promote on e8. Both moves share these squares, which leaves the
    // promotion piece as their only difference.
    cursor.SetStartPosition(*chesstest::SetupFromFen("8/4P3/8/8/8/8/8/k6K w - - 0 1"));
    const int e7 = chesstest::Square("e7");
    const int e8 = chesstest::Square("e8");
    recorder.ExpectMove(Move(e7, e8, GetParam().expected), *cursor.position);
    const Move played(e7, e8, GetParam().played);
    ASSERT_EQ(cursor.AddMove(played, GameCursor::kModeOverwrite), 0);
    EXPECT_EQ(recorder.WriteExpectedMove(cursor, played), GetParam().written);
    // The return value and the text must agree: text appears exactly when the recorder reports
    // that it wrote.
    EXPECT_EQ(TextOfMove(0).empty(), !GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ExpectedPromotionTest,
                         ::testing::Values(PromotionCase{"SamePiece", 2, 2, false},
                                           PromotionCase{"QueenExpectedKnightPlayed", 2, 3, true},
                                           PromotionCase{"KnightExpectedQueenPlayed", 3, 2, true}),
                         [](const ::testing::TestParamInfo<PromotionCase>& info) {
                             return info.param.name;
                         });

TEST_F(QuarnMoveRecorderTest, ANewGameForgetsTheCountsAndTheExpectedMove) {
    recorder.CountUserMove();
    recorder.CountUserMove();
    recorder.CountEngineMove();
    recorder.ExpectMove(MoveOf("e2e4"), *cursor.position);
    EXPECT_EQ(recorder.GetUserMoves(), 2);
    EXPECT_EQ(recorder.GetEngineMoves(), 1);
    // Both calls are needed for a new game, since StartOver is only relied on for the counts and
    // the last evaluation.
    recorder.ForgetExpectedMove();
    recorder.StartOver();
    EXPECT_EQ(recorder.GetUserMoves(), 0);
    EXPECT_EQ(recorder.GetEngineMoves(), 0);
    EXPECT_EQ(recorder.GetExpectedMove().from, 0);
    EXPECT_EQ(recorder.GetExpectedMove().to, 0);
}

} // namespace
