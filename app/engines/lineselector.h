#pragma once
// Choosing among an engine's lines by their scores: how many leading lines are as good as the
// best within margins, and whether a move begins one of the lines close to the best. The list
// may run best first or worst first; the first two differing scores tell which.
#include "app/engines/evaluatedvariationvector.h"

#include <cstdint>

class Move;

namespace ChessEngine64 {

class LineSelector {
public:
    // The number of leading lines whose score lies within firstMargin of the first line's
    // and within previousMargin of the line before; 1 with fewer than two lines.
    static int CountCandidates(const EvaluatedVariationVector& lines, std::int32_t firstMargin,
                               std::int32_t previousMargin);
    // Whether a line whose score lies within the margin of the first line's begins with the
    // move (same squares and promotion), looking at every line however far the ones before it
    // lie: the game checks' question.
    static bool ContainsMove(const EvaluatedVariationVector& lines, const Move& move,
                             std::int32_t margin);
    // Whether the move (same squares and promotion) begins one of the leading lines whose
    // scores lie within the margin of the first line's: the walk stops at the first line
    // outside the margin, so a later line does not count even when it lies within it again.
    static bool IsCandidateMove(const EvaluatedVariationVector& lines, const Move& move,
                                std::int32_t margin);
};

} // namespace ChessEngine64
