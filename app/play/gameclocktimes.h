#pragma once
// The clock annotations of a stored game carried into a play kernel: the game's time control
// and the time recorded for each move of its main line.
#include "app/chess/timecontrolperiods.h"

class RZGame;
namespace GameDocument {
class PlayGameKernel;
}

// Copies the periods of the game-level time-control annotation; false (out untouched) when the
// game has none.
bool GetGameTimeControl(const RZGame& game, TimeControlPeriods& out);

// Hands the game's time control, when it has one, to the kernel (its level and clock take it);
// then, unless the kernel's clock is held, the clock takes the time recorded for every ply of
// the game's main line (hundredths, 0 for a move without a time).
void ApplyGameClockTimes(GameDocument::PlayGameKernel& kernel, RZGame& game);
