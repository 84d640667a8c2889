#pragma once
// The events the game event model finds in the position after a ply: a pawn under pressure
// from enemy pieces, and a pawn whose advance the own pieces prepare.
#include "app/chess/bitboard.h"

#include <cstdint>

struct PawnPressureEvent {
    std::int16_t ply = 0;
    std::int32_t side = 0;      // the pawn's side
    std::int16_t attackers = 0; // enemy pieces other than pawns attacking it
    std::int16_t defenders = 0; // own pieces other than pawns defending it
    std::uint8_t square = 0;
    bool isolated = false;
    bool backward = false;
    Bitboard attackerSquares = 0;
    Bitboard defenderSquares = 0;
};

struct PrepareAdvanceEvent {
    std::int16_t ply = 0;
    std::int32_t side = 0;       // the pawn's side
    std::int16_t ownControl = 0; // own pieces controlling the square in front of the pawn
    std::int16_t enemyControl = 0;
    std::uint8_t frontSquare = 0;
};
