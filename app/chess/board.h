#pragma once
// The 64-byte board of every position, its start boards and the square helpers shared by
// positions, boards, kernels and dialogs.
#include <cstdint>

#include "framework/base/sstring.h"

class DataBuffer;

// Piece codes and kinds: kind 1 king, 2 queen, 3 knight, 4 bishop, 5 rook, 6 pawn;
// black codes add 8; 0 is an empty square.
namespace Piece {
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kKing = 1;
constexpr std::uint8_t kQueen = 2;
constexpr std::uint8_t kKnight = 3;
constexpr std::uint8_t kBishop = 4;
constexpr std::uint8_t kRook = 5;
constexpr std::uint8_t kPawn = 6;
constexpr std::uint8_t kBlack = 8;
// The kind (1-6) of a piece code.
constexpr int KindOf(int code) {
    return code & 7;
}
// 0 for a white code, 1 for a black one.
constexpr int ColourOf(int code) {
    return (code >> 3) & 1;
}
} // namespace Piece

// Square helpers: square = file * 8 + rank, both from 0 (a1 = 0, a8 = 7, h8 = 63).
constexpr int FileOfSquare(int square) {
    return square >> 3;
}
constexpr int RankOfSquare(int square) {
    return square & 7;
}
constexpr int MakeSquare(int file, int rank) {
    return file * 8 + rank;
}

// 64 piece bytes in square order and a hint: the square where the last comparison found a
// difference, tested first next time.
class Board {
public:
    std::uint8_t squares[64] = {};
    mutable std::uint32_t hint = 0;

    // An empty board.
    Board() = default;
    // Copies the 64 squares; the hint becomes 0.
    Board(const Board& other);
    // Copies the 64 squares; the hint becomes 0.
    Board& operator=(const Board& other);

    // Piece code on a square.
    std::uint8_t& operator[](int square) { return squares[square]; }
    // Piece code on a square.
    std::uint8_t operator[](int square) const { return squares[square]; }

    // Empties all squares; hint 0.
    void Clear();
    // Empties all squares and leaves the hint.
    void ClearSquares();
    // Copies the squares of another board only.
    void CopySquares(const Board& other);
    // Copies the start board of the variant (6 or more counts as 0); answers the variant used.
    int SetStart(int variant);
    // True when the boards differ; the first differing square becomes the hint.
    bool FindDifference(const Board& other) const;
    // True when all squares are equal (same search and hint update as FindDifference).
    bool Equals(const Board& other) const;
    // True when, at the first differing square, this board's code is smaller.
    bool Less(const Board& other) const;
    // Writes the 64 bytes in square order.
    void Write(DataBuffer& buffer) const;
    // Reads 64 bytes; true only when all came (the hint becomes 0).
    bool Read(DataBuffer& buffer);
    // The piece list text, e.g. "wKe1,Qd1,.../bKe8,...".
    SString ToPieceListText() const;
    // Clears the board and places the pieces of a piece list text (English or German letters).
    void FromPieceListText(const SString& text);
};

// The 14-character material key, e.g. "[+4888.88e1e8]" for the standard start.
SString MaterialKeyText(const Board& board);
// True when the board can stand in a game with that side to move (counts, kings, checks).
bool IsPlausiblePosition(const Board& board, int sideToMove);
// Two characters such as "e4".
SString SquareToText(int square);
// File difference plus rank difference.
int SquareDistance(int a, int b);
// Euclidean distance of the two squares in square widths.
double SquareEuclidDistance(int a, int b);
// Swaps 0 and 1, 16 and 32, 64 and 128; any other value unchanged.
int OtherSideValue(int value);
