/*
 * Searches one position and keeps the first move and score of each line, with an optional threat
 * value from a second search. An unlisted move scores 0, so FindMove is needed to tell it from a
 * level one.
 */
#include "app/analysis/candidatemovelist.h"

#include "app/chess/position.h"
#include "app/tactics/tacticssearch.h"

#include <memory>

void CandidateMoveList::Fill(const ChessPosition& position, bool threatSearch, bool secondList) {
    Clear();
    TacticsSearch search;
    std::vector<EvaluatedVariation> lines;
    search.SearchLines(position, kDepth, 0, secondList ? kWideLines : 1, lines);
    for (const EvaluatedVariation& line : lines) {
        if (line.moves.empty())
            continue;
        Entry entry;
        entry.move = line.moves.front();
        entry.score = line.score.ToScore();
        entries_.push_back(entry);
    }
    // A side in check cannot pass; threat_ then keeps the 0 set by Clear.
    if (!threatSearch || position.IsInCheck() || !position.IsNullMoveAllowed())
        return;
    std::unique_ptr<ChessPosition> passed(position.CloneChess());
    // The pass is made on a copy, leaving the caller's position unchanged. The score is from the
    // view of the opponent, who now moves.
    passed->DoNullMove();
    threat_ = search.Search(*passed, kDepth, 0);
}

void CandidateMoveList::Clear() {
    entries_.clear();
    threat_ = 0;
}

std::int32_t CandidateMoveList::BestScore() const {
    return entries_.empty() ? 0 : entries_.front().score;
}

const CandidateMoveList::Entry* CandidateMoveList::Find(const Move& move) const {
    for (const Entry& entry : entries_) {
        if (entry.move == move)
            return &entry;
    }
    return nullptr;
}

std::int32_t CandidateMoveList::ScoreOfMove(const Move& move) const {
    const Entry* entry = Find(move);
    return entry ? entry->score : 0;
}

bool CandidateMoveList::FindMove(const Move& move) const {
    return Find(move) != nullptr;
}
