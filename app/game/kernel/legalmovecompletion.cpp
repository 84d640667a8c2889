/*
 * Looks through the legal moves of a position for one with the given squares and replaces the
 * caller's move with it.
 */
#include "app/game/kernel/legalmovecompletion.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <memory>

namespace GameDocument {

bool CompleteLegalMove(const Position& position, Move& move) {
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& entry = moves->At(i);
        // Promotion 0 matches any piece, so the first promotion listed for these squares wins.
        if (entry.from == move.from && entry.to == move.to &&
            (move.promotion == 0 || entry.promotion == move.promotion)) {
            // Assigning the entry replaces the whole move, so the text is saved first.
            const SString text = move.text;
            move = Move(entry);
            move.text = text;
            return true;
        }
    }
    return false;
}

} // namespace GameDocument
