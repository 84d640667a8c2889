/*
 * Checks which stored record answers when an engine result holds several kinds of them, and how
 * move lists, sampled lines and whole games are turned into the program's own lines and move
 * trees. Records are built by hand, given to a result and read back as four-letter move texts, so
 * a failure shows readable moves. Plain records are preferred over extended ones, and a current
 * line can stand in for a sample. Most of the Black cases start from a result on which 1.e4 was
 * played, where engine values change sign. The last tests set a result from a game cursor and
 * write a move's text from the root position.
 */
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/thinkresult64.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine64;

namespace {

constexpr std::uint8_t SourceSquare(char file, char rank) {
    return static_cast<std::uint8_t>((file - 'a') * 8 + (rank - '1'));
}

EngMove SourceMove(const char* text) {
    return EngMove{SourceSquare(text[0], text[1]), SourceSquare(text[2], text[3]), 0, 0};
}

// The flags decide how the value is read: 3 with this flag is a score of three centipawns, while
// MateIn(3) carries the same number as a mate.
EngEval Centipawns(int value) {
    EngEval eval;
    eval.value = value;
    eval.flags = kEvalCentipawns;
    return eval;
}

EngEval MateIn(int moves) {
    EngEval eval;
    eval.value = moves;
    eval.flags = kEvalMate;
    return eval;
}

std::unique_ptr<ThinkResult64> AfterE4() {
    auto result = std::make_unique<ThinkResult64>();
    result->DoMove(Move(SourceSquare('e', '2'), SourceSquare('e', '4'), 0));
    return result;
}

// Undoes SourceSquare: 35 gives 35 / 8 = 4, the e-file, and 35 % 8 = 3, the fourth rank, so "e4".
std::string SquaresOf(const Move& move) {
    return {static_cast<char>('a' + move.from / 8), static_cast<char>('1' + move.from % 8),
            static_cast<char>('a' + move.to / 8), static_cast<char>('1' + move.to % 8)};
}

} // namespace

TEST(ThinkResult64MoveList, KeepsTheEnginesBestFirstMatesFirstInWhitesView) {
    EngMovelistInfo list;
    list.Add(SourceMove("d7d5"), Centipawns(10));
    list.Add(SourceMove("f7f6"), Centipawns(-300));
    list.Add(SourceMove("e7e5"), MateIn(3));      // the engine (Black) mates
    // Pushing straight into the entries goes round Add, so this entry stays last although its
    // score of 50 belongs in second place. The result therefore has to bring the moves into order
    // itself.
    list.entries.push_back(list.entries.front()); // an out-of-order copy from the engine
    // The casts replace only the evaluation and move parts; whatever else the entry holds stays
    // copied from the front entry.
    static_cast<EngEval&>(list.entries.back().eval) = Centipawns(50);
    static_cast<EngMove&>(list.entries.back()) = SourceMove("c7c5");

    auto result = AfterE4();
    result->TakeMovelist(&list);
    EXPECT_TRUE(result->HasMoveList());
    EXPECT_TRUE(result->HasLineData());
    Move best;
    ASSERT_TRUE(result->GetBestMove(best));
    EXPECT_EQ(SquaresOf(best), "e7e5") << "the mate comes first";
    EvaluatedVariationVector lines;
    ASSERT_TRUE(result->GetLines(lines));
    // The order is e7e5 (mate), c7c5 (50), d7d5 (10), f7f6 (-300), judged from the engine's side.
    // Sorting after the change to White's view would turn the three centipawn scores round.
    ASSERT_EQ(lines.GetCount(), 4);
    EXPECT_EQ(SquaresOf(lines.At(1).moves[0]), "c7c5");
    EXPECT_EQ(SquaresOf(lines.At(3).moves[0]), "f7f6");
    EXPECT_EQ(lines.At(1).score.value, -50) << "White's view";
    EvalScore score;
    ASSERT_TRUE(result->GetScore(score));
    EXPECT_EQ(score.kind, 1);
}

