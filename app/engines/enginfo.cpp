/*
 * Turns an engine's reports into blocks of bytes and back, and keeps lines and scored moves in
 * order. Write opens a block, puts the kind first and lets WriteFields add the rest; Read resets
 * the object and calls ReadFields only when the kind matches. Records held inside other records
 * become nested blocks, so fields must be read in the order they were written. Ordering rests on a
 * score number that EngEval::Compute derives from value and kind; it is not in the bytes and is
 * worked out again after reading.
 */
#include "app/engines/enginfo.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <tuple>

namespace ChessEngine64 {

namespace {

// A count read from a record, bounded by the cap and by what the bytes left can hold.
std::int32_t BoundedInfoCount(DataBuffer& buffer, std::int32_t cap, std::int32_t bytesEach) {
    const std::int32_t count = buffer.ReadInt();
    if (count <= 0)
        return 0;
    // With a count of 1000, a cap of 256 and 80 bytes left at 8 bytes each, the answer is 10.
    return std::min({count, cap, buffer.Available() / bytesEach});
}

// The four bytes are picked out by name, so the order in the record does not depend on how the
// move type is laid out in memory.
void WriteInfoMove(DataBuffer& buffer, const EngMove& move) {
    const std::uint8_t bytes[4] = {move.from, move.to, move.castling, move.promotion};
    buffer.Write(bytes, 4);
}

EngMove ReadInfoMove(DataBuffer& buffer) {
    // Starts from zeros so that no byte is indeterminate if Read leaves some of them untouched.
    std::uint8_t bytes[4] = {};
    buffer.Read(bytes, 4);
    return EngMove{bytes[0], bytes[1], bytes[2], bytes[3]};
}

} // namespace

// --- evaluations ---

void EngEval::WriteValues(DataBuffer& buffer) const {
    buffer.WriteInt(value);
    buffer.WriteInt(flags);
    buffer.WriteInt(extra);
}

void EngEval::ReadValues(DataBuffer& buffer) {
    value = buffer.ReadInt();
    flags = buffer.ReadInt();
    extra = buffer.ReadInt();
}

// Maps the kinds onto one scale: centipawns stay as they are, a mate of 5 gives 29995 and a mate
// of -5 gives -29995, so a shorter mate outranks a longer one. Move scores do the same around
// 28000. Book evaluations and those without a kind count as 0.
std::int32_t EngEval::Compute() const {
    switch (Kind()) {
    case kEvalCentipawns:
        return value;
    case kEvalMate:
        return value > 0 ? 30000 - value : -30000 - value;
    case kEvalMoves:
        return value > 0 ? 28000 - value : -28000 - value;
    default:
        return 0;
    }
}

// Splits the scale at the limits Compute uses: 29995 becomes a mate of 5, 27990 a move score of
// 10, and -27990 a move score of -10. The whole flags word is replaced, so earlier bound bits are
// lost.
void EngEval::InitFromScore(std::int32_t s) {
    extra = 0;
    if (s >= 28001) {
        flags = kEvalMate;
        value = 30000 - s;
    } else if (s >= 26001) {
        flags = kEvalMoves;
        value = 28000 - s;
    } else if (s >= -26000) {
        flags = kEvalCentipawns;
        value = s;
    } else if (s >= -28000) {
        flags = kEvalMoves;
        value = -s - 28000;
    } else {
        // Negated in 64 bits: an engine may send the smallest 32-bit score, whose negation
        // only fits once the 30000 is taken off.
        flags = kEvalMate;
        value = static_cast<std::int32_t>(-std::int64_t{s} - 30000);
    }
}

// Fills gaps in an evaluation without overwriting what it already has. The extra value is not
// taken over.
void EngEval::TakeOver(const EngEval& other) {
    const std::int32_t kind = Kind();
    const std::int32_t otherKind = other.Kind();
    if ((kind == kEvalNone || kind > kEvalBook) && otherKind >= kEvalCentipawns &&
        otherKind <= kEvalBook) {
        value = other.value;
        // Only the low 16 bits change here, so a bound already set survives: flags 0x10000 meeting
        // 0x20001 become 0x10001, and the other's upper bound is then not added.
        flags = (flags & ~0xffff) | otherKind;
    }
    if (!(flags & kEvalBoundBits))
        flags |= other.flags & kEvalBoundBits;
}

EngEval EngEval::FromEngine32(std::int32_t kindWord, std::int16_t value, std::int16_t extra) {
    static constexpr std::int32_t kinds[8] = {kEvalCentipawns, kEvalMate, kEvalMoves, kEvalBook,
                                              kEvalNone,       kEvalNone, kEvalNone,  kEvalNone};
    EngEval eval;
    eval.value = value;
    eval.extra = extra;
    // The mask keeps the index within the eight entries whatever the word holds; a word of 9, for
    // instance, selects entry 1, a mate.
    eval.flags = kinds[kindWord & 7];
    return eval;
}

// --- lines ---

void EngLine::WriteMoves(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(moves.size()));
    for (const EngMove& move : moves)
        WriteInfoMove(buffer, move);
    buffer.EndBlock();
}

