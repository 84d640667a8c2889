#pragma once
// Standard chess.
#include "app/chess/position.h"

// A position of standard chess (variant 0): the chess rules as they stand.
class ClassicalPosition : public ChessPosition {
public:
    // The standard start position.
    ClassicalPosition();
    ClassicalPosition(const ClassicalPosition& other) = default;

    int GetVariant() const override { return Variant::kClassical; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    RetractList* NewRetractList(bool fill, int option) const override;
    // A copy of this position.
    ClassicalPosition* ToClassical() const override;
    // Reads the stored form and, when it is valid, drops the castling rights the board denies.
    bool Read(DataBuffer& buffer) override;
};
