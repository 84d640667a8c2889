#pragma once
// The clock annotations of a stored game carried into a play kernel: the game's time control,
// the time recorded for each move of its main line, and the clock times a replay shows.
#include "app/chess/timecontrolperiods.h"

#include <cstdint>
#include <optional>

class GameCursor;
class MoveAnnoBlock;
class RZGame;
namespace GameDocument {
class PlayGameKernel;
}

// A move's time annotation holds a packed time (hours, minutes, seconds and hundredths, one byte
// each): the form the clock, the notation and the exports read, and stored games keep.

// The move's time in hundredths; 0 when the block is missing or holds no time.
std::int32_t MoveTimeHundredths(const MoveAnnoBlock* block);
// Stores a time in hundredths as the move's packed time (a negative time counts 0).
void SetMoveTimeHundredths(MoveAnnoBlock& block, std::int32_t hundredths);

// Copies the periods of the game-level time-control annotation; false (out untouched) when the
// game has none.
bool GetGameTimeControl(const RZGame& game, TimeControlPeriods& out);

// Hands the game's time control, when it has one, to the kernel (its level and clock take it);
// then, unless the kernel's clock is held, the clock takes the time recorded for every ply of
// the game's main line (hundredths, 0 for a move without a time).
void ApplyGameClockTimes(GameDocument::PlayGameKernel& kernel, RZGame& game);

// What a replayed game's clocks show at a place: each side's remaining time in hundredths, or
// none.
struct StoredClockTimes {
    std::optional<std::int32_t> white;
    std::optional<std::int32_t> black;
};

// The clock times at the cursor's place on the main line: each side's remaining time from the
// clock comment of its last move. A side that has not moved yet, or whose last move carries no
// clock time, has none; so has every side inside a variation, whose moves keep no clocks.
StoredClockTimes StoredClockTimesAt(GameCursor& cursor);
// Whether a move of the cursor's line carries a clock time of either side.
bool LineHasClockTimes(GameCursor& cursor);