void EngLine::ReadMoves(DataBuffer& buffer) {
    moves.clear();
    buffer.EnterBlock();
    // Four bytes is the size of one move as WriteInfoMove writes it; the two must change together.
    const std::int32_t count = BoundedInfoCount(buffer, kMaxRecordLineMoves, 4);
    for (std::int32_t i = 0; i < count; ++i)
        moves.push_back(ReadInfoMove(buffer));
    buffer.LeaveBlock();
}

// The moves and the evaluations are two separate counted lists in one block. An evaluation is tied
// to its move only by order and by the move's flag, so neither list can be reordered alone.
void EngLineEx::WriteMoves(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(moves.size()));
    for (const EngMoveEx& move : moves) {
        WriteInfoMove(buffer, move.move);
        buffer.WriteInt(move.flags);
    }
    buffer.WriteInt(static_cast<std::int32_t>(evals.size()));
    for (const EngEval& eval : evals)
        eval.WriteValues(buffer);
    buffer.EndBlock();
}

void EngLineEx::ReadMoves(DataBuffer& buffer) {
    Clear();
    buffer.EnterBlock();
    // Eight bytes are the move's four and its flag word.
    const std::int32_t count = BoundedInfoCount(buffer, kMaxRecordLineMoves, 8);
    for (std::int32_t i = 0; i < count; ++i) {
        EngMoveEx move;
        move.move = ReadInfoMove(buffer);
        move.flags = buffer.ReadInt();
        moves.push_back(move);
    }
    // Twelve bytes are the three integers of WriteValues, which have no block of their own here.
    const std::int32_t evalCount = BoundedInfoCount(buffer, kMaxRecordLineMoves, 12);
    for (std::int32_t i = 0; i < evalCount; ++i) {
        EngEval eval;
        eval.ReadValues(buffer);
        evals.push_back(eval);
    }
    buffer.LeaveBlock();
}

// Changing the sign of the value is enough for mates too, since Compute reads the side from it: a
// mate of 5, 29995, becomes -5, which is -29995.
void EngLineEx::Negate() {
    for (EngEval& eval : evals)
        eval.value = -eval.value;
}

// --- the record frame ---

void EngInfo::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(Kind());
    WriteFields(buffer);
    buffer.EndBlock();
}

// The reset comes first so that a reused object keeps no figures of an earlier report when the
// kind differs. LeaveBlock runs in both cases, to pair with EnterBlock and let the caller go on
// with the next record.
bool EngInfo::Read(DataBuffer& buffer) {
    Reset();
    buffer.EnterBlock();
    const bool ours = buffer.ReadInt() == Kind();
    if (ours)
        ReadFields(buffer);
    buffer.LeaveBlock();
    return ours;
}

void EngErrorInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(code);
    buffer.WriteInt(detail);
}

void EngErrorInfo::ReadFields(DataBuffer& buffer) {
    code = buffer.ReadInt();
    detail = buffer.ReadInt();
}

bool EngSearchDepthInfo::operator<(const EngSearchDepthInfo& other) const {
    return std::tie(depth, depth2, selDepth) < std::tie(other.depth, other.depth2, other.selDepth);
}

void EngSearchDepthInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(depth);
    buffer.WriteInt(depth2);
    buffer.WriteInt(selDepth);
}

void EngSearchDepthInfo::ReadFields(DataBuffer& buffer) {
    depth = buffer.ReadInt();
    depth2 = buffer.ReadInt();
    selDepth = buffer.ReadInt();
}

void EngSearchMoveInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(number);
    buffer.WriteInt(count);
    WriteInfoMove(buffer, *this);
}

