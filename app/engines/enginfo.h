#pragma once
// The info records an engine reports with: readiness, errors, search progress, lines with
// their evaluations, move lists, statistics and texts. Each record is one DataBuffer block
// starting with its kind (little-endian int32); a reader of one kind that meets a block of
// another kind leaves the block and keeps its defaults. These bytes are a wire format: engine
// libraries write them, and the UCI engine builds them from an engine's text output.
//
// Counts come from the engine and are not trusted: lines, moves, list entries and texts are
// capped, and a count larger than the bytes left reads as far as the bytes go.
#include "app/engines/enginerecords.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

namespace ChessEngine64 {

// Info kinds.
enum InfoKind : std::int32_t {
    kInfoError = 1,
    kInfoInit = 2,
    kInfoQuit = 3,
    kInfoResize = 4,
    kInfoStartSearch = 5,
    kInfoFinishSearch = 6,
    kInfoDepth = 7,
    kInfoSearchMove = 8,
    kInfoNodeCount = 9,
    kInfoEvaluation = 10,
    kInfoSearchTime = 11,
    kInfoCurrline = 12,
    kInfoMainline = 13,
    kInfoMultiline = 14,
    kInfoMultiRefutation = 15,
    kInfoEvalMove = 16,
    kInfoMovelist = 17,
    kInfoHashStat = 18,
    kInfoText = 19,
    kInfoHistoryMoves = 20,
    kInfoHistoryPieceTo = 21,
    kInfoHistoryPieceMoves = 22,
    kInfoUnused23 = 23,
    kInfoUnused24 = 24,
    kInfoSearchSample = 25,
    kInfoRefutation = 26,
    kInfoMultiSample = 27,
    kInfoMainlineEx = 28,
    kInfoMultilineEx = 29,
};

// Longest text of a text record.
constexpr std::int32_t kMaxInfoTextLength = 262127;
// Most moves of one line, lines of one table and entries of one move list read from a record.
constexpr std::int32_t kMaxRecordLineMoves = 1024;
constexpr std::int32_t kMaxRecordTableLines = 256;
constexpr std::int32_t kMaxRecordListEntries = 512;

// Evaluation kinds (low 16 bits of the flags) and the bound bits.
enum EvalKind : std::int32_t {
    kEvalNone = 0,
    kEvalCentipawns = 1,
    kEvalMate = 2,
    kEvalMoves = 3,
    kEvalBook = 4,
};
constexpr std::int32_t kEvalLowerBound = 0x10000;
constexpr std::int32_t kEvalUpperBound = 0x20000;
constexpr std::int32_t kEvalBoundBits = kEvalLowerBound | kEvalUpperBound;

// An evaluation: value, flags (kind and bound bits), extra value; three int32 on the wire.
class EngEval {
public:
    // The three values in order (the body of a kind-10 record).
    void WriteValues(DataBuffer& buffer) const;
    void ReadValues(DataBuffer& buffer);
    std::int32_t Kind() const { return flags & 0xffff; }
    // The score number used to order and compare: centipawns as they are, mates and move
    // scores mapped above 28000 / 26000; 0 for other kinds.
    std::int32_t Compute() const;
    // Sets the evaluation from a score number (extra value 0).
    void InitFromScore(std::int32_t score);
    // Takes the other's value and kind when this one has no usable kind, then its bound bits
    // when this one has none.
    void TakeOver(const EngEval& other);
    // The evaluation of an Engine32 record: a kind word (low three bits) and two int16 values.
    static EngEval FromEngine32(std::int32_t kindWord, std::int16_t value, std::int16_t extra);
    bool operator==(const EngEval& other) const {
        return value == other.value && flags == other.flags && extra == other.extra;
    }
    // Orders by score number.
    bool operator<(const EngEval& other) const { return Compute() < other.Compute(); }

