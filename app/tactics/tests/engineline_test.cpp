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
    // A move needs a file, a rank, a file and a rank: each wrong in turn is skipped.
    EXPECT_EQ(ParseEngineLine("i2e4 e0e4 e2i4 e2e9 e7e5", 0, records), 1);
    EXPECT_EQ(records[0].from, 4 * 8 + 6);
    EXPECT_EQ(records[0].to, 4 * 8 + 4);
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

// One line: the line reported last stands alone, whatever it scores. Several: lines of equal
// score keep the order they came in.
TEST(EngineLineParse, OneLineKeepsTheLastAndEqualScoresKeepTheirOrder) {
    TacticsEngineResults one;
    one.lines = 1;
    TacticsEngineOnLine(one, "e2e4", 40);
    TacticsEngineOnLine(one, "d2d4", 10);
    ASSERT_EQ(one.bestCount, 1);
    EXPECT_EQ(one.best[0].from, 3 * 8 + 1);
    EXPECT_EQ(one.score, 10);
    TacticsEngineResults several;
    several.lines = 3;
    TacticsEngineOnLine(several, "e2e4", 20);
    TacticsEngineOnLine(several, "d2d4", 20);
    TacticsEngineOnLine(several, "c2c4", 20);
    ASSERT_EQ(several.bestCount, 3);
    EXPECT_EQ(several.best[0].from, 4 * 8 + 1);
    EXPECT_EQ(several.best[1].from, 3 * 8 + 1);
    EXPECT_EQ(several.best[2].from, 2 * 8 + 1);
}

// The program's castling flags (1 White's queen side, 2 White's king side, 4 and 8 Black's)
// become the engine's rights (1 White short, 2 White long, 4 Black short, 8 Black long),
// each only with its king and rook at home.
TEST(EngineLineParse, TheProgramsCastlingFlagsBecomeTheEnginesRights) {
    TacticsEngineAcquire();
    TacticsEngineLock();
    std::uint8_t squares[64] = {};
    squares[4 * 8] = 1; // white king e1
    squares[0] = 5;     // white rooks a1, h1
    squares[7 * 8] = 5;
    squares[4 * 8 + 7] = 9; // black king e8
    squares[7] = 13;        // black rooks a8, h8
    squares[7 * 8 + 7] = 13;
    const int flags[][2] = {{0, 0}, {1, 2}, {2, 1}, {4, 8}, {8, 4}, {15, 15}};
    for (const auto& [program, engineRights] : flags) {
        ASSERT_TRUE(TacticsEngineSetPosition(squares, 0, program, 0));
        EXPECT_EQ(TacticsEngineInstance()->board.State().castling, engineRights) << program;
    }
    squares[4 * 8] = 0;
    squares[5 * 8] = 1; // the white king on f1
    squares[4 * 8 + 7] = 0;
    squares[3 * 8 + 7] = 9; // the black king on d8
    ASSERT_TRUE(TacticsEngineSetPosition(squares, 0, 15, 0));
    EXPECT_EQ(TacticsEngineInstance()->board.State().castling, 0);
    TacticsEngineUnlock();
    TacticsEngineRelease();
}

// The copied results: the principal line for one line (and for none), the best root moves for
// two (the limit) and more, each list ended by an empty record.
TEST(EngineLineParse, TheBufferHoldsTheLineForOneAndTheBestMovesForTwo) {
    TacticsEngineAcquire();
    TacticsEngineLock();
    std::uint8_t squares[64] = {};
    squares[4 * 8] = 1;      // white king e1
    squares[0] = 5;          // white rook a1
    squares[6 * 8 + 7] = 9;  // black king g8
    squares[5 * 8 + 6] = 14; // black pawns f7, g7, h7
    squares[6 * 8 + 6] = 14;
    squares[7 * 8 + 6] = 14;
    ASSERT_TRUE(TacticsEngineSetPosition(squares, 0, 0, 0));
    TacticsResultRecord buffer[8];
    EXPECT_EQ(TacticsEngineSearchLines(3, 0, 1, buffer), 29999) << "Ra8 mates";
    EXPECT_EQ(buffer[0].from, 0);
    EXPECT_EQ(buffer[0].to, 7);
    EXPECT_EQ(buffer[1].from == 0 && buffer[1].to == 0, true) << "the mate ends the line";
    for (auto& r : buffer)
        r.to = 63;
    EXPECT_EQ(TacticsEngineSearchLines(3, 0, 0, buffer), 29999) << "no lines: as one";
    EXPECT_EQ(buffer[0].to, 7);
    EXPECT_EQ(buffer[1].from == 0 && buffer[1].to == 0, true);
    EXPECT_EQ(TacticsEngineSearchLines(2, 0, 2, buffer), 29999);
    EXPECT_EQ(buffer[0].to, 7);
    EXPECT_FALSE(buffer[1].from == 0 && buffer[1].to == 0) << "a second best move";
    EXPECT_LT(buffer[1].score, 29999);
    EXPECT_TRUE(buffer[2].from == 0 && buffer[2].to == 0);
    TacticsEngineUnlock();
    TacticsEngineRelease();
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
