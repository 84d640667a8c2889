#include "app/engines/thinkresult32.h"

#include "app/engines/evaluatedvariationvector.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ChessEngine64;
using Reply = SearchReplyRecord;

namespace {

constexpr std::uint8_t ReplySquare(char file, char rank) {
    return static_cast<std::uint8_t>((file - 'a') * 8 + (rank - '1'));
}

EngMove ReplyMove(const char* text) {
    return EngMove{ReplySquare(text[0], text[1]), ReplySquare(text[2], text[3]), 0, 0};
}

std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::int16_t ShortAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

void SetMainLine(Reply& reply, std::initializer_list<const char*> moves) {
    reply.mainLength = 0;
    for (const char* move : moves)
        reply.mainLine[static_cast<std::size_t>(reply.mainLength++)] = ReplyMove(move);
}

void SetTableLine(Reply& reply, int index, std::initializer_list<const char*> moves,
                  std::int16_t score, std::int16_t type = Reply::kScoreCentipawns) {
    const auto at = static_cast<std::size_t>(index);
    reply.lineLengths[at] = 0;
    for (const char* move : moves)
        reply.lines[at][static_cast<std::size_t>(reply.lineLengths[at]++)] = ReplyMove(move);
    reply.lineScores[at] = score;
    reply.lineTypes[at] = type;
    reply.lineCount = static_cast<std::int16_t>(std::max<int>(reply.lineCount, index + 1));
}

void AddListEntry(Reply& reply, const char* move, std::int16_t score, std::int16_t type) {
    const auto at = static_cast<std::size_t>(reply.listCount++);
    reply.listMoves[at] = ReplyMove(move);
    reply.listScores[at] = score;
    reply.listTypes[at] = type;
}

// A result searching the position after 1.e4, Black to move.
std::unique_ptr<ThinkResult32> BlackToMove32() {
    auto result = std::make_unique<ThinkResult32>();
    result->DoMove(Move(ReplySquare('e', '2'), ReplySquare('e', '4'), 0));
    return result;
}

std::vector<std::string> LineTexts(const EvaluatedVariation& line) {
    std::vector<std::string> texts;
    for (const Move& move : line.moves)
        texts.push_back(std::string{
            static_cast<char>('a' + move.from / 8), static_cast<char>('1' + move.from % 8),
            static_cast<char>('a' + move.to / 8), static_cast<char>('1' + move.to % 8)});
    return texts;
}

// A move-list entry of a reply, and a case of the list's sort: the entries in the order they
// came and the moves in the order sorted.
struct SortedListEntry {
    const char* move;
    std::int16_t score;
    std::int16_t type;
};
struct ListSortCase {
    const char* name;
    std::vector<SortedListEntry> entries;
    std::vector<std::string> expected;
};

// The moves of a reply's list of the entries once the list is sorted.
std::vector<std::string> SortedListOrder(const std::vector<SortedListEntry>& entries) {
    Reply reply;
    for (const SortedListEntry& entry : entries)
        AddListEntry(reply, entry.move, entry.score, entry.type);
    ThinkResult32::SortMoveList(reply);
    std::vector<std::string> order;
    for (int i = 0; i < reply.listCount; ++i) {
        const EngMove& move = reply.listMoves[static_cast<std::size_t>(i)];
        order.push_back(std::string{
            static_cast<char>('a' + move.from / 8), static_cast<char>('1' + move.from % 8),
            static_cast<char>('a' + move.to / 8), static_cast<char>('1' + move.to % 8)});
    }
    return order;
}

} // namespace

