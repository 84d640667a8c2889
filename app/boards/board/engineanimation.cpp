/*
 * Reads the first move of an engine line; the base display draws nothing.
 */
#include "app/boards/board/engineanimation.h"

namespace {
// Squares of the board: 0 to 63.
constexpr int kLineSquares = 64;
} // namespace

bool EngineAnimation::GetFirstMove(int& from, int& to) const {
    if (line.moves.empty())
        return false;
    const Move& first = line.moves.front();
    // Refuses 12 to 12 as well as 12 to 64.
    if (first.from == first.to || first.from >= kLineSquares || first.to >= kLineSquares)
        return false;
    from = first.from;
    to = first.to;
    return true;
}

void EngineAnimation::Show(BoardWindow&) {}
