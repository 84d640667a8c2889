#include "app/db/search/matewithinplies.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

MateWithinPlies::MateWithinPlies(int plies) : plies(plies) {}

MateWithinPlies::~MateWithinPlies() {
    for (MoveList* list : lists)
        delete list;
}

bool MateWithinPlies::Holds(const ChessPosition& position) {
    if (position.IsMate())
        return true;
    return Mates(position, plies, 0) || IsMated(position, plies, 0);
}

// The side to move mates within the plies: one of its moves mates at once, or (with three
// plies or more left) leaves the other side mated within the rest whatever it answers.
bool MateWithinPlies::Mates(const ChessPosition& position, int left, int level) {
    if (left < 1)
        return false;
    const MoveList& moves = LegalMoves(position, level);
    for (int i = 0; i < moves.GetCount(); ++i) {
        const CompactMove& move = moves.At(i);
        if (move.special == MoveFlag::kNullMove)
            continue;
        ChessPosition& after = Slot(level, position);
        after.DoMove(move);
        // Only a move that gives check can mate at once.
        if (after.IsInCheck() && !after.HasLegalMove())
            return true;
        if (left >= 3 && IsMated(after, left - 1, level + 1))
            return true;
    }
    return false;
}

// The side to move is mated within the plies: it is mate now, or it has moves and after each
// of them the other side mates within the rest.
bool MateWithinPlies::IsMated(const ChessPosition& position, int left, int level) {
    if (left < 2)
        return false;
    const MoveList& moves = LegalMoves(position, level);
    bool any = false;
    for (int i = 0; i < moves.GetCount(); ++i) {
        const CompactMove& move = moves.At(i);
        if (move.special == MoveFlag::kNullMove)
            continue;
        ChessPosition& after = Slot(level, position);
        after.DoMove(move);
        if (!Mates(after, left - 1, level + 1))
            return false;
        any = true;
    }
    return any;
}

const MoveList& MateWithinPlies::LegalMoves(const ChessPosition& position, int level) {
    if (lists.size() <= static_cast<std::size_t>(level))
        lists.resize(static_cast<std::size_t>(level) + 1, nullptr);
    return *position.GetMoveList(lists[static_cast<std::size_t>(level)], true, true);
}

// The level's position made a copy of the source, in place when it is of the same variant.
ChessPosition& MateWithinPlies::Slot(int level, const ChessPosition& source) {
    if (slots.size() <= static_cast<std::size_t>(level))
        slots.resize(static_cast<std::size_t>(level) + 1);
    std::unique_ptr<ChessPosition>& slot = slots[static_cast<std::size_t>(level)];
    ChessPosition* held = slot.release();
    slot.reset(AssignPosition(held, source));
    return *slot;
}
