#pragma once
// The scored candidate moves of one position, found by the embedded tactics search: the best
// root moves with their scores for the side to move and, on request, the threat value (what
// the side not to move could win by moving twice). The position tutor compares such lists of
// two positions; the talking opponent knows the same holder as MoveCandidates.
#include "app/chess/move.h"

#include <cstdint>
#include <vector>

class ChessPosition;

class CandidateMoveList {
public:
    // One candidate: a root move and its score for the side to move (centipawns; a mate in n
    // plies is 30000 - n, negative when mated).
    struct Entry {
        Move move;
        std::int32_t score = 0;
    };

    // The search depth and the number of root moves of a wide list.
    static constexpr int kDepth = 4;
    static constexpr int kWideLines = 8;

    // Searches the position afresh: kWideLines root moves with the second list, otherwise the
    // best one; with the threat search also the threat value (0 while the side to move is in
    // check or the position allows no null move).
    void Fill(const ChessPosition& position, bool threatSearch, bool secondList);
    // No candidates and no threat.
    void Clear();

    // The best candidate's score; 0 without candidates.
    std::int32_t BestScore() const;
    // The candidate's score of the move (same squares and promotion); 0 when not among them.
    std::int32_t ScoreOfMove(const Move& move) const;
    // Whether the move is among the candidates.
    bool FindMove(const Move& move) const;
    // The threat value of the last threat search.
    std::int32_t GetThreat() const { return threat_; }
    // The candidates, best first.
    const std::vector<Entry>& GetEntries() const { return entries_; }

private:
    const Entry* Find(const Move& move) const;

    std::vector<Entry> entries_;
    std::int32_t threat_ = 0;
};

// The name the position tutor's rules use for the same holder.
using MoveCandidates = CandidateMoveList;
