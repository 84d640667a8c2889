#pragma once
// The search result of runner engines: one accumulated search reply record per search, into
// which every reply of the engine is merged field by field. Scores in the accumulated record
// speak for White; those arriving from the engine speak for the side to move.
#include "app/engines/searchreplyrecord.h"
#include "app/engines/thinkresult.h"

#include <memory>

namespace ChessEngine64 {

class ThinkResult32 : public ThinkResult {
public:
    // An empty record (no content flags, depth 0).
    ThinkResult32();
    ThinkResult32(const ThinkResult32& other);
    ThinkResult32& operator=(const ThinkResult32& other);

    // Merges a full reply of the engine: a new search clears first; then the main line, the
    // main score (unless the reply keeps it out), depths, the current move, counters, hash
    // usage, the line table, the move list and the board; the flags are added.
    void MergeReply(const SearchReplyRecord& reply);
    // The small progress records: the root move searched (number and count when not 0), the
    // depth (selective depth when not 0), the counters (each when not 0), the hash usage
    // (when not 0).
    void TakeCurrentMove(const EngMove& move, std::int16_t number, std::int16_t count);
    void TakeDepth(std::int16_t depth, std::int16_t selectiveDepth);
    void TakeNodes(std::int64_t nodes, std::int32_t tablebaseHits);
    void TakeHashUsage(std::int32_t usage);
    // The accumulated record.
    const SearchReplyRecord& Record() const { return *record; }

    // Orders a move list of the side to move's scores: wins first (mates before other wins,
    // shorter mates first, larger centipawn wins first), then draws, then losses (smaller
    // centipawn losses first, then being mated, longer defences first). Stable; entries of
    // score type 0 keep their places.
    static void SortMoveList(SearchReplyRecord& list);

    // --- the result interface ---
    void CopyFrom(const ThinkResult& other) override;
    int GetKind() const override { return 1; }
    void Clear() override;
    bool HasBestMove() const override;
    bool GetBestMove(Move& move) const override;
    bool PreparePonderMove() override;
    bool SetBestAndPonderFromResult() override;
    bool GetMainLine(EvaluatedVariation& line) override;
    bool GetScore(EvalScore& score) const override;
    bool GetScoreBound(std::int32_t& bound) const override;
    bool GetSearchTime(std::int32_t& time) const override;
    bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const override;
    bool GetStats(SearchStatistics& stats) const override;
    bool GetLines(EvaluatedVariationVector& list) const override;
    std::int32_t GetDepth() const override;
    std::int64_t GetNodes() const override;
    std::int64_t GetNodeRate() const override;
    std::int32_t GetTablebaseHits() const override;
    std::int32_t GetSecondaryHits() const override;
    std::int32_t GetHashUsage() const override;
    void SelectLine(int index) override;
    bool SetSingleMove(const EngMove& move, std::int32_t value, int mode) override;
    bool Update(const SearchReplyRecord& reply, bool sort) override;
    bool HasNodeCounts() const override { return Has(SearchReplyRecord::kNodes); }
    bool HasProgress() const override;
    bool HasLineData() const override;
    bool HasMoveList() const override;
    int CountLeadingTies() const override;
    bool GetListMove(int index, Move& move) const override;
    void SwapWithFirstListEntry(int index) override;
    // Main line := the first entry with its score type and value; the line table is dropped
    // (count 0, flag cleared), the move list stays.
    void TakeFirstListEntryAsMainLine() override;

private:
    bool Has(std::uint32_t flag) const { return (record->flags & flag) != 0; }
    bool BlackToMove() const { return GetRootPosition().IsBlackToMove(); }
    // The first move of the main source (table, main line, move list), or null.
    const EngMove* MainSourceFirst() const;

    std::unique_ptr<SearchReplyRecord> record;
};

} // namespace ChessEngine64