TEST(ThinkResult64Sources, ExtendedLinesAnswerWhenThePlainOnesAreMissing) {
    ThinkResult64 result;
    EngMainlineInfoEx extended;
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        extended.line.moves.push_back(EngMoveEx{SourceMove(move), 0});
    // Both bits on one move open and close the sub-variation at once. The main line still returns
    // three moves, whereas a sampled line has such moves taken out when it is flattened.
    extended.line.moves[2].flags = 0x100 | 0x200; // a one-move sub-variation
    extended.SetEval(Centipawns(25));
    // The bound bit is added to the centipawn flag instead of replacing it, so the score stays
    // readable while its bound is reported as 1.
    extended.eval.flags |= kEvalLowerBound;
    extended.time.timeMs = 420;
    extended.depth.depth = 8;
    result.TakeMainlineEx(&extended);

    EvaluatedVariation line;
    ASSERT_TRUE(result.GetMainLine(line));
    EXPECT_EQ(line.moves.size(), 3u) << "the extended main line keeps its sub-variations";
    std::int32_t bound = 0;
    ASSERT_TRUE(result.GetScoreBound(bound));
    EXPECT_EQ(bound, 1);
    std::int32_t time = 0;
    ASSERT_TRUE(result.GetSearchTime(time));
    EXPECT_EQ(time, 420);
    ASSERT_TRUE(result.PreparePonderMove());
    EXPECT_EQ(SquaresOf(result.ponderMove), "e7e5");

    // A plain main line takes precedence.
    EngMainlineInfo plain;
    plain.line.moves = {SourceMove("d2d4")};
    plain.SetEval(Centipawns(5));
    result.TakeMainline(&plain);
    ASSERT_TRUE(result.GetMainLine(line));
    EXPECT_EQ(SquaresOf(line.moves[0]), "d2d4");
    ASSERT_TRUE(result.GetScoreBound(bound));
    // The extended record is still stored with its lower bound, but the bound now comes from the
    // plain line, which has none.
    EXPECT_EQ(bound, 0);

    ThinkResult64 nothing;
    EXPECT_FALSE(nothing.GetScoreBound(bound));
    EXPECT_FALSE(nothing.GetSearchTime(time));
    EvaluatedVariationVector lines;
    EXPECT_TRUE(nothing.GetLines(lines)) << "no lines at all is not a failure";
    EXPECT_EQ(lines.GetCount(), 0);
}

TEST(ThinkResult64Sources, SamplesRefutationsCurrentLinesAndSelection) {
    auto result = AfterE4();
    EngCurrlineInfo current;
    current.line.moves = {SourceMove("g8f6")};
    result->TakeCurrline(&current);
    EXPECT_TRUE(result->HasCurrentLine());
    EvaluatedVariation line;
    // No sample was taken, so the current line answers here. The tree form does not fall back in
    // this way, as the move tree test shows at its end.
    ASSERT_TRUE(result->GetSampleLine(line)) << "the current line stands in for samples";
    EXPECT_EQ(SquaresOf(line.moves[0]), "g8f6");

    EngRefutationInfo refutation;
    refutation.line.moves = {SourceMove("d7d5"), SourceMove("e4d5")};
    refutation.SetEval(Centipawns(40));
    result->TakeRefutation(&refutation);
    ASSERT_TRUE(result->GetRefutationLine(line));
    EXPECT_EQ(line.moves.size(), 2u);
    // The refutation is scored 40 for Black, who is to move after 1.e4, hence -40.
    EXPECT_EQ(line.score.value, -40);

    EngMultilineInfo table;
    for (const char* move : {"e7e5", "c7c5", "e7e6"}) {
        EngMainlineInfo entry;
        entry.line.moves = {SourceMove(move)};
        table.Insert(entry);
    }
    result->TakeMultiline(&table);
    // Line numbers start at 0, so this makes the second table line the main line. The table itself
    // is given up, and GetLines then succeeds with an empty list.
    result->SelectLine(1);
    ASSERT_TRUE(result->GetMainLine(line));
    // Comparing with the table's own second line avoids assuming how Insert orders entries that
    // were given no evaluation.
    EXPECT_EQ(line.moves[0].from, table.Line(1).line.moves[0].from);
    EXPECT_EQ(line.moves[0].to, table.Line(1).line.moves[0].to);
    EvaluatedVariationVector lines;
    ASSERT_TRUE(result->GetLines(lines));
    EXPECT_EQ(lines.GetCount(), 0) << "the table was given up";
}

