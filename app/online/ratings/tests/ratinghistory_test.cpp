// A member's rating history: the rating after each game, folding old results out of a full
// window, the score and opponents, the suspicion flag, and the payload with its damaged forms.
#include "app/core/dates/packeddate.h"
#include "app/online/ratings/rankinglist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/ratings/tests/ratingbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ratingstest;

constexpr std::int32_t kOpponentA = 4711;
constexpr std::int32_t kOpponentB = 815;

// A result from the member's side: 2 won, 1 drawn, 0 lost, as White.
GameResultItem Result(std::uint32_t flags, std::int32_t score, std::int32_t opponent = kOpponentA,
                      std::int32_t opponentRating = 1590) {
    // Played as White, so the score is already the member's own and is stored unturned.
    return GameResultItem(flags, score, true, opponent, opponentRating);
}

// Takes the history by value, so writing works on a copy and a test can compare the bytes before
// and after a step.
Bytes Written(RatingHistory history) {
    DataBuffer buffer;
    history.Write(buffer);
    return BytesOf(buffer);
}

// The score comes in from White's side and is turned for a member who played Black: 2 becomes 0. A
// score above 2 is clamped, and the opponent's rating keeps its low 12 bits, so 4100 becomes 4.
TEST(GameResultItemTest, IsKeptFromTheMembersSide) {
    const GameResultItem asBlack(2, 2, false, kOpponentA, 1700);
    EXPECT_EQ(asBlack.result, 0) << "White won, so the member lost";
    EXPECT_EQ(asBlack.playedWhite, 0);
    EXPECT_EQ(GameResultItem(2, 7, true, kOpponentA, 1700).result, 2) << "clamped to 2";
    EXPECT_EQ(GameResultItem(2, 1, true, kOpponentA, 4100).opponentRating, 4);
}

// The item is rebuilt before each new fault, so that only one field is wrong at a time and the
// code returned belongs to that field.
TEST(GameResultItemTest, CheckNamesTheFirstImplausibleField) {
    GameResultItem item = Result(2, 1);
    EXPECT_EQ(item.Check(), 0);
    item.gameFlags = 0x2000;
    EXPECT_EQ(item.Check(), -1005);
    item = Result(2, 1, 20000001);
    EXPECT_EQ(item.Check(), -1006);
    item = Result(2, 1);
    item.result = 3;
    EXPECT_EQ(item.Check(), -1007);
    item = Result(2, 1);
    item.reserved = 1;
    EXPECT_EQ(item.Check(), -1008);
}

// The multi-byte numbers are little-endian: 67 12 00 00 is 0x1267, or 4711. The word 36 16 is
// 0x1636, which splits into the flag bit 0x1000 and 0x636, or 1590. This sharing is why a rating
// has only 12 bits.
TEST(GameResultItemTest, TheWireRecordIsTenFixedBytes) {
    // Opponent 4711, a draw, category flags 0x1002 (the high flag rides on the rating word),
    // rating 1590, played as White.
    const Bytes wire{0x67, 0x12, 0x00, 0x00, 0x01, 0x02, 0x00, 0x36, 0x16, 0x01};
    DataBuffer written;
    GameResultItem(0x1002, 1, true, kOpponentA, 1590).Write(written);
    EXPECT_EQ(BytesOf(written), wire);

    DataBuffer buffer = BufferOf(wire);
    GameResultItem read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.opponentId, kOpponentA);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.gameFlags, 0x1002);
    EXPECT_EQ(read.opponentRating, 1590);
    EXPECT_EQ(read.playedWhite, 1);

    DataBuffer shortBuffer = BufferOf(Bytes(wire.begin(), wire.end() - 1));
    EXPECT_FALSE(GameResultItem().Read(shortBuffer)) << "nine bytes are no record";
}

// Check accepts -1 to 20000000, both ends included. Reading a stored history is stricter and drops
// -1.
TEST(GameResultItemTest, TheLargestOpponentIdIsPlausible) {
    EXPECT_EQ(Result(2, 1, 20000000).Check(), 0);
    EXPECT_EQ(Result(2, 1, 20000001).Check(), -1006);
    EXPECT_EQ(Result(2, 1, -1).Check(), 0);
    EXPECT_EQ(Result(2, 1, -2).Check(), -1006);
}

