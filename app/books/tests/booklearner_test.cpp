/*
 * Tests how a finished game changes the learn values of book positions. A test builds a
 * PositionTree in a scratch folder from a game's first plies, walks the same game with a
 * GameCursor, and lets a BookLearner over both either compute the bare push (ComputeLearnDelta) or
 * write it into the tree (LearnFromGame). Results are read back by looking positions up in the
 * tree. A value belongs to the side to move in its position, so a game the learner wins lowers the
 * values after the learner's moves.
 */
#include "app/books/booklearner.h"
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A real game of more than 60 plies, with the result set.
RZGame LongGame(int result) {
    RZGame long_game;
    // The visitor copies the game out, because ForEachGame hands over a local that ends with its
    // loop pass. The limit of 1 stops after the first game of the file.
    booktest::ForEachGame(booktest::RealGames("pgn-extract_test_fischer.pgn"), 1,
                          [&long_game](RZGame& game) { long_game = game; });
    // The result is overwritten so that the same moves can serve as a White win (2), a draw (1) or
    // a Black win (0).
    long_game.header.SetResult(result);
    return long_game;
}

class BookLearnerTest : public ::testing::Test {
protected:
    // A book of the game's first plies (its positions up to maxPly).
    void MakeBook(RZGame& game, int maxPly) {
        tree_ = std::make_unique<PositionTree>(SString(folder_.File("learn.rtg").c_str()));
        // The limit has to be set before AddGame, which enters the positions. With maxPly 10 the
        // plies 0 to 10 are found afterwards.
        tree_->maxPly = maxPly;
        // A failed ASSERT leaves just this helper, not the test that called it; the calling test
        // would go on with the tree as it is.
        ASSERT_EQ(tree_->AddGame(game, PositionTree::kAddWhiteLines), 0);
    }
    // Looks up the position after the given number of plies and returns its learn value. A
    // position absent from the book fails the test here, so it cannot pass for one with the value
    // 0.
    int LearnValueAt(RZGame& game, int ply) {
        GameCursor cursor(&game);
        cursor.GotoPly(ply);
        QuarnItem learn;
        EXPECT_TRUE(tree_->Lookup(*cursor.position->AsChessPosition(), nullptr, &learn));
        return learn.weight;
    }
    // Declared before tree_, so it is destroyed after it: the book is closed before its folder is
    // removed.
    booktest::ScratchFolder folder_;
    std::unique_ptr<PositionTree> tree_;
};

