#pragma once
// The material one side has more than the other: the pieces left over when every piece is
// matched with a piece of the same kind of the other colour (the kings always cancel).
#include <cstdint>
#include <vector>

class Board;

struct MaterialSurplus {
    std::vector<int> white; // piece kinds 1-6 in board order
    std::vector<int> black;
    bool operator==(const MaterialSurplus&) const = default;
};

// The surplus of each side on the board.
MaterialSurplus MaterialDifference(const Board& board);
