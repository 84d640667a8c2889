#pragma once
// The embedded engine's squares, piece codes and four-byte moves.
//
// Squares are 0x88 numbers file × 16 + rank (a1 = 0x00, a8 = 0x07, h1 = 0x70); a number with
// a 0x88 bit set is off the board. Piece codes: 0 king, 1 bishop, 2 knight, 3 rook, 4 pawn,
// 5 queen, +8 for Black; 6 marks off-board cells and 7 an empty square.
#include <cstdint>
#include <string>

namespace engine {

constexpr int kKing = 0;
constexpr int kBishop = 1;
constexpr int kKnight = 2;
constexpr int kRook = 3;
constexpr int kPawn = 4;
constexpr int kQueen = 5;
constexpr int kOffBoard = 6;
constexpr int kEmpty = 7;
constexpr int kBlackBit = 8;

// Byte 3 of a move: low nibble the captured piece code (7 none) and these bits.
constexpr std::uint8_t kPromotionBit = 0x10;
constexpr std::uint8_t kCastlingBit = 0x20;
constexpr std::uint8_t kEnPassantBit = 0x40;
constexpr std::uint8_t kCaptureBit = 0x80;

// True when the square number is on the board.
constexpr bool OnBoard(int square) {
    return (square & 0x88) == 0;
}
// File 0..7 and rank 0..7 of an on-board square.
constexpr int FileOf(int square) {
    return square >> 4;
}
constexpr int RankOf(int square) {
    return square & 7;
}
// The engine square of a program square (file × 8 + rank).
constexpr int FromProgramSquare(int square) {
    return ((square >> 3) << 4) | (square & 7);
}
// The program square (file × 8 + rank) of an engine square.
constexpr int ToProgramSquare(int square) {
    return ((square >> 4) << 3) | (square & 7);
}
// True for the sliding piece codes (bishop, rook, queen of either colour).
constexpr bool IsSlider(int piece) {
    return piece < 14 && (piece & 7) < 6 && (piece & 1) != 0;
}

// Piece values by code (codes 6, 7 and 14, 15 are worth 0).
extern const int kPieceValue[16];

// A four-byte move: from-square, moving piece (the promoted piece for a promotion),
// to-square, and the flag byte (captured piece code in the low nibble).
struct EngineMove {
    std::uint8_t from = 0x88;
    std::uint8_t piece = 6;
    std::uint8_t to = 0x88;
    std::uint8_t flags = 6;

    constexpr EngineMove() = default;
    constexpr EngineMove(int f, int p, int t, int fl)
        : from(static_cast<std::uint8_t>(f)), piece(static_cast<std::uint8_t>(p)),
          to(static_cast<std::uint8_t>(t)), flags(static_cast<std::uint8_t>(fl)) {}

    // The 32-bit form (from in the low byte); the null move is 0.
    constexpr std::uint32_t Bits() const {
        return from | (piece << 8) | (to << 16) | (static_cast<std::uint32_t>(flags) << 24);
    }
    constexpr bool operator==(const EngineMove& other) const { return Bits() == other.Bits(); }
    constexpr bool operator!=(const EngineMove& other) const { return Bits() != other.Bits(); }

    // "No move": the from-square is off the board.
    constexpr bool IsNone() const { return (from & 0x88) != 0; }
    // The pass of the search (all four bytes 0).
    constexpr bool IsNull() const { return Bits() == 0; }
    constexpr bool IsCapture() const { return (flags & kCaptureBit) != 0; }
    constexpr bool IsPromotion() const { return (flags & kPromotionBit) != 0; }
    constexpr bool IsCastling() const { return (flags & kCastlingBit) != 0; }
    constexpr bool IsEnPassant() const { return (flags & kEnPassantBit) != 0; }
    // Neither capture, en passant, castling nor promotion.
    constexpr bool IsQuiet() const { return (flags & 0xF0) == 0; }
    // The captured piece code (7 none).
    constexpr int Captured() const { return flags & 15; }

    // "e2e4" text, the promotion letter appended upper case; empty for no move or the null move.
    std::string ToText() const;
};

// The no-move constant and the value move buffers start with.
constexpr EngineMove kNoMove{0x88, 6, 0x88, 6};
constexpr EngineMove kClearedMove{0x78, 14, 0x78, 14};
constexpr EngineMove kNullMove{0, 0, 0, 0};
// The four castling moves.
constexpr EngineMove kWhiteShortCastle{0x40, 0, 0x60, 0x27};
constexpr EngineMove kWhiteLongCastle{0x40, 0, 0x20, 0x27};
constexpr EngineMove kBlackShortCastle{0x47, 8, 0x67, 0x27};
constexpr EngineMove kBlackLongCastle{0x47, 8, 0x27, 0x27};

// The letter of a piece code from "KBNRPQ# KBNRPQ%" (both colours upper case).
char PieceLetter(int piece);
// The piece code of a FEN letter (K Q R B N P White, k q r b n p Black), 7 for anything else.
int PieceFromLetter(char letter);
// The engine piece code of a program piece code (1 king ... 6 pawn, +8 Black), 7 when none.
int FromProgramPiece(int code);
// Parses "e2"-style text at the start of `text` into an engine square; -1 when malformed.
int SquareFromText(const char* text);

} // namespace engine