TEST(SearchReplyRecordBytes, AreWrittenFieldByFieldAtTheirOffsets) {
    Reply reply;
    reply.lockWord = 1;
    reply.engineId = 0x11223344;
    reply.hostThread = 77;
    reply.flags = Reply::kMainLine | Reply::kLines | Reply::kMoveList | Reply::kMainScore |
                  Reply::kDepth | Reply::kNodes | Reply::kHashUsage;
    reply.board[63] = 9;
    SetMainLine(reply, {"e2e4", "e7e5"});
    reply.searchTime = 1234;
    SetTableLine(reply, 0, {"d2d4"}, 35);
    SetTableLine(reply, 1, {"c2c4", "e7e5"}, -12, Reply::kScoreMate);
    AddListEntry(reply, "g1f3", 20, Reply::kScoreCentipawns);
    reply.mainScore = -5;
    reply.mainType = Reply::kScoreCentipawns;
    reply.depth = 12;
    reply.selectiveDepth = 20;
    reply.moveNumber = 3;
    reply.moveCount = 20;
    reply.currentMove = ReplyMove("b1c3");
    reply.nodes = 0x0102030405060708;
    reply.tablebaseHits = 6;
    reply.hashUsage = 512;

    const std::vector<std::uint8_t> bytes = reply.Write();
    ASSERT_EQ(bytes.size(), 10120u);
    EXPECT_EQ(WordAt(bytes, 0), 0u);
    EXPECT_EQ(WordAt(bytes, 4), 1u);
    EXPECT_EQ(WordAt(bytes, 8), 0x11223344u);
    EXPECT_EQ(WordAt(bytes, 16), 77u);
    EXPECT_EQ(WordAt(bytes, 20), 0x901017u);
    EXPECT_EQ(bytes[24 + 63], 9);
    EXPECT_EQ(ShortAt(bytes, 88), 0);
    EXPECT_EQ(ShortAt(bytes, 90), 2);
    EXPECT_EQ(WordAt(bytes, 92), 0x00002321u) << "e2e4: from 33, to 35";
    EXPECT_EQ(WordAt(bytes, 96), 0x00002426u) << "e7e5";
    EXPECT_EQ(WordAt(bytes, 220), 1234u);
    EXPECT_EQ(ShortAt(bytes, 226), 2);
    EXPECT_EQ(ShortAt(bytes, 228), 1);
    EXPECT_EQ(ShortAt(bytes, 230), 2);
    EXPECT_EQ(WordAt(bytes, 356), 0x00001B19u) << "d2d4";
    EXPECT_EQ(WordAt(bytes, 356 + 128), 0x00001311u) << "c2c4";
    EXPECT_EQ(ShortAt(bytes, 8548), 35);
    EXPECT_EQ(ShortAt(bytes, 8550), -12);
    EXPECT_EQ(ShortAt(bytes, 8676 + 2), Reply::kScoreMate);
    EXPECT_EQ(ShortAt(bytes, 9062), 1);
    EXPECT_EQ(WordAt(bytes, 9064), 0x00002A30u) << "g1f3";
    EXPECT_EQ(ShortAt(bytes, 9576), 20);
    EXPECT_EQ(ShortAt(bytes, 9832), 1);
    EXPECT_EQ(ShortAt(bytes, 10088), -5);
    EXPECT_EQ(ShortAt(bytes, 10090), 1);
    EXPECT_EQ(ShortAt(bytes, 10092), 12);
    EXPECT_EQ(ShortAt(bytes, 10094), 20);
    EXPECT_EQ(ShortAt(bytes, 10096), 3);
    EXPECT_EQ(ShortAt(bytes, 10098), 20);
    EXPECT_EQ(WordAt(bytes, 10100), 0x00001208u) << "b1c3";
    EXPECT_EQ(WordAt(bytes, 10104), 0x05060708u);
    EXPECT_EQ(WordAt(bytes, 10108), 0x01020304u);
    EXPECT_EQ(WordAt(bytes, 10112), 6u);
    EXPECT_EQ(WordAt(bytes, 10116), 512u);

    Reply back;
    ASSERT_TRUE(back.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(back.Write(), bytes);
    EXPECT_FALSE(back.Read(bytes.data(), bytes.size() - 1)) << "a short record is refused";
}

TEST(SearchReplyRecordBytes, CountsAndLengthsFromOutsideAreClamped) {
    std::vector<std::uint8_t> bytes(Reply::kSize, 0);
    const auto putShort = [&](std::size_t at, std::int16_t value) {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
    };
    putShort(90, 500);   // main line length
    putShort(226, 1000); // line count
    putShort(228, -7);   // length of line 0
    putShort(230, 33);   // length of line 1
    putShort(9062, 129); // move-list entries
    Reply reply;
    ASSERT_TRUE(reply.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(reply.mainLength, 32);
    EXPECT_EQ(reply.lineCount, 64);
    EXPECT_EQ(reply.lineLengths[0], 0);
    EXPECT_EQ(reply.lineLengths[1], 32);
    EXPECT_EQ(reply.listCount, 128);

    // A merge clamps as well, whoever filled the record.
    Reply wild;
    wild.flags = Reply::kMainLine | Reply::kLines;
    wild.mainLength = 100;
    wild.lineCount = 300;
    wild.lineLengths[5] = 999;
    ThinkResult32 result;
    result.MergeReply(wild);
    EXPECT_EQ(result.Record().mainLength, 32);
    EXPECT_EQ(result.Record().lineCount, 64);
    EXPECT_EQ(result.Record().lineLengths[5], 32);
    EvaluatedVariationVector lines;
    result.GetLines(lines); // reads within the bounds
}

TEST(ThinkResult32Merge, KeepsScoresFromWhitesViewAndMergesFieldByField) {
    auto result = BlackToMove32();
    Reply reply;
    reply.flags = Reply::kMainLine | Reply::kMainScore | Reply::kDepth | Reply::kLines |
                  Reply::kNodes | Reply::kCurrentMove | Reply::kMoveNumber;
    SetMainLine(reply, {"e7e5", "g1f3"});
    reply.mainScore = 80;
    reply.mainType = Reply::kScoreCentipawns;
    reply.depth = 9;
    SetTableLine(reply, 0, {"c7c5", "g1f3"}, 30);
    SetTableLine(reply, 1, {"e7e5"}, 10);
    reply.nodes = 5000;
    reply.currentMove = ReplyMove("d7d5");
    reply.moveNumber = 4;
    result->MergeReply(reply);

    EvalScore score;
    ASSERT_TRUE(result->GetScore(score));
    EXPECT_EQ(score.value, -80);
    EXPECT_EQ(score.depth, 9);
    EvaluatedVariation line;
    ASSERT_TRUE(result->GetMainLine(line));
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"c7c5", "g1f3"}))
        << "the table comes before the main line";
    EXPECT_EQ(line.score.value, -30);
    EXPECT_EQ(result->ponderMove.from, ReplySquare('g', '1'));
    EXPECT_EQ(result->ponderMove.to, ReplySquare('f', '3'));
    EXPECT_EQ(result->GetNodes(), 5000);
    EXPECT_EQ(result->GetNodeRate(), 0) << "only flag 0x100000 was sent";
    Move current;
    std::int32_t number = 0;
    std::int32_t count = 0;
    ASSERT_TRUE(result->GetCurrentMove(current, number, count));
    EXPECT_EQ(number, 4);
    EXPECT_EQ(count, 20) << "no count sent: the legal moves of the position";
    EXPECT_FALSE(current.text.Len() == 0);

    // A later reply without a main score keeps the one before; a new search clears.
    Reply depthOnly;
    depthOnly.flags = Reply::kDepth | Reply::kMainScore | Reply::kKeepMainScore;
    depthOnly.depth = 10;
    depthOnly.mainScore = 999;
    result->MergeReply(depthOnly);
    ASSERT_TRUE(result->GetScore(score));
    EXPECT_EQ(score.value, -80);
    EXPECT_EQ(result->GetDepth(), 10);
    Reply fresh;
    fresh.flags = Reply::kNewSearch;
    result->MergeReply(fresh);
    EXPECT_FALSE(result->HasLineData());
    EXPECT_FALSE(result->GetScore(score));
    EXPECT_EQ(score.kind, -1);
}

