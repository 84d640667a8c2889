#pragma once
// The search result of engines that report through typed info records (single-entry library
// engines and UCI engines): the latest record of every kind, with scores kept from White's
// point of view, answering from the multi-line table first and the main line after it.
#include "app/engines/enginfo.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/thinkresult.h"

#include <cstdint>

namespace ChessEngine64 {

// Node counts and depths of a search; every field is -1 when the engine did not report it.
struct SearchStatistics {
    std::int64_t nodes = -1;
    std::int32_t tablebaseHits = -1;
    std::int32_t secondaryHits = -1;
    std::int16_t depth = -1;
    std::int16_t selectiveDepth = -1;
};

class ThinkResult64 : public ThinkResult {
public:
    // Take operations, one per info kind; a missing record changes nothing.
    void TakeSearchDepth(const EngSearchDepthInfo* record);
    void TakeNodeCount(const EngNodeCountInfo* record);
    void TakeMainline(const EngMainlineInfo* record);
    void TakeMultiline(const EngMultilineInfo* record);
    void TakeSearchMove(const EngSearchMoveInfo* record);
    void TakeHashStat(const EngHashStatInfo* record);

    // The root move being searched as a legal move, its number and the number of root moves
    // (-1 where not reported; the legal-move count when only the number was reported).
    bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const;
    // The root move being searched was reported.
    bool HasProgress() const { return IsValidEngineMove(searchMove); }
    // Hash usage reported by the engine, -1 when none.
    std::int32_t GetHashUsage() const { return hashUsage; }

    // The main line's first move is a move.
    bool HasBestMove() const;
    // That move as a legal move of the root position.
    bool GetBestMove(Move& move) const;
    // Best move := the main line's first move, ponder move := its second; true when the best
    // move is valid.
    bool SetBestAndPonderFromResult();
    // Every line of the multi-line table whose first move is legal. True when the engine
    // reported no table, else when the list is not empty.
    bool GetLines(EvaluatedVariationVector& list) const;
    // Replaces the lines by a one-move main line (book and tablebase moves): mode 0 reads the
    // value as a ranking value, mode 1 marks a book move, other modes keep the evaluation.
    bool SetSingleMove(const EngMove& move, std::int32_t value, int mode);
    bool HasNodeCounts() const { return nodes.nodes > 0; }
    bool HasLineData() const;
    std::int32_t GetTablebaseHits() const { return static_cast<std::int32_t>(nodes.tbHits); }
    std::int32_t GetSecondaryHits() const { return static_cast<std::int32_t>(nodes.moreHits); }

    // The main line: the multi-line table's first line when it has moves, else the main line.
    // The ponder move becomes its second move. True when the line got a move, or when the
    // engine reported no line at all.
    bool GetMainLine(EvaluatedVariation& line);
    // The evaluation of the main line at its depth; kind -1 without one.
    bool GetScore(EvalScore& score) const;
    // The reported depths and counters; true when any was reported.
    bool GetStats(SearchStatistics& stats) const;
    std::int32_t GetDepth() const { return depth.depth; }
    std::int64_t GetNodes() const { return nodes.nodes; }
    std::int64_t GetNodeRate() const { return nodes.nps; }

private:
    // The line the main answers come from, null when none has moves.
    const EngTLineInfo<EngLine>* MainSource() const;
    // With Black to move in the root position, the line's scores change sign.
    void ToWhiteView(EngTLineInfo<EngLine>& line) const;
    // The depth record rises to the given one when that is greater.
    void Deepen(const EngSearchDepthInfo& other);
    // The counters become the given ones when those are greater.
    void Count(const EngNodeCountInfo& other);

    EngNodeCountInfo nodes;
    EngMove searchMove;
    std::int32_t searchMoveNumber = 0;
    std::int32_t searchMoveCount = 0;
    EngSearchDepthInfo depth;
    EngMainlineInfo mainline;
    EngMultilineInfo multiline;
    std::int32_t hashUsage = -1;
};

} // namespace ChessEngine64
