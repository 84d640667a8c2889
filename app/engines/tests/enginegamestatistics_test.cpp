// Engine game statistics: which moves count, the averages and their texts, and the 24-byte
// stored record.
#include "app/engines/enginegamestatistics.h"
#include "app/engines/tests/enginetesthelpers.h"
#include "app/engines/thinkresult.h"
#include "framework/base/international.h"

#include <gtest/gtest.h>

#include <string>

using namespace ChessEngine64;

namespace {

SearchSummary Summary(std::int64_t nodes, std::int32_t time, std::int32_t depth,
                      std::int16_t value = 0, std::int32_t hits = 0) {
    SearchSummary summary;
    summary.nodes = nodes;
    summary.time = time;
    summary.depth = depth;
    summary.tablebaseHits = hits;
    summary.score.kind = 0;
    summary.score.value = value;
    summary.score.depth = static_cast<std::int16_t>(depth);
    summary.valid = true;
    return summary;
}

std::string Text(const SString& text) {
    return text.GetStr();
}

TEST(EngineGameStatisticsTest, ShallowAndInvalidSummariesAreNotCounted) {
    EngineGameStatistics stats;
    stats.Add(Summary(100, 10, 1));
    SearchSummary invalid = Summary(100, 10, 5);
    invalid.valid = false;
    stats.Add(invalid);
    EXPECT_EQ(stats.Count, 0u);
    EXPECT_EQ(stats.Nodes, 0u);
    stats.Add(Summary(100, 10, 2, 33));
    EXPECT_EQ(stats.Count, 1u);
    EXPECT_EQ(stats.Nodes, 100u);
    EXPECT_EQ(stats.GetEvaluation(0).value, 33);
    EXPECT_EQ(stats.GetFirstDeepEvaluation().value, 33);
}

TEST(EngineGameStatisticsTest, TheSixHundredAndFirstMoveIsIgnored) {
    EngineGameStatistics stats;
    for (int i = 0; i < 601; ++i)
        stats.Add(Summary(1, 1, 3));
    EXPECT_EQ(stats.Count, 600u);
    EXPECT_EQ(stats.Nodes, 600u);
    EXPECT_EQ(stats.DepthSum, 1800u);
}

struct DepthCase {
    std::uint32_t depthSum;
    std::uint32_t count;
    const char* text;
};

class DepthTextTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthTextTest, AverageDepthInTenths) {
    EngineGameStatistics stats;
    stats.DepthSum = GetParam().depthSum;
    stats.Count = GetParam().count;
    EXPECT_EQ(Text(stats.GetDepthText()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Averages, DepthTextTest,
                         ::testing::Values(DepthCase{125, 10, "12.5 plies"},
                                           DepthCase{124, 10, "12.4 plies"},
                                           DepthCase{7, 1, "7.0 plies"}, DepthCase{0, 0, ""}),
                         [](const auto& info) {
                             return "Sum" + std::to_string(info.param.depthSum) + "Over" +
                                    std::to_string(info.param.count);
                         });

TEST(EngineGameStatisticsTest, SpeedAndTablebaseTexts) {
    EngineGameStatistics stats;
    EXPECT_EQ(Text(stats.GetSpeedText()), "");
    EXPECT_EQ(Text(stats.GetTablebaseText()), "0 TBAs");
    stats.Add(Summary(1000000, 100, 10, 0, 12));
    EXPECT_EQ(stats.GetNodeRate(), 10000u);
    // The digits are grouped as the locale writes numbers ("1000" or "1,000").
    EXPECT_EQ(Text(stats.GetSpeedText()), Text(International().GetNum(1000, 0)) + "kN/s");
    EXPECT_EQ(Text(stats.GetTablebaseText()), "12 TBAs");
    EXPECT_EQ(stats.GetTablebaseAccesses(), 12u);
}

// The engine's own speed: its nodes per second give each search's time, whatever the
// program measured around it, and the parts of a hundredth add up over short searches.
TEST(EngineGameStatisticsTest, AnEngineReportingItsSpeedIsTimedByIt) {
    const auto reported = [](std::int64_t nodes, std::int64_t rate, std::int32_t measured) {
        SearchSummary summary = Summary(nodes, measured, 6);
        summary.nodeRate = rate;
        return summary;
    };
    EngineGameStatistics stats;
    stats.Add(reported(1000000, 2000000, 70));
    EXPECT_EQ(stats.Time, 50u) << "half a second at two million nodes a second";
    EXPECT_EQ(Text(stats.GetSpeedText()), Text(International().GetNum(2000, 0)) + "kN/s");

    // Ten searches of 2 ms each, each measured as no time at all: 2 hundredths in all.
    stats.Clear();
    for (int i = 0; i < 9; ++i)
        stats.Add(reported(2000, 1000000, 0));
    EXPECT_EQ(stats.Time, 1u);
    stats.Add(reported(2000, 1000000, 0));
    EXPECT_EQ(stats.Time, 2u);
    EXPECT_EQ(stats.Nodes, 20000u);
    EXPECT_EQ(Text(stats.GetSpeedText()), Text(International().GetNum(1000, 0)) + "kN/s");

    // A new game starts without the parts of the last one.
    stats.Clear();
    for (int i = 0; i < 4; ++i)
        stats.Add(reported(2000, 1000000, 0));
    EXPECT_EQ(stats.Time, 0u);
    EXPECT_EQ(Text(stats.GetSpeedText()), "");
}

// Searches whose nodes the engine did not report show no speed, not "0kN/s"; their depths and
// evaluations still count.
TEST(EngineGameStatisticsTest, SearchesWithoutNodesGiveNoSpeed) {
    EngineGameStatistics stats;
    for (int i = 0; i < 3; ++i)
        stats.Add(Summary(0, 30, 4, 12));
    EXPECT_EQ(stats.Count, 3u);
    EXPECT_EQ(stats.Time, 0u);
    EXPECT_EQ(Text(stats.GetSpeedText()), "");
    EXPECT_EQ(Text(stats.GetDepthText()), "4.0 plies");
    // A later search with nodes (and no reported speed) is timed as measured.
    stats.Add(Summary(5000, 5, 4));
    EXPECT_EQ(stats.Time, 5u);
    EXPECT_EQ(Text(stats.GetSpeedText()), "100kN/s");
}

TEST(EngineGameStatisticsTest, TheRecordKeepsTheSumsButNotTheEvaluations) {
    EngineGameStatistics stats;
    stats.Add(Summary(0x1'0000'0002LL, 7, 4, 55, 3));
    DataBuffer buffer;
    stats.Write(buffer);
    EXPECT_EQ(enginetest::BytesOf(buffer), enginetest::Words({2, 1, 7, 3, 4, 1}));

    EngineGameStatistics read;
    buffer.Rewind();
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.Nodes, 0x1'0000'0002ull);
    EXPECT_EQ(read.Time, 7u);
    EXPECT_EQ(read.TablebaseAccesses, 3u);
    EXPECT_EQ(read.DepthSum, 4u);
    EXPECT_EQ(read.Count, 1u);
    EXPECT_EQ(read.GetEvaluation(0).kind, -1);
}

TEST(EngineGameStatisticsTest, AShortOrOverfullRecordIsRefused) {
    EngineGameStatistics read;
    DataBuffer shortRecord = enginetest::BufferOf(enginetest::Words({1, 2, 3, 4, 5}));
    EXPECT_FALSE(read.Read(shortRecord));
    DataBuffer overfull = enginetest::BufferOf(enginetest::Words({1, 0, 1, 1, 4, 601}));
    EXPECT_FALSE(read.Read(overfull));
    EXPECT_EQ(read.Count, 0u);
    DataBuffer full = enginetest::BufferOf(enginetest::Words({1, 0, 1, 1, 4, 600}));
    EXPECT_TRUE(read.Read(full));
    EXPECT_EQ(read.Count, 600u);
}

// The first evaluation that holds a score from a search deeper than one ply: a counted move
// without a score, or with a score of one ply, is passed over.
TEST(EngineGameStatisticsTest, TheFirstDeepEvaluationHoldsAScoreOfTwoPliesOrMore) {
    EngineGameStatistics stats;
    SearchSummary noScore = Summary(10, 1, 5, 11);
    noScore.score.kind = -1;
    stats.Add(noScore);
    SearchSummary shallowScore = Summary(10, 1, 3, 22);
    shallowScore.score.depth = 1;
    stats.Add(shallowScore);
    SearchSummary twoPlies = Summary(10, 1, 3, 33);
    twoPlies.score.depth = 2;
    stats.Add(twoPlies);
    stats.Add(Summary(10, 1, 6, 44));
    ASSERT_EQ(stats.Count, 4u);
    const EvalScore first = stats.GetFirstDeepEvaluation();
    EXPECT_EQ(first.kind, 0);
    EXPECT_EQ(first.value, 33);
    EXPECT_EQ(first.depth, 2);
}

TEST(EngineGameStatisticsTest, AssignCopiesTheEvaluations) {
    EngineGameStatistics stats;
    stats.Add(Summary(10, 1, 1));
    stats.Add(Summary(10, 1, 6, -20));
    EngineGameStatistics copy;
    copy = stats;
    EXPECT_EQ(copy.Count, 1u);
    EXPECT_EQ(copy.GetEvaluation(0).value, -20);
    copy.Clear();
    EXPECT_EQ(copy.GetFirstDeepEvaluation().kind, -1);
}

} // namespace
