// The root-move numbers an engine reports, taken one after another, at the ends of their
// range: a number at the top stays there, also when the engine turns out to count from 0.
#include "app/engines/ucisearchinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct NumbersCase {
    const char* name;
    std::vector<std::int32_t> reported;
    std::int32_t moveNumber;
    std::int32_t highestNumber;
    std::int32_t numberOffset;
};

class UCISearchStatsNumbers : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(UCISearchStatsNumbers, CountFromOneAndStayInRange) {
    const NumbersCase& c = GetParam();
    ChessEngineUCI::UCISearchStats stats;
    stats.Reset(0);
    for (const std::int32_t number : c.reported)
        stats.TakeMoveNumber(number);
    EXPECT_EQ(stats.moveNumber, c.moveNumber);
    EXPECT_EQ(stats.highestNumber, c.highestNumber);
    EXPECT_EQ(stats.numberOffset, c.numberOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, UCISearchStatsNumbers,
    ::testing::Values(NumbersCase{"FromOne", {1, 2, 3}, 3, 3, 0},
                      NumbersCase{"FromZero", {5, 0, 2}, 3, 6, 1},
                      NumbersCase{"HighestThenZero", {INT32_MAX, 0}, 1, INT32_MAX, 1},
                      NumbersCase{"ZeroThenHighest", {0, INT32_MAX}, INT32_MAX, INT32_MAX, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