    std::int32_t value = 0;
    std::int32_t flags = 0;
    std::int32_t extra = 0;
};

// A move of a line: four bytes as in the move-list block.
using EngMove = EngineMove;

// A move with its flag word; bit 2 marks a move that has an entry in the evaluation list.
struct EngMoveEx {
    static constexpr std::int32_t kFlagHasEval = 2;
    EngMove move;
    std::int32_t flags = 0;
    bool operator==(const EngMoveEx&) const = default;
};

// An ordered list of moves.
struct EngLine {
    using Move = EngMove;
    std::vector<EngMove> moves;
    // The first move, or a null move.
    EngMove First() const { return moves.empty() ? EngMove() : moves.front(); }
    void Clear() { moves.clear(); }
    void WriteMoves(DataBuffer& buffer) const;
    void ReadMoves(DataBuffer& buffer);
    void Negate() {}
    bool operator==(const EngLine&) const = default;
};

// An ordered list of extended moves and the evaluations of the marked ones, in move order.
struct EngLineEx {
    using Move = EngMoveEx;
    std::vector<EngMoveEx> moves;
    std::vector<EngEval> evals;
    EngMove First() const { return moves.empty() ? EngMove() : moves.front().move; }
    void Clear() {
        moves.clear();
        evals.clear();
    }
    void WriteMoves(DataBuffer& buffer) const;
    void ReadMoves(DataBuffer& buffer);
    // Negates every evaluation value.
    void Negate();
    bool operator==(const EngLineEx&) const = default;
};

// Base of every info record: one block, its kind first, then the fields of the kind.
class EngInfo {
public:
    virtual ~EngInfo() = default;
    // Writes the record's block.
    virtual void Write(DataBuffer& buffer) const;
    // Reads the record's block; another kind leaves the defaults (answer false).
    virtual bool Read(DataBuffer& buffer);
    virtual std::int32_t Kind() const = 0;

protected:
    virtual void WriteFields(DataBuffer&) const {}
    virtual void ReadFields(DataBuffer&) {}
    virtual void Reset() {}
};

// Kind 1: error code and detail.
class EngErrorInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoError; }
    std::int32_t code = 0;
    std::int32_t detail = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { code = detail = 0; }
};

// The state records without fields (kinds 2 to 6).
class EngStateInfo : public EngInfo {};
class EngInitInfo : public EngStateInfo {
public:
    std::int32_t Kind() const override { return kInfoInit; }
};
class EngQuitInfo : public EngStateInfo {
public:
    std::int32_t Kind() const override { return kInfoQuit; }
};
class EngResizeInfo : public EngStateInfo {
public:
    std::int32_t Kind() const override { return kInfoResize; }
};
class EngStartSearchInfo : public EngStateInfo {
public:
    std::int32_t Kind() const override { return kInfoStartSearch; }
};
class EngFinishSearchInfo : public EngStateInfo {
public:
    std::int32_t Kind() const override { return kInfoFinishSearch; }
};

// Kind 7: depth, second depth value, selective depth.
class EngSearchDepthInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoDepth; }
    // Compares (depth, second, selective) in that order.
    bool operator<(const EngSearchDepthInfo& other) const;
    bool operator==(const EngSearchDepthInfo& other) const {
        return depth == other.depth && depth2 == other.depth2 && selDepth == other.selDepth;
    }
    std::int32_t depth = 0;
    std::int32_t depth2 = 0;
    std::int32_t selDepth = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { depth = depth2 = selDepth = 0; }
};

// Kind 8: number of the move being searched, moves to search, the move.
class EngSearchMoveInfo : public EngInfo, public EngMove {
public:
    std::int32_t Kind() const override { return kInfoSearchMove; }
    std::int32_t number = 0;
    std::int32_t count = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override;
};

