/*
 * Checks the tree records and move lists: fresh state, the limit of 40 moves, how deeply moves are
 * copied, how rows and sub-lists travel, the score and rating figures, and both byte forms. Small
 * helpers build records and rows with known contents, and the results are compared with numbers
 * worked out beforehand. A change to a rounding rule, a byte width or the halving of rating sums
 * therefore has to be carried into the expected values here.
 */
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/core/data/databuffer.h"
#include "app/game/tree/bookmovelist.h"
#include "app/game/tree/notastatistic.h"
#include "app/game/tree/postreeitem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives the node an annotation as well, so that a test can tell a deep copy of a move from a copy
// of its plain bytes. The text is the same for all squares.
MoveNode NodeOf(int from, int to) {
    MoveNode node;
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    std::strcpy(node.text, "e4");
    node.GetAnnotations()->SetText(SString("kept out"), 0, 7);
    return node;
}

TEST(BookMoveListTest, FreshNodesAreIncompleteAndAFortyFirstMoveIsRefused) {
    BookMoveList list;
    EXPECT_EQ(list.count, 0);
    // The last row is checked because the reset has to reach all 40 rows, not just those in use.
    EXPECT_EQ(list.moves[39].special, BookMoveList::kIncomplete);
    EXPECT_EQ(list.moves[0].annotations, nullptr);

    // Fills the list exactly to its limit, with symbols running from 0 to 6 and round again so
    // that neighbouring rows differ.
    for (int i = 0; i < BookMoveList::kMaxMoves; ++i)
        list.Add(NodeOf(i, i + 1), static_cast<std::uint8_t>(i % 7), 9);
    ASSERT_EQ(list.count, 40);
    EXPECT_EQ(list.moves[0].annotations, nullptr) << "only the move bytes are copied";
    EXPECT_STREQ(list.moves[5].text, "e4");

    // The copy is taken from the full list; the refused move must change neither the count, the
    // last row nor the symbols.
    BookMoveList before(list);
    list.Add(NodeOf(50, 51), 1, 1);
    EXPECT_EQ(list.count, 40);
    EXPECT_EQ(list.moves[39].from, before.moves[39].from);
    EXPECT_EQ(list.moveSymbols, before.moveSymbols);
}

// One record with the figures expected from it: scores in per cent, performances in rating points.
struct ScoreCase {
    const char* name;
    StatisticItem item;
    double whiteScore;
    double blackScore;
    std::int32_t whitePerformance;
    std::int32_t blackPerformance;
};

// The two sides get different averages, so a performance worked out from a side's own ratings
// instead of its opponents' would show. games stays at 1, since the scores depend on the results
// alone.
StatisticItem Results(std::uint32_t white, std::uint32_t black, std::uint32_t draws) {
    StatisticItem item;
    item.whiteWins = white;
    item.blackWins = black;
    item.draws = draws;
    item.whiteRatingCount = 2;
    item.whiteRatingSum = 4000; // White's average 2000
    item.blackRatingCount = 4;
    item.blackRatingSum = 9000; // Black's average 2250
    return item;
}

class StatisticFiguresTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(StatisticFiguresTest, ScoresAndPerformances) {
    const ScoreCase& c = GetParam();
    EXPECT_DOUBLE_EQ(c.item.GetWhiteScore(), c.whiteScore);
    EXPECT_DOUBLE_EQ(c.item.GetBlackScore(), c.blackScore);
    EXPECT_EQ(c.item.GetWhitePerformance(), c.whitePerformance);
    EXPECT_EQ(c.item.GetBlackPerformance(), c.blackPerformance);
}

