// The evaluation history of an engine-output pane: five newest scores kept, and the trend of
// the four newest.
#include "app/panes/engine/evaluationhistory.h"

#include "app/panes/engine/tests/enginepanetesthelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Six scores go into five places, so the first one, 1, drops out: index 0 then reads 6 and index 4
// reads 2.
TEST(EvaluationHistoryTest, KeepsTheFiveNewestNewestFirst) {
    EvaluationHistory history;
    for (std::int16_t i = 1; i <= 6; ++i)
        history.Add(Centipawns(i));
    ASSERT_EQ(history.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(history.At(i).value, 6 - i);
    history.Clear();
    EXPECT_EQ(history.GetCount(), 0);
}

// A limit of 0 or -3 is taken as 1: the second Add pushes out the first record, so the newest one
// can still be read.
TEST(RZBufferTest, ALimitBelowOneHoldsOneRecord) {
    for (int limit : {0, -3}) {
        RZBuffer<int> buffer(limit);
        buffer.Add(new int(1));
        buffer.Add(new int(2));
        ASSERT_EQ(buffer.GetCount(), 1);
        EXPECT_EQ(*buffer[0], 2);
    }
}

struct TrendCase {
    const char* name;
    // Centipawns from White's side. Index 0 is the newest, the reverse of the order in which the
    // scores are added.
    std::array<std::int16_t, 4> newestFirst;
    // 1 for a rise, -1 for a fall and 0 for no clear movement, as seen by White.
    int trend;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrendCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const TrendCase& c, std::ostream* out) {
    *out << c.name;
}

class EvaluationTrendTest : public testing::TestWithParam<TrendCase> {};

TEST_P(EvaluationTrendTest, FollowsTheFourNewestScores) {
    EvaluationHistory history;
    // Runs backwards so that the oldest score goes in first and element 0 ends up as the newest
    // record.
    for (int i = 3; i >= 0; --i)
        history.Add(Centipawns(GetParam().newestFirst[i]));
    EXPECT_EQ(history.Trend(false), GetParam().trend);
    // From black's side the same scores move the other way.
    EXPECT_EQ(history.Trend(true), -GetParam().trend);
}

// Two independent ways lead to a trend. SteadyRise climbs at every step and spans 40. BigLastJump
// dips from 120 to 100 on the way, yet its last step of 200 is enough. JumpNotAboveAThird has the
// same step of 200, but that is exactly a third of 600 and so does not count. In TwoStepsOf161 the
// last step is just 111, and the 161 over two steps decides.
INSTANTIATE_TEST_SUITE_P(Cases, EvaluationTrendTest,
                         testing::Values(TrendCase{"SteadyRise", {80, 60, 50, 40}, 1},
                                         TrendCase{"SteadyFall", {40, 50, 60, 80}, -1},
                                         TrendCase{"RiseWithinThirty", {10, 5, 0, -15}, 0},
                                         TrendCase{"BigLastJump", {300, 100, 120, 110}, 1},
                                         TrendCase{"JumpNotAboveAThird", {600, 400, 430, 420}, 0},
                                         TrendCase{"BigLastDrop", {-300, -100, -120, -110}, -1},
                                         // Each limit at and just past it (Black's view
                                         // mirrors each): a spread of 30 is no movement; a
                                         // plateau still rises; a last jump must pass 120 and
                                         // two steps 160.
                                         TrendCase{"SpreadOfThirty", {30, 20, 10, 0}, 0},
                                         TrendCase{"SpreadOfThirtyOne", {31, 20, 10, 0}, 1},
                                         TrendCase{"RiseWithAPlateau", {80, 80, 50, 40}, 1},
                                         TrendCase{"PlateauInTheMiddle", {80, 50, 50, 40}, 1},
                                         TrendCase{"PlateauAtTheStart", {80, 60, 40, 40}, 1},
                                         TrendCase{"LastJumpOf120", {220, 100, 120, 110}, 0},
                                         TrendCase{"LastJumpOf121", {221, 100, 120, 110}, 1},
                                         TrendCase{"TwoStepsOf160", {260, 150, 100, 120}, 0},
                                         TrendCase{"TwoStepsOf161", {261, 150, 100, 120}, 1}),
                         [](const testing::TestParamInfo<TrendCase>& info) {
                             // The name becomes part of the test's name, so each case needs a
                             // unique one made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The scores climb by 200 each time, well past the limits, so the missing fourth record is the
// reason for the 0.
TEST(EvaluationTrendTest, ThreeRecordsGiveNoTrend) {
    EvaluationHistory history;
    for (std::int16_t value : {0, 200, 400})
        history.Add(Centipawns(value));
    EXPECT_EQ(history.Trend(false), 0);
}

// Read as a plain value, the mate's 3 would come after 20 and all four scores would lie within 20
// points, which is no trend. The 1 shows that the kind of the score is looked at before its value.
TEST(EvaluationTrendTest, MateScoresCountAsHighestScores) {
    EvaluationHistory history;
    for (std::int16_t value : {0, 10, 20})
        history.Add(Centipawns(value));
    EvalScore mate;
    mate.kind = 1;
    mate.value = 3;
    history.Add(mate);
    EXPECT_EQ(history.Trend(false), 1);
}

} // namespace