// Two wins exist and are counted, but the rating stays 0, meaning none, until the third game.
TEST(RatingHistoryTest, FewerThanThreeGamesGiveNoRating) {
    RatingHistory history(50);
    history.AddResult(Result(1, 2));
    history.AddResult(Result(1, 2));
    EXPECT_EQ(history.RatingAfter(1, 2), 0);
    EXPECT_EQ(history.CurrentRating(1), 0);
    history.AddResult(Result(1, 2));
    EXPECT_GT(history.CurrentRating(1), 1590);
}

// With no results in the window, the 40 earlier games alone qualify the category for a rating.
// Asking for the state after 5 results then yields the base, rounded to 1713, while GetBaseRating
// cuts 1712.5 down to 1712. 9999 and 0 are what the lowest and highest rating give when there is
// no result to compare, so callers must not take them for ratings.
TEST(RatingHistoryTest, WithoutWindowResultsTheBaseIsRounded) {
    RatingHistory history(50);
    history.SetTotalGames(2, 40);
    history.SetBaseRating(2, 1712.5);
    EXPECT_EQ(history.RatingAfter(2, 5), 1713);
    EXPECT_EQ(history.GetBaseRating(2), 1712);
    EXPECT_EQ(history.LowestRating(2), 9999);
    EXPECT_EQ(history.HighestRating(2), 0);
    EXPECT_EQ(history.RatingAfter(0, 5), 0) << "flags 0 name no category";
}

// The second argument counts the results applied, from 1 on; 0 yields no rating rather than the
// base, even with enough games.
TEST(RatingHistoryTest, AResultBeforeAnyIsAppliedGivesNothing) {
    RatingHistory history(50);
    for (int k = 0; k < 3; ++k)
        history.AddResult(Result(1, 2));
    EXPECT_EQ(history.RatingAfter(1, 0), 0);
}

struct FirstResultCase {
    const char* name;
    std::uint32_t flags;
    std::int32_t opponentRating;
    std::int32_t largest;
};

class FirstResult : public testing::TestWithParam<FirstResultCase> {};

// Against a 4000 opponent the expected score is almost 0, so a win gains nearly the whole factor:
// 170 in the early phase of flags 1, 34 for flags 8. One point of slack allows for the rounding.
// Three results are added because fewer would give no rating, though only the first is applied.
// 4000 still fits in the 12 bits of a stored rating.
TEST_P(FirstResult, MovesByAtMostTheFirstGamesFactor) {
    const FirstResultCase& c = GetParam();
    RatingHistory history(50);
    for (int k = 0; k < 3; ++k)
        history.AddResult(Result(c.flags, 2, kOpponentA, c.opponentRating));
    const std::int32_t base = DefaultRating(c.flags);
    const std::int32_t change = history.RatingAfter(c.flags, 1) - base;
    EXPECT_LE(change, c.largest);
    EXPECT_GE(change, c.largest - 1);
}