// The case names become part of the test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticFiguresTest,
    ::testing::Values(
        // No counted results: no score and no performance for either side.
        ScoreCase{"NoResults", Results(0, 0, 0), 0.0, 0.0, 0, 0},
        // Only White wins: the opponents' average plus the capped 800 (and -800 for Black).
        ScoreCase{"OnlyWhiteWins", Results(3, 0, 0), 100.0, 0.0, 2250 + 800, 2000 - 800},
        // 75 per cent: 400 log10(3) = 190.85 points above the opponents.
        ScoreCase{"ThreeQuarters", Results(1, 0, 1), 75.0, 25.0, 2250 + 191, 2000 - 191},
        // Even score: exactly the opponents' averages.
        ScoreCase{"Even", Results(1, 1, 2), 50.0, 50.0, 2250, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatisticItemTest, EmptyRecordAveragesAndMissingRatings) {
    StatisticItem item;
    EXPECT_EQ(item.games, 1u);
    EXPECT_EQ(item.whiteScoreTenths, 5u);
    EXPECT_EQ(item.GetWhiteAverage(), 0);
    // With two wins the score is known, but there is no opponents' average for a performance to
    // start from.
    item.whiteWins = 2;
    EXPECT_EQ(item.GetWhitePerformance(), 0) << "Black has no ratings";
    EXPECT_EQ(item.GetWhiteScoreRounded(), 100);
    item.whiteRatingCount = 3;
    item.whiteRatingSum = 6001;
    // 6001 / 3 is 2000.33, cut to 2000 by the integer division.
    EXPECT_EQ(item.GetWhiteAverage(), 2000);
}

TEST(PosTreeItemTest, StoredBytesRoundTripAndShortBuffersFail) {
    StatisticItem statistics = Results(7, 2, 3);
    QuarnItem weight;
    weight.userFlags = QuarnItem::kGreenMark | QuarnItem::kStar;
    // The lowest weight is negative, so it also shows that the sign survives being stored as an
    // unsigned byte.
    weight.weight = -125;
    weight.markFlags = 0x40;
    EvalItem symbol;
    symbol.symbol = 18;

    DataBuffer buffer;
    statistics.Write(buffer);
    weight.Write(buffer);
    symbol.Write(buffer);
    // Nine 32-bit numbers, three bytes for the weight record and one for the symbol make 40 bytes.
    EXPECT_EQ(buffer.GetDataLength(), 9 * 4 + 3 + 1);

    // The stored records carry no tag or length, so they have to be read back in the order in
    // which they were written.
    buffer.Rewind();
    StatisticItem statisticsBack;
    QuarnItem weightBack;
    EvalItem symbolBack;
    ASSERT_TRUE(statisticsBack.Read(buffer));
    ASSERT_TRUE(weightBack.Read(buffer));
    ASSERT_TRUE(symbolBack.Read(buffer));
    EXPECT_EQ(statisticsBack.whiteWins, 7u);
    EXPECT_EQ(statisticsBack.blackRatingSum, 9000u);
    EXPECT_EQ(weightBack.weight, -125);
    EXPECT_EQ(weightBack.userFlags, weight.userFlags);
    EXPECT_EQ(symbolBack.symbol, 18);
    EXPECT_FALSE(symbolBack.Read(buffer)) << "nothing is left";
    EXPECT_FALSE(weightBack.Read(buffer));
}

// Most figures follow from the row, so mixed-up rows show: row 4 gets 5 White wins, weight 4 and
// book weight 104. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void FillRow(NotaStatistic& list, int row, int from) {
    TreeMoveEntry entry;
    entry.statistics.whiteWins = static_cast<std::uint32_t>(row + 1);
    entry.weight.weight = static_cast<std::int8_t>(row);
    entry.move = NodeOf(from, from + 1);
    entry.moveSymbol = 3;
    entry.bookWeight = 100 + row;
    entry.probability = 7;
    ASSERT_TRUE(list.SetRow(entry, row));
}