TEST(ThinkResult64Sources, SingleMovesRepliesAndHistories) {
    ThinkResult64 result;
    ASSERT_TRUE(result.SetSingleMove(SourceMove("e2e4"), 29995, 0));
    EvalScore score;
    ASSERT_TRUE(result.GetScore(score));
    EXPECT_EQ(score.kind, 1);
    EXPECT_EQ(score.value, 5) << "mate in 5";

    auto black = AfterE4();
    SearchReplyRecord reply;
    // The flags tell Update which part of the reply is filled; listCount limits the list to its
    // first entry. Its 40 for Black becomes -40, like a score from any other record here.
    reply.flags = SearchReplyRecord::kMoveList;
    reply.listCount = 1;
    reply.listMoves[0] = SourceMove("e7e5");
    reply.listScores[0] = 40;
    reply.listTypes[0] = SearchReplyRecord::kScoreCentipawns;
    EXPECT_TRUE(black->Update(reply, true));
    ASSERT_TRUE(black->GetScore(score));
    EXPECT_EQ(score.value, -40);

    EngHistoryPieceToInfo history;
    // The engine's row 6 is entry 6 * 64 + 10 = 394, at byte 788 since an entry has two bytes. It
    // must appear in the program's row 9, so rows are mapped and not copied straight across.
    history.bytes[2 * (6 * 64 + 10)] = 7; // Black king (colour 1, kind 0), square 10
    result.TakeHistoryPieceTo(&history);
    HistoryPieceToTable table;
    ASSERT_TRUE(result.GetHistoryPieceTo(table));
    EXPECT_EQ(table[9 * 64 + 10], 7);
    EXPECT_EQ(table[1 * 64 + 10], 0);

    // A shallower line leaves the depth record as it was.
    EngSearchDepthInfo deep;
    deep.depth = 12;
    deep.selDepth = 20;
    result.TakeSearchDepth(&deep);
    EngMainlineInfo shallow;
    shallow.line.moves = {SourceMove("d2d4")};
    shallow.depth.depth = 11;
    shallow.depth.selDepth = 30;
    result.TakeMainline(&shallow);
    SearchStatistics stats;
    ASSERT_TRUE(result.GetStats(stats));
    EXPECT_EQ(stats.depth, 12);
    // Depth 11 is less than 12, so its selective depth of 30 is not taken either; the two values
    // change together.
    EXPECT_EQ(stats.selectiveDepth, 20);
    SearchSummary summary;
    ASSERT_TRUE(result.GetSummary(summary));
    EXPECT_EQ(summary.depth, 12);
}

