// Counting the lines about as good as the best, in lists running best first and worst first,
// and finding a move among the lines close to the best.
#include "app/engines/lineselector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ChessEngine64;

namespace {

// Gives line i, counted from 0, the move from square 8(i + 1) to the square after it: 8 to 9, 16
// to 17, 24 to 25. The tests below name a line by that move. Scores must fit 16 bits.
EvaluatedVariationVector LinesScoring(const std::vector<int>& scores) {
    EvaluatedVariationVector lines;
    int square = 8;
    for (int score : scores) {
        EvaluatedVariation line;
        line.moves.push_back(Move(square, square + 1, 0));
        square += 8;
        line.score.kind = 0;
        line.score.value = static_cast<std::int16_t>(score);
        lines.Add(line);
    }
    return lines;
}

// A line counts while it lies within firstMargin of the first line's score and within
// previousMargin of the score just before it; expected is the number of leading lines that do.
struct CandidateCase {
    const char* name;
    std::vector<int> scores;
    int firstMargin;
    int previousMargin;
    int expected;
};

class LineSelectorCandidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(LineSelectorCandidates, CountsLeadingLinesWithinBothMargins) {
    const CandidateCase& c = GetParam();
    EXPECT_EQ(
        LineSelector::CountCandidates(LinesScoring(c.scores), c.firstMargin, c.previousMargin),
        c.expected);
}

// An empty list still counts 1, so the result is no proof that a line exists. In {50, 38, 26, 14}
// with margins 30 and 15 the steps of 12 pass, but 14 is 36 from the first, giving 3. In {50, 45,
// 20, 18} the step of 25 ends the count at 2, although 18 is close to 20 and within 40 of 50.
INSTANTIATE_TEST_SUITE_P(
    Tables, LineSelectorCandidates,
    ::testing::Values(CandidateCase{"NoLines", {}, 20, 15, 1},
                      CandidateCase{"OneLine", {40}, 20, 15, 1},
                      CandidateCase{"AllEqual", {30, 30, 30}, 20, 15, 3},
                      CandidateCase{"SecondTooFarBehind", {50, 20, 19}, 20, 15, 1},
                      CandidateCase{"StepsWithinPreviousButNotFirst", {50, 38, 26, 14}, 30, 15, 3},
                      CandidateCase{"StepTooLarge", {50, 45, 20}, 40, 15, 2},
                      CandidateCase{"WorstFirst", {10, 20, 45}, 20, 15, 2},
                      CandidateCase{"ThirdTooFarFromFirst", {50, 40, 35, 10}, 20, 15, 3},
                      CandidateCase{"StepTooLargeBeforeTheLast", {50, 45, 20, 18}, 40, 15, 2},
                      CandidateCase{"UpwardsPastFirstMargin", {-20, -10, 0}, 15, 15, 2}),
    [](const ::testing::TestParamInfo<CandidateCase>& info) {
        // The name becomes part of the test's name, so it must be unique in the table and made of
        // letters, digits or underscores.
        return std::string(info.param.name);
    });

TEST(LineSelectorTest, ContainsMoveOnlyAmongLinesWithinTheMargin) {
    const EvaluatedVariationVector lines = LinesScoring({60, 40, -20});
    EXPECT_TRUE(LineSelector::ContainsMove(lines, Move(8, 9, 0), 0));
    // The second line is exactly 20 behind the best: a margin of 20 includes it, 19 does not. The
    // third is 80 behind, so 70 is too small.
    EXPECT_TRUE(LineSelector::ContainsMove(lines, Move(16, 17, 0), 20));
    EXPECT_FALSE(LineSelector::ContainsMove(lines, Move(16, 17, 0), 19));
    EXPECT_FALSE(LineSelector::ContainsMove(lines, Move(24, 25, 0), 70));
    EXPECT_FALSE(LineSelector::ContainsMove(lines, Move(40, 41, 0), 1000));
    EXPECT_FALSE(LineSelector::ContainsMove(EvaluatedVariationVector(), Move(8, 9, 0), 1000));
}

TEST(LineSelectorTest, IsCandidateMoveStopsAtTheFirstLineOutsideTheMargin) {
    const EvaluatedVariationVector close = LinesScoring({60, 50, 45});
    // The scores lie 0, 10 and 15 from the best, so the third move needs a margin of 15, and 14
    // refuses it.
    EXPECT_TRUE(LineSelector::IsCandidateMove(close, Move(8, 9, 0), 0));
    EXPECT_TRUE(LineSelector::IsCandidateMove(close, Move(24, 25, 0), 15));
    EXPECT_FALSE(LineSelector::IsCandidateMove(close, Move(24, 25, 0), 14));
    // Line 1 lies outside the margin: line 2, within it again, is never reached.
    const EvaluatedVariationVector gap = LinesScoring({60, 20, 55});
    EXPECT_FALSE(LineSelector::IsCandidateMove(gap, Move(24, 25, 0), 10));
    // Worst first: the distance counts either way.
    EXPECT_TRUE(LineSelector::IsCandidateMove(LinesScoring({10, 20}), Move(16, 17, 0), 10));
    // A move that is in no line is refused however wide the margin, and so is any move when there
    // are no lines.
    EXPECT_FALSE(LineSelector::IsCandidateMove(close, Move(40, 41, 0), 1000));
    EXPECT_FALSE(LineSelector::IsCandidateMove(EvaluatedVariationVector(), Move(8, 9, 0), 1000));
}

} // namespace
