// The scores of the engine-assistance analysis on scan data set up by hand: evaluation changes
// and the loss statistics, move weights, end plies, the time, quote and error rules, the
// verdicts, the precision bands, the report text and the per-player totals.
#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/chess/rzgame.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace CheatingMoveFlags;

class CheatingScoresTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        analyzer = std::make_unique<CheatingAnalyzer>(*kernel);
    }
    void TearDown() override {
        analyzer.reset();
        PlayKernelTest::TearDown();
    }
    CheatingAnalyzer::ScanData& Data() { return analyzer->GetScanData(); }
    // A game of the length whose every move took the time.
    void Timed(int length, int time) {
        Data().lineLength = length;
        Data().timesPresent = true;
        for (int i = 0; i < length; ++i)
            Data().times[static_cast<std::size_t>(i)] = time;
    }

    std::unique_ptr<CheatingAnalyzer> analyzer;
};

struct ChangeCase {
    const char* name;
    int change;
    int best;
    std::uint32_t flag;
    int symbol;
    bool counted;
};

class EvaluationChangeTest : public CheatingScoresTest,
                             public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EvaluationChangeTest, FlagSymbolAndLossStatistics) {
    const ChangeCase& c = GetParam();
    EXPECT_EQ(analyzer->RecordEvaluationChange(10, c.change, c.best), c.symbol);
    EXPECT_EQ(Data().flags[10], c.flag);
    EXPECT_EQ(Data().lossCount[0], c.counted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EvaluationChangeTest,
    ::testing::Values(ChangeCase{"Ninety", 90, 150, Dubious, 6, true},
                      ChangeCase{"TwoHundred", -200, 399, Mistake, 2, true},
                      ChangeCase{"TwoHundredOne", 201, 400, 0u, 0, true},
                      ChangeCase{"Forty", 40, 0, 0u, 0, true},
                      ChangeCase{"Blunder", 300, 100, Blunder, 4, true},
                      ChangeCase{"ClearPosition", 300, 500, 0u, 0, false},
                      ChangeCase{"NinetyOneAtFourHundredIsNone", 91, 400, 0u, 0, true},
                      ChangeCase{"NinetyOneAtThreeNinetyNineIsAMistake", -91, 399, Mistake, 2,
                                 true},
                      ChangeCase{"NinetyAtTwoHundredIsNone", 90, 200, 0u, 0, true},
                      ChangeCase{"NinetyAtOneNinetyNineIsDubious", -90, 199, Dubious, 6, true},
                      ChangeCase{"SixtyAtTwoHundredFiftyIsNone", 60, 250, 0u, 0, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(CheatingScoresTest, LargeChangesCountAsThousand) {
    analyzer->RecordEvaluationChange(11, 2500, 100);
    EXPECT_EQ(Data().lossSum[1], 1000);
    EXPECT_EQ(Data().lossSquares[1], 1000000);
    EXPECT_EQ(analyzer->GetAverageLoss(1), 1000);
}

TEST_F(CheatingScoresTest, MoveWeights) {
    Timed(40, 300);
    Data().flags[1] = Candidate;
    EXPECT_EQ(analyzer->GetMoveWeight(1), 0.0);
    Data().flags[5] = Forced;
    EXPECT_EQ(analyzer->GetMoveWeight(5), 0.0);
    Data().flags[6] = Recapture;
    EXPECT_EQ(analyzer->GetMoveWeight(6), 0.5);
    Data().flags[7] = Mistake;
    EXPECT_EQ(analyzer->GetMoveWeight(7), 3.0);
    // The reply to a mistake weighs 2.5 + 2.0; as the engine's first line 0.5 more.
    Data().flags[8] = Candidate | EngineFirst;
    EXPECT_DOUBLE_EQ(analyzer->GetMoveWeight(8), 5.0);
    Data().flags[20] = Candidate | EngineFirst | Reacted;
    EXPECT_DOUBLE_EQ(analyzer->GetMoveWeight(20), 0.5 * 0.3 + 2.0);
    Data().times[21] = 150;
    EXPECT_EQ(analyzer->GetMoveWeight(21), 1.0);
}

TEST_F(CheatingScoresTest, SideEndPlyCutsTheFastClosingPhase) {
    Timed(40, 300);
    // White's last 8 moves (22..36) took 50 each, the one before (20) took 500.
    for (int i = 22; i <= 36; i += 2)
        Data().times[static_cast<std::size_t>(i)] = 50;
    Data().times[20] = 500;
    Data().times[38] = 50;
    EXPECT_EQ(analyzer->GetSideEndPly(1), 40);
    Data().times[38] = 300;
    Data().times[20] = 500;
    Data().times[22] = 50;
    // Without the closing 38 fast there are only 8 fast moves ending at 22..36: end at 21.
    Timed(38, 300);
    for (int i = 22; i <= 36; i += 2)
        Data().times[static_cast<std::size_t>(i)] = 50;
    Data().times[20] = 500;
    EXPECT_EQ(analyzer->GetSideEndPly(0), 21);
    Data().timesPresent = false;
    EXPECT_EQ(analyzer->GetSideEndPly(0), 38);
}

TEST_F(CheatingScoresTest, FirstTimeRuleComparesMaxWithTwoAndAHalfMeans) {
    // 60 plies, Black 3 s a move; White's 29 moves after the first average exactly 2.0 s.
    Timed(60, 300);
    for (int i = 0; i < 60; i += 2)
        Data().times[static_cast<std::size_t>(i)] = 200;
    Data().times[30] = 490;
    Data().times[32] = 10;
    Data().times[34] = 100;
    EXPECT_EQ(analyzer->GetTimeScore(0), 1.0) << "4.9 s is below 2.5 x 2.0 s";
    Data().times[30] = 500;
    Data().times[34] = 90;
    EXPECT_EQ(analyzer->GetTimeScore(0), 0.0) << "5.0 s is not";
}

// 29 counted moves of each side (the book's two plies before them): 14 of 8 s, 14 of 2 s and
// one of 5 s have a mean of exactly 5 s and a deviation of exactly 3 s, 0.6 means. The longest
// move and the deviation below 0.8 means score 2; the third rule needs a deviation below 0.6
// means, which one pair of 7.99 s and 2.01 s gives.
TEST_F(CheatingScoresTest, ThirdTimeRuleNeedsADeviationBelowSixTenthsOfTheMean) {
    for (const int side : {0, 1}) {
        Timed(60, 300);
        Data().bookEnd = 2;
        for (int k = 0; k < 29; ++k)
            Data().times[static_cast<std::size_t>(2 + side + 2 * k)] =
                k == 28 ? 500 : (k % 2 == 0 ? 800 : 200);
        EXPECT_EQ(analyzer->GetTimeScore(side), 2.0) << "side " << side;
        Data().times[static_cast<std::size_t>(2 + side)] = 799;
        Data().times[static_cast<std::size_t>(4 + side)] = 201;
        EXPECT_EQ(analyzer->GetTimeScore(side), 3.0) << "7.99 s and 2.01 s, side " << side;
    }
}

TEST_F(CheatingScoresTest, QuoteScoreCases) {
    Data().lineLength = 100;
    Data().bookEnd = 0;
    // Sixteen candidates among 23 counted White moves with unit weights: W = 68 needs the
    // weights; build 16 engine-first moves of 32 White moves, the rest plain.
    for (int i = 2; i < 100; i += 2)
        Data().flags[static_cast<std::size_t>(i)] = 0;
    int m = 0;
    for (int i = 2; i < 100 && m < 16; i += 2, ++m)
        Data().flags[static_cast<std::size_t>(i)] = Candidate;
    int candidates = 0;
    analyzer->GetEngineQuote(0, candidates);
    EXPECT_EQ(candidates, 16);
    // D = 100 with C = 3 and K = 0: 0.24 from the last rule only.
    CheatingAnalyzer deeps(*kernel);
    auto& data = deeps.GetScanData();
    data.lineLength = 20;
    for (int i : {4, 6, 8})
        data.flags[static_cast<std::size_t>(i)] = SingleChoice | BestOnly;
    int c = 0;
    EXPECT_EQ(deeps.GetDeeps(0, c), 100);
    EXPECT_EQ(c, 3);
    EXPECT_NEAR(deeps.GetQuoteScore(0), 0.24, 1e-9);
}

TEST(CheatingQuoteFormulaTest, WeightedQuoteSixtyEightOfSixteen) {
    EXPECT_NEAR((68 - 65) * 0.1 * 16 * 0.04, 0.192, 1e-12);
}

TEST_F(CheatingScoresTest, ErrorScoreCapsThreeBlundersAtMinusTwo) {
    Data().lineLength = 80;
    for (int i : {40, 42, 44})
        Data().flags[static_cast<std::size_t>(i)] = Blunder;
    EXPECT_EQ(analyzer->GetErrorScore(0), -2.0);
    EXPECT_EQ(analyzer->GetErrorScore(1), 1.5);
}

struct VerdictCase {
    const char* name;
    double level;
    const char* verdict;
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, LevelsGiveTheirVerdicts) {
    EXPECT_STREQ(CheatingAnalyzer::GetVerdict(GetParam().level), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, VerdictTest,
    ::testing::Values(
        VerdictCase{"One", 1.0, "No cheating indicators found (Level 0)"},
        VerdictCase{"OneAndAHalf", 1.5, "Possibly ok"},
        VerdictCase{"Two", 2.0, "Minor indicators, please check more games (Level 1)"},
        VerdictCase{"Three", 3.0, "Suspicious, but (very strong) honest play possible (Level 2)"},
        VerdictCase{"Four", 4.0, "Suspicious game (Level 3)"},
        VerdictCase{"Six", 6.0, "Very suspicious game (Level 4)"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(CheatingPrecisionTest, Bands) {
    int bv = -1;
    EXPECT_STREQ(GetPrecisionText(0, 0, bv), "Very Precise");
    EXPECT_EQ(bv, 0);
    EXPECT_STREQ(GetPrecisionText(1, 24 * 24, bv), "Very Precise");
    EXPECT_STREQ(GetPrecisionText(1, 25 * 25, bv), "Precise");
    EXPECT_EQ(bv, 25);
    EXPECT_STREQ(GetPrecisionText(1, 35 * 35, bv), "Average");
    EXPECT_STREQ(GetPrecisionText(1, 70 * 70, bv), "Imprecise");
    EXPECT_STREQ(GetPrecisionText(1, 150 * 150, bv), "Bad");
    // The sum is divided as an integer first: 3 moves of squares 1, 1, 2 give sqrt(1).
    GetPrecisionText(3, 4, bv);
    EXPECT_EQ(bv, 1);
}

TEST_F(CheatingScoresTest, ReportTextOfAStoppedRun) {
    Data().lineLength = 10;
    Data().stopped = true;
    double levels[2] = {9, 9};
    EXPECT_STREQ(analyzer->GetReportText(levels),
                 "\n\n\n**** White: No cheating indicators found (Level 0)\n"
                 "Engine Quote = 0% (0 moves)\nWeighted Quote = 0%\nDeeps = 0%/0\n"
                 "bv=0 (Very Precise)\nSTOPPED\n\n"
                 "\n**** Black: No cheating indicators found (Level 0)\n"
                 "Engine Quote = 0% (0 moves)\nWeighted Quote = 0%\nDeeps = 0%/0\n"
                 "bv=0 (Very Precise)\nSTOPPED\n\n");
    EXPECT_EQ(levels[0], 0.0);
}

TEST(CheatingPlayerSummaryTest, TotalsAndLines) {
    CheatingPlayerSummary summary;
    CheatingGameResult first;
    first.sides[0] = {SString("Carlsen,M"), 3.0, 20, 70};
    first.sides[1] = {SString("Nobody,N"), -1.0, 30, 0};
    summary.Add(first);
    CheatingGameResult second;
    second.sides[0] = {SString("Carlsen,M"), 2.0, 10, 60};
    second.sides[1] = {SString("Nobody,N"), 0.0, 30, 0};
    summary.Add(second);
    EXPECT_STREQ(summary.FormatPlayer(SString("Carlsen,M")),
                 "Carlsen,M: Points = 2.5 from 2 games. av=2.5/2, avBV=15.0, q= 65%");
    EXPECT_STREQ(summary.FormatPlayer(SString("Nobody,N")),
                 "Nobody,N: Points = 0.0 from 1 games. av=0.0/1, avBV=30.0, q=  0%");
    EXPECT_STREQ(summary.FormatPlayer(SString("Else")), "unknown: Else");
    std::vector<SString> lines;
    summary.WriteSorted(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::string(lines[0].GetStr()).rfind("Nobody", 0), 0u);
}

struct ErrorCase {
    const char* name;
    int length;
    int side;
    std::vector<std::pair<int, std::uint32_t>> flagged; // move index, flags
    double score;
};

class ErrorScoreTest : public CheatingScoresTest,
                       public ::testing::WithParamInterface<ErrorCase> {};

// The error score of a side: over 35 plies past the time window's start, one mistake or error
// forgiven, two mistakes or errors on 5% of the counted moves a third of a point each, a blunder
// from the first move on; recaptures and book moves are no counted moves.
TEST_P(ErrorScoreTest, ErrorsCountFromTheFirstMoveAndAgainstTheCountedMoves) {
    Data().lineLength = GetParam().length;
    for (const auto& [move, flags] : GetParam().flagged)
        Data().flags[static_cast<std::size_t>(move)] = flags;
    EXPECT_DOUBLE_EQ(analyzer->GetErrorScore(GetParam().side), GetParam().score);
}

std::vector<std::pair<int, std::uint32_t>> Recaptures(std::uint32_t more) {
    std::vector<std::pair<int, std::uint32_t>> flagged{{40, Dubious}, {42, Dubious}};
    for (int move = 50; move < 70; move += 2)
        flagged.emplace_back(move, Recapture | more);
    return flagged;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorScoreTest,
    ::testing::Values(
        ErrorCase{"ThirtySixPliesAreTooFew", 36, 0, {}, 0.0},
        ErrorCase{"ThirtySevenPliesScoreAClean", 37, 0, {}, 1.5},
        ErrorCase{"OneMistakeIsForgiven", 80, 0, {{40, Mistake}}, 1.5},
        ErrorCase{"TwoMistakesCostAThirdEach", 80, 0, {{40, Mistake}, {42, Mistake}}, -0.66},
        ErrorCase{"OneDubiousMoveIsForgiven", 80, 0, {{40, Dubious}}, 2.0},
        ErrorCase{"TwoDubiousOfThirtyNineMovesAreFivePercent",
                  80,
                  0,
                  {{40, Dubious}, {42, Dubious}},
                  0.0},
        ErrorCase{"TwoDubiousOfFortyNineMovesAreFourPercent",
                  100,
                  0,
                  {{40, Dubious}, {42, Dubious}},
                  2.5},
        ErrorCase{"TenRecapturesLeaveThirtyNineCountedMoves", 100, 0, Recaptures(0), 0.0},
        ErrorCase{"TenBookMovesLeaveThirtyNineCountedMoves", 100, 0, Recaptures(Book), 0.0},
        ErrorCase{"WhitesBlunderOnTheFirstMove", 80, 0, {{0, Blunder}}, -1.0},
        ErrorCase{"BlacksBlunderOnTheFirstMove", 80, 1, {{1, Blunder}}, -1.0},
        ErrorCase{"BlacksBlunderIsNotWhites", 80, 0, {{1, Blunder}}, 1.5}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

struct QuoteCase {
    const char* name;
    int candidates;
    int moves; // White's moves from index 2 on
    double score;
};

class QuoteScoreTest : public CheatingScoresTest,
                       public ::testing::WithParamInterface<QuoteCase> {};

// Engine candidates among White's moves, each of weight 2: from 10 candidates a weighted quote
// above 75 scores, from 16 candidates one of 68 and more.
TEST_P(QuoteScoreTest, CandidatesAndWeightedQuoteFromTheirLimits) {
    Data().lineLength = 2 * GetParam().moves + 2;
    for (int i = 0; i < GetParam().candidates; ++i)
        Data().flags[static_cast<std::size_t>(2 + 2 * i)] = Candidate;
    int candidates = 0;
    analyzer->GetEngineQuote(0, candidates);
    ASSERT_EQ(candidates, GetParam().candidates);
    EXPECT_NEAR(analyzer->GetQuoteScore(0), GetParam().score, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, QuoteScoreTest,
    ::testing::Values(QuoteCase{"NineCandidatesOfElevenAreTooFew", 9, 11, 0.0},
                      QuoteCase{"TenCandidatesOfThirteenQuoteSeventySix", 10, 13, 0.03},
                      QuoteCase{"FifteenCandidatesOfTwentyTwoAreTooFewForSixtyEight", 15, 22, 0.0},
                      QuoteCase{"SixteenCandidatesOfTwentyThreeQuoteSixtyNine", 16, 23, 0.256},
                      QuoteCase{"SixteenCandidatesOfTwentyFourQuoteSixtySix", 16, 24, 0.0},
                      QuoteCase{"SeventeenCandidatesOfTwentyFiveQuoteSixtyEight", 17, 25, 0.204}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return info.param.name; });

// The scan's search seconds follow the move's and the previous move's thinking time; both 0
// count as a middling 7, and a game without times takes fixed seconds.
TEST_F(CheatingScoresTest, SearchSecondsFollowTheThinkingTimes) {
    struct Case {
        const char* name;
        std::int32_t previous, time;
        int quick, deep, plain;
    };
    for (const Case& c : {Case{"both 0", 0, 0, 4, 7, 2}, Case{"15 s before", 1500, 0, 3, 5, 2},
                          Case{"9 s", 0, 900, 3, 6, 2}, Case{"45 s", 4500, 4500, 6, 15, 3}}) {
        SCOPED_TRACE(c.name);
        Timed(10, 300);
        Data().times[4] = c.previous;
        Data().times[5] = c.time;
        EXPECT_EQ(analyzer->GetSearchSeconds(5, 1), c.quick);
        EXPECT_EQ(analyzer->GetSearchSeconds(5, 2), c.deep);
        EXPECT_EQ(analyzer->GetSearchSeconds(5, 0), c.plain);
    }
    Data().timesPresent = false;
    EXPECT_EQ(analyzer->GetSearchSeconds(5, 1), 45);
    EXPECT_EQ(analyzer->GetSearchSeconds(5, 2), 120);
    EXPECT_EQ(analyzer->GetSearchSeconds(5, 0), 20);
}

// Moves under the limit count as fast, a move of exactly the limit not; each side its own.
TEST_F(CheatingScoresTest, FastMovesAreBelowTheLimit) {
    Timed(40, 100);
    EXPECT_EQ(analyzer->CountFasterThan(0, 100), 0);
    EXPECT_EQ(analyzer->CountFasterThan(0, 101), 19) << "White's moves 2 to 38";
    EXPECT_EQ(analyzer->CountFasterThan(1, 100), 0);
    EXPECT_EQ(analyzer->CountFasterThan(1, 101), 20) << "Black's moves 1 to 39";
}

// The players are listed by their average points, lowest first; players of equal points keep
// the order in which their first games came.
TEST(CheatingPlayerSummaryTest, PlayersOfEqualPointsKeepTheirOrder) {
    CheatingPlayerSummary summary;
    CheatingGameResult first;
    first.sides[0] = {SString("Anand,V"), 2.0, 20, 50};
    first.sides[1] = {SString("Botvinnik,M"), 2.0, 20, 50};
    summary.Add(first);
    CheatingGameResult second;
    second.sides[0] = {SString("Capablanca,J"), 1.0, 20, 50};
    second.sides[1] = {SString("Dvoretsky,M"), 3.0, 20, 50};
    summary.Add(second);
    std::vector<SString> lines;
    summary.WriteSorted(lines);
    ASSERT_EQ(lines.size(), 4u);
    const char* order[] = {"Capablanca,J", "Anand,V", "Botvinnik,M", "Dvoretsky,M"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(lines[i].GetStr()).rfind(order[i], 0), 0u) << lines[i].GetStr();
}

} // namespace
