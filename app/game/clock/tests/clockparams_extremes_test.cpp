// The clocks a server sends at the ends of their words: the difference of two expected game
// durations, which orders the game list, keeps its sign for every pair.
#include "app/game/clock/clockparams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace clockextremes {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// Two clocks and the sign expected when the second is subtracted from the first; swapped, they
// must give the opposite sign.
struct DifferenceCase {
    const char* name;
    ClockParams a;
    ClockParams b;
    int sign; // of a.DurationDifference(b)
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const DifferenceCase& c) {
    return out << c.name;
}

class ClockDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ClockDifference, KeepsItsSign) {
    const std::int32_t difference = GetParam().a.DurationDifference(GetParam().b);
    // Reduces the difference to 1, 0 or -1. Only the sign is compared, because at the extremes the
    // true difference does not fit 32 bits: the highest minutes alone come to 2147483647 * 60
    // seconds.
    EXPECT_EQ((difference > 0) - (difference < 0), GetParam().sign) << difference;
    // An order used for sorting must agree with itself when the operands are swapped.
    const std::int32_t back = GetParam().b.DurationDifference(GetParam().a);
    EXPECT_EQ((back > 0) - (back < 0), -GetParam().sign) << back;
}

// The ordinary pair serves as a check on the others: 5 * 60 + 3 * 40 = 420 seconds against 3 * 60
// + 2 * 40 = 260.
INSTANTIATE_TEST_SUITE_P(
    ClockParams, ClockDifference,
    ::testing::Values(
        DifferenceCase{"Ordinary", ClockParams(5, 3, 0), ClockParams(3, 2, 0), 1},
        DifferenceCase{"MostMinutesAgainstFewest", ClockParams(kHighest, 0, 0),
                       ClockParams(kLowest, 0, 0), 1},
        DifferenceCase{"MostIncrementAgainstFewest", ClockParams(0, kHighest, 0),
                       ClockParams(0, kLowest, 0), 1},
        DifferenceCase{"AllHighestAgainstAllLowest", ClockParams(kHighest, kHighest, 0),
                       ClockParams(kLowest, kLowest, 0), 1},
        DifferenceCase{"HugeAgainstNone", ClockParams(kHighest, 0, 0), ClockParams(0, 0, 0), 1},
        DifferenceCase{"EqualExtremes", ClockParams(kLowest, kHighest, 0),
                       ClockParams(kLowest, kHighest, 0), 0}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info) {
        return std::string(info.param.name);
    });

} // namespace clockextremes