TEST(ThinkResult64Sources, SampleLinesBecomeAMoveTreeWithTheirSubVariations) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> moves;
        std::vector<std::string> mainLine;
        // The count is taken after the second half-move; -1 is expected when the main line does
        // not reach that far.
        int variationsAfterSecondMove;
        std::vector<std::string> flatLine;
    };
    const Case cases[] = {
        {"SubVariationReplacesAMove",
         {{"e2e4", 0}, {"e7e5", 0}, {"g1f3", 0}, {"b1c3", 0x300}, {"b8c6", 0}},
         {"e2e4", "e7e5", "g1f3", "b8c6"},
         1,
         {"e2e4", "e7e5", "g1f3", "b8c6"}},
        {"SubVariationOfTheFirstMoveEndsTheTree",
         {{"e2e4", 0}, {"d2d4", 0x300}, {"d7d5", 0}},
         {"e2e4"},
         -1,
         {"e2e4", "d7d5"}},
    };
    // In the first case b1c3 becomes a variation beside g1f3, and b8c6 continues the main line. In
    // the second, d2d4 would replace the very first move: the tree ends after e2e4, while the flat
    // line skips d2d4 and goes on with d7d5.
    for (const Case& c : cases) {
        EngSearchSampleInfo sample;
        for (const auto& [move, flags] : c.moves)
            sample.line.moves.push_back(EngMoveEx{SourceMove(move), flags});
        ThinkResult64 result;
        result.TakeSearchSample(&sample);

        RZGame game;
        GameCursor cursor(&game);
        ASSERT_TRUE(result.GetSampleTree(cursor)) << c.name;
        // The reading starts from a known place, whatever position the cursor was left in by
        // building the tree.
        cursor.GotoStart();
        std::vector<std::string> mainLine;
        for (int ply = 0; ply < cursor.GetLineLength(); ++ply)
            mainLine.push_back(SquaresOf(Move(cursor.GetMove(ply))));
        EXPECT_EQ(mainLine, c.mainLine) << c.name;
        EXPECT_EQ(cursor.GetVariationCount(2), c.variationsAfterSecondMove) << c.name;

        EvaluatedVariation flat;
        ASSERT_TRUE(result.GetSampleLine(flat)) << c.name;
        std::vector<std::string> flatLine;
        for (const Move& move : flat.moves)
            flatLine.push_back(SquaresOf(move));
        EXPECT_EQ(flatLine, c.flatLine) << c.name;
    }

    // Only a current line: the tree is emptied and set to the root position.
    ThinkResult64 current;
    EngCurrlineInfo line;
    line.line.moves = {SourceMove("e2e4")};
    current.TakeCurrline(&line);
    RZGame game;
    GameCursor cursor(&game);
    // The current line does not count as a sample, so the call fails, but it still resets the
    // game.
    EXPECT_FALSE(current.GetSampleTree(cursor));
    EXPECT_EQ(cursor.GetLineLength(), 0);
}

TEST(ThinkResultGame, LongGamesAreSearchedAsTheirBarePosition) {
    // A game of 508 half-moves keeps its moves, and one of 512 is reduced to its final position,
    // shown by ply -1. The exact limit between the two is not fixed here.
    const std::pair<int, int> cases[] = {{20, 20}, {508, 508}, {512, -1}};
    for (const auto& [plies, expectedPly] : cases) {
        RZGame game;
        GameCursor cursor(&game);
        // Both knights go out and back, so any number of half-moves can be played, and after each
        // four the pieces stand as at the start.
        const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
        for (int ply = 0; ply < plies; ++ply) {
            const EngMove move = SourceMove(shuffle[ply % 4]);
            ASSERT_EQ(cursor.AddMove(move.from, move.to, 0, GameCursor::kModeAsk), 0) << ply;
        }
        ThinkResult64 result;
        ASSERT_TRUE(result.SetGame(cursor));
        EXPECT_EQ(result.GetPly(), expectedPly) << plies;
        // The root must match the cursor's position in both forms, with the moves kept or dropped.
        EXPECT_TRUE(result.GetRootPosition().IsEqual(*cursor.position)) << plies;
    }
}

TEST(ThinkResultGame, MoveTextsAreShortNotationInTheRootPosition) {
    ThinkResult64 result;
    Move move;
    ASSERT_TRUE(
        ThinkResult::ConvertEngineMove(result.GetRootPosition(), SourceMove("g1f3"), false, move));
    result.SetMoveText(move);
    // The program keeps move texts with piece figurines (0xA4 the knight).
    EXPECT_EQ(std::string(move.text.GetStr()), "\xA4"
                                               "f3");
}
