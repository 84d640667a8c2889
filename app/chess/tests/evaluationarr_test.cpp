// The evaluations of a game's plies: entries beyond the array, and the ranges of scores and
// depths.
#include "app/chess/evaluationarr.h"

#include <gtest/gtest.h>

namespace {

EvalScore Eval(std::int16_t value, std::int16_t depth) {
    EvalScore score;
    score.kind = 0;
    score.value = value;
    score.depth = depth;
    return score;
}

TEST(EvaluationArrTest, PliesBeyondTheArrayKeepNothing) {
    EvaluationArr evaluations;
    // GetEntry returns something that can be assigned to even for a ply outside 0 to 599. The
    // write is lost, and the next call for that ply gives an empty entry again; 599 is the last
    // ply that keeps its value.
    evaluations.GetEntry(600) = Eval(50, 9);
    EXPECT_EQ(evaluations.GetEntry(600).kind, -1);
    EXPECT_EQ(evaluations.GetEntry(-1).kind, -1);
    evaluations.GetEntry(599) = Eval(50, 9);
    EXPECT_EQ(evaluations.GetEntry(599).value, 50);
}

TEST(EvaluationArrTest, RangesSkipEmptyEntries) {
    EvaluationArr evaluations;
    std::int32_t min = 0;
    std::int32_t max = 0;
    EXPECT_FALSE(evaluations.GetScoreRange(0, 10, min, max));
    // With no entry found, the outputs hold a reversed range, minimum above maximum, so callers
    // must look at the return value first.
    EXPECT_EQ(min, 32700);
    EXPECT_EQ(max, -32700);
    evaluations.GetEntry(2) = Eval(-30, 12);
    evaluations.GetEntry(5) = Eval(80, 7);
    // Ply 20 lies outside the range 0 to 10, so neither its score 500 nor its depth 30 may show up
    // below.
    evaluations.GetEntry(20) = Eval(500, 30);
    ASSERT_TRUE(evaluations.GetScoreRange(0, 10, min, max));
    EXPECT_EQ(min, -30);
    EXPECT_EQ(max, 80);
    ASSERT_TRUE(evaluations.GetDepthRange(0, 10, min, max));
    EXPECT_EQ(min, 7);
    EXPECT_EQ(max, 12);
    evaluations.Clear();
    EXPECT_FALSE(evaluations.GetDepthRange(0, 599, min, max));
}

} // namespace

TEST(EvaluationArrTest, SetEntryKeepsTheDeeperResult) {
    EvaluationArr evaluations;
    EXPECT_TRUE(evaluations.SetEntry(5, Eval(40, 8)));
    EXPECT_FALSE(evaluations.SetEntry(5, Eval(-10, 7)));
    EXPECT_EQ(evaluations.GetEntry(5).value, 40);
    // Equal depth is enough to replace a result: depth 7 was refused against 8, but a second 8
    // wins.
    EXPECT_TRUE(evaluations.SetEntry(5, Eval(25, 8)));
    EXPECT_EQ(evaluations.GetEntry(5).value, 25);
    EXPECT_EQ(evaluations.GetDepth(5), 8);
    EXPECT_FALSE(evaluations.SetEntry(600, Eval(1, 1)));
    EXPECT_EQ(evaluations.GetDepth(600), 0);
}

TEST(EvaluationArrTest, AverageScoreLeavesOutPlyZeroAndShallowEntries) {
    EvaluationArr evaluations;
    evaluations.SetEntry(0, Eval(900, 10));
    evaluations.SetEntry(1, Eval(100, 5));
    evaluations.SetEntry(2, Eval(500, 1));
    evaluations.SetEntry(3, Eval(300, 6));
    // The second argument is how many plies to look back from the first. Ply 0 and the depth 1
    // entry drop out, leaving (100 + 300) / 2 = 200. Looking back 0 plies leaves ply 3 alone, and
    // a negative count gives 0.
    EXPECT_EQ(evaluations.AverageScore(3, 10), 200);
    EXPECT_EQ(evaluations.AverageScore(3, 0), 300);
    EXPECT_EQ(evaluations.AverageScore(3, -1), 0);
    EXPECT_EQ(evaluations.AverageScore(0, 5), 0);
    EvaluationArr copy;
    copy.Assign(evaluations);
    EXPECT_EQ(copy.GetEntry(3).value, 300);
}
