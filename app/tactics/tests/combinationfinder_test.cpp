// The combination finder: sacrifices that the search shows to win, and those it must refuse.
#include <gtest/gtest.h>

#include "app/tactics/combinationfinder.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

CompactMove MoveOf(const char* text) {
    return CompactMove((text[0] - 'a') * 8 + (text[1] - '1'), (text[2] - 'a') * 8 + (text[3] - '1'),
                       0, 0);
}

struct Case {
    const char* name;
    const char* fen;
    const char* move;
    bool combination;
    int depthClass;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class CombinationFinderCases : public ::testing::TestWithParam<Case> {};

TEST_P(CombinationFinderCases, Answers) {
    const Case& c = GetParam();
    RZCombinationFinder finder(300, 100, 100);
    int deep = 0, sacrifice = 0, gain = 0, depthClass = -1;
    auto position = FromFen(c.fen);
    EXPECT_EQ(finder.IsCombination(*position, MoveOf(c.move), deep, sacrifice, gain, depthClass),
              c.combination)
        << "deep " << deep << " sacrifice " << sacrifice << " gain " << gain;
    if (c.combination)
        EXPECT_EQ(depthClass, c.depthClass);
}

const Case kCases[] = {
    // Taking a free queen wins material by exchange: never a combination.
    {"WinningCapture", "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1d8", false, 0},
    // A queen offered on h7 that mates at once (the knight that attacks it is pinned).
    {"MatingSacrifice", "R4n1k/8/8/8/8/3B4/8/K6Q w - - 0 1", "h1h7", false, 0},
    // Queen sacrifice before a smothered mate: Qg8+ Rxg8 Nf7#.
    {"SmotheredMate", "3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1", "c4g8", true, 1},
};

INSTANTIATE_TEST_SUITE_P(Positions, CombinationFinderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombinationFinder, StopAnswersFalse) {
    RZCombinationFinder finder(100, 100, 100);
    finder.stop = 1;
    int deep = 0, sacrifice = 0, gain = 0, depthClass = 0;
    auto position = FromFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    EXPECT_FALSE(
        finder.IsCombination(*position, MoveOf("c4g8"), deep, sacrifice, gain, depthClass));
}

TEST(CombinationFinder, ExplainWritesMotifsAndLines) {
    RZCombinationFinder finder(200, 100, 100);
    auto position = FromFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    CombinationResult result;
    ASSERT_TRUE(finder.Explain(*position, MoveOf("c4g8"), result));
    EXPECT_TRUE(result.found);
    EXPECT_GE(result.deepScore, 20001);
    std::vector<EvaluatedVariation> lines;
    result.BuildLines(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines[0].moves.size(), 1u);
    EXPECT_EQ(MotifTextNumber(1), 218);
    EXPECT_EQ(MotifTextNumber(19), 237);
    EXPECT_EQ(MotifTextNumber(22), 236);
    EXPECT_EQ(MotifTextNumber(25), 242);
    EXPECT_EQ(MotifTextNumber(26), 0);
}

} // namespace
