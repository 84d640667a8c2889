// The solutions of a task: taken from the task's game, matched against answers, and the hint's
// timing.
#include "app/online/tactics/tacticsolutions.h"
#include "app/online/tactics/tests/taskgames.h"

#include <gtest/gtest.h>

#include <string>

using tacticstest::MoveOf;
using tacticstest::Square;
using tacticstest::TaskGame;

TEST(TacticSolutionsTest, TakesTheFirstMoveAndEachAlternativeBesideIt) {
    // The main line starts with d1-d8, and the two variations are alternatives to that same move.
    const RZGame game =
        TaskGame(tacticstest::kWhiteTask, {"d1", "d8"}, {{"d1", "d7"}, {"d1", "d5"}});
    const TacticSolutions solutions = TacticSolutions::FromGame(game);
    // Asserted, since the checks below index up to the third move.
    ASSERT_EQ(solutions.moves.size(), 3u);
    EXPECT_EQ(solutions.First().from, Square("d1"));
    EXPECT_EQ(solutions.First().to, Square("d8"));
    EXPECT_EQ(solutions.moves[1].to, Square("d7"));
    EXPECT_EQ(solutions.moves[2].to, Square("d5"));
    // A game without moves yields an empty list, on which First() must not be called.
    EXPECT_TRUE(TacticSolutions::FromGame(RZGame()).IsEmpty());
}

struct MatchCase {
    std::string name;
    CompactMove answer;
    bool matches;
};

class TacticAnswer : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TacticAnswer, MatchesOnlyTheSolutionsSquaresAndPiece) {
    TacticSolutions solutions;
    // Set directly, without a game: one promotion to piece 2, one plain move, and two moves that
    // start or end on a1, whose number is 0.
    solutions.moves = {MoveOf("a7", "a8", 2), MoveOf("d1", "d8"), MoveOf("a1", "a8"),
                       MoveOf("h1", "a1")};
    EXPECT_EQ(solutions.Matches(GetParam().answer), GetParam().matches);
}

// Piece 5 fails against the promotion's 2 although the squares agree. For d1-d8 the answer's
// special byte 0x20 and piece 3 are ignored, because that solution is no promotion. Both empty
// answers are refused by their squares alone, whatever their special byte.
INSTANTIATE_TEST_SUITE_P(
    Answers, TacticAnswer,
    ::testing::Values(MatchCase{"SamePromotion", MoveOf("a7", "a8", 2), true},
                      MatchCase{"OtherPromotionPiece", MoveOf("a7", "a8", 5), false},
                      MatchCase{"PlainMoveAnySpecialByte",
                                CompactMove(Square("d1"), Square("d8"), 0x20, 3), true},
                      MatchCase{"OtherSquare", MoveOf("d1", "d7"), false},
                      MatchCase{"EmptyAnswer", TacticSolutions::EmptyMove(), false},
                      MatchCase{"NoSquares", CompactMove(0, 0, 0, 0), false},
                      // Square a1 is number 0: only both squares 0 make an empty answer.
                      MatchCase{"FromSquareA1", MoveOf("a1", "a8"), true},
                      MatchCase{"ToSquareA1", MoveOf("h1", "a1"), true}),
    [](const auto& info) { return info.param.name; });

// taskSeconds is in seconds, but elapsed is in hundredths.
struct HintCase {
    std::string name;
    int taskSeconds;
    int elapsed;
    bool due;
};

class TacticHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(TacticHint, IsDueBelowFortyPercentOrFiveSecondsLeft) {
    const HintCase& c = GetParam();
    EXPECT_EQ(TacticSolutions::IsHintDue(c.taskSeconds, c.elapsed), c.due);
}

// For a minute the 40 % rule decides: 3600 and 3699 hundredths both count as 36 seconds and leave
// 24, which is not below 24, while 3700 leaves 23. For ten seconds 40 % is only 4, so the
// five-second rule comes first: 5 left is not yet due, 4 left is.
INSTANTIATE_TEST_SUITE_P(Times, TacticHint,
                         ::testing::Values(HintCase{"Minute24Left", 60, 3600, false},
                                           HintCase{"Minute23Left", 60, 3700, true},
                                           HintCase{"MinuteFractionStillFull", 60, 3699, false},
                                           HintCase{"Ten5Left", 10, 500, false},
                                           HintCase{"Ten4Left", 10, 600, true},
                                           HintCase{"TenStart", 10, 0, false}),
                         [](const auto& info) { return info.param.name; });
