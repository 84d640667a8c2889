// An account record's values at the ends of their words, as a server may send them: the rank
// it computes stays among the ranks there are, and what is missing for the next one is never
// a wrapped number.
#include "app/online/accounts/rzplayerdataex.h"
#include "app/online/rzplayerdata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace accountextremes {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

RZPlayerDataEx Profiled() {
    RZPlayerDataEx account;
    account.name = "tester";
    account.firstName = "Jo";
    account.lastName = "Smith";
    account.fingerNote = "likes chess";
    account.geoPosition.latitude = 48.1;
    account.geoPosition.longitude = 11.5;
    account.geoPosition.nation = 7;
    return account;
}

struct BoundsCase {
    const char* name;
    std::int32_t low;
    std::int32_t high;
    std::int16_t rank;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) {
    return out << c.name;
}

class RankBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(RankBounds, KeepTheRankAmongTheRanks) {
    RZPlayerDataEx account = Profiled();
    account.rankBoundLow = GetParam().low;
    account.rankBoundHigh = GetParam().high;
    RankStatus status;
    const MemberRank rank = account.ComputeMemberRank(status);
    EXPECT_EQ(rank.code, GetParam().rank);
    EXPECT_GE(rank.code, 0);
    EXPECT_LE(rank.code, RZPlayerData::kMaxRankCode);
}

INSTANTIATE_TEST_SUITE_P(AccountRank, RankBounds,
                         ::testing::Values(BoundsCase{"LowestLowBound", kLowest, 9, 0},
                                           BoundsCase{"LowBoundBeyondTheRanks", 12, 12, 10},
                                           BoundsCase{"HighestLowBound", kHighest, kHighest, 10},
                                           BoundsCase{"LowestHighBound", 0, kLowest, 0}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) {
                             return std::string(info.param.name);
                         });

// Points and minutes far below the first level's: what is missing is the largest amount, not
// a wrapped one; game counts at their ends add up without wrapping.
TEST(AccountRank, ExtremeCountersLeaveMeaningfulShortfalls) {
    for (const std::int32_t points : {kLowest, -1}) {
        RZPlayerDataEx account = Profiled();
        account.rankBoundLow = 0;
        account.rankBoundHigh = 9;
        account.counter2 = points;
        RankStatus status;
        account.ComputeMemberRank(status);
        EXPECT_NE(status.flags & RankStatus::kFewPoints, 0u) << points;
        EXPECT_GT(status.missing, 0) << points;
    }
    RZPlayerDataEx minutes = Profiled();
    minutes.rankBoundHigh = 9;
    minutes.counter2 = 100000;
    minutes.counter3 = kLowest;
    RankStatus status;
    minutes.ComputeMemberRank(status);
    EXPECT_NE(status.flags & RankStatus::kFewMinutes, 0u);
    EXPECT_EQ(status.missing, kHighest);
    RZPlayerDataEx games = Profiled();
    games.rankBoundHigh = 9;
    games.counter2 = 100000;
    games.counter3 = 100000;
    for (const std::int32_t kind : {1, 2, 4, 8, 9, 12})
        games.ratingStatistics.SetTotalGames(kind, kHighest);
    games.ComputeMemberRank(status); // counted in 64 bits: no overflow for the sanitizer
    EXPECT_GE(status.rank, 0);
}

} // namespace accountextremes
