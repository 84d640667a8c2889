/*
 * Gathers one side's captures from a legal move list and keeps them sorted and free of duplicates.
 * CollectCaptures works on a clone, so the caller's position keeps its side to move, and adds
 * nothing if the clone or the move list can't be made.
 */
#include "app/chess/captureset.h"

#include <algorithm>
#include <memory>

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"

namespace {

bool KeyLess(const CompactMove& a, const CompactMove& b) {
    if (a.from != b.from)
        return a.from < b.from;
    if (a.to != b.to)
        return a.to < b.to;
    return a.promotion < b.promotion;
}

} // namespace

bool CaptureSet::Insert(const CaptureEntry& entry) {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), entry,
        [](const CaptureEntry& a, const CaptureEntry& b) { return KeyLess(a.move, b.move); });
    // The search gives the first entry not below the new one, so that entry has the same key
    // unless the new one is below it.
    if (at != entries_.end() && !KeyLess(entry.move, at->move))
        return false;
    entries_.insert(at, entry);
    return true;
}

void CollectCaptures(CaptureSet& set, const ChessPosition& position, int side) {
    const std::unique_ptr<ChessPosition> clone(position.CloneChess());
    if (!clone)
        return;
    if (clone->sideToMove != side) {
        clone->sideToMove = side;
        clone->enPassantFile = 0;
    }
    const std::unique_ptr<MoveList> moves(clone->NewMoveList(true, true));
    if (!moves)
        return;
    // With the king of the side not to move in check the position is no legal one to exchange
    // on with move lists: the board scan values it then.
    const bool quick = clone->IsOpponentInCheck();
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        // The move has not been played on the clone, so its target square still holds the piece to
        // be taken.
        const int target = clone->board[move.to];
        if (target == 0 || Piece::ColourOf(target) == side)
            continue;
        const int value = quick ? ExchangeValueOfSquareByScan(*clone, move.to)
                                : ExchangeValueOfSquare(*clone, move.to);
        set.Insert({move, value});
    }
}
