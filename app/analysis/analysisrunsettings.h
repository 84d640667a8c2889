#pragma once
// What one automatic analysis run reads from the analysis settings ("Analysis"): the run works
// on its own copy, so the time per ply the total-time budget writes stays with the run.
#include <cstdint>

struct AnalysisRunSettings {
    std::uint16_t Sides = 2;      // 0 White, 1 Black, 2 both, 16 the winner, 32 the loser
    bool Verbose = true;          // commentary texts are written; positional comments run
    bool Graphical = true;        // arrows are written
    bool Training = false;        // training questions at combinations
    bool DeleteAnno = true;       // old annotations and variations go before the run
    bool TotalTime = false;       // the time is given per game, not per move
    std::int32_t DepthMode = 2;   // 0 evaluations, 1 judged moves, 2 also tactics and lines
    std::uint16_t TotalMin = 10;  // minutes for the whole game
    std::uint16_t PlyDepth = 30;  // seconds per analysed ply
    std::uint16_t VarDepth = 3;   // deepest nesting of sub-variations
    std::uint16_t Threshold = 30; // loss in centipawns from which a move is judged
    std::uint16_t LastMove = 999; // move number the backward loop starts from
};
