#pragma once
// VariantStartRecord: the start set-up of a chess variant as the 3-D boards count it: the
// pieces of the back ranks per file, how many white pieces of each kind the start position
// holds, the squares of each kind's white and black pieces, the variant's class value and the
// start board itself. Copied as a whole by assignment.
#include "app/chess/board.h"

#include <array>
#include <cstdint>

struct VariantStartRecord {
    // No square in a kind's list of squares.
    static constexpr std::int32_t kNoSquare = -1;

    // The record of the variant's start position (the numbers Board::SetStart knows; any
    // other number is standard chess, variant 0).
    explicit VariantStartRecord(int variant = 0);

    // The white and the black back-rank piece of every file.
    std::array<std::uint8_t, 8> whiteFiles{};
    std::array<std::uint8_t, 8> blackFiles{};
    // The number of white pieces of each kind (1 king ... 6 pawn; entry 0 stays 0).
    std::array<std::uint8_t, 7> kindCounts{};
    // The squares of each kind's white and black pieces, at most eight, kNoSquare after them.
    std::array<std::array<std::int32_t, 8>, 7> whiteSquares{};
    std::array<std::array<std::int32_t, 8>, 7> blackSquares{};
    std::int32_t variantClass = 0;
    Board start;

    // The number of white pieces of a kind in the start position (0 outside 1 to 6).
    int CountOf(int kind) const { return kind >= 1 && kind <= 6 ? kindCounts[kind] : 0; }
};
