/*
 * Checks rating arithmetic against fixed numbers, from a score fraction's rating difference up to
 * norms, confidence bounds and display text. The same few results recur at each level: a score of
 * 0.75 is worth 190.85 points and 0.7 is worth 147.19, so a change to the logistic formula shows
 * up in several tests at once. Scores arrive in different units, as fractions, per cent, half
 * points or win, draw and loss counts, and each test keeps to the unit its call takes. The tests
 * share no state.
 */
#include "app/core/numbers/eloperformance.h"

#include <gtest/gtest.h>

#include <array>

#include <ostream>
#include <string>

namespace {

// Between the ends the expected values follow 400 * log10(p / (1 - p)): for 0.75 that is 400 *
// log10(3) = 190.85. At 0 and 1 the formula has no finite value, so those and anything beyond them
// give exactly 800 in size.
TEST(EloDifferenceTest, EndsAreCappedAndTheMiddleIsLogarithmic) {
    EXPECT_EQ(EloDifference(0.0), -800.0);
    EXPECT_EQ(EloDifference(-0.5), -800.0);
    EXPECT_EQ(EloDifference(1.0), 800.0);
    EXPECT_EQ(EloDifference(1.5), 800.0);
    EXPECT_EQ(EloDifference(0.5), 0.0);
    EXPECT_NEAR(EloDifference(0.75), 190.85, 0.005);
    EXPECT_NEAR(EloDifference(0.7), 147.19, 0.005);
}

// The name becomes part of the GoogleTest test name, so it must be unique in the table and free of
// spaces and punctuation. The score is in per cent, 0 to 100, not a fraction.
struct PerformanceCase {
    std::string name;
    std::uint32_t games;
    std::int64_t ratingSum;
    double percent;
    std::int32_t expected;
};

// GoogleTest finds this operator through the type's namespace and uses it to print the parameter
// of a failing case.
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

namespace {

// Categories are 25 points wide from 2251 up: 2476 lies 225 above that, nine full steps, hence
// category 10. Norm points are a percentage of the games, 67 % of 10 being 6.7. Where a category
// has no norm, the 999999 and 99999 expected are scores that no real series reaches.
TEST(EloPerformanceTest, AverageCategoryAndNormThresholds) {
    struct Case {
        const char* name;
        std::uint32_t games;
        std::int64_t ratingSum;
        std::int32_t average;
        std::int32_t category;
        double gmPoints;
        double imPoints;
    };
    const Case cases[] = {
        {"NoGames", 0, 7000, 0, 0, 999999, 99999},
        {"ThreeGamesRoundUp", 3, 7001, 2334, 4, 999999, 67 * 3 / 100.0},
        {"Exactly2250IsCategory0", 10, 22500, 2250, 0, 999999, 99999},
        {"2251IsCategory1", 10, 22510, 2251, 1, 999999, 7.6},
        {"2476IsCategory10", 10, 24760, 2476, 10, 6.7, 4.7},
        {"Category25HasNoGmNorm", 10, 28600, 2860, 25, 999999, 99999},
        {"Category26AndUpUnreachable", 10, 28760, 2876, 26, 999999, 99999},
    };
    for (const Case& c : cases) {
        const EloPerformance series(c.games, c.ratingSum);
        EXPECT_EQ(series.Average(), c.average) << c.name;
        EXPECT_EQ(series.Category(), c.category) << c.name;
        EXPECT_DOUBLE_EQ(series.GmNormPoints(), c.gmPoints) << c.name;
        EXPECT_DOUBLE_EQ(series.ImNormPoints(), c.imPoints) << c.name;
    }
    EXPECT_DOUBLE_EQ(EloPerformance(0, 0).FromFraction(0.75), 0.0);
    EXPECT_NEAR(EloPerformance(4, 9600).FromFraction(0.75), 2590.85, 0.005);
}

// The last two rows score every point and still miss a norm, so the average alone can rule it out.
// A GM norm is reported without the IM flag beside it.
TEST(TournamentResultTest, NormsNeedSevenGamesAndAnAverageAboveTheBar) {
    struct Case {
        const char* name;
        std::uint32_t games;
        std::uint32_t ratingSum;
        std::uint32_t halfPoints;
        std::uint32_t flags;
    };
    const Case cases[] = {
        // Category 10 (2476): the GM norm needs 67 % of 9 games = 6.03 points.
        {"GmNormReachedExactly", 9, 9 * 2476, 13, TournamentResult::kGmNorm},
        {"GmNormMissedGivesImNorm", 9, 9 * 2476, 12, TournamentResult::kImNorm},
        {"SixGamesNoNorm", 6, 6 * 2476, 12, 0},
        // 67 % of 7 games = 4.69 points: seven games are enough.
        {"SevenGamesMakeANorm", 7, 7 * 2476, 10, TournamentResult::kGmNorm},
        {"Average2400NeverGm", 9, 9 * 2400, 18, TournamentResult::kImNorm},
        {"Average2300NeverIm", 9, 9 * 2300, 18, 0},
    };
    for (const Case& c : cases) {
        TournamentResult result;
        result.games = c.games;
        result.ratingSum = c.ratingSum;
        // The score counts half points: 13 means 6.5 points, above the 6.03 needed, while 12 means
        // 6.0 and falls short.
        result.score = c.halfPoints;
        // Stale bits are set beforehand, so the rows expecting 0 also prove that ComputeNorms
        // clears them.
        result.normFlags = 7;
        result.ComputeNorms();
        EXPECT_EQ(result.normFlags, c.flags) << c.name;
        EXPECT_EQ(result.baseRating, 2350u) << c.name;
    }
    TournamentResult result;
    EXPECT_EQ(result.Performance(), 0.0);
    result.games = 4;
    result.ratingSum = 9600;
    // Six half points from four games are a fraction of 0.75.
    result.score = 6;
    EXPECT_NEAR(result.Performance(), 2590.85, 0.005);
}

// Besides empty and one-sided scores, a single win against a single loss is refused too, so
// callers must check the return value before using the bounds.
TEST(ScoreConfidenceTest, FailsWithoutSpreadAndBoundsTheSixTwoTwoExample) {
    struct Case {
        const char* name;
        int wins, draws, losses;
    };
    for (const Case& c :
         {Case{"NoGames", 0, 0, 0}, Case{"OneGame", 1, 0, 0}, Case{"Sweep", 5, 0, 0},
          Case{"CleanLoss", 0, 0, 5}, Case{"OneWinOneLoss", 1, 0, 1}}) {
        ScoreConfidence out;
        EXPECT_FALSE(ComputeScoreConfidence(out, c.wins, c.draws, c.losses)) << c.name;
    }
    ScoreConfidence out;
    ASSERT_TRUE(ComputeScoreConfidence(out, 6, 2, 2));
    EXPECT_DOUBLE_EQ(out.fraction, 0.7);
    EXPECT_TRUE(out.valid[0]);
    EXPECT_TRUE(out.valid[1]);
    EXPECT_FALSE(out.valid[2]);
    // Index 0 is the 68 % level and index 1 the 95 % level. The bounds are not centred on the 147
    // points of a 0.7 score: 20 is 127 below, 241 only 94 above.
    EXPECT_EQ(out.lowBoundRounded[0], 20);
    EXPECT_EQ(out.highBoundRounded[0], 241);
    EXPECT_EQ(out.lowBoundRounded[1], -102);
    EXPECT_EQ(out.highBoundRounded[1], 382);
}

// A score below one half is the mirror of the score above it; an even score spreads alike both
// ways; a long match has all three levels inside the score range.
TEST(ScoreConfidenceTest, MirroredEvenAndLongScores) {
    ScoreConfidence out;
    // Swapping wins and losses negates the bounds and exchanges them, so [20, 241] becomes [-241,
    // -20].
    ASSERT_TRUE(ComputeScoreConfidence(out, 2, 2, 6));
    EXPECT_DOUBLE_EQ(out.fraction, 0.3);
    EXPECT_EQ(out.valid, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(out.lowBoundRounded[0], -241);
    EXPECT_EQ(out.highBoundRounded[0], -20);
    EXPECT_EQ(out.lowBoundRounded[1], -382);
    EXPECT_EQ(out.highBoundRounded[1], 102);
    ASSERT_TRUE(ComputeScoreConfidence(out, 3, 4, 3));
    EXPECT_DOUBLE_EQ(out.fraction, 0.5);
    EXPECT_EQ(out.lowBoundRounded[0], -120);
    EXPECT_EQ(out.highBoundRounded[0], 120);
    ASSERT_TRUE(ComputeScoreConfidence(out, 50, 30, 20));
    // The object is reused, so the third flag, false after the first call, has to be written
    // again.
    EXPECT_EQ(out.valid, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(out.lowBoundRounded[2], 15);
    EXPECT_EQ(out.highBoundRounded[2], 196);
}

// The norms' per cent by category: none below the tables, the first and last categories of
// each, and none from category 26 on, which the averages of engine events reach.
TEST(EloPerformanceTest, NormPercentsEndWithTheirTables) {
    // The two tables end apart: category 24 still has a GM percentage but no IM one.
    const struct {
        std::int32_t category;
        int gm;
        int im;
    } cases[] = {{-1, 0, 0},  {0, 0, 0},  {1, 0, 76}, {7, 76, 56}, {23, 24, 3},
                 {24, 20, 0}, {25, 0, 0}, {26, 0, 0}, {40, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GmNormPercent(c.category), c.gm) << c.category;
        EXPECT_EQ(ImNormPercent(c.category), c.im) << c.category;
    }
}

TEST(ScoreTextTest, PercentAndResultTexts) {
    // The rating is dropped once the rounded percentage reads 0.0 or 100.0, as for 0.0004 and
    // 0.9996. Just inside, 0.001 shows -1200, so the 800 cap does not apply here.
    const std::pair<double, std::string> percents[] = {{0.625, "62.5%, TP=+89 Elo"},
                                                       {0.3, "30.0%, TP=-147 Elo"},
                                                       {0.5, "50.0%, TP=0 Elo"},
                                                       {0.0, "0.0%"},
                                                       {1.0, "100.0%"},
                                                       {0.001, "0.1%, TP=-1200 Elo"},
                                                       {0.999, "99.9%, TP=+1200 Elo"},
                                                       {0.0004, "0.0%"},
                                                       {0.9996, "100.0%"}};
    for (const auto& [fraction, text] : percents)
        EXPECT_EQ(std::string(ScorePercentText(fraction).GetStr()), text) << fraction;
    EXPECT_EQ(std::string(ScoreResultText(6, 2, 2, true).GetStr()),
              ", 70.0%, TP=+147 Elo, 68%->[20,241], 95%->[-102,382]");
    EXPECT_EQ(std::string(ScoreResultText(6, 2, 2, false).GetStr()), " (70.0%, TP=+147 Elo)");
    // Without confidence bounds the detailed form falls back to the short one in brackets, and no
    // games give an empty text.
    EXPECT_EQ(std::string(ScoreResultText(1, 0, 1, true).GetStr()), " (50.0%, TP=0 Elo)");
    EXPECT_EQ(std::string(ScoreResultText(0, 0, 0, true).GetStr()), "");
}

} // namespace
