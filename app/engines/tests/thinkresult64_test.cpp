/*
 * Checks how an engine result stores the records handed to it and answers for score, lines, moves
 * and counters from them. The tests build engine records by hand, pass them in by address through
 * the Take calls and read the outcome through the Get calls, which judge moves in the result's
 * root position. A new result has White to move; playing 1.e4 on it first shows how engine values
 * are turned into White's view. Several records may answer the same question, so the tests also
 * fix which one wins and which values a later record may replace.
 */
#include "app/engines/thinkresult64.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine64;

namespace {

// Squares run up each file in turn: e2 is 4 * 8 + 1 = 33 and e4 is 35. The engine moves and the
// program's moves built here share this numbering, so the expectations can compare the two
// directly.
constexpr std::uint8_t Square64(char file, char rank) {
    return static_cast<std::uint8_t>((file - 'a') * 8 + (rank - '1'));
}

// Reads exactly four characters, so the text must hold two full squares. The other fields of the
// move keep their defaults.
EngMove EngineMove64(const char* text) {
    EngMove move;
    move.from = Square64(text[0], text[1]);
    move.to = Square64(text[2], text[3]);
    return move;
}

// The moves are appended, so a record should be filled once; a second call would lengthen its line
// instead of replacing it. The evaluation is given from the view of the side to move in the root
// position.
template <class LineInfo>
void FillLine(LineInfo& info, std::initializer_list<const char*> moves, int centipawns, int depth,
              int selDepth, std::int64_t nodeCount) {
    for (const char* text : moves)
        info.line.moves.push_back(EngineMove64(text));
    EngEval eval;
    eval.value = centipawns;
    eval.flags = kEvalCentipawns;
    info.SetEval(eval);
    info.depth.depth = depth;
    info.depth.selDepth = selDepth;
    info.nodes.nodes = nodeCount;
}

// A result searching the position after 1.e4, Black to move.
std::unique_ptr<ThinkResult64> BlackToMove() {
    auto result = std::make_unique<ThinkResult64>();
    // The move changes the root position, so a line must now start with a Black move such as e7e5
    // to be legal.
    result->DoMove(Move(Square64('e', '2'), Square64('e', '4'), 0));
    return result;
}

TEST(ThinkResult64Scores, AreKeptFromWhitesPointOfView) {
    EngMainlineInfo line;
    FillLine(line, {"e7e5"}, 80, 10, 0, 1000);

    ThinkResult64 white;
    white.TakeMainline(&line);
    EvalScore score;
    ASSERT_TRUE(white.GetScore(score));
    EXPECT_EQ(score.value, 80);

    auto black = BlackToMove();
    // The same record gives 80 with White to move and -80 here, because the engine's +80 is then
    // good for Black.
    black->TakeMainline(&line);
    ASSERT_TRUE(black->GetScore(score));
    EXPECT_EQ(score.kind, 0);
    EXPECT_EQ(score.value, -80);
    EXPECT_EQ(score.depth, 10);
}

TEST(ThinkResult64Lines, MultiLineTableComesBeforeTheMainLine) {
    auto result = BlackToMove();
    EngMainlineInfo main;
    FillLine(main, {"e7e5", "g1f3"}, 20, 8, 0, 100);
    result->TakeMainline(&main);

    EngMainlineInfo first;
    FillLine(first, {"c7c5", "g1f3"}, 30, 9, 0, 200);
    EngMultilineInfo table;
    table.Insert(first);
    // The table arrives after the main line and still answers first: the line found below starts
    // with c7c5 and scores -30, not e7e5 with -20.
    result->TakeMultiline(&table);

    EvaluatedVariation line;
    ASSERT_TRUE(result->GetMainLine(line));
    ASSERT_EQ(line.moves.size(), 2u);
    EXPECT_EQ(line.moves[0].from, Square64('c', '7'));
    EXPECT_EQ(line.score.value, -30);
    // GetMainLine also stores the second move of the line as the ponder move, here g1f3.
    EXPECT_EQ(result->ponderMove.to, Square64('f', '3'));
}

TEST(ThinkResult64Lines, NoLineAnswersTrueWithAnEmptyLineAndKindNone) {
    ThinkResult64 result;
    EvaluatedVariation line;
    // Having no line counts as an answer, so the call returns true and leaves the line empty; kind
    // -1 marks the absent score. False is kept for a line that is there but cannot be played, as
    // in the next test.
    EXPECT_TRUE(result.GetMainLine(line));
    EXPECT_TRUE(line.moves.empty());
    EvalScore score;
    EXPECT_TRUE(result.GetScore(score));
    EXPECT_EQ(score.kind, -1);
}

TEST(ThinkResult64Lines, LineWithIllegalFirstMoveGivesNoMainLine) {
    ThinkResult64 result;
    EngMainlineInfo line;
    // A pawn cannot go from e2 to e5, so the line ends before its first move and e7e5 is not
    // reached.
    FillLine(line, {"e2e5", "e7e5"}, 10, 5, 0, 10);
    result.TakeMainline(&line);
    EvaluatedVariation variation;
    EXPECT_FALSE(result.GetMainLine(variation));
    EXPECT_TRUE(variation.moves.empty());
}

TEST(ThinkResult64Counters, LinesOnlyRaiseDepthAndCountersNodeRecordsAlwaysReplace) {
    ThinkResult64 result;
    SearchStatistics stats;
    // The call fails without any record, yet it still writes -1 into the fields, so a caller can
    // tell unknown from zero.
    EXPECT_FALSE(result.GetStats(stats));
    EXPECT_EQ(stats.nodes, -1);
    EXPECT_EQ(stats.depth, -1);

    EngSearchDepthInfo depth;
    depth.depth = 12;
    depth.selDepth = 20;
    result.TakeSearchDepth(&depth);
    EngNodeCountInfo counts;
    counts.nodes = 5000;
    result.TakeNodeCount(&counts);

    EngMainlineInfo shallow;
    // Depth 11 is below the stored 12 and 4000 nodes are below 5000, so neither value moves.
    FillLine(shallow, {"e2e4"}, 10, 11, 30, 4000);
    result.TakeMainline(&shallow);
    EXPECT_EQ(result.GetDepth(), 12);
    EXPECT_EQ(result.GetNodes(), 5000);

    EngMainlineInfo deeper;
    // Depth 13 beats 12 and brings its own selective depth along: 25 replaces 20, and 7000 nodes
    // replace 5000. The 30 of the shallower line has left no trace.
    FillLine(deeper, {"e2e4"}, 10, 13, 25, 7000);
    result.TakeMainline(&deeper);
    ASSERT_TRUE(result.GetStats(stats));
    EXPECT_EQ(stats.depth, 13);
    EXPECT_EQ(stats.selectiveDepth, 25);
    EXPECT_EQ(stats.nodes, 7000);

    // A node record replaces the count even when it is lower, so 7000 falls to 10.
    counts.nodes = 10;
    result.TakeNodeCount(&counts);
    EXPECT_EQ(result.GetNodes(), 10);

    // A null record is ignored and leaves the stored values as they were.
    result.TakeMainline(nullptr);
    result.TakeNodeCount(nullptr);
    EXPECT_EQ(result.GetNodes(), 10);
}

} // namespace