TEST(NotaStatisticTest, RowsTravelThroughEntries) {
    NotaStatistic list;
    FillRow(list, 4, 12);
    TreeMoveEntry entry;
    ASSERT_TRUE(list.GetRow(entry, 4));
    EXPECT_EQ(entry.statistics.whiteWins, 5u);
    EXPECT_EQ(entry.move.from, 12);
    ASSERT_NE(entry.move.annotations, nullptr) << "rows copy the move deeply";
    // Different pointers prove that the entry has its own annotation block; with a shared one, a
    // change made through the entry would reach the list.
    EXPECT_NE(entry.move.annotations, list.moves[4].annotations);
    EXPECT_EQ(entry.bookWeight, 104);

    EXPECT_TRUE(list.CopyRow(0, 4));
    EXPECT_EQ(list.moves[0].from, 12);
    EXPECT_EQ(list.weights[0].weight, 4);
    // 40 is the first row past the end, and -1 below is the last one before the start.
    EXPECT_FALSE(list.CopyRow(40, 4));
    EXPECT_TRUE(list.CopyRow(4, 4)) << "a row copied onto itself stays whole";
    EXPECT_EQ(list.moves[4].from, 12);
    EXPECT_NE(list.moves[4].annotations, nullptr);
    EXPECT_FALSE(list.GetRow(entry, -1));
    // Nothing has written to row 39, so it still shows the initial value.
    EXPECT_EQ(list.bookWeights[39], 0) << "a fresh list's figures start at 0";

    // SetRow and CopyRow do not maintain count or gameSum, so the test sets both itself to give
    // Clear something to reset.
    list.count = 5;
    list.gameSum = 30;
    list.Clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.gameSum, 0);
}

TEST(NotaStatisticTest, NextModeMovesTheSubListButNotTheReplies) {
    NotaStatisticEx list;
    // Sub-lists travel only when the flag is on and the blocks exist, so the test sets up both.
    list.nextMode = true;
    list.EnsureNextLevel();
    // SetRow also writes the entry's empty sub-list into row 2, so this has to come before the
    // move is added to that sub-list.
    FillRow(list, 2, 20);
    (*list.subLists)[2].Add(NodeOf(8, 9), 1, 0);
    (*list.subStatistics)[2].count = 6;

    // Row 2 now has one stored move and a reply count of 6; after the copy row 0 must show the
    // first but not the second.
    ASSERT_TRUE(list.CopyRow(0, 2));
    EXPECT_EQ((*list.subLists)[0].count, 1) << "the sub-list travels with its row";
    EXPECT_EQ((*list.subLists)[0].moves[0].from, 8);
    EXPECT_EQ((*list.subStatistics)[0].count, 0) << "the replies stay in place";
    EXPECT_EQ((*list.subStatistics)[2].count, 6);

    TreeMoveEntry entry;
    ASSERT_TRUE(list.GetRow(entry, 2));
    EXPECT_EQ(entry.subList.count, 1);
    // The two rows just outside the list. The refusal has to come before the sub-lists are indexed
    // with the row.
    for (int row : {-1, NotaStatistic::kMaxRows})
        EXPECT_FALSE(list.SetRow(entry, row)) << "row " << row << " is outside the list";
    EXPECT_TRUE(list.SetRow(entry, NotaStatistic::kMaxRows - 1));
    EXPECT_EQ((*list.subLists)[NotaStatistic::kMaxRows - 1].count, 1);

    // The blocks still exist, so the flag alone makes the difference. A new entry is needed
    // because GetRow now leaves the sub-list alone, and the old entry still holds one move.
    list.nextMode = false;
    TreeMoveEntry other;
    ASSERT_TRUE(list.GetRow(other, 2));
    EXPECT_EQ(other.subList.count, 0) << "without the Next display no sub-list travels";

    list.filledLevels = 2;
    list.Clear();
    EXPECT_EQ(list.filledLevels, 0u);
}

} // namespace