TEST(ThinkResult32Answers, FollowTheContentFlags) {
    ThinkResult32 result;
    // The book move of a single-move result scores as a book move.
    ASSERT_TRUE(result.SetSingleMove(ReplyMove("e2e4"), 0, 1));
    EXPECT_EQ(result.Record().flags, 0x11u);
    EvalScore score;
    ASSERT_TRUE(result.GetScore(score));
    EXPECT_EQ(score.kind, 3);
    Move best;
    ASSERT_TRUE(result.GetBestMove(best));
    EXPECT_EQ(best.from, ReplySquare('e', '2'));

    // A main line without its score: moves, kind -1.
    Reply linesOnly;
    linesOnly.flags = Reply::kMainLine;
    SetMainLine(linesOnly, {"d2d4", "d7d5"});
    ThinkResult32 unscored;
    unscored.MergeReply(linesOnly);
    EvaluatedVariation line;
    ASSERT_TRUE(unscored.GetMainLine(line));
    EXPECT_EQ(line.moves.size(), 2u);
    EXPECT_EQ(line.score.kind, -1);
    ASSERT_TRUE(unscored.PreparePonderMove());
    EXPECT_EQ(unscored.ponderMove.from, ReplySquare('d', '7'));

    // Choosing line 2 of three gives up the table.
    Reply table;
    table.flags = Reply::kLines;
    SetTableLine(table, 0, {"e2e4"}, 30);
    SetTableLine(table, 1, {"d2d4"}, 20);
    SetTableLine(table, 2, {"c2c4"}, 10);
    ThinkResult32 multi;
    multi.MergeReply(table);
    EvaluatedVariationVector lines;
    ASSERT_TRUE(multi.GetLines(lines));
    EXPECT_EQ(lines.GetCount(), 3);
    multi.SelectLine(2);
    ASSERT_TRUE(multi.GetMainLine(line));
    EXPECT_EQ(LineTexts(line), std::vector<std::string>{"c2c4"});
    EXPECT_EQ(line.score.value, 10);
    EXPECT_FALSE(multi.GetLines(lines)) << "the table is gone and no move list exists";

    // A line starting with an illegal move is dropped from the list.
    Reply illegal;
    illegal.flags = Reply::kLines;
    SetTableLine(illegal, 0, {"e2e5"}, 30);
    SetTableLine(illegal, 1, {"g1f3"}, 20);
    ThinkResult32 dropped;
    dropped.MergeReply(illegal);
    ASSERT_TRUE(dropped.GetLines(lines));
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(LineTexts(lines.At(0)), std::vector<std::string>{"g1f3"});
    EXPECT_FALSE(dropped.GetMainLine(line)) << "the first table line gave no move";

    // Nothing reported: the readers answer false and the defaults.
    ThinkResult32 empty;
    EXPECT_EQ(empty.GetHashUsage(), -1);
    EXPECT_FALSE(empty.GetSampleLine(line));
    HistoryPieceToTable history;
    history.fill(5);
    EXPECT_FALSE(empty.GetHistoryPieceTo(history));
    EXPECT_EQ(history[100], 0);
    std::int32_t time = 0;
    EXPECT_FALSE(empty.GetSearchTime(time));
    SearchSummary summary;
    EXPECT_FALSE(empty.GetSummary(summary));
}

