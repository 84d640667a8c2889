#pragma once
// A line of moves with the evaluation an engine gave it.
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

    std::vector<Move> moves;
    EvalScore score;
};
