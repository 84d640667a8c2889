#pragma once
// PackedMove: a move as the server's move records pack it, in three bytes: the from-square,
// the to-square and an extra byte with the promotion piece (kNotGiven when the record names
// none).
#include "app/chess/move.h"

#include <cstdint>

struct PackedMove {
    // The extra byte of a move that names no promotion piece.
    static constexpr std::uint8_t kNotGiven = 63;

    // The program's move of the three bytes: the squares and the promotion piece the extra
    // byte names (none for 0 and kNotGiven); the caller completes it against the position.
    static Move ToMove(std::uint8_t from, std::uint8_t to, std::uint8_t extra);
};