TEST(ThinkResult32MoveList, SortsWinsFirstThenDrawsThenLosses) {
    const ListSortCase cases[] = {
        {"MateFirstThenForcedResults",
         {{"a2a3", 3, 2}, {"b2b3", 0, 1}, {"c2c3", -5, 3}, {"d2d3", 12, 3}},
         {"a2a3", "d2d3", "b2b3", "c2c3"}},
        {"ShorterMatesFirstBeingMatedLast",
         {{"a2a3", -2, 2}, {"b2b3", 5, 2}, {"c2c3", 2, 2}, {"d2d3", -40, 1}},
         {"c2c3", "b2b3", "d2d3", "a2a3"}},
        {"LargerCentipawnScoresFirst",
         {{"a2a3", 5, 1}, {"b2b3", 20, 1}, {"c2c3", -40, 1}, {"d2d3", -5, 1}},
         {"b2b3", "a2a3", "d2d3", "c2c3"}},
        {"TypeZeroKeepsItsPlace",
         {{"a2a3", -10, 1}, {"b2b3", 50, 0}, {"c2c3", 20, 1}},
         {"c2c3", "b2b3", "a2a3"}},
    };
    for (const ListSortCase& c : cases)
        EXPECT_EQ(SortedListOrder(c.entries), c.expected) << c.name;

    // With Black to move an engine's +40 is stored as -40.
    auto black = BlackToMove32();
    Reply list;
    list.flags = Reply::kMoveList;
    AddListEntry(list, "e7e5", 40, Reply::kScoreCentipawns);
    black->Update(list, true);
    EXPECT_EQ(black->Record().listScores[0], -40);
    EXPECT_TRUE(black->HasMoveList());
    EvalScore score;
    ASSERT_TRUE(black->GetScore(score));
    EXPECT_EQ(score.value, -40);
}

