#pragma once
// Giveaway chess.
#include "app/chess/position.h"

// A position of giveaway chess (variant 1): the king is an ordinary piece that may be
// captured, promoted to and present several times; there is no check.
class GiveawayPosition : public ChessPosition {
public:
    // The standard start position.
    GiveawayPosition();
    GiveawayPosition(const GiveawayPosition& other) = default;

    int GetVariant() const override { return Variant::kGiveaway; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    RetractList* NewRetractList(bool fill, int option) const override;
    // Always true: a side may pass whatever attacks its king.
    bool IsNullMoveAllowed() const override;
    // Material limits without a king requirement or check test.
    bool IsValidSetup() const override;
    // Null: there is no classical form.
    ClassicalPosition* ToClassical() const override;
    // No check exists in this variant: false.
    bool IsInCheck() const override;
    // No check exists in this variant: false.
    bool IsDoubleCheck() const override;
    // No check exists in this variant: false, so a setup keeps the side to move it was given.
    bool IsOpponentInCheck() const override;
    bool IsCapturableKind(int kind) const override;
    bool IsPromotionKind(int kind) const override;
    int GetPromotionKinds() const override;
    std::uint8_t GetDefaultPromotionKind() const override;
    bool AllowsSeveralKings() const override;
    // The king is worth 375.
    int GetPieceValue(int kind) const override;
    // Orientation by the first piece present instead of the white king.
    int Normalize() override;
    // Always true: no move leaves a king in check.
    bool IsKingSafeAfter(int from, int to, int special) const override;
    // Rights and empty squares only; no square is tested for attack.
    bool CanCastle(int kind) const override;
};
