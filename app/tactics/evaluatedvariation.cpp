/*
 * Empties the move list and puts the score back to its default.
 */
#include "app/tactics/evaluatedvariation.h"

void EvaluatedVariation::Clear() {
    moves.clear();
    score = EvalScore();
}
