#pragma once
// The start-position operations under the names play mode and the text writer use for them.
// They forward to the operations of app/chess/chess960start.h.
#include "app/chess/chess960start.h"

// Sets the position up as the Chess960 start position of the number (0-959).
inline void SetupChess960Start(Chess960Position& position, int number) {
    SetChess960Start(position, number);
}

// Sets the position up as the shuffled start position of the number (0-2879).
inline void SetupShuffleStart(ChessPosition& position, int number) {
    SetShuffleStart2880(position, number);
}

// The number (0-959) of the Chess960 arrangement on the back ranks, -1 when there is none.
inline int Chess960StartNumber(const ChessPosition& position) {
    return GetChess960Number(position);
}