// Kind 9: nodes, nodes per second, tablebase hits, further hits (int64 each).
class EngNodeCountInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoNodeCount; }
    // Compares (nodes, tablebase hits, further hits) in that order; nodes per second not.
    bool operator<(const EngNodeCountInfo& other) const;
    bool operator==(const EngNodeCountInfo& other) const {
        return nodes == other.nodes && nps == other.nps && tbHits == other.tbHits &&
               moreHits == other.moreHits;
    }
    std::int64_t nodes = 0;
    std::int64_t nps = 0;
    std::int64_t tbHits = 0;
    std::int64_t moreHits = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { nodes = nps = tbHits = moreHits = 0; }
};

// Kind 10: an evaluation (inside other records only).
class EngEvaluationInfo : public EngInfo, public EngEval {
public:
    std::int32_t Kind() const override { return kInfoEvaluation; }

protected:
    void WriteFields(DataBuffer& buffer) const override { WriteValues(buffer); }
    void ReadFields(DataBuffer& buffer) override { ReadValues(buffer); }
    void Reset() override { value = flags = extra = 0; }
};

// Kind 11: search time in milliseconds (inside other records only).
class EngSearchTimeInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoSearchTime; }
    std::int64_t timeMs = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { timeMs = 0; }
};

// A line record: moves, search time, evaluation, depth, node counts; the score number is
// kept from the evaluation for ordering.
template <class Line> class EngTLineInfo : public EngInfo {
public:
    // Empties the line and its figures.
    virtual void ResetLine();
    // Copies another line's fields.
    virtual void AssignFrom(const EngTLineInfo& other);
    // Below another line: smaller depth, or the same depth and a smaller score number.
    virtual bool IsBelow(const EngTLineInfo& other) const;
    // Sets the evaluation and recomputes the score number.
    void SetEval(const EngEval& eval);
    bool SameLine(const EngTLineInfo& other) const {
        return line == other.line && eval == other.eval && depth == other.depth;
    }

    Line line;
    EngSearchTimeInfo time;
    EngEvaluationInfo eval;
    EngSearchDepthInfo depth;
    EngNodeCountInfo nodes;
    std::int32_t score = 0;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { ResetLine(); }
};

// Kind 13: the main line; kinds 12 and 26 share its form.
class EngMainlineInfo : public EngTLineInfo<EngLine> {
public:
    std::int32_t Kind() const override { return kInfoMainline; }
};
class EngCurrlineInfo : public EngMainlineInfo {
public:
    std::int32_t Kind() const override { return kInfoCurrline; }
};
class EngRefutationInfo : public EngMainlineInfo {
public:
    std::int32_t Kind() const override { return kInfoRefutation; }
};
// Kind 28: the main line with per-move data; kind 25 (a sampled line) shares its form.
class EngMainlineInfoEx : public EngTLineInfo<EngLineEx> {
public:
    std::int32_t Kind() const override { return kInfoMainlineEx; }
};
class EngSearchSampleInfo : public EngTLineInfo<EngLineEx> {
public:
    std::int32_t Kind() const override { return kInfoSearchSample; }
};

// A table of lines: line count, the lines (their objects kept for reuse beyond the count),
// the table's depth and node counts.
template <class LineInfo> class EngTLineTableInfo : public EngInfo {
public:
    // A new empty line of the table's line class.
    virtual std::unique_ptr<LineInfo> NewLine() const { return std::make_unique<LineInfo>(); }
    int Count() const { return count; }
    LineInfo& Line(int i) { return *lines[static_cast<std::size_t>(i)]; }
    const LineInfo& Line(int i) const { return *lines[static_cast<std::size_t>(i)]; }
    // Copies the other table's lines into reused or new objects, then depth and node counts.
    void AssignFrom(const EngTLineTableInfo& other);
    // Takes out the first line whose first move is the move; false when none.
    bool RemoveLineStartingWith(const EngMove& move);
    // Puts a copy of the line in order (a line with the same first move is replaced); the
    // table's depth and node counts rise to the line's. A line without moves is ignored.
    void Insert(const LineInfo& line);
    // Same count and equal lines.
    bool SameLines(const EngTLineTableInfo& other) const;
    // Empties the table (objects kept).
    void Clear();

    EngSearchDepthInfo depth;
    EngNodeCountInfo nodes;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { Clear(); }
    LineInfo& Slot(int i);

    std::vector<std::unique_ptr<LineInfo>> lines;
    int count = 0;
};

