#pragma once
// Where each piece kind of a variant starts: the start squares of every kind per colour,
// with the variant's per-kind tests and the current board of a position.
#include <cstdint>

#include "app/chess/board.h"

class ChessPosition;

// The start squares of each piece kind of a variant and a position's board.
class PieceOrigins {
public:
    std::uint8_t capturableKinds[8] = {}; // per kind 0-7: the position's IsCapturableKind
    std::uint8_t promotionKinds[8] = {};  // per kind 0-7: the position's IsPromotionKind
    std::uint8_t whiteCounts[8] = {};     // per kind: white pieces on the variant's start board
    std::int32_t whiteOrigins[8][8] = {}; // per kind: their start squares in square order
    std::int32_t blackOrigins[8][8] = {}; // per kind: the black start squares in square order
    std::int32_t variant = 0;
    Board board; // the position's current board

    // From a position: its variant, board and kind tests, then its start board scanned.
    explicit PieceOrigins(const ChessPosition& position);
    // From a variant number, through a start position of that variant.
    explicit PieceOrigins(int variant);

private:
    void Fill(const ChessPosition& position);
};