INSTANTIATE_TEST_SUITE_P(Categories, FirstResult,
                         testing::Values(FirstResultCase{"bullet_by_170", 1, 4000, 170},
                                         FirstResultCase{"engine_by_34", 8, 4000, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

// Flags 3 combine two bits and are unrated. Comparing the written bytes also covers the totals and
// ratings, which the count alone would miss.
TEST(RatingHistoryTest, UnratedFlagsChangeNothing) {
    RatingHistory history(50);
    const Bytes before = Written(history);
    history.AddResult(Result(3, 2));
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(Written(history), before);
}

TEST(RatingHistoryTest, AFullWindowFoldsItsOldestResultOfTheOverRepresentedCategory) {
    RatingHistory history(8);
    for (int k = 0; k < 8; ++k)
        history.AddResult(Result(2, k % 3, 100 + k, 1500 + 10 * k));
    GameResultItem oldest;
    ASSERT_TRUE(history.GetItem(0, oldest));
    // Folding plays the oldest result into the category's base rating. Here that is a loss to 1500
    // from the start rating 1590 with no earlier games: about 1590 - 106.5, which GetBaseRating
    // returns as 1483. The item is copied beforehand because it is gone after the next AddResult;
    // the factor 0.5 turns half points into an Elo score.
    const double folded = UpdateEloRating(1590, 0, oldest.opponentRating, oldest.result * 0.5, 2);

    history.AddResult(Result(1, 2));
    EXPECT_EQ(history.GetCount(), 8);
    EXPECT_EQ(history.CountGames(2), 7);
    EXPECT_EQ(history.CountGames(1), 1);
    GameResultItem first;
    ASSERT_TRUE(history.GetItem(0, first));
    EXPECT_EQ(first.opponentId, 101) << "the oldest blitz result left the window";
    EXPECT_EQ(history.GetBaseRating(2), static_cast<std::int32_t>(folded));
    // The total still includes the folded game, while CountGames sees only the seven left in the
    // window.
    EXPECT_EQ(history.GetTotalGames(2), 8);
    EXPECT_EQ(history.GetTotalGames(1), 1);
}

// Which result a full window folds: the window's flags from the oldest on, the totals and
// last dates set beforehand, the incoming result's flags and the window position that must go.
struct FoldCase {
    const char* name;
    std::int32_t capacity;
    std::vector<std::uint32_t> window;
    std::vector<std::pair<std::uint32_t, std::int32_t>> totals;
    // 0 leaves the dates alone, and daysAgo is then not used.
    std::uint32_t recentFlags;
    std::int32_t daysAgo;
    std::uint32_t incoming;
    std::int32_t folded;
};

class FullWindow : public testing::TestWithParam<FoldCase> {};

// The packed date of the day n days before today.
std::uint32_t DaysAgo(std::int32_t n) {
    // The packed word holds the day in bits 0 to 4, the month from bit 5 and the year from bit 9.
    // AddDays takes an unsigned 16-bit number and so can only go forward: the date starts far back
    // and advances by the days up to today less n. An n larger than that span would wrap.
    PackedDate date(1u | (1u << 5) | (2020u << 9)); // 1 January 2020
    date.AddDays(static_cast<std::uint16_t>(PackedDate::DaysBetween(PackedDate(), date) - n));
    return date.GetWord();
}

// The choice fits a comparison of each category's share of the window with its share of the total
// games. With window 1,1,2,2,2,2,2,2 and a total of 100 for flags 2, flags 1 hold a quarter of the
// window but only 2 of 102 games, so position 0 goes; with the 100 given to flags 1 instead, flags
// 2 are over-represented and position 2 goes.
TEST_P(FullWindow, FoldsTheOldestResultOfTheChosenCategory) {
    const FoldCase& c = GetParam();
    RatingHistory history(c.capacity);
    // Each result gets the opponent id 100 plus its position, which identifies the survivors
    // later. Apart from the case of capacity 0, a window must not be longer than the capacity, or
    // results would already be folded during this fill.
    for (std::size_t k = 0; k < c.window.size(); ++k)
        history.AddResult(Result(c.window[k], 2, 100 + static_cast<std::int32_t>(k)));
    // Set after the fill, because AddResult raises the total of its category by one each time.
    for (const auto& [flags, total] : c.totals)
        history.SetTotalGames(flags, total);
    if (c.recentFlags != 0)
        history.SetLastDate(c.recentFlags, DaysAgo(c.daysAgo));

    history.AddResult(Result(c.incoming, 2, 999));

    std::vector<std::int32_t> expected;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(c.window.size()); ++k)
        if (k != c.folded)
            expected.push_back(100 + k);
    expected.push_back(999);
    std::vector<std::int32_t> kept;
    GameResultItem item;
    // GetItem returns false past the last result, which ends the loop.
    for (std::int32_t k = 0; history.GetItem(k, item); ++k)
        kept.push_back(item.opponentId);
    EXPECT_EQ(kept, expected) << "the result at window position " << c.folded << " must go";
}

// Flags 1, 2 and 4 are the categories 0, 1 and 2; with equal excess shares the lower category
// goes first.
INSTANTIATE_TEST_SUITE_P(
    Choices, FullWindow,
    testing::Values(
        FoldCase{"EqualSharesFoldTheLowerCategoryNotTheOldestResult",
                 8,
                 {4, 4, 4, 4, 2, 2, 2, 2},
                 {},
                 0,
                 0,
                 8,
                 4},
        FoldCase{"ACategoryWithFewGamesBesideItsWindowIsFolded",
                 8,
                 {1, 1, 2, 2, 2, 2, 2, 2},
                 {{1, 100}},
                 0,
                 0,
                 4,
                 2},
        FoldCase{"ACategoryWithManyOlderGamesKeepsItsWindow",
                 8,
                 {1, 1, 2, 2, 2, 2, 2, 2},
                 {{2, 100}},
                 0,
                 0,
                 4,
                 0},
        FoldCase{"TheIncomingCategoryUnderAQuarterIsSpared",
                 8,
                 {1, 2, 2, 2, 2, 2, 2, 2},
                 {{2, 100}},
                 0,
                 0,
                 1,
                 1},
        FoldCase{"TheIncomingCategoryAtAQuarterIsFolded",
                 8,
                 {1, 1, 2, 2, 2, 2, 2, 2},
                 {{2, 100}},
                 0,
                 0,
                 1,
                 0},
        FoldCase{"FiveResultsPlayedThirtyDaysAgoAreSpared",
                 8,
                 {1, 1, 1, 1, 1, 2, 2, 2},
                 {},
                 1,
                 30,
                 4,
                 5},
        FoldCase{"FiveResultsPlayedThirtyOneDaysAgoAreFolded",
                 8,
                 {1, 1, 1, 1, 1, 2, 2, 2},
                 {},
                 1,
                 31,
                 4,
                 0},
        FoldCase{"SixRecentResultsAreFolded", 8, {1, 1, 1, 1, 1, 1, 2, 2}, {}, 1, 0, 4, 0},
        FoldCase{"WhenEveryCategoryIsSparedTheOldestResultGoes", 4, {2, 2, 2, 2}, {}, 2, 0, 1, 0},
        FoldCase{"AZeroCapacityKeepsOnlyTheNewestResult", 0, {2}, {}, 0, 0, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten results with 5 wins and 3 draws make 13 half points, or 6.5 of 10. Without games the
// percentage is left out, as it would divide by zero.
TEST(RatingHistoryTest, ScoreTextShowsPointsGamesAndPercent) {
    RatingHistory history(50);
    EXPECT_EQ(std::string(history.ScoreText(2).GetStr()), "0/0");
    for (const std::int32_t score : {2, 2, 2, 2, 2, 1, 1, 1, 0, 0})
        history.AddResult(Result(2, score));
    EXPECT_EQ(history.SumHalfPoints(2), 13);
    EXPECT_EQ(std::string(history.ScoreText(2).GetStr()), "6.5/10 = 65.0%");
    EXPECT_EQ(history.CountResults(2, 2), 5);
    EXPECT_EQ(history.CountResults(2, 1), 3);
    EXPECT_EQ(history.CountResults(2, 0), 2);
}

// The opponent with 999 belongs to another category and must not appear in the count for flags 2.
// An average over no results is 0 instead of a division by zero.
TEST(RatingHistoryTest, OpponentsAreCountedOnce) {
    RatingHistory history(50);
    for (const std::int32_t opponent : {kOpponentA, kOpponentB, kOpponentA, kOpponentA})
        history.AddResult(Result(2, 1, opponent, 1600));
    history.AddResult(Result(1, 1, 999, 1600));
    EXPECT_EQ(history.OpponentCount(2), 2);
    EXPECT_EQ(history.CountWhiteGames(2), 4);
    EXPECT_EQ(history.AverageOpponentRating(2), 1600);
    EXPECT_EQ(history.AverageOpponentRating(4), 0);
}

// From the limit on, the count of opponents is 0, so 0 does not prove that a category has no
// opponents. The two opponents alternate, and the spare capacity of 10 keeps results from being
// folded before they are counted.
TEST(RatingHistoryTest, FiveHundredResultsGetNoOpponentTable) {
    const std::int32_t limit = RatingHistory::kMaxOpponentResults;
    for (const auto& [results, opponents] :
         {std::pair{limit - 1, 2}, std::pair{limit, 0}, std::pair{limit + 1, 0}}) {
        RatingHistory history(limit + 10);
        for (std::int32_t k = 0; k < results; ++k)
            history.AddResult(Result(2, 1, k % 2 == 0 ? kOpponentA : kOpponentB));
        ASSERT_EQ(history.CountGames(2), results);
        EXPECT_EQ(history.OpponentCount(2), opponents) << results << " results";
    }
}

// `results` category results of which the first 20 are against one opponent, 17 won and 3 lost.
RatingHistory MostlyAgainstOne(int results) {
    // The 17 wins give 34 of 40 half points, or 85 per cent, against the one opponent. The later
    // results are draws against a new id each, so they only lower his share: 20 of 25 results is
    // still 80 per cent.
    RatingHistory history(100);
    for (int k = 0; k < results; ++k) {
        const bool one = k < 20;
        history.AddResult(Result(2, one ? (k < 17 ? 2 : 0) : 1, one ? kOpponentA : 1000 + k));
    }
    return history;
}

TEST(RatingHistoryTest, ARatingGainedAgainstOneOpponentIsSuspicious) {
    EXPECT_TRUE(MostlyAgainstOne(25).IsSuspicious(2));
    EXPECT_FALSE(MostlyAgainstOne(20).IsSuspicious(2)) << "fewer than 21 results";
    EXPECT_FALSE(MostlyAgainstOne(25).IsSuspicious(1));
}

// A history of 24 category-2 results: `games` against one opponent worth `halfPoints`, the
// rest drawn against opponents met once.
RatingHistory AgainstOneOf24(int games, int halfPoints) {
    RatingHistory history(100);
    // A win is worth one half point more than a draw, so games plus wins makes the half points: 17
    // games with 28 half points are 11 wins and 6 draws. No losses are made, so halfPoints must
    // lie between games and twice games.
    const int wins = halfPoints - games;
    for (int k = 0; k < 24; ++k) {
        const bool one = k < games;
        history.AddResult(Result(2, one ? (k < wins ? 2 : 1) : 1, one ? kOpponentA : 1000 + k));
    }
    return history;
}

struct SuspicionCase {
    const char* name;
    int games;
    int halfPoints;
    bool suspicious;
};

class Suspicion : public testing::TestWithParam<SuspicionCase> {};

// Suspicious: more than two thirds of the results (16 of 24) against one opponent, scoring
// more than 79 per cent against him.
TEST_P(Suspicion, NeedsMostGamesAgainstOneAndAHighScore) {
    const SuspicionCase& c = GetParam();
    EXPECT_EQ(AgainstOneOf24(c.games, c.halfPoints).IsSuspicious(2), c.suspicious);
}

// Each refused case fails one condition. 16 of 24 is exactly two thirds and not more, although 28
// of 32 half points would be enough. 27 of 34 is 79.4 per cent and still refused, so the bound
// acts like a percentage cut to whole numbers; 28 of 34 is 82. Twenty draws are only 50 per cent.
INSTANTIATE_TEST_SUITE_P(Shares, Suspicion,
                         testing::Values(SuspicionCase{"SeventeenGamesAt82PerCent", 17, 28, true},
                                         SuspicionCase{"SixteenGamesAt87PerCent", 16, 28, false},
                                         SuspicionCase{"SeventeenGamesAt79PerCent", 17, 27, false},
                                         SuspicionCase{"TwentyGamesAllDrawn", 20, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatingHistoryTest, TheNewestResultCountsForTheExtremesAndTheOpponents) {
    // Every loss lowers the rating and every win raises it: the newest result is the extreme.
    RatingHistory losing(50);
    RatingHistory winning(50);
    for (int k = 0; k < 8; ++k) {
        // The last loss alone is against the second opponent, so a count that stops before the
        // newest result would find 1.
        losing.AddResult(Result(1, 0, k < 7 ? kOpponentA : kOpponentB));
        winning.AddResult(Result(1, 2));
    }
    // Makes sure the rating after the eighth result is strictly the extreme; otherwise the checks
    // below could pass although the newest result was skipped.
    for (int n = 1; n < 8; ++n) {
        ASSERT_LT(losing.RatingAfter(1, 8), losing.RatingAfter(1, n)) << n;
        ASSERT_GT(winning.RatingAfter(1, 8), winning.RatingAfter(1, n)) << n;
    }
    EXPECT_EQ(losing.LowestRating(1), losing.RatingAfter(1, 8));
    EXPECT_EQ(winning.HighestRating(1), winning.RatingAfter(1, 8));
    EXPECT_EQ(losing.OpponentCount(1), 2) << "the newest result's opponent";
}

// Opponent ids rise with the position, so each item shows where it came from. Flags 4098 are run
// as well because their bit 0x1000 lies outside the low byte. Positions -1 and 4 sit just beyond
// either end and must be refused.
TEST(RatingHistoryTest, ResultsAreReadFromTheFirstToTheLastOne) {
    for (const std::uint32_t flags : {1u, 4098u}) {
        RatingHistory history(50);
        for (int k = 0; k < 4; ++k)
            history.AddResult(Result(flags, k % 3, kOpponentA + k));
        GameResultItem item;
        for (const std::int32_t n : {0, 3}) {
            ASSERT_TRUE(history.GetNthOfCategory(flags, n, item)) << flags << " " << n;
            EXPECT_EQ(item.opponentId, kOpponentA + n) << flags;
            ASSERT_TRUE(history.GetItem(n, item)) << n;
            EXPECT_EQ(item.opponentId, kOpponentA + n);
        }
        EXPECT_FALSE(history.GetNthOfCategory(flags, 4, item)) << flags;
        EXPECT_FALSE(history.GetNthOfCategory(flags, -1, item)) << flags;
        EXPECT_FALSE(history.GetItem(4, item));
        EXPECT_FALSE(history.GetItem(-1, item));
    }
}

TEST(RatingHistoryTest, TheLatestCategoryHasTheLatestDate) {
    RatingHistory history(50);
    EXPECT_EQ(history.LatestCategory(), 0u);
    history.AddResult(Result(1, 1));
    history.AddResult(Result(4098, 1));
    // The year fills the highest bits of a packed date, so a larger word is a later day and the
    // words compare directly.
    history.SetLastDate(1, 1036000);
    history.SetLastDate(4098, 1036100);
    history.SetLastDate(4, 1037000);
    EXPECT_EQ(history.LatestCategory(), 4098u) << "category 2 has no window results";
}

TEST(RatingHistoryTest, ToRatingSetTakesEveryCurrentRating) {
    RatingHistory history(50);
    for (int k = 0; k < 3; ++k) {
        history.AddResult(Result(1, 2));
        history.AddResult(Result(2, 0));
    }
    // Gives the category games but no results in the window, so its rating is the start value
    // 2400.
    history.SetTotalGames(16, 10);
    RatingSet set;
    history.ToRatingSet(set);
    EXPECT_EQ(set.GetForGameFlags(1), history.CurrentRating(1));
    EXPECT_EQ(set.GetForGameFlags(2), history.CurrentRating(2)) << "flags 0 change no rating";
    // The first loss costs 85 (half of 170). The second uses 34 * 4.8 and an expected score of
    // 0.38, about 62 points; the third 34 * 4.6 and 0.30, about 47. 1590 - 85 - 62 - 47 is 1396.
    EXPECT_EQ(set.GetForGameFlags(2), 1396) << "three losses from 1590 against 1590";
    EXPECT_EQ(set.GetForGameFlags(16), 2400);
    EXPECT_EQ(set.GetForGameFlags(4), 0);
    EXPECT_EQ(set.GetGamesForGameFlags(1), 3);
    EXPECT_EQ(set.GetGamesForGameFlags(16), 10);
    EXPECT_EQ(set.GetGamesForGameFlags(34), 0) << "only categories 0 to 4 count games";
}

TEST(RatingHistoryPayload, ReadsTheGoldenBytesAndWritesThemBack) {
    const Bytes golden = ReadGolden("ratinghistory.bin");
    // 262 bytes are capacity and count (8), three results of 10 bytes, the length word of the
    // category block (4) and 220 bytes of category data. The damage tests below rely on these
    // offsets.
    ASSERT_EQ(golden.size(), 262u);
    DataBuffer in = BufferOf(golden);
    // Starts with capacity 0, so the 10 checked below can only come from the payload.
    RatingHistory history(0);
    ASSERT_TRUE(history.Read(in));
    EXPECT_EQ(history.GetCapacity(), 10);
    ASSERT_EQ(history.GetCount(), 3);
    GameResultItem third;
    ASSERT_TRUE(history.GetItem(2, third));
    EXPECT_EQ(third.gameFlags, 0x1002) << "the flag bit 0x1000 rides in the rating word";
    EXPECT_EQ(third.opponentRating, 1580);
    EXPECT_EQ(third.result, 0);
    EXPECT_EQ(third.playedWhite, 1);
    EXPECT_EQ(history.GetTotalGames(1), 12);
    EXPECT_EQ(history.GetRating(1), 1700);
    EXPECT_EQ(history.GetBaseRating(2), 1640);
    EXPECT_EQ(history.GetTotalGames(4098), 5);
    EXPECT_EQ(history.GetLastDate(4098), (2026u << 9) | (12u << 5) | 1u);
    EXPECT_EQ(Written(history), golden);
}

// A stored total or base of 0 stands for a value not given. Reading replaces the total by the
// number of results in the window, here 4, and the base by the start rating 1590.
TEST(RatingHistoryPayload, ZerosReadAsTheComputedValues) {
    RatingHistory source(10);
    for (int k = 0; k < 4; ++k)
        source.AddResult(Result(4, 2, kOpponentA, 1700));
    source.SetTotalGames(4, 0);
    source.SetBaseRating(4, 0.0);
    DataBuffer buffer;
    source.Write(buffer);
    buffer.Rewind();
    RatingHistory read(10);
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.GetTotalGames(4), 4);
    EXPECT_EQ(read.GetBaseRating(4), 1590);
    EXPECT_EQ(read.GetRating(4), read.CurrentRating(4)) << "computed over the old base 1590";
}

TEST(RatingHistoryPayload, WritingClampsTheCapacityThatReadingRefuses) {
    RatingHistory history(2500);
    const Bytes bytes = Written(history);
    ASSERT_GE(bytes.size(), 4u);
    // Joins the two low bytes of the little-endian capacity. Reading refuses 2000 itself, so such
    // a history does not survive the round trip, and the failed read leaves the capacity of 5.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 2000);
    DataBuffer in = BufferOf(bytes);
    RatingHistory read(5);
    EXPECT_FALSE(read.Read(in));
    EXPECT_EQ(read.GetCapacity(), 5);
}

TEST(RatingHistoryPayload, ImplausibleItemsAreDropped) {
    Bytes bytes = ReadGolden("ratinghistory.bin");
    // The results start after 8 bytes and take 10 each. Byte 4 of a result is its score, byte 3
    // the high byte of the opponent id: 0x02 there adds 33554432. The first result is kept with a
    // corrected score, the second is dropped, so two of three remain.
    bytes[8 + 4] = 3;         // the first item's result 3 reads as 0
    bytes[8 + 10 + 3] = 0x02; // the second item's opponent id above 19999999
    DataBuffer in = BufferOf(bytes);
    RatingHistory history(0);
    ASSERT_TRUE(history.Read(in));
    ASSERT_EQ(history.GetCount(), 2);
    GameResultItem first;
    ASSERT_TRUE(history.GetItem(0, first));
    EXPECT_EQ(first.result, 0);
}

struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Bytes (*damage)(Bytes golden);
};

Bytes SetWord(Bytes bytes, std::size_t at, std::int32_t value) {
    // Lowest byte first, as the payload stores its words. The detour through unsigned keeps the
    // shift and the cast well defined for negative values: -5 becomes FB FF FF FF.
    for (int k = 0; k < 4; ++k)
        bytes[at + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
    return bytes;
}

class DamagedHistory : public testing::TestWithParam<DamageCase> {};

// The history beforehand differs from the payload in capacity, count and flags, so a read that had
// taken over some fields before failing would show in the written bytes.
TEST_P(DamagedHistory, FailsAndKeepsTheHistory) {
    RatingHistory history(20);
    for (int k = 0; k < 5; ++k)
        history.AddResult(Result(2, 2));
    const Bytes before = Written(history);
    DataBuffer in = BufferOf(GetParam().damage(ReadGolden("ratinghistory.bin")));
    EXPECT_FALSE(history.Read(in));
    EXPECT_EQ(Written(history), before);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, DamagedHistory,
    testing::Values(
        DamageCase{"negative_capacity", [](Bytes b) { return SetWord(b, 0, -1); }},
        DamageCase{"count_above_capacity", [](Bytes b) { return SetWord(b, 4, 11); }},
        DamageCase{"count_beyond_the_payload",
                   [](Bytes b) { return SetWord(SetWord(b, 0, 1999), 4, 1999); }},
        DamageCase{"items_cut_short",
                   [](Bytes b) {
                       // 21 bytes: the two header words, the first result and three bytes of the
                       // second, while the count still says three.
                       b.resize(8 + 9 + 4);
                       return b;
                   }},
        DamageCase{"category_block_cut_short",
                   [](Bytes b) {
                       // Leaves 190 of the 220 bytes of category data that follow the length word.
                       b.resize(b.size() - 30);
                       return b;
                   }},
        DamageCase{"negative_block_length", [](Bytes b) { return SetWord(b, 8 + 30, -5); }},
        DamageCase{"short_block_length", [](Bytes b) { return SetWord(b, 8 + 30, 100); }},
        DamageCase{"empty", [](Bytes) { return Bytes{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RankingListPayload, ReadsTheGoldenBytesAndWritesThemBack) {
    const Bytes golden = ReadGolden("rankinglist.bin");
    DataBuffer in = BufferOf(golden);
    RankingList list;
    ASSERT_TRUE(list.Read(in));
    ASSERT_EQ(list.entries.size(), 2u);
    ASSERT_NE(list.Find(4), nullptr);
    EXPECT_EQ(list.Find(4)->rank, 3);
    EXPECT_EQ(list.Find(4)->rankedPlayers, 410);
    EXPECT_EQ(list.Find(2), nullptr);
    DataBuffer out;
    list.Write(out);
    EXPECT_EQ(BytesOf(out), golden);
}

// A ranking payload of `count` entries (category 4, rank 3 of 410) with no trailing block, cut
// to `length` bytes.
Bytes RanksWithoutBlock(std::int32_t count, std::size_t length) {
    // An entry takes 9 bytes (one byte and two words) after the 4-byte count, so one entry ends at
    // 13 bytes and 12 cut into its last number. A length above the built size would pad the
    // payload with zeros.
    DataBuffer buffer;
    buffer.WriteInt(count);
    for (std::int32_t k = 0; k < count; ++k) {
        buffer.WriteByte(4);
        buffer.WriteInt(3);
        buffer.WriteInt(410);
    }
    Bytes bytes = BytesOf(buffer);
    bytes.resize(length);
    return bytes;
}

TEST(RankingListPayload, EntriesThatEndThePayloadReadWithoutTheBlock) {
    struct Case {
        const char* name;
        std::int32_t count;
        std::size_t length;
        bool reads;
    };
    for (const Case& c : {Case{"no_entries", 0, 4, true}, Case{"count_cut_short", 0, 3, false},
                          Case{"one_entry", 1, 13, true}, Case{"entry_cut_short", 1, 12, false}}) {
        DataBuffer in = BufferOf(RanksWithoutBlock(c.count, c.length));
        RankingList list;
        // An entry that is in no payload here: it must be gone after a successful read, even one
        // of no entries, and still be there after a failed one.
        list.entries.push_back(RankEntry{1, 5, 6});
        ASSERT_EQ(list.Read(in), c.reads) << c.name;
        const std::vector<RankEntry> expected =
            !c.reads
                ? std::vector{RankEntry{1, 5, 6}}
                : std::vector<RankEntry>(static_cast<std::size_t>(c.count), RankEntry{4, 3, 410});
        EXPECT_EQ(list.entries, expected) << c.name;
    }
}

TEST(RankingListPayload, CountsBeyondThePayloadFail) {
    Bytes bytes = ReadGolden("rankinglist.bin");
    // 3 is just one more than the stored entries. With 0x7FFFFFFF, nine bytes per entry would
    // overflow a 32-bit size, so a check by multiplication in 32 bits could wrongly accept it.
    for (const std::int32_t count : {-1, 3, 0x7FFFFFFF}) {
        DataBuffer in = BufferOf(SetWord(bytes, 0, count));
        RankingList list;
        list.entries.push_back(RankEntry{1, 5, 6});
        EXPECT_FALSE(list.Read(in)) << "count " << count;
        EXPECT_EQ(list.entries.size(), 1u);
    }
}

} // namespace

// A stored result's opponent is read up to the largest id the reading takes, and from 0: the
// other results are left out.
TEST(RatingHistoryPayload, OpponentsAreReadFromZeroToTheLargestReadableId) {
    const std::int32_t largest = GameResultItem::kMaxReadOpponentId;
    RatingHistory source(10);
    for (const std::int32_t opponent : {-1, 0, largest, largest + 1})
        source.AddResult(Result(2, 1, opponent));
    // Adding does not filter opponents, so all four results are in the payload and the two missing
    // later were dropped by the reading.
    ASSERT_EQ(source.GetCount(), 4);
    DataBuffer buffer;
    source.Write(buffer);
    buffer.Rewind();
    RatingHistory read(10);
    ASSERT_TRUE(read.Read(buffer));
    ASSERT_EQ(read.GetCount(), 2);
    GameResultItem item;
    ASSERT_TRUE(read.GetItem(0, item));
    EXPECT_EQ(item.opponentId, 0);
    // The kept results move together, so the largest id is found at position 1, not at its stored
    // position 2.
    ASSERT_TRUE(read.GetItem(1, item));
    EXPECT_EQ(item.opponentId, largest);
}