namespace {

TEST(ThinkResult64Moves, BestAndPonderComeFromTheMainLine) {
    ThinkResult64 result;
    EXPECT_FALSE(result.HasBestMove());
    EXPECT_FALSE(result.SetBestAndPonderFromResult());

    EngMainlineInfo line;
    FillLine(line, {"e2e4", "e7e5", "g1f3"}, 15, 6, 0, 50);
    result.TakeMainline(&line);
    EXPECT_TRUE(result.HasBestMove());
    EXPECT_TRUE(result.HasLineData());
    Move best;
    ASSERT_TRUE(result.GetBestMove(best));
    EXPECT_EQ(best.to, Square64('e', '4'));
    // Until this call the line is only read; now its first two moves are written into bestMove and
    // ponderMove. It returned false above, when there was no line.
    ASSERT_TRUE(result.SetBestAndPonderFromResult());
    EXPECT_EQ(result.bestMove.to, Square64('e', '4'));
    EXPECT_EQ(result.ponderMove.to, Square64('e', '5'));
}

TEST(ThinkResult64Lines, TableLinesStartingWithAnIllegalMoveAreDropped) {
    ThinkResult64 result;
    EvaluatedVariationVector list;
    EXPECT_TRUE(result.GetLines(list));
    EXPECT_EQ(list.GetCount(), 0);

    EngMainlineInfo good;
    FillLine(good, {"d2d4", "d7d5"}, 40, 7, 0, 10);
    EngMainlineInfo illegal;
    FillLine(illegal, {"e2e5", "e7e5"}, 10, 7, 0, 10);
    EngMultilineInfo table;
    table.Insert(good);
    table.Insert(illegal);
    result.TakeMultiline(&table);
    ASSERT_TRUE(result.GetLines(list));
    // The line starting with e2e5 is left out of the list, so the count is one although the table
    // holds two entries.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.At(0).moves[0].to, Square64('d', '4'));
    // The line has two moves, so index 2 is one past its end and gives a null move rather than a
    // failure.
    EXPECT_TRUE(GetMoveOfLine(list.At(0), 2).IsNull());
}

TEST(ThinkResult64Moves, SingleMoveReadsRankingValuesAndBookMarks) {
    ThinkResult64 result;
    // With a last argument of 0 the value 29995 is read as a mate score, kind 1 with value 5. With
    // 1, below, the kind becomes 3 and the new move takes the place of the first.
    ASSERT_TRUE(result.SetSingleMove(EngineMove64("e2e4"), 29995, 0));
    EvalScore score;
    result.GetScore(score);
    EXPECT_EQ(score.kind, 1);
    EXPECT_EQ(score.value, 5);

    ASSERT_TRUE(result.SetSingleMove(EngineMove64("d2d4"), 12, 1));
    result.GetScore(score);
    EXPECT_EQ(score.kind, 3);
    Move best;
    ASSERT_TRUE(result.GetBestMove(best));
    EXPECT_EQ(best.to, Square64('d', '4'));
}

} // namespace