void EngSearchMoveInfo::ReadFields(DataBuffer& buffer) {
    number = buffer.ReadInt();
    count = buffer.ReadInt();
    // Assigns only the move part of the object; number and count, read just before, stay.
    static_cast<EngMove&>(*this) = ReadInfoMove(buffer);
}

void EngSearchMoveInfo::Reset() {
    number = count = 0;
    static_cast<EngMove&>(*this) = EngMove();
}

// The speed is left out of the order, so two reports that differ only in nodes per second are
// neither below the other.
bool EngNodeCountInfo::operator<(const EngNodeCountInfo& other) const {
    return std::tie(nodes, tbHits, moreHits) < std::tie(other.nodes, other.tbHits, other.moreHits);
}

void EngNodeCountInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt64(nodes);
    buffer.WriteInt64(nps);
    buffer.WriteInt64(tbHits);
    buffer.WriteInt64(moreHits);
}

void EngNodeCountInfo::ReadFields(DataBuffer& buffer) {
    nodes = buffer.ReadInt64();
    nps = buffer.ReadInt64();
    tbHits = buffer.ReadInt64();
    moreHits = buffer.ReadInt64();
}

void EngSearchTimeInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt64(timeMs);
}

void EngSearchTimeInfo::ReadFields(DataBuffer& buffer) {
    timeMs = buffer.ReadInt64();
}

// --- line records ---

template <class Line> void EngTLineInfo<Line>::ResetLine() {
    line.Clear();
    time = EngSearchTimeInfo();
    // The cast limits the assignment to the three evaluation values.
    static_cast<EngEval&>(eval) = EngEval();
    depth = EngSearchDepthInfo();
    nodes = EngNodeCountInfo();
    score = 0;
}

template <class Line> void EngTLineInfo<Line>::AssignFrom(const EngTLineInfo& other) {
    line = other.line;
    time.timeMs = other.time.timeMs;
    static_cast<EngEval&>(eval) = static_cast<const EngEval&>(other.eval);
    depth.depth = other.depth.depth;
    depth.depth2 = other.depth.depth2;
    depth.selDepth = other.depth.selDepth;
    nodes.nodes = other.nodes.nodes;
    nodes.nps = other.nodes.nps;
    nodes.tbHits = other.nodes.tbHits;
    nodes.moreHits = other.nodes.moreHits;
    score = other.score;
}

// Depth decides before score: a line at depth 11 with score 200 is below one at depth 12 with
// score 30. The stored score is compared, so an evaluation should be changed through SetEval,
// which keeps the two in step.
template <class Line> bool EngTLineInfo<Line>::IsBelow(const EngTLineInfo& other) const {
    if (depth.depth != other.depth.depth)
        return depth.depth < other.depth.depth;
    return score < other.score;
}

template <class Line> void EngTLineInfo<Line>::SetEval(const EngEval& value) {
    static_cast<EngEval&>(eval) = value;
    score = eval.Compute();
}

template <class Line> void EngTLineInfo<Line>::WriteFields(DataBuffer& buffer) const {
    line.WriteMoves(buffer);
    time.Write(buffer);
    eval.Write(buffer);
    depth.Write(buffer);
    nodes.Write(buffer);
}

template <class Line> void EngTLineInfo<Line>::ReadFields(DataBuffer& buffer) {
    line.ReadMoves(buffer);
    time.Read(buffer);
    eval.Read(buffer);
    depth.Read(buffer);
    nodes.Read(buffer);
    // If the evaluation block was of another kind, its Read left zeros and the score becomes 0.
    score = eval.Compute();
}

// The member templates are defined in this source file, so a line type used elsewhere needs its
// instantiation here or the program does not link.
template class EngTLineInfo<EngLine>;
template class EngTLineInfo<EngLineEx>;

// --- line tables ---

template <class LineInfo> LineInfo& EngTLineTableInfo<LineInfo>::Slot(int i) {
    while (static_cast<int>(lines.size()) <= i)
        lines.push_back(NewLine());
    return *lines[static_cast<std::size_t>(i)];
}

// Only the count says which lines are valid; the objects beyond it keep stale contents until they
// are reused.
template <class LineInfo> void EngTLineTableInfo<LineInfo>::Clear() {
    count = 0;
    depth = EngSearchDepthInfo();
    nodes = EngNodeCountInfo();
}

