#pragma once
// CHintDia: the hint dialog that shows the engine's lines for the side to move. Its window
// comes with the training item; until then the answer comes from the answerer the program or a
// test installs (none: the dialog is cancelled).
#include "app/engines/evaluatedvariationvector.h"

#include <cstdint>
#include <functional>

class CHintDia {
public:
    using Answerer = std::function<bool(CHintDia&)>;
    static void SetAnswerer(Answerer answerer);

    // The lines to hint from (not owned).
    explicit CHintDia(const ChessEngine64::EvaluatedVariationVector& lines) : lines(lines) {}
    // The side to move (0 White, 1 Black) and the other side.
    void SetSides(int toMove, int other) {
        side = toMove;
        otherSide = other;
    }
    // Shows the dialog modally; true when the user confirmed.
    bool ShowModal();

    // The suggestion is clearly the best: fewer than two lines, or the first two lines' scores
    // differ by more than 80.
    static bool IsClearBest(const ChessEngine64::EvaluatedVariationVector& lines);
    // The coach's threat line threatens something when its score differs from the best line's
    // by more than 90.
    static bool IsThreat(std::int32_t threatScore, std::int32_t bestScore);
    // The plan's situation: 25 when its line's score lies within 100 of the best line's, else 24.
    static int PlanSituation(std::int32_t planScore, std::int32_t bestScore);

    const ChessEngine64::EvaluatedVariationVector& lines;
    int side = 0;
    int otherSide = 1;
};
