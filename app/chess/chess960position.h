#pragma once
// Chess960.
#include "app/chess/position.h"

// A position of Chess960 (variant 2): free king and rook start squares; castling ends on the
// standard squares and is coded with from = to = the king's destination.
class Chess960Position : public ChessPosition {
public:
    // The standard start position with standard start squares and number -1.
    Chess960Position();
    // Copies number and start squares, then drops the rights the board denies.
    Chess960Position(const Chess960Position& other);

    int GetVariant() const override { return Variant::kChess960; }
    Position* Clone() const override;
    ChessPosition* CloneChess() const override;
    MoveList* NewMoveList(bool fill, bool legalOnly) const override;
    RetractList* NewRetractList(bool fill, int option) const override;
    Position& Assign(const Position& other) override;
    ChessPosition& AssignChess(const ChessPosition& other) override;
    // Start squares first, then the chess order.
    bool IsLessChess(const ChessPosition& other) const override;
    // The chess equality plus equal start squares.
    bool IsEqualChess(const ChessPosition& other) const override;
    void DoMove(const MoveNode& node) override;
    void DoMove(const Move& move) override;
    void DoMove(const CompactMove& move) override;
    void UndoMove(const MoveNode& node) override;
    // From = to = 16, 48, 23 or 55 castles; other moves as in chess.
    void MakeMove(int from, int to, int promotion) override;
    void SetStartPosition() override;
    void NormalizeCastling(CompactMove& move) const override;
    void NormalizeCastling(Move& move) const override;
    void NormalizeCastling(MoveNode& node) const override;
    ClassicalPosition* ToClassical() const override;
    std::uint8_t& GetWhiteKingStart(std::uint8_t& out) const override;
    std::uint8_t& GetBlackKingStart(std::uint8_t& out) const override;
    std::uint8_t& GetWhiteShortRookStart(std::uint8_t& out) const override;
    std::uint8_t& GetWhiteLongRookStart(std::uint8_t& out) const override;
    std::uint8_t& GetBlackShortRookStart(std::uint8_t& out) const override;
    std::uint8_t& GetBlackLongRookStart(std::uint8_t& out) const override;
    // Start-square setters; a square off the board is ignored.
    void SetWhiteKingStart(std::uint8_t square) override;
    void SetBlackKingStart(std::uint8_t square) override;
    void SetWhiteShortRookStart(std::uint8_t square) override;
    void SetWhiteLongRookStart(std::uint8_t square) override;
    void SetBlackShortRookStart(std::uint8_t square) override;
    void SetBlackLongRookStart(std::uint8_t square) override;
    // Swaps the colours as in chess and the two sides' start squares with them.
    void MirrorColours() override;
    // Standard start squares for the wings without a right, then the chess orientation.
    int Normalize() override;
    // Infers the rights and the start squares from the kings and rooks on the back ranks.
    void SetCastlingFromBoard() override;
    void DropImpossibleCastling() override;
    // The chess form plus the six start squares and the number (16-bit little-endian).
    void Write(DataBuffer& buffer) const override;
    // The chess form, then the start squares and the number.
    bool Read(DataBuffer& buffer) override;
    std::int16_t GetChess960Number() const override;
    void SetChess960Number(std::int16_t number) override;
    // The start position of the number (0 to 959, 518 the classical one) in the usual
    // numbering of the bishops, the queen and the knights; other numbers change nothing.
    void SetStartNumber(int startNumber);
    // A castling kind is accepted only as from = to = the mover's destination.
    bool IsPseudoLegal(int from, int to, int special) const override;
    // Right, rook at home, free and unattacked paths, and the castled king not attacked.
    bool CanCastle(int kind) const override;

    std::int16_t number = -1; // start-position number, -1 when not set
    std::uint8_t whiteKingStart = 32;
    std::uint8_t blackKingStart = 39;
    std::uint8_t whiteShortRookStart = 56;
    std::uint8_t whiteLongRookStart = 0;
    std::uint8_t blackShortRookStart = 63;
    std::uint8_t blackLongRookStart = 7;

private:
    void ResetStartSquares();
    void CopyStartSquares(const ChessPosition& other);
    void PlayMove(int from, int to, int special, int promotion);
    void PlayCastling(int kind);
    void UpdateRights(int from, int to);
    template <class Record> bool NormalizeCastlingSquares(Record& record) const;
};