// One row of the tables below. The colour is the learner's, 0 for White and 1 for Black; the
// result is always told from White's side, so colour 1 with result 0 is a win for the learner.
struct DeltaCase {
    const char* name;
    int colour;
    int result;
    int delta;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in failure
// messages instead of dumping the struct's bytes.
void PrintTo(const DeltaCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LearnDeltaTest : public BookLearnerTest, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(LearnDeltaTest, WithoutEvaluationsFollowsTheResult) {
    RZGame game = LongGame(GetParam().result);
    GameCursor cursor(&game);
    // The book stays empty: the learner needs a tree to be constructed, while the ply to count
    // from, 4, is passed to ComputeLearnDelta directly.
    tree_ = std::make_unique<PositionTree>(SString(folder_.File("delta.rtg").c_str()));
    BookLearner learner(*tree_, cursor);
    EXPECT_EQ(
        learner.ComputeLearnDelta(GetParam().colour, GetParam().result, 4, cursor.GetLineLength()),
        GetParam().delta);
}

// A win and a loss mirror each other at 20 and -20. A draw costs either colour 5, so it is not
// neutral.
INSTANTIATE_TEST_SUITE_P(
    Results, LearnDeltaTest,
    ::testing::Values(DeltaCase{"WhiteWins", 0, 2, 20}, DeltaCase{"WhiteLoses", 0, 0, -20},
                      DeltaCase{"BlackWins", 1, 0, 20}, DeltaCase{"BlackLoses", 1, 2, -20},
                      DeltaCase{"WhiteDraws", 0, 1, -5}, DeltaCase{"BlackDraws", 1, 1, -5}),
    [](const auto& info) { return std::string(info.param.name); });

// With one evaluation of +300 for White at depth 2 (the least that counts) the average turns
// to the learner's side: ((target + 20 * average) / 6) / 20, a draw lowering White's by 100.
class EvaluatedDeltaTest : public BookLearnerTest,
                           public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(EvaluatedDeltaTest, TurnsTheAverageToTheLearnersSide) {
    RZGame game = LongGame(GetParam().result);
    GameCursor cursor(&game);
    // Move 10 lies 6 plies past the start ply 4, well inside the range in which evaluations count.
    cursor.GetMove(10).GetAnnotations()->SetEngineEval(EvalScore{0, 300, 2});
    tree_ = std::make_unique<PositionTree>(SString(folder_.File("delta.rtg").c_str()));
    BookLearner learner(*tree_, cursor);
    EXPECT_EQ(
        learner.ComputeLearnDelta(GetParam().colour, GetParam().result, 4, cursor.GetLineLength()),
        GetParam().delta);
}

// A target of 800 for a win, -800 for a loss and -200 for a draw reproduces the table with integer
// division. White winning gives (800 + 20 * 300) / 6 = 1133, then 1133 / 20 = 56. Black drawing
// has the average -300: (-200 - 6000) / 6 = -1033, then -51.
INSTANTIATE_TEST_SUITE_P(
    Results, EvaluatedDeltaTest,
    ::testing::Values(DeltaCase{"WhiteWins", 0, 2, 56}, DeltaCase{"WhiteLoses", 0, 0, 43},
                      DeltaCase{"BlackWins", 1, 0, -43}, DeltaCase{"BlackLoses", 1, 2, -56},
                      DeltaCase{"WhiteDraws", 0, 1, 31}, DeltaCase{"BlackDraws", 1, 1, -51}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookLearnerTest, EvaluationsCountUpTo59PliesPastTheBook) {
    RZGame game = LongGame(1);
    GameCursor cursor(&game);
    // Moves 59 and 60 get evaluations below, so the game has to reach beyond them.
    ASSERT_GT(cursor.GetLineLength(), 64);
    tree_ = std::make_unique<PositionTree>(SString(folder_.File("eval.rtg").c_str()));
    BookLearner learner(*tree_, cursor);
    const int plies = cursor.GetLineLength();
    EvalScore far{0, 500, 12};
    cursor.GetMove(60).GetAnnotations()->SetEngineEval(far); // 60 past ply 0: not counted
    EXPECT_EQ(learner.ComputeLearnDelta(0, 1, 0, plies), -5);
    // The +500 at move 60 stays in place, so the next result also shows that it does not enter the
    // average. The expected value is 3800 / 6 = 633, then 633 / 20 = 31.
    cursor.GetMove(59).GetAnnotations()->SetEngineEval(EvalScore{0, 300, 12});
    // A = 300 - 100 for White's draw: ((-200 + 20 * 200) / 6) / 20.
    EXPECT_EQ(learner.ComputeLearnDelta(0, 1, 0, plies), ((-200 + 20 * 200) / 6) / 20);
    // The new evaluation takes the place of the one at depth 12, and the result falls back to that
    // of a draw without evaluations.
    cursor.GetMove(59).GetAnnotations()->SetEngineEval(EvalScore{0, 300, 1});
    EXPECT_EQ(learner.ComputeLearnDelta(0, 1, 0, plies), -5) << "depth 1 does not count";
}

TEST_F(BookLearnerTest, StrengthFiftyLearnsNothing) {
    RZGame game = LongGame(2);
    MakeBook(game, 10);
    GameCursor cursor(&game);
    BookLearner learner(*tree_, cursor);
    EXPECT_EQ(learner.LearnFromGame(0, 50), 0);
    for (int ply = 0; ply <= 10; ++ply)
        EXPECT_EQ(LearnValueAt(game, ply), 0) << ply;
}

TEST_F(BookLearnerTest, AWonGameLowersTheValuesAfterTheLearnersMovesAlongTheBook) {
    RZGame game = LongGame(2);
    MakeBook(game, 10);
    GameCursor cursor(&game);
    BookLearner learner(*tree_, cursor);
    ASSERT_EQ(learner.LearnFromGame(0, 300), 0);
    // Last book ply 10 (White to move); the positions after White's moves 1, 3, ..., 9 change,
    // most at the end of the book line.
    int previous = 0;
    for (int ply = 1; ply <= 9; ply += 2) {
        const int value = LearnValueAt(game, ply);
        EXPECT_LT(value, previous) << ply;
        previous = value;
    }
    EXPECT_EQ(LearnValueAt(game, 2), 0) << "Black's positions stay";
    QuarnItem learn;
    GameCursor at(&game);
    at.GotoPly(9);
    tree_->Lookup(*at.position->AsChessPosition(), nullptr, &learn);
    // The mask 0x34 keeps the bits 0x04, 0x10 and 0x20, so the comparison also demands that the
    // lost bit 0x10 is clear, and ignores the other flags.
    EXPECT_EQ(learn.userFlags & 0x34, 0x24) << "learned, won";
}

TEST_F(BookLearnerTest, AGameThatLeftTheBookAtOnceChangesOnlyTheFirstMove) {
    RZGame game = LongGame(0);
    MakeBook(game, 0); // only the start position is in the book
    GameCursor moved(&game);
    moved.GotoPly(1);
    // The position after the first move lies beyond maxPly 0 and is added by hand, so that there
    // is an entry to carry the learned value.
    ASSERT_EQ(tree_->AddPosition(*moved.position->AsChessPosition()), 0);
    GameCursor cursor(&game);
    int marked = 0;
    BookLearner learner(*tree_, cursor, [&marked](int) { ++marked; });
    ASSERT_EQ(learner.LearnFromGame(0, 100), 0);
    EXPECT_EQ(LearnValueAt(game, 1), 10)
        << "a lost game raises the opponent's value: 20 halved at ply 0";
    EXPECT_EQ(marked, 10) << "the learning side's first ten turns out of book";
}

// The learned position is flagged learned (0x04), and won (0x20) or lost (0x10) from the
// learner's side; a draw is neither.
TEST_F(BookLearnerTest, TheLearnedFlagsTellAWonALostAndADrawnGame) {
    struct Case {
        const char* name;
        int result;
        int flags;
    };
    for (const Case& c : {Case{"won", 2, 0x24}, Case{"lost", 0, 0x14}, Case{"drawn", 1, 0x04}}) {
        RZGame game = LongGame(c.result);
        MakeBook(game, 0);
        GameCursor moved(&game);
        moved.GotoPly(1);
        ASSERT_EQ(tree_->AddPosition(*moved.position->AsChessPosition()), 0) << c.name;
        GameCursor cursor(&game);
        BookLearner learner(*tree_, cursor);
        ASSERT_EQ(learner.LearnFromGame(0, 100), 0) << c.name;
        QuarnItem learn;
        ASSERT_TRUE(tree_->Lookup(*moved.position->AsChessPosition(), nullptr, &learn)) << c.name;
        EXPECT_EQ(learn.userFlags & 0x34, c.flags) << c.name;
        // The book must be closed and its three files removed before the next case: MakeBook uses
        // the same name again and would otherwise reopen a book with the flags of the case before.
        tree_.reset();
        for (const char* extension : {"rtg", "rto", "rtb"})
            std::filesystem::remove(folder_.File(std::string("learn.") + extension));
    }
}

// A game that ends in the book, at the learner's turn: its last position is the last book
// ply (4), so the push of 20 reaches the position after White's second move as
// 20 * (3/5)^1.6 * (1 - e^(-4/80) / 2) = 4.63, and after the first the least push, 1.
TEST_F(BookLearnerTest, AGameEndingInTheBookLearnsUpToItsLastPosition) {
    RZGame game;
    booktest::ForEachGame("[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n", 1,
                          [&game](RZGame& read) { game = read; });
    MakeBook(game, 4);
    GameCursor cursor(&game);
    BookLearner learner(*tree_, cursor);
    ASSERT_EQ(learner.LearnFromGame(0, 100), 0);
    EXPECT_EQ(LearnValueAt(game, 3), -5);
    // With 1/5 in place of 3/5 the formula gives about 0.8, which is below the least push.
    EXPECT_EQ(LearnValueAt(game, 1), -1);
    EXPECT_EQ(LearnValueAt(game, 2), 0) << "Black's positions stay";
    EXPECT_EQ(LearnValueAt(game, 4), 0) << "no move was played from the last position";
}

TEST_F(BookLearnerTest, AValueLeaningTheSameWayMovesLess) {
    RZGame game = LongGame(0);
    MakeBook(game, 0);
    GameCursor moved(&game);
    moved.GotoPly(1);
    // The reference reaches into the cursor's position, so moved has to stay at ply 1 for the rest
    // of the test.
    const ChessPosition& afterFirst = *moved.position->AsChessPosition();
    ASSERT_EQ(tree_->AddPosition(afterFirst), 0);
    QuarnItem leaning;
    GameCursor cursor(&game);
    BookLearner learner(*tree_, cursor);
    // A lost game pushes the opponent's value up by 30 at the first move.
    const auto pushFrom = [&](int value) {
        leaning.weight = static_cast<std::int8_t>(value);
        EXPECT_EQ(tree_->SetLearnItem(afterFirst, leaning), 0);
        EXPECT_EQ(learner.LearnFromGame(0, 300), 0);
        return LearnValueAt(game, 1) - value;
    };
    EXPECT_EQ(pushFrom(0), 30);
    EXPECT_EQ(pushFrom(60), 7) << "30.5 damped by e^-1.44";
    EXPECT_EQ(pushFrom(-60), 31) << "the opposite sign is not damped";
}

} // namespace
