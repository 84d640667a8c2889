#pragma once
// The search result of engines that report through typed info records (single-entry library
// engines and UCI engines): the latest record of every kind, with scores kept from White's
// point of view, answering from the multi-line table first and the main line after it, then
// from their extended forms and the move list.
#include "app/engines/enginfo.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/thinkresult.h"

#include <cstdint>

namespace ChessEngine64 {

class ThinkResult64 : public ThinkResult {
public:
    ThinkResult64() = default;
    ThinkResult64(const ThinkResult64& other);
    ThinkResult64& operator=(const ThinkResult64& other);

    // Take operations, one per info kind; a missing record changes nothing. Line records turn
    // to White's view, raise the depth record and the counters when theirs are greater.
    void TakeSearchDepth(const EngSearchDepthInfo* record);
    void TakeSearchMove(const EngSearchMoveInfo* record);
    void TakeNodeCount(const EngNodeCountInfo* record);
    void TakeCurrline(const EngCurrlineInfo* record);
    void TakeMainline(const EngMainlineInfo* record);
    void TakeMultiline(const EngMultilineInfo* record);
    void TakeMultiRefutation(const EngMultiRefutationInfo* record);
    // The root moves with their evaluations, kept best first for White (mates first).
    void TakeMovelist(const EngMovelistInfo* record);
    void TakeHashStat(const EngHashStatInfo* record);
    void TakeHistoryPieceTo(const EngHistoryPieceToInfo* record);
    void TakeHistoryPieceMoves(const EngHistoryPieceMovesInfo* record);
    void TakeSearchSample(const EngSearchSampleInfo* record);
    void TakeRefutation(const EngRefutationInfo* record);
    void TakeMultiSample(const EngMultiSampleInfo* record);
    void TakeMainlineEx(const EngMainlineInfoEx* record);
    void TakeMultilineEx(const EngMultilineInfoEx* record);

    // --- the result interface ---
    void CopyFrom(const ThinkResult& other) override;
    int GetKind() const override { return 2; }
    void Clear() override;
    bool HasBestMove() const override;
    bool GetBestMove(Move& move) const override;
    bool PreparePonderMove() override;
    bool SetBestAndPonderFromResult() override;
    bool GetSampleLine(EvaluatedVariation& line) const override;
    bool GetSampleTree(GameCursor& cursor) const override;
    bool GetRefutationLine(EvaluatedVariation& line) const override;
    // The main line: the multi-line table's first line when it has moves, else the main
    // line, else their extended forms (sub-variations kept), else the move list's first
    // entry. The ponder move becomes its second move. True when the line got a move, or when
    // the engine reported no line at all.
    bool GetMainLine(EvaluatedVariation& line) override;
    // The evaluation of the main line at its depth; kind -1 without one.
    bool GetScore(EvalScore& score) const override;
    bool GetScoreBound(std::int32_t& bound) const override;
    bool GetSearchTime(std::int32_t& time) const override;
    // The root move under search as a legal move, with its index and the root move count
    // (-1 where not reported; the legal-move count when only the number was reported).
    bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const override;
    // The reported depths and counters; true when any was reported.
    bool GetStats(SearchStatistics& stats) const override;
    // Every line of the multi-line table (else the extended table, else one line per move-list
    // entry up to the first illegal one) whose first move is legal. True when the engine
    // reported none of them, else when the list is not empty.
    bool GetLines(EvaluatedVariationVector& list) const override;
    bool GetRefutationLines(EvaluatedVariationVector& list) const override;
    bool GetHistoryPieceTo(HistoryPieceToTable& table) const override;
    bool GetHistoryPieceMoves(HistoryPieceMovesTable& table) const override;
    std::int32_t GetDepth() const override { return depth.depth; }
    std::int64_t GetNodes() const override { return nodes.nodes; }
    std::int64_t GetNodeRate() const override { return nodes.nps; }
    std::int32_t GetTablebaseHits() const override {
        return static_cast<std::int32_t>(nodes.tbHits);
    }
    std::int32_t GetSecondaryHits() const override {
        return static_cast<std::int32_t>(nodes.moreHits);
    }
    std::int32_t GetHashUsage() const override { return hashUsage; }
    void SelectLine(int index) override;
    // Replaces the lines by a one-move main line (book and tablebase moves): mode 0 reads the
    // value as a ranking value, mode 1 marks a book move, other modes keep the evaluation.
    bool SetSingleMove(const EngMove& move, std::int32_t value, int mode) override;
    // Takes the move list, main line and main score of a search reply record.
    bool Update(const SearchReplyRecord& record, bool sort) override;
    bool HasNodeCounts() const override { return nodes.nodes > 0; }
    bool HasProgress() const override { return IsValidEngineMove(searchMove); }
    bool HasLineData() const override;
    bool HasMoveList() const override { return movelist.Count() > 0; }
    int CountLeadingTies() const override;
    bool GetListMove(int index, Move& move) const override;
    void SwapWithFirstListEntry(int index) override;
    // Main line := the first entry at its ranking value; both line tables are emptied.
    void TakeFirstListEntryAsMainLine() override;
    bool HasCurrentLine() const override { return !currline.line.moves.empty(); }

private:
    // The line the main answers come from, null when none has moves.
    const EngTLineInfo<EngLine>* MainSource() const;
    const EngTLineInfo<EngLineEx>* ExtendedMainSource() const;
    // The first move of the best-move source; false without one.
    bool BestSourceMove(EngMove& move) const;
    // The evaluation and time of the main answers' source; false without one.
    bool SourceEval(EngEval& eval, std::int64_t& timeMs) const;
    // With Black to move in the root position, the line's scores change sign.
    template <class Line> void ToWhiteView(EngTLineInfo<Line>& line) const;
    template <class Table> void TableToWhiteView(Table& table) const;
    // The depth record rises to the given one when that is greater.
    void Deepen(const EngSearchDepthInfo& other);
    // The counters become the given ones when those are greater.
    void Count(const EngNodeCountInfo& other);
    void CopyRecords(const ThinkResult64& other);
    // Zeroes the history tables when a record filled them.
    void ClearHistory();

    EngNodeCountInfo nodes;
    EngMove searchMove;
    std::int32_t searchMoveNumber = 0;
    std::int32_t searchMoveCount = 0;
    EngSearchDepthInfo depth;
    EngSearchSampleInfo sample;
    EngMultiSampleInfo multiSample;
    EngRefutationInfo refutation;
    EngMultiRefutationInfo multiRefutation;
    EngCurrlineInfo currline;
    EngMainlineInfo mainline;
    EngMultilineInfo multiline;
    EngMainlineInfoEx mainlineEx;
    EngMultilineInfoEx multilineEx;
    EngMovelistInfo movelist;
    std::int32_t hashUsage = -1;
    EngHistoryPieceToInfo historyPieceTo;
    EngHistoryPieceMovesInfo historyPieceMoves;
    // Whether a record filled the history tables since they were last zeroed.
    bool historyTaken = false;
};

} // namespace ChessEngine64
