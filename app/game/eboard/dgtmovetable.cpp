/*
 * Tries each legal move on its own copy of the position and stores the resulting board beside the
 * move, so that a lookup only compares boards and needs no position.
 */
#include "app/game/eboard/dgtmovetable.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <memory>

void DGTMoveTable::Build(const Position& position) {
    boards.clear();
    moves.clear();
    const std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    // Both lists are already cleared here, so without a move list FindMove returns the empty move.
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& entry = list->At(i);
        if (!position.IsLegal(entry))
            continue;
        const std::unique_ptr<Position> after(position.Clone());
        after->DoMove(entry);
        boards.push_back(after->GetBoard());
        moves.emplace_back(entry);
    }
}

Move DGTMoveTable::FindMove(const Board& board) const {
    for (std::size_t i = 0; i < boards.size(); ++i)
        if (boards[i].Equals(board))
            return moves[i];
    return Move();
}
