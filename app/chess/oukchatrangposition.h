#pragma once
// Ouk Chatrang (Cambodian chess).
#include "app/chess/position.h"

// A position of Cambodian chess (variant 3): kings on d1 and e8, pawns on the third ranks
// promoting to the Met (queen code) on the sixth, no en passant and no castling. The
// castling-rights byte holds the first-move rights: 1 white king's leap, 2 black king's
// leap, 4 white Met's double step, 8 black Met's double step.
class OukChatrangPosition : public ChessPosition {
public:
    // The Cambodian start position.
    OukChatrangPosition();
    OukChatrangPosition(const OukChatrangPosition& other) = default;

    int GetVariant() const override { return Variant::kOukChatrang; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    RetractList* NewRetractList(bool fill, int option) const override;
    bool IsValidSetup() const override;
    void DoMove(const MoveNode& node) override;
    void UndoMove(const MoveNode& node) override;
    void MakeMove(int from, int to, int promotion) override;
    void SetStartPosition() override;
    ClassicalPosition* ToClassical() const override;
    bool IsInCheck() const override;
    bool IsDoubleCheck() const override;
    bool IsOpponentInCheck() const override;
    // A pawn moving to rank 3 or rank 6.
    bool IsPromotion(int from, int to) const override;
    bool IsPromotionKind(int kind) const override;
    int GetPromotionKinds() const override;
    std::uint8_t GetForcedPromotionKind() const override;
    bool IsSlidingKind(int piece) const override;
    // Turns the board by 180 degrees with the colours.
    void MirrorColours() override;
    int Normalize() override;
    // First-move rights of the kings and Mets standing on their start squares.
    void SetCastlingFromBoard() override;
    void DropImpossibleCastling() override;
    int GetPieceValue(int kind) const override;
    // Nothing: there is no castling.
    void GetCastlingRookMove(Move& kingMove, Move& rookMove) const override;
    // Attack test by the Cambodian rules; the first moves need their rights.
    bool IsKingSafeAfter(int from, int to, int special) const override;
    // The first moves: 1 white king's leap, 2 black king's leap, 4 and 8 the Mets' double steps.
    bool CanCastle(int kind) const override;

    // The first-move rights mask of a square (d1 14, e8 13, e1 11, d8 7, else 15).
    static std::uint8_t FirstMoveMaskOf(int square);

private:
    void PlayPiece(int from, int to, int promotion);
};