// Mates among themselves and against centipawn scores, at the limit mate 0, in either input
// order: the order decides the list's first move, which a list-only result plays.
TEST(ThinkResult32MoveList, MatesSortByLengthAndSideWhateverTheOrderTheyCameIn) {
    constexpr std::int16_t kMate = Reply::kScoreMate;
    constexpr std::int16_t kCentipawns = Reply::kScoreCentipawns;
    const ListSortCase cases[] = {
        {"WinningMateBeforeBeingMated",
         {{"a2a3", 3, kMate}, {"b2b3", -2, kMate}},
         {"a2a3", "b2b3"}},
        {"BeingMatedAfterWinningMate", {{"a2a3", -2, kMate}, {"b2b3", 3, kMate}}, {"b2b3", "a2a3"}},
        {"LongerBeingMatedFirst", {{"a2a3", -2, kMate}, {"b2b3", -6, kMate}}, {"b2b3", "a2a3"}},
        {"LongerBeingMatedFirstAsGiven",
         {{"a2a3", -6, kMate}, {"b2b3", -2, kMate}},
         {"a2a3", "b2b3"}},
        {"ShorterWinningMateFirst", {{"a2a3", 4, kMate}, {"b2b3", 1, kMate}}, {"b2b3", "a2a3"}},
        {"MateZeroBeforeMateOne", {{"a2a3", 1, kMate}, {"b2b3", 0, kMate}}, {"b2b3", "a2a3"}},
        {"MateZeroBeforeMateOneAsGiven",
         {{"a2a3", 0, kMate}, {"b2b3", 1, kMate}},
         {"a2a3", "b2b3"}},
        {"MateZeroBeforeCentipawns",
         {{"a2a3", 0, kMate}, {"b2b3", 50, kCentipawns}},
         {"a2a3", "b2b3"}},
        {"CentipawnsAfterMateZero",
         {{"a2a3", 50, kCentipawns}, {"b2b3", 0, kMate}},
         {"b2b3", "a2a3"}},
        {"CentipawnsBeforeBeingMated",
         {{"a2a3", -1, kMate}, {"b2b3", -300, kCentipawns}},
         {"b2b3", "a2a3"}},
    };
    for (const ListSortCase& c : cases)
        EXPECT_EQ(SortedListOrder(c.entries), c.expected) << c.name;
}

// A table whose first line is empty, or which has no line, gives no best move even where an
// earlier report left a move in its first slot; the main line of the same report answers.
TEST(ThinkResult32Answers, AnEmptyFirstTableLineGivesNoBestMove) {
    ThinkResult32 nothing;
    EXPECT_FALSE(nothing.HasBestMove());
    Move best;
    EXPECT_FALSE(nothing.GetBestMove(best));

    for (const auto& [count, length] : {std::pair{1, 0}, std::pair{0, 1}}) {
        Reply earlier;
        earlier.flags = Reply::kLines;
        SetTableLine(earlier, 0, {"e2e4"}, 30);
        Reply table = earlier;
        table.lineCount = static_cast<std::int16_t>(count);
        table.lineLengths[0] = static_cast<std::int16_t>(length);
        ThinkResult32 result;
        result.MergeReply(earlier);
        result.MergeReply(table);
        EXPECT_FALSE(result.HasBestMove()) << count << " " << length;
        EXPECT_FALSE(result.GetBestMove(best)) << count << " " << length;
    }

    // An empty first line beside a main line: best and ponder moves come from the main line.
    Reply both;
    both.flags = Reply::kLines | Reply::kMainLine;
    SetTableLine(both, 0, {}, 30);
    SetMainLine(both, {"d2d4", "g8f6"});
    ThinkResult32 fromMain;
    fromMain.MergeReply(both);
    ASSERT_TRUE(fromMain.SetBestAndPonderFromResult());
    EXPECT_EQ(fromMain.bestMove.from, ReplySquare('d', '2'));
    EXPECT_EQ(fromMain.ponderMove.from, ReplySquare('g', '8'));

    // A table of no lines beside a main line, an earlier report's line left in the first
    // slot: the main line answers.
    Reply noLines;
    noLines.flags = Reply::kLines | Reply::kMainLine;
    SetTableLine(noLines, 0, {"e2e4", "e7e5"}, 30);
    noLines.lineCount = 0;
    SetMainLine(noLines, {"d2d4", "g8f6"});
    ThinkResult32 besideMain;
    Reply earlierTable;
    earlierTable.flags = Reply::kLines;
    SetTableLine(earlierTable, 0, {"e2e4", "e7e5"}, 30);
    besideMain.MergeReply(earlierTable);
    besideMain.MergeReply(noLines);
    ASSERT_TRUE(besideMain.SetBestAndPonderFromResult());
    EXPECT_EQ(besideMain.bestMove.from, ReplySquare('d', '2'));
    EXPECT_EQ(besideMain.ponderMove.from, ReplySquare('g', '8'));

    // A main line whose first move names one square twice is no best move.
    Reply nullMove;
    nullMove.flags = Reply::kMainLine;
    SetMainLine(nullMove, {"e2e2"});
    ThinkResult32 invalid;
    invalid.MergeReply(nullMove);
    EXPECT_FALSE(invalid.HasBestMove());
}