namespace {

// The fields get different values, so an exchanged field or a wrong byte order shows at its own
// offset: games 0x010203 must appear as 1, 2, 3 at the start, White's score at offset 12 and
// Black's rating sum at offset 26.
TEST(TreeRecordPageFormTest, StatisticsAreThirtyBigEndianBytes) {
    StatisticItem item;
    item.games = 0x010203;
    item.whiteWins = 4;
    item.blackWins = 5;
    item.draws = 6;
    item.whiteScoreTenths = 0x0A0B0C0D;
    item.whiteRatingCount = 7;
    item.whiteRatingSum = 0x11223344;
    item.blackRatingCount = 8;
    item.blackRatingSum = 0x55667788;
    std::uint8_t bytes[StatisticItem::kPageSize] = {};
    ASSERT_EQ(item.WriteBytes(bytes), 30);
    const std::uint8_t expected[30] = {1,    2,    3,    0,    0,    4,    0,    0,    5,    0,
                                       0,    6,    0x0A, 0x0B, 0x0C, 0x0D, 0,    0,    7,    0x11,
                                       0x22, 0x33, 0x44, 0,    0,    8,    0x55, 0x66, 0x77, 0x88};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 30));
    StatisticItem back;
    ASSERT_EQ(back.ReadBytes(bytes), 30);
    EXPECT_EQ(back.games, item.games);
    EXPECT_EQ(back.blackRatingSum, item.blackRatingSum);
}

TEST(TreeRecordPageFormTest, LearnAndEvaluationItemsAreTwoAndOneBytes) {
    QuarnItem learn;
    learn.userFlags = 0x84;
    learn.weight = -125;
    // A mark value other than 0 is needed to show that the page form drops it.
    learn.markFlags = 9;
    std::uint8_t bytes[2] = {};
    ASSERT_EQ(learn.WriteBytes(bytes), 2);
    EXPECT_EQ(bytes[0], 0x84);
    // -125 as an unsigned byte is 256 - 125 = 131, or 0x83.
    EXPECT_EQ(bytes[1], 0x83);
    QuarnItem back;
    back.ReadBytes(bytes);
    EXPECT_EQ(back.weight, -125);
    EXPECT_EQ(back.markFlags, 0) << "mark flags are never stored";

    EvalItem eval;
    eval.symbol = 16;
    ASSERT_EQ(eval.WriteBytes(bytes), 1);
    EXPECT_EQ(bytes[0], 16);
    eval.MirrorSymbol();
    // 16 with its lowest bit flipped is 17, the other half of the pair.
    EXPECT_EQ(eval.symbol, 17);
    // 11 lies below the mirrored range, which begins at 14.
    eval.symbol = 11;
    eval.MirrorSymbol();
    EXPECT_EQ(eval.symbol, 11) << "an even position stays";
}

TEST(TreeRecordStatisticsTest, RatingSumOverflowHalvesThePairOnly) {
    StatisticItem a, b;
    a.whiteRatingCount = 3;
    a.whiteRatingSum = 0xF0000000;
    b.whiteRatingCount = 2;
    b.whiteRatingSum = 0x20000000;
    // The exact sum 0x110000000 needs 33 bits, so it is halved to 0x88000000, and the count 3 + 2
    // = 5 becomes 2.
    a.Add(b);
    // games and the score are added in full: two default records give 2 games and 10 tenths.
    EXPECT_EQ(a.games, 2u);
    EXPECT_EQ(a.whiteScoreTenths, 10u);
    EXPECT_EQ(a.whiteRatingCount, 2u);
    EXPECT_EQ(a.whiteRatingSum, 0x88000000u);
}

TEST(TreeRecordStatisticsTest, SwappingColoursTwiceRestoresTheRecord) {
    StatisticItem item;
    // The ten games hold nine results. Five wins and two draws make 60 tenths, and the other 3
    // belong to a game without a result.
    item.games = 10;
    item.whiteWins = 5;
    item.blackWins = 2;
    item.draws = 2;
    item.whiteScoreTenths = 63;
    item.whiteRatingCount = 4;
    item.whiteRatingSum = 9000;
    StatisticItem swapped = item;
    swapped.SwapColours();
    EXPECT_EQ(swapped.whiteWins, 2u);
    // Ten games share out 100 tenths, so Black's view of 63 is 37.
    EXPECT_EQ(swapped.whiteScoreTenths, 37u);
    EXPECT_EQ(swapped.blackRatingSum, 9000u);
    swapped.SwapColours();
    StatisticItem back = swapped;
    // The page form covers all nine fields in one comparison. The objects themselves have virtual
    // methods, so their raw memory is not suited to memcmp.
    std::uint8_t x[30], y[30];
    item.WriteBytes(x);
    back.WriteBytes(y);
    EXPECT_EQ(0, std::memcmp(x, y, 30));
}

