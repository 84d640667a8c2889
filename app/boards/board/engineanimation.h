#pragma once
// EngineAnimation: an engine's current main line on its way to a board. A game kernel builds
// one on the stack from each new engine output and hands it to its board, which lets it show
// itself; nobody keeps it.
#include "app/tactics/evaluatedvariation.h"

class BoardWindow;

class EngineAnimation {
public:
    // A copy of the engine's main line (moves and evaluation).
    explicit EngineAnimation(const EvaluatedVariation& line) : line(line) {}
    virtual ~EngineAnimation() = default;

    // The first move's squares; false, the out values unchanged, when the line has no move or
    // its first move joins no two different board squares.
    bool GetFirstMove(int& from, int& to) const;
    // Shows the animation on the board; the plain animation shows nothing.
    virtual void Show(BoardWindow& board);
    const EvaluatedVariation& GetLine() const { return line; }

protected:
    EvaluatedVariation line;
};