template <class LineInfo>
void EngTLineTableInfo<LineInfo>::AssignFrom(const EngTLineTableInfo& other) {
    for (int i = 0; i < other.count; ++i)
        Slot(i).AssignFrom(other.Line(i));
    count = other.count;
    depth.depth = other.depth.depth;
    depth.depth2 = other.depth.depth2;
    depth.selDepth = other.depth.selDepth;
    nodes.nodes = other.nodes.nodes;
    nodes.nps = other.nodes.nps;
    nodes.tbHits = other.nodes.tbHits;
    nodes.moreHits = other.nodes.moreHits;
}

// Rotates pointers only within the used range: removing B from A, B, C with a spare D gives A, C,
// B, D and a count of 2.
template <class LineInfo>
bool EngTLineTableInfo<LineInfo>::RemoveLineStartingWith(const EngMove& move) {
    for (int i = 0; i < count; ++i) {
        if (Line(i).line.moves.empty() || !(Line(i).line.First() == move))
            continue;
        // The object moves to the end of the used range and stays there for reuse.
        std::rotate(lines.begin() + i, lines.begin() + i + 1, lines.begin() + count);
        --count;
        return true;
    }
    return false;
}

// Keeps the best line first and at most one line per first move. The old line with that move goes
// even if the new one ranks lower, so the latest report wins.
template <class LineInfo> void EngTLineTableInfo<LineInfo>::Insert(const LineInfo& added) {
    if (added.line.moves.empty())
        return;
    RemoveLineStartingWith(added.line.First());
    int at = count;
    // The new line goes before the first one below it, hence behind equals: at equal depth, adding
    // 30 to 50, 30, 10 gives position 2.
    for (int i = 0; i < count; ++i)
        if (Line(i).IsBelow(added)) {
            at = i;
            break;
        }
    // The copy is made in the slot just past the used range and then rotated into place. Slot must
    // come first, because it may enlarge the vector and so invalidate iterators, and the rotation
    // needs that element to exist.
    Slot(count).AssignFrom(added);
    std::rotate(lines.begin() + at, lines.begin() + count, lines.begin() + count + 1);
    ++count;
    // The three depth values are taken as a set when the line's set is greater, not each raised on
    // its own.
    if (depth < added.depth) {
        depth.depth = added.depth.depth;
        depth.depth2 = added.depth.depth2;
        depth.selDepth = added.depth.selDepth;
    }
    if (nodes < added.nodes) {
        nodes.nodes = added.nodes.nodes;
        nodes.nps = added.nodes.nps;
        nodes.tbHits = added.nodes.tbHits;
        nodes.moreHits = added.nodes.moreHits;
    }
}

// Compares moves, evaluations and depths of the lines. Times, node counts and the table's own
// figures are ignored, so a report that only counts further does not make the tables differ.
template <class LineInfo>
bool EngTLineTableInfo<LineInfo>::SameLines(const EngTLineTableInfo& other) const {
    if (count != other.count)
        return false;
    for (int i = 0; i < count; ++i)
        if (!Line(i).SameLine(other.Line(i)))
            return false;
    return true;
}

template <class LineInfo> void EngTLineTableInfo<LineInfo>::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(count);
    for (int i = 0; i < count; ++i)
        Line(i).Write(buffer);
    depth.Write(buffer);
    nodes.Write(buffer);
}

// A line block of another kind still takes its place in the table, as an empty line.
template <class LineInfo> void EngTLineTableInfo<LineInfo>::ReadFields(DataBuffer& buffer) {
    // Each line takes at least its block's length word and kind.
    const std::int32_t wanted = BoundedInfoCount(buffer, kMaxRecordTableLines, 8);
    for (std::int32_t i = 0; i < wanted; ++i)
        Slot(i).Read(buffer);
    count = wanted;
    depth.Read(buffer);
    nodes.Read(buffer);
}

template class EngTLineTableInfo<EngMainlineInfo>;
template class EngTLineTableInfo<EngMainlineInfoEx>;
template class EngTLineTableInfo<EngSearchSampleInfo>;

// --- move lists ---

void EngEvalMoveInfo::WriteFields(DataBuffer& buffer) const {
    eval.Write(buffer);
    WriteInfoMove(buffer, *this);
}

void EngEvalMoveInfo::ReadFields(DataBuffer& buffer) {
    eval.Read(buffer);
    static_cast<EngMove&>(*this) = ReadInfoMove(buffer);
}

void EngEvalMoveInfo::Reset() {
    static_cast<EngEval&>(eval) = EngEval();
    static_cast<EngMove&>(*this) = EngMove();
}