// The input of FromPercentage and the split expected from it.
struct PercentageCase {
    std::uint32_t games, percent, whiteWins, blackWins, draws;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a failing
// case, so it has to stay in the namespace of PercentageCase.
void PrintTo(const PercentageCase& c, std::ostream* out) {
    *out << c.games << " games at " << c.percent << "%";
}

class StatisticPercentageTest : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(StatisticPercentageTest, SplitsPointsIntoWinsAndDraws) {
    const auto& c = GetParam();
    const StatisticItem item = StatisticItem::FromPercentage(c.games, c.percent);
    EXPECT_EQ(item.games, c.games);
    EXPECT_EQ(item.whiteWins, c.whiteWins);
    EXPECT_EQ(item.blackWins, c.blackWins);
    EXPECT_EQ(item.draws, c.draws);
}

// 7 games at 50 per cent round to (350 + 50) / 100 = 4 points and 3 lost; 2 * 3 / 3 = 2 draws
// leave 3 wins and 2 losses. At 100 per cent nothing is lost, so there are no draws, and with 0
// games all counts stay 0.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticPercentageTest,
                         ::testing::Values(PercentageCase{10, 60, 5, 3, 2},
                                           PercentageCase{10, 100, 10, 0, 0},
                                           PercentageCase{7, 50, 3, 2, 2},
                                           PercentageCase{0, 50, 0, 0, 0}));

TEST(TreeRecordStatisticsTest, OnlyUnfinishedGamesGiveNoPercentage) {
    // The two lines add up to 12 tenths over 2 games but count no result, so both scores are 0 and
    // not 60 and 40.
    StatisticItem item = StatisticItem::FromLine(9);
    item.Add(StatisticItem::FromLine(3));
    EXPECT_EQ(item.games, 2u);
    EXPECT_EQ(item.GetWhiteScoreRounded(), 0);
    EXPECT_EQ(item.GetBlackScoreRounded(), 0);
}

