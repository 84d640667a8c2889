// Ratings computed from what the server sends, at the ends of the numbers: only a finite
// rating inside 32 bits converts (anything else is no rating), and a game whose values leave
// no number leaves the rating as it was.
#include "app/online/ratings/ratingcategory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ratingextremes {

struct RoundCase {
    const char* name;
    double rating;
    std::int32_t rounded;
};

// gtest finds this operator by the argument's type and prints a failing case by its name; a struct
// without one is shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const RoundCase& c) {
    return out << c.name;
}

class Rounding : public ::testing::TestWithParam<RoundCase> {};

// In C++ a plain cast of NaN, an infinity or 1e300 to a 32-bit integer is undefined, so
// RoundRating has to sort these out before it converts. The cases expect 0 for NaN and both
// infinities, but the nearest 32-bit limit for a finite value that is too large or too small.
TEST_P(Rounding, ConvertsOnlyWhatFits) {
    EXPECT_EQ(RoundRating(GetParam().rating), GetParam().rounded);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    RatingCategory, Rounding,
    ::testing::Values(RoundCase{"Ordinary", 1589.5, 1590}, RoundCase{"JustBelowZero", -0.4, 0},
                      RoundCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0},
                      RoundCase{"Infinite", kInfinity, 0},
                      RoundCase{"NegativeInfinite", -kInfinity, 0},
                      RoundCase{"Huge", 1e300, std::numeric_limits<std::int32_t>::max()},
                      RoundCase{"HugeNegative", -1e300, std::numeric_limits<std::int32_t>::min()}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

struct UpdateCase {
    const char* name;
    double rating;
    std::int32_t experience;
    std::int32_t opponent;
    double score;
};

std::ostream& operator<<(std::ostream& out, const UpdateCase& c) {
    return out << c.name;
}

class Update : public ::testing::TestWithParam<UpdateCase> {};

// Checks finiteness, not the value. A NaN score passes through ordinary arithmetic into the
// result, so UpdateEloRating must catch it itself. Flags 2 are used throughout; the experience of
// 30 is past the early games with their larger factor, and FewestGames goes far below zero
// instead.
TEST_P(Update, StaysANumber) {
    const UpdateCase& c = GetParam();
    const double updated = UpdateEloRating(c.rating, c.experience, c.opponent, c.score, 2);
    EXPECT_TRUE(std::isfinite(updated)) << updated;
}

INSTANTIATE_TEST_SUITE_P(
    RatingCategory, Update,
    ::testing::Values(
        UpdateCase{"StrongestOpponent", 1500, 30, std::numeric_limits<std::int32_t>::max(), 1},
        UpdateCase{"WeakestOpponent", 1500, 30, std::numeric_limits<std::int32_t>::min(), 0},
        UpdateCase{"FewestGames", 1500, std::numeric_limits<std::int32_t>::min(), 1600, 1},
        UpdateCase{"InfiniteScore", 1500, 30, 1600, kInfinity},
        UpdateCase{"ScoreNotANumber", 1500, 30, 1600, std::numeric_limits<double>::quiet_NaN()}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

} // namespace ratingextremes
