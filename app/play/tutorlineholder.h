#pragma once
// TutorLineHolder: the line the move tutor wants to show as a warning. The tutor empties it at
// the start of each of its updates and fills it when the user's last move gave material away
// (a capture with a piece worth at least 100 more than the piece it took, or a quiet move).
#include "app/tactics/evaluatedvariation.h"

class TutorLineHolder {
public:
    // Copies the line; the holder is filled.
    void SetLine(const EvaluatedVariation& value) {
        line = value;
        filled = true;
    }
    // Empties the holder (the line stays but no longer counts).
    void Clear() { filled = false; }
    bool IsFilled() const { return filled; }
    const EvaluatedVariation& GetLine() const { return line; }

private:
    EvaluatedVariation line;
    bool filled = false;
};
