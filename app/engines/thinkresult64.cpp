/*
 * Keeps the latest records an engine sends during a search and answers questions about them as
 * program moves, scores and lines. The take operations and Update copy incoming data into the
 * members, turning the main scores and line scores from the side to move's view to White's. The
 * answering methods then look for the best filled source, going from line tables and main lines
 * down to the move list, and convert its moves against the root position. The root position must
 * therefore be right before records are taken, not just when answers are read. Clear empties every
 * record for a new search.
 */
#include "app/engines/thinkresult64.h"

#include "app/chess/movelist.h"
#include "app/engines/searchreplyrecord.h"

#include <memory>
#include <utility>

namespace ChessEngine64 {

namespace {

// The moves of an extended line without their flag words.
std::vector<EngMove> PlainMovesOf(const EngLineEx& line) {
    std::vector<EngMove> moves;
    moves.reserve(line.moves.size());
    for (const EngMoveEx& move : line.moves)
        moves.push_back(move.move);
    return moves;
}

// The history tables as the engine sends them: 2 colours x 6 piece kinds, then squares.
constexpr int kHistoryPieceKinds = 6;

std::int16_t HistoryValueAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    // The index counts 16-bit values, not bytes, and the low byte comes first. Bytes 0x34 0x12
    // give 0x1234, and 0xFE 0xFF give -2 after the cast. The caller must keep 2 * index + 1 inside
    // the vector.
    return static_cast<std::int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// The row of a colour's piece kind in the program's tables: piece codes 1-6 and 9-14.
std::size_t HistoryRowOf(int colour, int kind) {
    // Colour 0 fills rows 1 to 6 and colour 1 rows 9 to 14, so colour 1 with kind 2 lands in row
    // 11. Rows 0, 7, 8 and 15 belong to no piece.
    return static_cast<std::size_t>(colour * 8 + kind + 1);
}

} // namespace

ThinkResult64::ThinkResult64(const ThinkResult64& other) : ThinkResult(other) {
    CopyRecords(other);
}

ThinkResult64& ThinkResult64::operator=(const ThinkResult64& other) {
    if (this != &other) {
        ThinkResult::operator=(other);
        CopyRecords(other);
    }
    return *this;
}

// The base part is copied from any kind of result, but the records only from one of the same kind,
// since the cast is valid only then. With another kind, this object's own records stay as they
// were.
void ThinkResult64::CopyFrom(const ThinkResult& other) {
    ThinkResult::CopyFrom(other);
    if (other.GetKind() == GetKind())
        CopyRecords(static_cast<const ThinkResult64&>(other));
}

// Shared by the copy constructor, the assignment and CopyFrom. A new record member has to be added
// here and in Clear, or copies lose it and old values survive into the next search.
void ThinkResult64::CopyRecords(const ThinkResult64& other) {
    nodes = other.nodes;
    searchMove = other.searchMove;
    searchMoveNumber = other.searchMoveNumber;
    searchMoveCount = other.searchMoveCount;
    depth = other.depth;
    sample.AssignFrom(other.sample);
    multiSample.AssignFrom(other.multiSample);
    refutation.AssignFrom(other.refutation);
    multiRefutation.AssignFrom(other.multiRefutation);
    currline.AssignFrom(other.currline);
    mainline.AssignFrom(other.mainline);
    multiline.AssignFrom(other.multiline);
    mainlineEx.AssignFrom(other.mainlineEx);
    multilineEx.AssignFrom(other.multilineEx);
    movelist.entries = other.movelist.entries;
    movelist.depth = other.movelist.depth;
    movelist.time = other.movelist.time;
    hashUsage = other.hashUsage;
    // The large tables are copied only when the other result holds real data. Otherwise this
    // object's tables are zeroed if they were filled, so no old history remains after the copy.
    if (other.historyTaken) {
        historyPieceTo.bytes = other.historyPieceTo.bytes;
        historyPieceMoves.bytes = other.historyPieceMoves.bytes;
        historyTaken = true;
    } else {
        ClearHistory();
    }
}

void ThinkResult64::ClearHistory() {
    // The tables are large (almost 100 KB) and most engines never send them: they are
    // cleared only when a record filled them.
    if (!historyTaken)
        return;
    // Filling with zeros keeps the vectors' sizes. The take operations compare against those sizes
    // and the getters index by them, so emptying the vectors would break both.
    std::fill(historyPieceTo.bytes.begin(), historyPieceTo.bytes.end(), std::uint8_t{0});
    std::fill(historyPieceMoves.bytes.begin(), historyPieceMoves.bytes.end(), std::uint8_t{0});
    historyTaken = false;
}

void ThinkResult64::Clear() {
    nodes = EngNodeCountInfo();
    searchMove = EngMove();
    searchMoveNumber = 0;
    searchMoveCount = 0;
    depth = EngSearchDepthInfo();
    for (EngTLineInfo<EngLine>* line :
         std::initializer_list<EngTLineInfo<EngLine>*>{&refutation, &currline, &mainline})
        line->ResetLine();
    sample.ResetLine();
    mainlineEx.ResetLine();
    multiSample.Clear();
    multiRefutation.Clear();
    multiline.Clear();
    multilineEx.Clear();
    movelist.Clear();
    // -1 stands for no figure received, which keeps it apart from a reported usage of 0.
    hashUsage = -1;
    ClearHistory();
}

// --- take operations ---

void ThinkResult64::TakeSearchDepth(const EngSearchDepthInfo* record) {
    if (record == nullptr)
        return;
    depth.depth = record->depth;
    depth.depth2 = record->depth2;
    depth.selDepth = record->selDepth;
}

void ThinkResult64::TakeNodeCount(const EngNodeCountInfo* record) {
    if (record == nullptr)
        return;
    nodes.nodes = record->nodes;
    nodes.nps = record->nps;
    nodes.tbHits = record->tbHits;
    nodes.moreHits = record->moreHits;
}

void ThinkResult64::TakeSearchMove(const EngSearchMoveInfo* record) {
    if (record == nullptr)
        return;
    // Only the move part of the record is kept here; its number and count go to members of their
    // own. Their 0 is read as not sent by GetCurrentMove.
    searchMove = static_cast<const EngMove&>(*record);
    searchMoveNumber = record->number;
    searchMoveCount = record->count;
}

void ThinkResult64::TakeCurrline(const EngCurrlineInfo* record) {
    if (record == nullptr)
        return;
    // The copy comes first because the engine's record is const: only the stored line is turned to
    // White's view. Depth and node counts are then raised from the same record, so an engine that
    // sends lines without separate depth or node records still gets statistics.
    currline.AssignFrom(*record);
    ToWhiteView(currline);
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeMainline(const EngMainlineInfo* record) {
    if (record == nullptr)
        return;
    mainline.AssignFrom(*record);
    ToWhiteView(mainline);
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeMultiline(const EngMultilineInfo* record) {
    if (record == nullptr)
        return;
    multiline.AssignFrom(*record);
    TableToWhiteView(multiline);
    Deepen(record->depth);
    Count(record->nodes);
}

// Unlike the other tables, this one leaves the overall depth and node counts alone.
void ThinkResult64::TakeMultiRefutation(const EngMultiRefutationInfo* record) {
    if (record == nullptr)
        return;
    multiRefutation.AssignFrom(*record);
    TableToWhiteView(multiRefutation);
}

void ThinkResult64::TakeMovelist(const EngMovelistInfo* record) {
    if (record == nullptr)
        return;
    // Ordered best first for the side to move (its mates first), then turned to White's view:
    // the first entry stays the engine's choice.
    movelist.Clear();
    for (const EngEvalMoveInfo& entry : record->entries)
        movelist.Add(entry.Move(), entry.eval);
    // Negating has to wait until all entries are in, because Add orders them by the side to move's
    // scores. With Black to move, entries of 50 and 20 are stored as -50 and -20, still in that
    // order.
    if (GetRootPosition().IsBlackToMove())
        movelist.Negate();
    movelist.depth = record->depth;
    movelist.time = record->time;
}

void ThinkResult64::TakeHashStat(const EngHashStatInfo* record) {
    if (record != nullptr)
        hashUsage = record->value;
}

void ThinkResult64::TakeHistoryPieceTo(const EngHistoryPieceToInfo* record) {
    // A table of any other size is ignored. GetHistoryPieceTo reads fixed offsets without
    // checking, so a shorter one must not replace the stored bytes.
    if (record != nullptr && record->bytes.size() == historyPieceTo.bytes.size()) {
        historyPieceTo.bytes = record->bytes;
        historyTaken = true;
    }
}

void ThinkResult64::TakeHistoryPieceMoves(const EngHistoryPieceMovesInfo* record) {
    if (record != nullptr && record->bytes.size() == historyPieceMoves.bytes.size()) {
        historyPieceMoves.bytes = record->bytes;
        historyTaken = true;
    }
}

void ThinkResult64::TakeSearchSample(const EngSearchSampleInfo* record) {
    if (record == nullptr)
        return;
    sample.AssignFrom(*record);
    ToWhiteView(sample);
    Deepen(record->depth);
    Count(record->nodes);
}

// Raises the node counts but not the depth, so the depth reached on a refutation does not show up
// as the depth of the search.
void ThinkResult64::TakeRefutation(const EngRefutationInfo* record) {
    if (record == nullptr)
        return;
    refutation.AssignFrom(*record);
    ToWhiteView(refutation);
    Count(record->nodes);
}

void ThinkResult64::TakeMultiSample(const EngMultiSampleInfo* record) {
    if (record == nullptr)
        return;
    multiSample.AssignFrom(*record);
    TableToWhiteView(multiSample);
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeMainlineEx(const EngMainlineInfoEx* record) {
    if (record == nullptr)
        return;
    mainlineEx.AssignFrom(*record);
    ToWhiteView(mainlineEx);
    Deepen(record->depth);
    Count(record->nodes);
}

void ThinkResult64::TakeMultilineEx(const EngMultilineInfoEx* record) {
    if (record == nullptr)
        return;
    multilineEx.AssignFrom(*record);
    TableToWhiteView(multilineEx);
    Deepen(record->depth);
    Count(record->nodes);
}

// --- sources ---

const EngTLineInfo<EngLine>* ThinkResult64::MainSource() const {
    if (multiline.Count() > 0 && !multiline.Line(0).line.moves.empty())
        return &multiline.Line(0);
    if (!mainline.line.moves.empty())
        return &mainline;
    return nullptr;
}

const EngTLineInfo<EngLineEx>* ThinkResult64::ExtendedMainSource() const {
    if (multilineEx.Count() > 0 && !multilineEx.Line(0).line.moves.empty())
        return &multilineEx.Line(0);
    if (!mainlineEx.line.moves.empty())
        return &mainlineEx;
    return nullptr;
}

// Tries both tables before both single lines, plain before extended in each pair, and the move
// list last. The move is still in the engine's form and has not been checked against the position.
bool ThinkResult64::BestSourceMove(EngMove& move) const {
    if (multiline.Count() > 0 && !multiline.Line(0).line.moves.empty())
        move = multiline.Line(0).line.First();
    else if (multilineEx.Count() > 0 && !multilineEx.Line(0).line.moves.empty())
        move = multilineEx.Line(0).line.First();
    else if (!mainline.line.moves.empty())
        move = mainline.line.First();
    else if (!mainlineEx.line.moves.empty())
        move = mainlineEx.line.First();
    else if (movelist.Count() > 0)
        move = movelist.At(0).Move();
    else
        return false;
    return true;
}

// Follows MainSource, then ExtendedMainSource, then the move list, which has one time for all its
// entries. The outputs are not written when there is no source.
bool ThinkResult64::SourceEval(EngEval& eval, std::int64_t& timeMs) const {
    if (const auto* plain = MainSource()) {
        eval = plain->eval;
        timeMs = plain->time.timeMs;
    } else if (const auto* extended = ExtendedMainSource()) {
        eval = extended->eval;
        timeMs = extended->time.timeMs;
    } else if (movelist.Count() > 0) {
        eval = movelist.At(0).eval;
        timeMs = movelist.time.timeMs;
    } else {
        return false;
    }
    return true;
}

// --- answers ---

bool ThinkResult64::HasBestMove() const {
    // Looks only at the engine's move itself, without the root position. A true answer therefore
    // does not promise that GetBestMove can convert it.
    EngMove move;
    return BestSourceMove(move) && IsValidEngineMove(move);
}

// The output is reset at the start, so with no source at all the caller gets an empty move rather
// than a leftover one.
bool ThinkResult64::GetBestMove(Move& move) const {
    move = Move();
    EngMove engineMove;
    if (!BestSourceMove(engineMove) ||
        !ConvertEngineMove(GetRootPosition(), engineMove, false, move))
        return false;
    SetMoveText(move);
    return true;
}

// Needs a line of at least two moves; a plain line that is too short gives the extended one a
// chance. The first move is thrown away and bestMove is left alone. When neither line is long
// enough, ponderMove keeps its former value.
bool ThinkResult64::PreparePonderMove() {
    Move first;
    const auto* plain = MainSource();
    if (plain != nullptr && plain->line.moves.size() >= 2) {
        FirstTwoMoves(plain->line.moves.data(), static_cast<int>(plain->line.moves.size()), first,
                      ponderMove);
    } else if (const auto* extended = ExtendedMainSource();
               extended != nullptr && extended->line.moves.size() >= 2) {
        const std::vector<EngMove> moves = PlainMovesOf(extended->line);
        FirstTwoMoves(moves.data(), static_cast<int>(moves.size()), first, ponderMove);
    } else {
        return false;
    }
    return ponderMove.IsValid();
}

bool ThinkResult64::SetBestAndPonderFromResult() {
    // Both are reset first, so a result without moves cannot leave the choice of an earlier search
    // in place.
    bestMove = Move();
    ponderMove = Move();
    if (const auto* plain = MainSource())
        return FirstTwoMoves(plain->line.moves.data(), static_cast<int>(plain->line.moves.size()),
                             bestMove, ponderMove);
    if (const auto* extended = ExtendedMainSource()) {
        const std::vector<EngMove> moves = PlainMovesOf(extended->line);
        return FirstTwoMoves(moves.data(), static_cast<int>(moves.size()), bestMove, ponderMove);
    }
    if (movelist.Count() > 0) {
        const EngMove first = movelist.At(0).Move();
        // List entries are alternatives for the same side, not a continuation, so the second entry
        // is no ponder move and ponderMove stays empty.
        Move ignored;
        return FirstTwoMoves(&first, 1, bestMove, ignored);
    }
    return false;
}

// Prefers the first line of the sample table, then the single sample, then the line being
// searched. Only the moves are replaced; the score and other fields of the caller's line stay.
bool ThinkResult64::GetSampleLine(EvaluatedVariation& line) const {
    line.moves.clear();
    if (multiSample.Count() > 0)
        line.moves = ToEvaluatedVariation(multiSample.Line(0), true).moves;
    else if (!sample.line.moves.empty())
        line.moves = ToEvaluatedVariation(sample, true).moves;
    else
        line.moves = ToEvaluatedVariation(currline, true).moves;
    return !line.moves.empty();
}

// Merges every line of the sample table into one tree. Unlike GetSampleLine, it does not fall back
// on the line being searched.
bool ThinkResult64::GetSampleTree(GameCursor& cursor) const {
    StartTree(cursor);
    if (multiSample.Count() > 0) {
        for (int i = 0; i < multiSample.Count(); ++i)
            AddLineToTree(cursor, multiSample.Line(i).line);
    } else if (!sample.line.moves.empty()) {
        AddLineToTree(cursor, sample.line);
    } else {
        return false;
    }
    cursor.GotoStart();
    return cursor.GetLineLength() > 0;
}

bool ThinkResult64::GetRefutationLine(EvaluatedVariation& line) const {
    line = ToEvaluatedVariation(refutation, false);
    return !line.moves.empty();
}

// True with an empty line means there was nothing to show, while false means a source was there
// but none of its moves came through conversion. It also sets ponderMove to the line's second
// move, or empties it for shorter lines, so the call is not a pure query.
bool ThinkResult64::GetMainLine(EvaluatedVariation& line) {
    line = EvaluatedVariation();
    bool anySource = true;
    if (const auto* plain = MainSource()) {
        line = ToEvaluatedVariation(*plain, false);
    } else if (const auto* extended = ExtendedMainSource()) {
        const std::vector<EngMove> moves = PlainMovesOf(extended->line);
        line = MovesToVariation(moves.data(), static_cast<int>(moves.size()), false);
        line.score = EvalScoreFromEngEval(extended->eval, extended->depth.depth);
    } else if (movelist.Count() > 0) {
        const EngEvalMoveInfo& entry = movelist.At(0);
        const EngMove first = entry.Move();
        line = MovesToVariation(&first, 1, false);
        // An entry's own depth is in eval.extra. If that is 0, the overall search depth stands in:
        // extra 12 gives depth 12, and extra 0 during a depth 15 search gives 15.
        const std::int32_t entryDepth = entry.eval.extra != 0 ? entry.eval.extra : depth.depth;
        line.score = EvalScoreFromEngEval(entry.eval, entryDepth);
    } else {
        anySource = false;
    }
    ponderMove = line.moves.size() >= 2 ? line.moves[1] : Move();
    return !anySource || !line.moves.empty();
}

// Answers true even without a source and then hands out a default score, so the return value does
// not tell whether the engine sent one.
bool ThinkResult64::GetScore(EvalScore& score) const {
    if (const auto* plain = MainSource())
        score = EvalScoreFromEngEval(plain->eval, plain->depth.depth);
    else if (const auto* extended = ExtendedMainSource())
        score = EvalScoreFromEngEval(extended->eval, extended->depth.depth);
    else if (movelist.Count() > 0)
        score = EvalScoreFromEngEval(movelist.At(0).eval, depth.depth);
    else
        score = EvalScore();
    return true;
}

bool ThinkResult64::GetScoreBound(std::int32_t& bound) const {
    EngEval eval;
    std::int64_t timeMs = 0;
    if (!SourceEval(eval, timeMs))
        return false;
    // 1 marks a lower bound, -1 an upper bound and 0 an exact score. If both flags are set, the
    // lower bound wins.
    bound = (eval.flags & kEvalLowerBound) ? 1 : (eval.flags & kEvalUpperBound) ? -1 : 0;
    return true;
}

bool ThinkResult64::GetSearchTime(std::int32_t& searchTime) const {
    EngEval eval;
    std::int64_t timeMs = 0;
    if (!SourceEval(eval, timeMs))
        return false;
    // The time is in milliseconds, and the 32-bit result can hold a little under 25 days.
    searchTime = static_cast<std::int32_t>(timeMs);
    return true;
}

// Number and count are filled in even when the move cannot be converted and the answer is false. A
// stored 0 comes out as -1.
bool ThinkResult64::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    number = searchMoveNumber != 0 ? searchMoveNumber : -1;
    count = searchMoveCount != 0 ? searchMoveCount : -1;
    // With a move number but no count, the number of legal moves in the root position serves as
    // the total. Without a number the count is left as it is.
    if (number > 0 && count <= 0)
        count = CountLegalMoves();
    if (!ConvertEngineMove(GetRootPosition(), searchMove, false, move))
        return false;
    SetMoveText(move);
    return true;
}

// Writes only the groups that have data, so the caller's other fields keep their values. The two
// hit counts form one group: hits of 0 and 5 write both, including the 0.
bool ThinkResult64::GetStats(SearchStatistics& stats) const {
    bool any = false;
    if (depth.depth != 0) {
        stats.depth = static_cast<std::int16_t>(depth.depth);
        stats.selectiveDepth = static_cast<std::int16_t>(depth.selDepth);
        any = true;
    }
    if (nodes.nodes != 0) {
        stats.nodes = nodes.nodes;
        any = true;
    }
    if (nodes.tbHits != 0 || nodes.moreHits != 0) {
        stats.tablebaseHits = static_cast<std::int32_t>(nodes.tbHits);
        stats.secondaryHits = static_cast<std::int32_t>(nodes.moreHits);
        any = true;
    }
    return any;
}

// With no source the answer is true and nothing is added; it is false only when a source existed
// but no usable line was left.
bool ThinkResult64::GetLines(EvaluatedVariationVector& list) const {
    list.Tidy();
    if (multiline.Count() > 0) {
        for (int i = 0; i < multiline.Count(); ++i)
            list.Add(ToEvaluatedVariation(multiline.Line(i), false));
    } else if (multilineEx.Count() > 0) {
        for (int i = 0; i < multilineEx.Count(); ++i)
            list.Add(ToEvaluatedVariation(multilineEx.Line(i), false));
    } else if (movelist.Count() > 0) {
        for (const EngEvalMoveInfo& entry : movelist.entries) {
            const EngMove move = entry.Move();
            EvaluatedVariation line = MovesToVariation(&move, 1, false);
            if (line.moves.empty())
                break;
            line.score = EvalScoreFromEngEval(entry.eval, entry.eval.extra);
            list.Add(std::move(line));
        }
    } else {
        return true;
    }
    RemoveEmptyLines(list);
    return list.GetCount() > 0;
}

// Here an empty table gives false, unlike GetLines.
bool ThinkResult64::GetRefutationLines(EvaluatedVariationVector& list) const {
    list.Tidy();
    for (int i = 0; i < multiRefutation.Count(); ++i)
        list.Add(ToEvaluatedVariation(multiRefutation.Line(i), false));
    RemoveEmptyLines(list);
    return list.GetCount() > 0;
}

// The engine packs 12 piece rows together, while the program's table has 16 with gaps. For colour
// 1, kind 2, square 10 the value moves from index 8 * 64 + 10 = 522 to 11 * 64 + 10 = 714. The
// answer is true even when no history was taken.
bool ThinkResult64::GetHistoryPieceTo(HistoryPieceToTable& table) const {
    table.fill(0);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < kHistoryPieceKinds; ++kind)
            for (std::size_t square = 0; square < 64; ++square)
                table[HistoryRowOf(colour, kind) * 64 + square] = HistoryValueAt(
                    historyPieceTo.bytes,
                    static_cast<std::size_t>(colour * kHistoryPieceKinds + kind) * 64 + square);
    return true;
}

bool ThinkResult64::GetHistoryPieceMoves(HistoryPieceMovesTable& table) const {
    // Sizes the table to 65536 values and zeroes the rows that no piece uses. Each piece row has
    // 4096 cells, so colour 1, kind 0 is read from 6 * 4096 = 24576 and written to 9 * 4096 =
    // 36864.
    table.assign(16 * 64 * 64, 0);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < kHistoryPieceKinds; ++kind)
            for (std::size_t cell = 0; cell < 64 * 64; ++cell)
                table[HistoryRowOf(colour, kind) * 64 * 64 + cell] = HistoryValueAt(
                    historyPieceMoves.bytes,
                    static_cast<std::size_t>(colour * kHistoryPieceKinds + kind) * 64 * 64 + cell);
    return true;
}

void ThinkResult64::SelectLine(int index) {
    if (index < 0)
        return;
    // The line must be copied before the table is cleared, since it lives inside the table.
    // Clearing matters too, because a table that stayed filled would still be preferred over the
    // chosen main line. An index beyond both tables changes nothing.
    if (index < multilineEx.Count()) {
        mainlineEx.AssignFrom(multilineEx.Line(index));
        multilineEx.Clear();
    } else if (index < multiline.Count()) {
        mainline.AssignFrom(multiline.Line(index));
        multiline.Clear();
    }
}

// Mode 0 turns the value into a normal evaluation, mode 1 stores it as a book evaluation, and any
// other mode keeps the main line's previous evaluation and depth. The value is stored unturned, so
// it must already be in White's view.
bool ThinkResult64::SetSingleMove(const EngMove& move, std::int32_t value, int mode) {
    mainlineEx.ResetLine();
    mainline.line.Clear();
    mainline.line.moves.push_back(move);
    if (mode == 0) {
        EngEval eval;
        eval.InitFromScore(value);
        mainline.SetEval(eval);
        mainline.depth.depth = 0;
    } else if (mode == 1) {
        EngEval eval;
        eval.value = value;
        eval.flags = kEvalBook;
        mainline.SetEval(eval);
        mainline.depth.depth = 0;
    }
    return !mainline.line.moves.empty();
}

// Relies on the list being best first, so equal scores stand together at the front: scores 30, 30,
// 10 give 2. A list with one entry gives 1.
int ThinkResult64::CountLeadingTies() const {
    if (movelist.Count() == 0)
        return 0;
    const std::int32_t first = movelist.At(0).eval.Compute();
    int tied = 1;
    while (tied < movelist.Count() && movelist.At(tied).eval.Compute() == first)
        ++tied;
    return tied;
}

bool ThinkResult64::GetListMove(int index, Move& move) const {
    move = Move();
    if (index < 0 || index >= movelist.Count())
        return false;
    return ConvertEngineMove(GetRootPosition(), movelist.At(index).Move(), false, move);
}

// Swapping with an index below CountLeadingTies keeps the list best first, as the scores are
// equal; a higher index puts a lesser move in front. Index 0 and indexes out of range do nothing.
void ThinkResult64::SwapWithFirstListEntry(int index) {
    if (index <= 0 || index >= movelist.Count())
        return;
    std::swap(movelist.entries[0], movelist.entries[static_cast<std::size_t>(index)]);
}

void ThinkResult64::TakeFirstListEntryAsMainLine() {
    if (movelist.Count() == 0)
        return;
    // Both tables have to go, or their first lines would still be preferred over the new main
    // line. The move list stays, and its score is already in White's view.
    multiline.Clear();
    multilineEx.Clear();
    SetSingleMove(movelist.At(0).Move(), movelist.At(0).eval.Compute(), 0);
}

bool ThinkResult64::Update(const SearchReplyRecord& reply, bool sort) {
    SearchReplyRecord record = reply;
    // Clamping works on a copy, so the caller's reply is unchanged, and it comes before listCount
    // and mainLength are used as bounds.
    record.Clamp();
    const bool black = GetRootPosition().IsBlackToMove();
    // Without the depth flag the field is not trusted, and scores and list are stored with depth
    // 0.
    const std::int32_t replyDepth = (record.flags & SearchReplyRecord::kDepth) ? record.depth : 0;
    bool applied = false;
    if (record.flags & SearchReplyRecord::kMoveList) {
        movelist.Clear();
        for (int i = 0; i < record.listCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const EvalScore score =
                MakeScore(record.listScores[at], record.listTypes[at], replyDepth);
            movelist.Add(record.listMoves[at], EngEvalFromEvalScore(score));
        }
        // Add keeps the list best first for the side to move already, so sorting again
        // changes nothing; then the scores turn to White's view.
        static_cast<void>(sort);
        if (black)
            movelist.Negate();
        movelist.depth.depth = replyDepth;
        applied = true;
    }
    if (record.flags & SearchReplyRecord::kMainLine) {
        mainlineEx.ResetLine();
        mainline.line.Clear();
        mainline.line.moves.assign(record.mainLine.begin(),
                                   record.mainLine.begin() + record.mainLength);
        applied = true;
    }
    // A score on its own updates the main line's evaluation but does not count as applied, so such
    // a reply returns false.
    if (record.flags & SearchReplyRecord::kMainScore) {
        EvalScore score = MakeScore(record.mainScore, record.mainType, replyDepth);
        score.Negate(black);
        mainline.SetEval(EngEvalFromEvalScore(score));
    }
    return applied;
}

// Tells whether any source for the best move is filled, not whether its moves convert. Samples,
// refutations and the line being searched do not count.
bool ThinkResult64::HasLineData() const {
    return !mainline.line.moves.empty() || !mainlineEx.line.moves.empty() ||
           multiline.Count() > 0 || multilineEx.Count() > 0 || movelist.Count() > 0;
}

// --- helpers ---

template <class Line> void ThinkResult64::ToWhiteView(EngTLineInfo<Line>& line) const {
    // The root position is read at this moment, so a later change of root does not turn lines
    // already stored. This must run exactly once for each stored line, as a second run would turn
    // it back.
    if (!GetRootPosition().IsBlackToMove())
        return;
    // The line holds its score in two fields, and both must change sign or readers of one would
    // disagree with readers of the other.
    line.eval.value = -line.eval.value;
    line.score = -line.score;
    line.line.Negate();
}

template <class Table> void ThinkResult64::TableToWhiteView(Table& table) const {
    for (int i = 0; i < table.Count(); ++i)
        ToWhiteView(table.Line(i));
}

// Raises the depth but never lowers it, so a late line from a shallower search does not set back
// the displayed progress.
void ThinkResult64::Deepen(const EngSearchDepthInfo& other) {
    if (depth < other)
        TakeSearchDepth(&other);
}

// The same rule for node counts: the stored record is replaced as a whole, speed and hits
// included, and only when it ranks below the new one.
void ThinkResult64::Count(const EngNodeCountInfo& other) {
    if (nodes < other)
        TakeNodeCount(&other);
}

} // namespace ChessEngine64
