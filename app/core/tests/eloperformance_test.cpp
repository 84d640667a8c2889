#include "app/core/numbers/eloperformance.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(EloDifferenceTest, EndsAreCappedAndTheMiddleIsLogarithmic) {
    EXPECT_EQ(EloDifference(0.0), -800.0);
    EXPECT_EQ(EloDifference(-0.5), -800.0);
    EXPECT_EQ(EloDifference(1.0), 800.0);
    EXPECT_EQ(EloDifference(1.5), 800.0);
    EXPECT_EQ(EloDifference(0.5), 0.0);
    EXPECT_NEAR(EloDifference(0.75), 190.85, 0.005);
    EXPECT_NEAR(EloDifference(0.7), 147.19, 0.005);
}

struct PerformanceCase {
    std::string name;
    std::uint32_t games;
    std::int64_t ratingSum;
    double percent;
    std::int32_t expected;
};

std::ostream& operator<<(std::ostream& out, const PerformanceCase& c) {
    return out << c.name << ": " << c.games << " games, sum " << c.ratingSum << ", " << c.percent
               << "%";
}

class EloPerformanceComputeTest : public testing::TestWithParam<PerformanceCase> {};

TEST_P(EloPerformanceComputeTest, GivesThePerformanceRating) {
    const PerformanceCase& c = GetParam();
    EXPECT_EQ(EloPerformance(c.games, c.ratingSum).Compute(c.percent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EloPerformanceComputeTest,
    testing::Values(PerformanceCase{"NoGames", 0, 7000, 75, 0},
                    PerformanceCase{"NoGamesNoSum", 0, 0, 75, 0},
                    PerformanceCase{"FullScoreIsMeanPlus800", 4, 9600, 100, 3200},
                    PerformanceCase{"EmptyScoreIsMeanMinus800", 4, 9600, 0, 1600},
                    PerformanceCase{"HalfScoreIsTheMean", 4, 9600, 50, 2400},
                    PerformanceCase{"MeanRoundsHalvesUpward", 2, 4801, 50, 2401},
                    PerformanceCase{"MeanOfThreeRounded", 3, 7001, 50, 2334},
                    PerformanceCase{"ThreeQuartersOverTheMean", 4, 9600, 75, 2591},
                    PerformanceCase{"DifferenceAloneWithoutSum", 10, 0, 75, 191},
                    PerformanceCase{"NegativeDifferenceAwayFromZero", 10, 0, 25, -191},
                    PerformanceCase{"SeventyPercentWithoutSum", 10, 0, 70, 147},
                    PerformanceCase{"EvenScoreWithoutSum", 10, 0, 50, 0},
                    PerformanceCase{"FullScoreWithoutSum", 1, 0, 100, 800},
                    PerformanceCase{"EmptyScoreWithoutSum", 1, 0, 0, -800}),
    [](const testing::TestParamInfo<PerformanceCase>& info) { return info.param.name; });

} // namespace
