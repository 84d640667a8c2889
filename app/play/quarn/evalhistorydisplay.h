#pragma once
// EvalHistoryDisplay: the display of a game's evaluations ply by ply (the evaluation profile of
// the play window). The evaluation feed records each engine evaluation into it and asks it to
// redraw.
#include "app/chess/evalscore.h"

class EvalHistoryDisplay {
public:
    virtual ~EvalHistoryDisplay() = default;
    // Stores the evaluation at the ply; false when it was refused (a ply beyond the display, or
    // a stored evaluation of greater depth).
    virtual bool RecordEvaluation(int ply, const EvalScore& score) = 0;
    // The display is shown.
    virtual bool IsVisible() const = 0;
    // (Re)starts the timer after which the display redraws once.
    virtual void StartRedrawTimer() = 0;
};
