/*
 * Answers the position interface for a board bound by no rules: questions about validity and moves
 * get constant answers, while copies, move lists and the classical conversion are new heap objects
 * handed back by raw pointer.
 */
#include "app/chess/illegalchessposition.h"

#include <new>

#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"

IllegalChessPosition::IllegalChessPosition() {
    board.SetStart(Variant::kIllegal);
}

Position* IllegalChessPosition::Clone() const {
    return new (std::nothrow) IllegalChessPosition(*this);
}

ChessPosition* IllegalChessPosition::CloneChess() const {
    return new (std::nothrow) IllegalChessPosition(*this);
}

MoveList* IllegalChessPosition::NewMoveList(bool fill, bool legalOnly) const {
    auto* list = new IllegalChessMoveList;
    if (fill)
        list->Generate(*this, legalOnly);
    return list;
}

RetractList* IllegalChessPosition::NewRetractList(bool, int) const {
    return nullptr;
}

bool IllegalChessPosition::HasLegalMove() const {
    return true;
}

bool IllegalChessPosition::IsValidSetup() const {
    return true;
}

bool IllegalChessPosition::IsNullMoveAllowed() const {
    return false;
}

int IllegalChessPosition::Normalize() {
    return 0;
}

// Only the squares and the side to move are handed over, so nothing else this position holds
// reaches the result; null when memory runs out.
ClassicalPosition* IllegalChessPosition::ToClassical() const {
    auto* classical = new (std::nothrow) ClassicalPosition;
    if (classical == nullptr)
        return nullptr;
    classical->SetBoard(board.squares);
    classical->SetBlackToMove(IsBlackToMove());
    return classical;
}

Position* NewIllegalChessPosition() {
    return new IllegalChessPosition;
}
