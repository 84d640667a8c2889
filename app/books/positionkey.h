#pragma once
// The key of a position in an opening book: a header byte (length in bits 0-4, bit 5 an
// en-passant file follows, bit 6 castling rights follow, bit 7 Chess960 rook files follow),
// the 64 squares as bit codes (a1, a2, ..., h8), optionally the castling rooks' files, and the
// castling and en-passant fields in the low bits of the last byte. Keys are compared byte for
// byte, so their form is fixed by the stored books.
#include <cstdint>

class ChessPosition;

namespace PositionKey {

// Room a key needs in a buffer, and the shortest valid key.
constexpr int kMaxLength = 32;
constexpr int kMinLength = 9;

// Header bits.
constexpr std::uint8_t kLengthMask = 0x1F;
constexpr std::uint8_t kHasEnPassant = 0x20;
constexpr std::uint8_t kHasCastling = 0x40;
constexpr std::uint8_t kHasRookFiles = 0x80;

// The key's length in bytes, from its header byte.
inline int LengthOf(const std::uint8_t* key) {
    return key[0] & kLengthMask;
}

// The 32-bit hash of a key that selects its bucket.
std::uint32_t Hash(const std::uint8_t* key);

} // namespace PositionKey

// Writes the key of the position's variant form (no side to move; Chess960 rook files) into
// out (at least 32 bytes); answers 0.
int EncodeKeyWithVariant(const ChessPosition& position, std::uint8_t* out);
// Writes the key of the side form (a first bit for the side to move, no rook files) into out
// (at least 32 bytes); answers 0.
int EncodeKeyWithSide(const ChessPosition& position, std::uint8_t* out);
// Sets the position from a variant-form key (White to move); 0, or 1 when the key is shorter
// than 9 bytes (the squares are left empty).
int DecodeKeyWithVariant(ChessPosition& position, const std::uint8_t* key);
// Sets the position from a side-form key; 0, or 1 when the key is shorter than 9 bytes.
int DecodeKeyWithSide(ChessPosition& position, const std::uint8_t* key);