// After a line of the table is chosen, the ponder move is the second move of that line, not
// of the table's first line.
TEST(ThinkResult32Answers, TheChosenLinesSecondMoveIsPondered) {
    Reply table;
    table.flags = Reply::kLines;
    SetTableLine(table, 0, {"e2e4", "e7e5"}, 30);
    SetTableLine(table, 1, {"d2d4", "d7d5"}, 20);
    ThinkResult32 multi;
    multi.MergeReply(table);
    ASSERT_TRUE(multi.PreparePonderMove());
    EXPECT_EQ(multi.ponderMove.from, ReplySquare('e', '7'));
    multi.SelectLine(1);
    ASSERT_TRUE(multi.PreparePonderMove());
    EXPECT_EQ(multi.ponderMove.from, ReplySquare('d', '7'));
    EXPECT_EQ(multi.ponderMove.to, ReplySquare('d', '5'));
}

// A move list without entries gives no main line, whatever its first slot still holds.
TEST(ThinkResult32Answers, AnEmptyMoveListGivesNoMainLine) {
    Reply list;
    list.flags = Reply::kMoveList;
    AddListEntry(list, "e2e4", 20, Reply::kScoreCentipawns);
    list.listCount = 0;
    ThinkResult32 result;
    result.MergeReply(list);
    EvaluatedVariation line;
    EXPECT_FALSE(result.GetMainLine(line));
    EXPECT_TRUE(line.moves.empty());
    list.listCount = 1;
    result.MergeReply(list);
    ASSERT_TRUE(result.GetMainLine(line));
    EXPECT_EQ(LineTexts(line), std::vector<std::string>{"e2e4"});
}

// Choosing a line takes only a line of the table: one past its end, before its start, or once
// the table is gone, the main line stays as it was.
TEST(ThinkResult32Answers, ChoosingALineOutsideTheTableChangesNothing) {
    Reply table;
    table.flags = Reply::kLines;
    SetTableLine(table, 0, {"e2e4"}, 30);
    SetTableLine(table, 1, {"d2d4"}, 20);
    SetTableLine(table, 2, {"c2c4"}, 10);
    table.lineCount = 2; // the third line is left over in its slot
    ThinkResult32 multi;
    multi.MergeReply(table);
    EvaluatedVariation line;
    for (int index : {2, -1}) {
        multi.SelectLine(index);
        ASSERT_TRUE(multi.GetMainLine(line)) << index;
        EXPECT_EQ(LineTexts(line), std::vector<std::string>{"e2e4"}) << index;
        EXPECT_EQ(line.score.value, 30) << index;
    }
    multi.SelectLine(1);
    multi.SelectLine(0); // the table is gone: line 1 stays the main line
    ASSERT_TRUE(multi.GetMainLine(line));
    EXPECT_EQ(LineTexts(line), std::vector<std::string>{"d2d4"});
    EXPECT_EQ(line.score.value, 20);
}

// A table of no lines answers an empty list; a table whose only line is illegal answers none.
TEST(ThinkResult32Answers, AnEmptyTableIsAnAnswerAndATableOfIllegalLinesIsNot) {
    EvaluatedVariationVector lines;
    Reply empty;
    empty.flags = Reply::kLines;
    ThinkResult32 none;
    none.MergeReply(empty);
    EXPECT_TRUE(none.GetLines(lines));
    EXPECT_EQ(lines.GetCount(), 0);

    Reply illegal;
    illegal.flags = Reply::kLines;
    SetTableLine(illegal, 0, {"e2e5"}, 30);
    ThinkResult32 bad;
    bad.MergeReply(illegal);
    EXPECT_FALSE(bad.GetLines(lines));
    EXPECT_EQ(lines.GetCount(), 0);
}