namespace {

TEST(ThinkResult64Progress, CurrentMoveFallsBackOnTheLegalMoveCount) {
    ThinkResult64 result;
    EXPECT_FALSE(result.HasProgress());
    EXPECT_EQ(result.GetHashUsage(), -1);

    EngSearchMoveInfo searched;
    // The cast assigns just the move part of the record, so its other fields stay untouched.
    static_cast<EngMove&>(searched) = EngineMove64("g1f3");
    searched.number = 3;
    result.TakeSearchMove(&searched);
    EXPECT_TRUE(result.HasProgress());
    Move move;
    std::int32_t number = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(result.GetCurrentMove(move, number, count));
    EXPECT_EQ(move.to, Square64('f', '3'));
    EXPECT_EQ(number, 3);
    // The record gives a number but no total, so the count is that of the legal moves: White has
    // 16 pawn moves and 4 knight moves at the start.
    EXPECT_EQ(count, 20);

    EngHashStatInfo hash;
    hash.value = 512;
    result.TakeHashStat(&hash);
    EXPECT_EQ(result.GetHashUsage(), 512);
}

} // namespace

// The history tables of a record survive copies and go with a clear, also when the copy comes
// from a result that never had any.
TEST(ThinkResult64History, TablesFollowTheRecordsThroughCopiesAndClears) {
    EngHistoryPieceToInfo pieceTo;
    pieceTo.bytes[0] = 7; // White's first piece kind on a1
    EngHistoryPieceMovesInfo pieceMoves;
    pieceMoves.bytes[2] = 9; // White's first piece kind from a1 to a2
    // Reads the two entries that match the bytes set above. An entry takes two bytes, low byte
    // first, so byte 2 belongs to entry 1, the step from a1 to a2.
    const auto valueAt = [](const ThinkResult64& result) {
        HistoryPieceToTable to{};
        HistoryPieceMovesTable moves;
        result.GetHistoryPieceTo(to);
        result.GetHistoryPieceMoves(moves);
        return std::make_pair(to[1 * 64], moves[1 * 64 * 64 + 1]);
    };
    ThinkResult64 filled;
    filled.TakeHistoryPieceTo(&pieceTo);
    filled.TakeHistoryPieceMoves(&pieceMoves);
    EXPECT_EQ(valueAt(filled), std::make_pair(std::int16_t{7}, std::int16_t{9}));

    ThinkResult64 copy(filled);
    EXPECT_EQ(valueAt(copy), valueAt(filled));
    // Assigning a result without tables must drop those the copy already holds; otherwise 7 and 9
    // would live on in it.
    copy = ThinkResult64();
    EXPECT_EQ(valueAt(copy), std::make_pair(std::int16_t{0}, std::int16_t{0}));

    filled.Clear();
    EXPECT_EQ(valueAt(filled), std::make_pair(std::int16_t{0}, std::int16_t{0}));
    // Only one table comes back after the clear, so the other must still read 0 and not its former
    // 7.
    filled.TakeHistoryPieceMoves(&pieceMoves);
    EXPECT_EQ(valueAt(filled), std::make_pair(std::int16_t{0}, std::int16_t{9}));
}