void EngEvalMovelistInfo::Clear() {
    entries.clear();
    depth = EngSearchDepthInfo();
    time = EngSearchTimeInfo();
}

// Equal scores keep their order of arrival: adding 20 to 40, 20, 20, -5 puts it fourth. The loop
// checks the whole list instead of stopping at the first lower score, so the last entry that
// scores at least as much decides.
void EngEvalMovelistInfo::Add(const EngMove& move, const EngEval& eval) {
    EngEvalMoveInfo entry;
    static_cast<EngMove&>(entry) = move;
    static_cast<EngEval&>(entry.eval) = eval;
    const std::int32_t score = eval.Compute();
    auto at = entries.begin();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->eval.Compute() >= score)
            at = it + 1;
    entries.insert(at, entry);
}

// The entries keep their places, so a list of 40, 20, -5 becomes -40, -20, 5 and is no longer best
// first.
void EngEvalMovelistInfo::Negate() {
    for (EngEvalMoveInfo& entry : entries)
        entry.eval.value = -entry.eval.value;
}

const EngEvalMoveInfo& EngEvalMovelistInfo::At(int i) const {
    // One shared constant entry lets At return a reference for a bad index too. A reference to a
    // real entry is valid only until the list is changed.
    static const EngEvalMoveInfo empty;
    return i >= 0 && i < Count() ? entries[static_cast<std::size_t>(i)] : empty;
}

bool EngEvalMovelistInfo::operator==(const EngEvalMovelistInfo& other) const {
    if (Count() != other.Count() || !(depth == other.depth) || time.timeMs != other.time.timeMs)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!(At(i).Move() == other.At(i).Move()) ||
            !(static_cast<const EngEval&>(At(i).eval) == other.At(i).eval))
            return false;
    return true;
}

void EngEvalMovelistInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(Count());
    for (const EngEvalMoveInfo& entry : entries)
        entry.Write(buffer);
    depth.Write(buffer);
    time.Write(buffer);
}

void EngEvalMovelistInfo::ReadFields(DataBuffer& buffer) {
    // An entry's block holds at least its length word, kind, evaluation block and move.
    const std::int32_t wanted = BoundedInfoCount(buffer, kMaxRecordListEntries, 8);
    // The bounded count makes it possible to size the list before the entries are read.
    entries.resize(static_cast<std::size_t>(wanted));
    for (EngEvalMoveInfo& entry : entries)
        entry.Read(buffer);
    depth.Read(buffer);
    time.Read(buffer);
}

// --- statistics and texts ---

void EngHashStatInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt(value);
}

void EngHashStatInfo::ReadFields(DataBuffer& buffer) {
    value = buffer.ReadInt();
}

// The answer tells only whether the kind matched; it is true even when the text itself was too
// long to take.
bool EngTextInfo::Read(DataBuffer& buffer) {
    // The text is kept through a failed read of its own kind and emptied for another kind.
    if (EngInfo::Read(buffer))
        return true;
    text = SString();
    return false;
}

void EngTextInfo::WriteFields(DataBuffer& buffer) const {
    buffer.WriteInt64(value);
    buffer.WriteString(text);
}

void EngTextInfo::ReadFields(DataBuffer& buffer) {
    value = buffer.ReadInt64();
    buffer.ReadString(text, kMaxInfoTextLength);
}

// Writes exactly S bytes, so whoever fills the public vector must keep its size.
template <std::int32_t K, std::int32_t S>
void EngHistoryInfo<K, S>::WriteFields(DataBuffer& buffer) const {
    buffer.Write(bytes.data(), S);
}

template <std::int32_t K, std::int32_t S>
void EngHistoryInfo<K, S>::ReadFields(DataBuffer& buffer) {
    // A 1536-byte table that arrives with 1000 bytes keeps 536 zeros at its end; bytes beyond S
    // are not read.
    const std::int32_t available = std::clamp(buffer.Available(), 0, S);
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    buffer.Read(bytes.data(), available);
}

// The sizes must equal those of the classes derived in the header, as each pair of kind and size
// is a separate type.
template class EngHistoryInfo<kInfoHistoryMoves, 4096>;
template class EngHistoryInfo<kInfoHistoryPieceTo, 1536>;
template class EngHistoryInfo<kInfoHistoryPieceMoves, 98304>;

} // namespace ChessEngine64
