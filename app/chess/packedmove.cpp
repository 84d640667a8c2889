/*
 * Turns the three packed bytes into a Move, reading 63 as no promotion.
 */
#include "app/chess/packedmove.h"

Move PackedMove::ToMove(std::uint8_t from, std::uint8_t to, std::uint8_t extra) {
    return Move(from, to, extra == kNotGiven ? 0 : extra);
}
