// The reader of the engine's reported lines and the merge into the best-move list.
#include <gtest/gtest.h>

#include <string>

#include "app/tactics/tacticsengine.h"

namespace {

TEST(EngineLineParse, ReadsMovesPromotionsAndSkipsOddCharacters) {
    TacticsResultRecord records[20];
    EXPECT_EQ(ParseEngineLine("e2e4  e7e8q g1f3x h7h8N", 55, records), 4);
    EXPECT_EQ(records[0].from, 4 * 8 + 1);
    EXPECT_EQ(records[0].to, 4 * 8 + 3);
    EXPECT_EQ(records[0].score, 55);
    EXPECT_EQ(records[1].promotion, 2);
    EXPECT_EQ(records[2].promotion, 0);
    EXPECT_EQ(records[3].promotion, 3);
    EXPECT_EQ(records[1].score, 0);
    EXPECT_EQ(records[4].from, 0);
    EXPECT_EQ(records[4].to, 0);
    EXPECT_EQ(ParseEngineLine("e2e", 0, records), 0);
    EXPECT_EQ(ParseEngineLine("", 0, records), 0);
}

TEST(EngineLineParse, KeepsAtMostNineteenMoves) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "a2a3 ";
    TacticsResultRecord records[20];
    EXPECT_EQ(ParseEngineLine(text.c_str(), 0, records), 19);
}

TEST(EngineLineParse, TheBestMoveListStaysSortedAndBounded) {
    TacticsEngineResults results;
    results.lines = 300;
    TacticsEngineOnLine(results, "e2e4 e7e5", 10);
    TacticsEngineOnLine(results, "d2d4", 30);
    TacticsEngineOnLine(results, "c2c4", 20);
    TacticsEngineOnLine(results, "e2e4", 40);
    ASSERT_EQ(results.bestCount, 3);
    EXPECT_EQ(results.score, 40);
    EXPECT_EQ(results.best[0].to, 4 * 8 + 3);
    EXPECT_EQ(results.best[1].score, 30);
    EXPECT_EQ(results.best[2].score, 20);
    TacticsEngineOnLine(results, "", -7);
    EXPECT_EQ(results.score, -7) << "an empty line sets only the score";
    for (int i = 0; i < 400; ++i) {
        const char text[] = {static_cast<char>('a' + i % 8), static_cast<char>('1' + (i / 8) % 8),
                             static_cast<char>('a' + (i / 64) % 8), '4', 0};
        TacticsEngineOnLine(results, text, i);
    }
    EXPECT_LE(results.bestCount, TacticsEngineResults::kListCapacity);
}

TEST(EngineLineParse, MoreThan255LinesAreCutToFitTheBuffer) {
    TacticsEngineAcquire();
    TacticsEngineLock();
    std::uint8_t squares[64] = {};
    squares[4 * 8] = 1;     // white king e1
    squares[4 * 8 + 7] = 9; // black king e8
    squares[0] = 2;         // white queen a1
    ASSERT_TRUE(TacticsEngineSetPosition(squares, 0, 0, 0));
    TacticsResultRecord buffer[256];
    for (auto& r : buffer)
        r.score = 12345;
    TacticsEngineRankMoves(1000, buffer);
    int n = 0;
    while (n < 256 && !(buffer[n].from == 0 && buffer[n].to == 0))
        ++n;
    EXPECT_LT(n, 256);
    TacticsEngineUnlock();
    TacticsEngineRelease();
}

} // namespace