// The move being searched is answered only when one was reported and it is legal.
TEST(ThinkResult32Answers, TheCurrentMoveOnlyWhenReportedAndLegal) {
    Move move;
    std::int32_t number = 0;
    std::int32_t count = 0;
    ThinkResult32 nothing;
    EXPECT_FALSE(nothing.GetCurrentMove(move, number, count));
    EXPECT_EQ(number, -1);
    EXPECT_EQ(count, -1);
    ThinkResult32 illegal;
    illegal.TakeCurrentMove(ReplyMove("e2e5"), 3, 20);
    EXPECT_FALSE(illegal.GetCurrentMove(move, number, count));
    EXPECT_EQ(move.from, Move().from);
    ThinkResult32 legal;
    legal.TakeCurrentMove(ReplyMove("g1f3"), 3, 20);
    ASSERT_TRUE(legal.GetCurrentMove(move, number, count));
    EXPECT_EQ(move.from, ReplySquare('g', '1'));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(count, 20);
}

// A list move is answered for the list's own entries only, not for a slot left over past it.
TEST(ThinkResult32MoveList, AListMoveOnlyForTheListsOwnEntries) {
    Reply list;
    list.flags = Reply::kMoveList;
    AddListEntry(list, "e2e4", 20, Reply::kScoreCentipawns);
    AddListEntry(list, "d2d4", 10, Reply::kScoreCentipawns);
    AddListEntry(list, "c2c4", 5, Reply::kScoreCentipawns);
    list.listCount = 2; // c2c4 is left over in the third slot
    ThinkResult32 result;
    result.MergeReply(list);
    Move move;
    ASSERT_TRUE(result.GetListMove(1, move));
    EXPECT_EQ(move.from, ReplySquare('d', '2'));
    EXPECT_FALSE(result.GetListMove(2, move));
    EXPECT_FALSE(result.GetListMove(-1, move));
    ASSERT_TRUE(result.GetListMove(0, move));
    EXPECT_EQ(move.from, ReplySquare('e', '2'));
}

// Only an entry of the list trades places with the first; the first itself, a slot past the
// list or before it leave the list as it was.
TEST(ThinkResult32MoveList, OnlyAListEntryTradesPlacesWithTheFirst) {
    Reply list;
    list.flags = Reply::kMoveList;
    AddListEntry(list, "e2e4", 20, Reply::kScoreCentipawns);
    AddListEntry(list, "d2d4", 20, Reply::kScoreCentipawns);
    AddListEntry(list, "c2c4", 5, Reply::kScoreCentipawns);
    list.listCount = 2;
    ThinkResult32 result;
    result.MergeReply(list);
    Move move;
    for (int index : {2, 0, -1}) {
        result.SwapWithFirstListEntry(index);
        ASSERT_TRUE(result.GetListMove(0, move)) << index;
        EXPECT_EQ(move.from, ReplySquare('e', '2')) << index;
    }
    result.SwapWithFirstListEntry(1);
    ASSERT_TRUE(result.GetListMove(0, move));
    EXPECT_EQ(move.from, ReplySquare('d', '2'));
    ASSERT_TRUE(result.GetListMove(1, move));
    EXPECT_EQ(move.from, ReplySquare('e', '2'));
}

// A line is read to its length: a legal move left over in the next slot stays out.
TEST(ThinkResult32Answers, ALineEndsAtItsLengthNotAtTheSlotsFilled) {
    Reply reply;
    reply.flags = Reply::kMainLine;
    SetMainLine(reply, {"e2e4", "e7e5"});
    reply.mainLength = 1;
    ThinkResult32 result;
    result.MergeReply(reply);
    EvaluatedVariation line;
    ASSERT_TRUE(result.GetMainLine(line));
    EXPECT_EQ(LineTexts(line), std::vector<std::string>{"e2e4"});
    EXPECT_TRUE(result.ponderMove.IsNull());
}
