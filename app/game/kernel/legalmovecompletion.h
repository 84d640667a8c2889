#pragma once
// Completing a move given by its squares from the legal moves of a position: a board, the
// keyboard, a caller or a training answer names only the squares (and perhaps a promotion
// piece); the legal move brings the special byte and the rest.
#include "app/chess/move.h"

class Position;

namespace GameDocument {

// Fills the move from the legal move of the position with its squares (and its promotion,
// when one is given), keeping the move's text; false (the move unchanged) when there is none.
bool CompleteLegalMove(const Position& position, Move& move);

} // namespace GameDocument
