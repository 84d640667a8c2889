#pragma once
// CHintDia: the hint dialog that shows the engine's lines for the side to move. Its window
// comes with the training item; until then the answer comes from the answerer the program or a
// test installs (none: the dialog is cancelled).
#include "app/engines/evaluatedvariationvector.h"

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

    const ChessEngine64::EvaluatedVariationVector& lines;
    int side = 0;
    int otherSide = 1;
};