class EngMultiMainlineInfo : public EngTLineTableInfo<EngMainlineInfo> {};
class EngMultiMainlineInfoEx : public EngTLineTableInfo<EngMainlineInfoEx> {};
// Kind 14: several main lines.
class EngMultilineInfo : public EngMultiMainlineInfo {
public:
    std::int32_t Kind() const override { return kInfoMultiline; }
};
// Kind 15: refutations of several moves.
class EngMultiRefutationInfo : public EngMultiMainlineInfo {
public:
    std::int32_t Kind() const override { return kInfoMultiRefutation; }
};
// Kind 29: several extended main lines.
class EngMultilineInfoEx : public EngMultiMainlineInfoEx {
public:
    std::int32_t Kind() const override { return kInfoMultilineEx; }
};
// Kind 27: several sampled lines.
class EngMultiSampleInfo : public EngTLineTableInfo<EngSearchSampleInfo> {
public:
    std::int32_t Kind() const override { return kInfoMultiSample; }
};

// Kind 16: an evaluation and a move (inside move lists).
class EngEvalMoveInfo : public EngInfo, public EngMove {
public:
    std::int32_t Kind() const override { return kInfoEvalMove; }
    EngMove Move() const { return *this; }
    EngEvaluationInfo eval;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override;
};

// A list of moves with their evaluations, the list's depth and search time.
class EngEvalMovelistInfo : public EngInfo {
public:
    void Clear();
    // Adds the entry behind the last one whose score number is at least its own.
    void Add(const EngMove& move, const EngEval& eval);
    // Negates every value (the other side's view).
    void Negate();
    int Count() const { return static_cast<int>(entries.size()); }
    // Entry i, or an empty entry when i is out of range.
    const EngEvalMoveInfo& At(int i) const;
    bool operator==(const EngEvalMovelistInfo& other) const;

    std::vector<EngEvalMoveInfo> entries;
    EngSearchDepthInfo depth;
    EngSearchTimeInfo time;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { Clear(); }
};

// Kind 17: the move list.
class EngMovelistInfo : public EngEvalMovelistInfo {
public:
    std::int32_t Kind() const override { return kInfoMovelist; }
};

// Kind 18: a hash statistic; -1 when none was read.
class EngHashStatInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoHashStat; }
    std::int32_t value = -1;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { value = -1; }
};

// Kind 19: a value and a text of at most 262127 characters. An over-long text fails to read
// and the text stays as it was.
class EngTextInfo : public EngInfo {
public:
    std::int32_t Kind() const override { return kInfoText; }
    bool Read(DataBuffer& buffer) override;
    std::int64_t value = 0;
    SString text;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { value = 0; }
};

// Kinds 20 to 22: history tables whose layout is the engine's; missing bytes read as zero.
template <std::int32_t KindValue, std::int32_t Size> class EngHistoryInfo : public EngInfo {
public:
    static constexpr std::int32_t kSize = Size;
    EngHistoryInfo() : bytes(Size, 0) {}
    std::int32_t Kind() const override { return KindValue; }
    std::vector<std::uint8_t> bytes;

protected:
    void WriteFields(DataBuffer& buffer) const override;
    void ReadFields(DataBuffer& buffer) override;
    void Reset() override { std::fill(bytes.begin(), bytes.end(), std::uint8_t{0}); }
};
class EngHistoryMovesInfo : public EngHistoryInfo<kInfoHistoryMoves, 4096> {};
class EngHistoryPieceToInfo : public EngHistoryInfo<kInfoHistoryPieceTo, 1536> {};
class EngHistoryPieceMovesInfo : public EngHistoryInfo<kInfoHistoryPieceMoves, 98304> {};

} // namespace ChessEngine64
