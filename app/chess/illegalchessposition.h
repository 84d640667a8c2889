#pragma once
// The rule-less variant: any board may be set up.
#include "app/chess/position.h"

// A position of the free set-up variant (variant 5): every board is valid, the start board
// is empty, the position always claims a legal move and never allows a pass.
class IllegalChessPosition : public ChessPosition {
public:
    // An empty board, white to move.
    IllegalChessPosition();
    IllegalChessPosition(const IllegalChessPosition& other) = default;

    int GetVariant() const override { return Variant::kIllegal; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    // Null: the variant has no take-back list.
    RetractList* NewRetractList(bool fill, int option) const override;
    // Always true.
    bool HasLegalMove() const override;
    // Always true.
    bool IsValidSetup() const override;
    // Always false.
    bool IsNullMoveAllowed() const override;
    // Answers 0 and changes nothing.
    int Normalize() override;
    // A classical position set up from this board with this side to move.
    ClassicalPosition* ToClassical() const override;
};