// A game's record counts each side's rating only where the header has one, White's and Black's
// alike, and the averages divide each side's sum by its own count.
TEST(TreeRecordStatisticsTest, AGameCountsTheRatingsItsHeaderHas) {
    struct Case {
        const char* name;
        std::uint16_t whiteElo, blackElo;
        std::uint32_t whiteCount, blackCount;
    };
    const Case cases[] = {
        {"both rated", 2300, 2400, 1, 1},
        {"only White rated", 2300, 0, 1, 0},
        {"only Black rated", 0, 2400, 0, 1},
        {"neither rated", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameHeader header;
        header.record.InitGame();
        // FromGame counts result 2 as a White win, so each case expects one win whichever ratings
        // are present.
        header.SetResult(2);
        header.SetWhiteElo(c.whiteElo);
        header.SetBlackElo(c.blackElo);
        const StatisticItem item = StatisticItem::FromGame(header);
        EXPECT_EQ(item.whiteWins, 1u) << c.name;
        EXPECT_EQ(item.whiteRatingCount, c.whiteCount) << c.name;
        // The count is 0 or 1, so the product is the rating itself or 0 for an unrated side.
        EXPECT_EQ(item.whiteRatingSum, c.whiteCount * c.whiteElo) << c.name;
        EXPECT_EQ(item.blackRatingCount, c.blackCount) << c.name;
        EXPECT_EQ(item.blackRatingSum, c.blackCount * c.blackElo) << c.name;
        // With at most one rated game the average equals the header's rating, and it is 0 when the
        // header has none.
        EXPECT_EQ(item.GetWhiteAverage(), c.whiteElo) << c.name;
        EXPECT_EQ(item.GetBlackAverage(), c.blackElo) << c.name;
    }
    // Only Black's pair is filled, so an average that used the other side's sum or count would
    // show up in one of the two checks.
    StatisticItem three;
    three.blackRatingCount = 3;
    three.blackRatingSum = 6001;
    EXPECT_EQ(three.GetBlackAverage(), 2000);
    EXPECT_EQ(three.GetWhiteAverage(), 0);
}

// A rating sum that reaches exactly the top of 32 bits is kept whole; one more halves the pair.
// The same for either side.
TEST(TreeRecordStatisticsTest, RatingSumsUpToThirtyTwoBitsStayWhole) {
    struct Case {
        const char* name;
        std::uint32_t added;
        std::uint32_t count, sum;
    };
    // 0xF0000000 + 0x0FFFFFFF is exactly 0xFFFFFFFF and stays whole with the count 3 + 2 = 5. One
    // more gives 0x100000000, which is halved to 0x80000000, and the count to 2.
    const Case cases[] = {
        {"one below the top", 0x0FFFFFFE, 5, 0xFFFFFFFE},
        {"at the top", 0x0FFFFFFF, 5, 0xFFFFFFFF},
        {"one past the top", 0x10000000, 2, 0x80000000},
    };
    for (const Case& c : cases) {
        // The conditional expressions below name the member itself, so they can be assigned to and
        // one body tests both sides.
        for (const bool black : {false, true}) {
            StatisticItem a, b;
            (black ? a.blackRatingCount : a.whiteRatingCount) = 3;
            (black ? a.blackRatingSum : a.whiteRatingSum) = 0xF0000000;
            (black ? b.blackRatingCount : b.whiteRatingCount) = 2;
            (black ? b.blackRatingSum : b.whiteRatingSum) = c.added;
            a.Add(b);
            EXPECT_EQ(black ? a.blackRatingCount : a.whiteRatingCount, c.count)
                << c.name << (black ? ", Black" : ", White");
            EXPECT_EQ(black ? a.blackRatingSum : a.whiteRatingSum, c.sum)
                << c.name << (black ? ", Black" : ", White");
        }
    }
}

// A statistics record read from a buffer needs all nine numbers: eight are refused.
TEST(PosTreeItemTest, AStatisticsRecordCutShortIsRefused) {
    // Eight numbers fill every field except the last, blackRatingSum, so the refusal has to come
    // from that final read.
    for (const int numbers : {8, 9}) {
        DataBuffer buffer;
        for (int i = 0; i < numbers; ++i)
            buffer.WriteInt(i + 1);
        buffer.Rewind();
        StatisticItem back;
        EXPECT_EQ(back.Read(buffer), numbers == 9) << numbers << " numbers";
        // The numbers run from 1 to 9 in field order, so the last field holds 9 after a full read.
        if (numbers == 9)
            EXPECT_EQ(back.blackRatingSum, 9u);
    }
}

// The position symbols from 14 to 139 turn into the other side's, at both ends of the range;
// those just outside it stay.
TEST(TreeRecordPageFormTest, MirroringTurnsTheSymbolsFromFourteenToOneHundredThirtyNine) {
    struct Case {
        std::uint8_t symbol, mirrored;
    };
    // 13 and 140 lie just outside the range. The pairs at its two ends are tried in both
    // directions, since mirroring has to undo itself.
    for (const Case& c : {Case{13, 13}, Case{14, 15}, Case{15, 14}, Case{138, 139}, Case{139, 138},
                          Case{140, 140}}) {
        EvalItem eval;
        eval.symbol = c.symbol;
        eval.MirrorSymbol();
        // Without the cast to int the symbol would be printed as a character instead of a number.
        EXPECT_EQ(eval.symbol, c.mirrored) << int(c.symbol);
    }
}

} // namespace
