#pragma once
// Twin chess.
#include "app/chess/position.h"

// A position of twin chess (variant 4): two kings a side on the d- and e-files and no
// queens; kings can be captured and a side without kings has lost. There is no check.
class TwinChessPosition : public ChessPosition {
public:
    // The twin-chess start position with two kings a side.
    TwinChessPosition();
    TwinChessPosition(const TwinChessPosition& other) = default;

    int GetVariant() const override { return Variant::kTwinChess; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    RetractList* NewRetractList(bool fill, int option) const override;
    // Recounts the kings and drops the rights the board denies.
    Position& Assign(const Position& other) override;
    // Copies the counts from a twin position, else recounts them; drops impossible rights.
    ChessPosition& AssignChess(const ChessPosition& other) override;
    // King counts first, then the chess order.
    bool IsLessChess(const ChessPosition& other) const override;
    // The chess equality plus equal king counts.
    bool IsEqualChess(const ChessPosition& other) const override;
    // False when either side has no king left, else the twin move list answers.
    bool HasLegalMove() const override;
    bool IsValidSetup() const override;
    void DoMove(const MoveNode& node) override;
    void DoMove(const Move& move) override;
    void DoMove(const CompactMove& move) override;
    void UndoMove(const MoveNode& node) override;
    // Castling recognised from the king's squares (d1-b1, e1-g1, d8-b8, e8-g8).
    void MakeMove(int from, int to, int promotion) override;
    void SetStartPosition() override;
    // Moves between the king and the rook of one wing become that wing's castling.
    void NormalizeCastling(CompactMove& move) const override;
    void NormalizeCastling(Move& move) const override;
    void NormalizeCastling(MoveNode& node) const override;
    ClassicalPosition* ToClassical() const override;
    // The side to move has no king left.
    bool IsMate() const override;
    // The side to move still has a king but no legal move.
    bool IsStalemate() const override;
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
    bool IsSlidingKind(int piece) const override;
    // Recounts both sides' kings; the king squares stay as they are.
    void FindKings() override;
    int Normalize() override;
    void SetCastlingFromBoard() override;
    void DropImpossibleCastling() override;
    // Every castling-flagged move passes (CanCastle decides); other moves as in chess.
    bool IsPseudoLegal(int from, int to, int special) const override;
    // True while both sides have a king.
    bool IsKingSafeAfter(int from, int to, int special) const override;
    // Right, king and rook on their squares, the squares between empty; no attack test.
    bool CanCastle(int kind) const override;

    // Number of white kings on the board.
    virtual std::uint8_t GetWhiteKingCount() const;
    // Number of black kings on the board.
    virtual std::uint8_t GetBlackKingCount() const;

    // The twin castling-rights mask of a square.
    static std::uint8_t TwinMaskOf(int square);

    std::uint8_t whiteKingCount = 2;
    std::uint8_t blackKingCount = 2;

private:
    void PlayMove(int from, int to, int special, int promotion);
    void CountKings();
};
