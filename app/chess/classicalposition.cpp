/*
 * Supplies the classical variant's start board, copies, lists and reading on top of ChessPosition.
 * Copies come from nothrow new and are null when memory runs out, while the lists and
 * NewClassicalPosition use plain new, which throws instead.
 */
#include "app/chess/classicalposition.h"

#include <new>

#include "app/chess/movelist.h"
#include "app/chess/retractlist.h"

ClassicalPosition::ClassicalPosition() {
    board.SetStart(Variant::kClassical);
}

Position* ClassicalPosition::Clone() const {
    return new (std::nothrow) ClassicalPosition(*this);
}

ChessPosition* ClassicalPosition::CloneChess() const {
    return new (std::nothrow) ClassicalPosition(*this);
}

MoveList* ClassicalPosition::NewMoveList(bool fill, bool legalOnly) const {
    auto* list = new ClassicalMoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* ClassicalPosition::NewRetractList(bool fill, int option) const {
    auto* list = new ClassicalRetractList;
    if (fill)
        list->Generate(*this, option);
    return list;
}

ClassicalPosition* ClassicalPosition::ToClassical() const {
    return new (std::nothrow) ClassicalPosition(*this);
}

bool ClassicalPosition::Read(DataBuffer& buffer) {
    if (!ChessPosition::Read(buffer))
        return false;
    // Must follow the base read, which supplies the board and the rights compared here; a failed
    // read returns before this step.
    DropImpossibleCastling();
    return true;
}

Position* NewClassicalPosition() {
    return new ClassicalPosition;
}
