/*
 * Packs a board of 64 square codes into two smaller forms and back. The nibble form puts two
 * squares into each byte and takes any board of 4-bit codes. The bit form spends one bit on an
 * empty square and five on an occupied one, so its 24 bytes hold at most 32 pieces, and both of
 * its directions report failure.
 */
#include "app/core/data/packedboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The standard start in square order (a1, a2, ... h8).
void StartBoard(std::uint8_t* board) {
    // Squares run file by file, so index is file * 8 + rank. The pieces of the far side have the
    // same codes plus 8, as in 6 and 14.
    const std::uint8_t back[8] = {5, 3, 4, 2, 1, 4, 3, 5};
    std::memset(board, 0, 64);
    for (int file = 0; file < 8; ++file) {
        board[file * 8] = back[file];
        board[file * 8 + 1] = 6;
        board[file * 8 + 6] = 14;
        board[file * 8 + 7] = static_cast<std::uint8_t>(back[file] + 8);
    }
}

TEST(PackedBoard, EmptyBoardPacksToZeros) {
    const std::uint8_t board[64] = {};
    std::uint8_t nibbles[kNibbleBoardSize];
    std::uint8_t bits[kBitBoardSize];
    PackNibbles(board, nibbles);
    EXPECT_TRUE(CompressBoard(board, bits));
    for (std::uint8_t byte : nibbles)
        EXPECT_EQ(byte, 0);
    for (std::uint8_t byte : bits)
        EXPECT_EQ(byte, 0);
}

TEST(PackedBoard, StartPositionBitForm) {
    std::uint8_t board[64];
    StartBoard(board);
    std::uint8_t bits[kBitBoardSize];
    ASSERT_TRUE(CompressBoard(board, bits));
    // The first file reads 10101 10110 0000 11110 11101, a 1 before each piece's four bits and a
    // single 0 per empty square. That makes exactly 24 bits: ad 83 dd.
    const std::uint8_t expected[kBitBoardSize] = {0xad, 0x83, 0xdd, 0x9d, 0x83, 0xdb, 0xa5, 0x83,
                                                  0xdc, 0x95, 0x83, 0xda, 0x8d, 0x83, 0xd9, 0xa5,
                                                  0x83, 0xdc, 0x9d, 0x83, 0xdb, 0xad, 0x83, 0xdd};
    EXPECT_EQ(std::memcmp(bits, expected, kBitBoardSize), 0);
    std::uint8_t back[64];
    ASSERT_TRUE(DecompressBoard(bits, back));
    EXPECT_EQ(std::memcmp(back, board, 64), 0);
}

TEST(PackedBoard, NibbleFormRoundTripsAndCompares) {
    std::uint8_t board[64];
    StartBoard(board);
    std::uint8_t a[kNibbleBoardSize], b[kNibbleBoardSize];
    PackNibbles(board, a);
    // The first square takes the high half: 5 on a1 and 6 on a2 give 0x56.
    EXPECT_EQ(a[0], 0x56);
    std::uint8_t back[64];
    UnpackNibbles(a, back);
    EXPECT_EQ(std::memcmp(back, board, 64), 0);
    std::memcpy(b, a, sizeof a);
    EXPECT_EQ(ComparePackedBoards(a, b), 0);
    a[5] = 0x10;
    b[5] = 0x20;
    // The result is the difference of the first unequal bytes, 0x10 - 0x20 = -16, not just a sign.
    EXPECT_EQ(ComparePackedBoards(a, b), -16);
}

TEST(PackedBoard, BitFormRoundTripsRandomBoardsUpTo32Pieces) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::uint8_t board[64] = {};
        // 0 to 32 draws; a square drawn twice only lowers the number of pieces, so the limit is
        // never passed.
        const int pieces = static_cast<int>(random() % 33);
        for (int i = 0; i < pieces; ++i)
            board[random() % 64] = static_cast<std::uint8_t>(1 + random() % 15);
        std::uint8_t bits[kBitBoardSize];
        ASSERT_TRUE(CompressBoard(board, bits));
        std::uint8_t back[64];
        ASSERT_TRUE(DecompressBoard(bits, back));
        ASSERT_EQ(std::memcmp(back, board, 64), 0);
    }
}

TEST(PackedBoard, BitFormRefusesMoreThan32Pieces) {
    std::uint8_t board[64] = {};
    // 33 pieces and 31 empty squares need 165 + 31 = 196 bits, four more than the 192 available.
    for (int square = 0; square < 33; ++square)
        board[square] = 6;
    std::uint8_t guarded[kBitBoardSize + 4];
    std::memset(guarded, 0xEE, sizeof guarded);
    EXPECT_FALSE(CompressBoard(board, guarded));
    for (int i = 0; i < kBitBoardSize; ++i)
        EXPECT_EQ(guarded[i], 0);
    for (int i = kBitBoardSize; i < kBitBoardSize + 4; ++i)
        EXPECT_EQ(guarded[i], 0xEE) << "nothing written past 24 bytes";
}

TEST(PackedBoard, CorruptBitFormIsRefused) {
    std::uint8_t bits[kBitBoardSize];
    std::memset(bits, 0xFF, sizeof bits); // 64 occupied squares need 320 bits
    std::uint8_t board[64];
    EXPECT_FALSE(DecompressBoard(bits, board));
    // A refused board is left all zero, including the squares that could be read before the bits
    // ran out.
    for (std::uint8_t code : board)
        EXPECT_EQ(code, 0);
}

} // namespace
