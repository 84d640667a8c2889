/*
 * Decides how a search can be made to look for another move than its present best one.
 * RequestNextBest first rejects requests that cannot lead anywhere, then takes the first way the
 * engine's description allows: excluding root moves, limiting them, or leaving the choice to the
 * engine. The first two keep their progress in the caller's root-move list, so repeated requests
 * build on each other.
 */
#include "app/engines/enginenextbest.h"

#include <algorithm>

namespace ChessEngine64 {

namespace {

constexpr std::int32_t kListExclude = 1;
constexpr std::int32_t kListLimitTo = 2;

bool ListHolds(const std::vector<EngineMove>& moves, const EngineMove& move) {
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// Adds the best move to the excluded root moves; once every legal move is excluded, the list
// starts over empty.
NextBestStep ExcludeFromRoot(const EngineMoveList& legal, const EngineMove& best,
                             EngSearchMoveList& rootMoves) {
    std::vector<EngineMove>& moves = rootMoves.moves.moves;
    // The move is already excluded, so the request brings nothing new and the search goes on
    // undisturbed.
    if (rootMoves.mode == kListExclude && ListHolds(moves, best))
        return NextBestStep::None;
    // A list of another mode does not hold excluded moves, so its moves must not be carried over.
    if (rootMoves.mode != kListExclude)
        moves.clear();
    rootMoves.mode = kListExclude;
    moves.push_back(best);
    // With legal moves a, b and c, the requests exclude a, then a and b; the third would leave
    // nothing to search, so the list empties and all three are open again.
    if (moves.size() >= legal.moves.size())
        moves.clear();
    return NextBestStep::RestartSearch;
}

// Limits the root moves to those other than the best one (and those left out before).
NextBestStep LimitRoot(const EngineMoveList& legal, const EngineMove& best,
                       EngSearchMoveList& rootMoves) {
    std::vector<EngineMove> others =
        rootMoves.mode == kListLimitTo && !rootMoves.moves.moves.empty() ? rootMoves.moves.moves
                                                                         : legal.moves;
    const auto kept = std::remove(others.begin(), others.end(), best);
    // Nothing removed means the best move was left out before; everything removed means it was the
    // last one. Either way the list stays: from a, b, c it shrinks to b, c, then to c, and does
    // not start over.
    if (kept == others.end() || kept == others.begin())
        return NextBestStep::None;
    others.erase(kept, others.end());
    rootMoves.mode = kListLimitTo;
    rootMoves.moves.moves = std::move(others);
    return NextBestStep::RestartSearch;
}

} // namespace

NextBestStep RequestNextBest(const EngineDescription& description, const EngineMoveList& legal,
                             const EngineMove& best, EngSearchMoveList& rootMoves) {
    // At least two legal moves are needed so that one exclusion still leaves a move to search.
    if (legal.moves.size() <= 1 || best.IsNull() || !ListHolds(legal.moves, best))
        return NextBestStep::None;
    if (description.CanExcludeRootMoves())
        return ExcludeFromRoot(legal, best, rootMoves);
    if (description.CanLimitRootMoves())
        return LimitRoot(legal, best, rootMoves);
    if (description.CanExcludeBestMove())
        return NextBestStep::ExcludeBestMove;
    return NextBestStep::None;
}

} // namespace ChessEngine64
