#pragma once
// Packed boards: two compact forms of a 64-square board of 4-bit piece codes. The nibble
// form (32 bytes, two squares per byte) compares byte by byte; the bit form (24 bytes) spends
// one bit on an empty square and five on an occupied one and so holds at most 32 pieces.
#include <cstdint>

// Bytes of the nibble form.
constexpr int kNibbleBoardSize = 32;
// Bytes of the bit form.
constexpr int kBitBoardSize = 24;
// Most pieces the bit form can hold (64 + 4 * 32 = 192 bits).
constexpr int kBitBoardMaxPieces = 32;

// Nibble form of a 64-square board: byte i holds square 2i high, 2i + 1 low. Codes below 16.
void PackNibbles(const std::uint8_t* board, std::uint8_t* out);
// The inverse of PackNibbles: 64 codes from 32 bytes.
void UnpackNibbles(const std::uint8_t* packed, std::uint8_t* board);
// First difference of two nibble forms (a - b as a signed 16-bit value), 0 when equal.
std::int16_t ComparePackedBoards(const std::uint8_t* a, const std::uint8_t* b);
// Number of occupied squares (low four bits not 0) of a 64-square board.
int CountPackedPieces(const std::uint8_t* board);
// Bit form of a board into 24 bytes. A board of more than 32 pieces does not fit: then the
// output is left zero and the answer is false.
bool CompressBoard(const std::uint8_t* board, std::uint8_t* out);
// The inverse of CompressBoard. A stream that would run past its 24 bytes is corrupt: the
// board is then left empty and the answer is false.
bool DecompressBoard(const std::uint8_t* packed, std::uint8_t* board);
