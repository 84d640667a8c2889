#pragma once
// Board geometry shared by the attack tables, the move lists and the take-back
// lists: per-square edge masks and the (mask, delta) steps of every piece.
// A step from a square stays on the board exactly when the square's edge mask
// AND the step's mask is 0.
#include <array>
#include <cstdint>

// One step: the edges it may not cross and the square difference it adds.
struct BoardStep {
    std::uint8_t mask;
    std::int8_t delta;
};

// Edge bits of a square: 0x01 rank 8, 0x02 rank 7, 0x10 rank 1, 0x20 rank 2,
// 0x04 file a, 0x08 file b, 0x40 file h, 0x80 file g.
constexpr std::uint8_t SquareEdgeMask(int square) {
    const int file = square >> 3;
    const int rank = square & 7;
    std::uint8_t mask = 0;
    if (rank == 7)
        mask |= 0x01;
    if (rank == 6)
        mask |= 0x02;
    if (rank == 0)
        mask |= 0x10;
    if (rank == 1)
        mask |= 0x20;
    if (file == 0)
        mask |= 0x04;
    if (file == 1)
        mask |= 0x08;
    if (file == 7)
        mask |= 0x40;
    if (file == 6)
        mask |= 0x80;
    return mask;
}

// SquareEdgeMask of every square, looked up where steps are taken in loops.
constexpr std::array<std::uint8_t, 64> MakeSquareEdgeMasks() {
    std::array<std::uint8_t, 64> masks{};
    for (int square = 0; square < 64; ++square)
        masks[square] = SquareEdgeMask(square);
    return masks;
}
inline constexpr std::array<std::uint8_t, 64> kSquareEdgeMasks = MakeSquareEdgeMasks();

// True when the step from the square stays on the board.
constexpr bool StepStaysOnBoard(int square, BoardStep step) {
    return (SquareEdgeMask(square) & step.mask) == 0;
}

namespace Steps {
// Knight jumps.
inline constexpr BoardStep kKnight[8] = {{0x1C, -17}, {0x0D, -15}, {0xD0, 15}, {0xC1, 17},
                                         {0x34, -10}, {0x07, -6},  {0x70, 6},  {0x43, 10}};
// The four diagonal directions.
inline constexpr BoardStep kDiagonal[4] = {{0x14, -9}, {0x50, 7}, {0x41, 9}, {0x05, -7}};
// The four orthogonal directions.
inline constexpr BoardStep kOrthogonal[4] = {{0x04, -8}, {0x10, -1}, {0x40, 8}, {0x01, 1}};
// King steps: the diagonal then the orthogonal single steps.
inline constexpr BoardStep kKing[8] = {{0x14, -9}, {0x50, 7},  {0x41, 9}, {0x05, -7},
                                       {0x04, -8}, {0x10, -1}, {0x40, 8}, {0x01, 1}};
// Capture steps of a white and of a black pawn.
inline constexpr BoardStep kWhitePawnCapture[2] = {{0x05, -7}, {0x41, 9}};
inline constexpr BoardStep kBlackPawnCapture[2] = {{0x14, -9}, {0x50, 7}};
// Where a capturing white or black pawn stands relative to its target.
inline constexpr BoardStep kWhitePawnSource[2] = {{0x14, -9}, {0x50, 7}};
inline constexpr BoardStep kBlackPawnSource[2] = {{0x05, -7}, {0x41, 9}};
// One rank forward for white and for black.
inline constexpr BoardStep kWhiteForward = {0x01, 1};
inline constexpr BoardStep kBlackForward = {0x10, -1};
} // namespace Steps
