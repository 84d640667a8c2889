#pragma once
// A line of moves with the evaluation an engine gave it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/chess/threatscan.h"

class EvaluatedVariation {
public:
    // Empties the line and its evaluation.
    void Clear();
    // The moves as a `Variation` whose first move is made by `side` (0 White, 1 Black).
    Variation ToVariation(int side) const { return Variation(moves, side); }

    // A side line that replaces the main line's move at index `at` and continues from there.
    struct Branch {
        std::size_t at = 0;
        std::vector<Move> moves;
    };

    std::vector<Move> moves;
    EvalScore score;
    std::vector<Branch> branches;
    std::uint8_t firstMoveSymbol = 0; // an annotation symbol on the first move, 0 none
};
