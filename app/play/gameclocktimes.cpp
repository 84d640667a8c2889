/*
 * Moves clock data between a stored game's annotation blocks and a running play kernel or a replay
 * display. Times pass through PackedTime in both directions, so callers count in plain hundredths
 * while the block keeps the packed word. Blocks may be null, so the readers test the pointer
 * before asking what it holds.
 */
#include "app/play/gameclocktimes.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/play/playgamekernel.h"

#include <algorithm>

std::int32_t MoveTimeHundredths(const MoveAnnoBlock* block) {
    if (block == nullptr || !block->HasTime())
        return 0;
    return static_cast<std::int32_t>(
        PackedTime(static_cast<std::uint32_t>(block->GetTime())).ToHundredths());
}

void SetMoveTimeHundredths(MoveAnnoBlock& block, std::int32_t hundredths) {
    PackedTime time;
    // The clamp comes before the cast: -1 turned straight into an unsigned value would be
    // 4294967295 hundredths.
    time.SetHundredths(static_cast<std::uint32_t>(std::max(0, hundredths)));
    block.SetTime(static_cast<std::int32_t>(time.GetWord()));
}

bool GetGameTimeControl(const RZGame& game, TimeControlPeriods& out) {
    const MoveAnnoBlock* block = game.body.gameAnnotations;
    if (block == nullptr || !block->HasTimeControl())
        return false;
    out = TimeControlPeriods::FromTable(block->GetTimeControl());
    return true;
}

void ApplyGameClockTimes(GameDocument::PlayGameKernel& kernel, RZGame& game) {
    TimeControlPeriods periods;
    if (GetGameTimeControl(game, periods))
        kernel.SetTimeControl(periods.periods);
    // The time control above is handed over even when the clock is held; only the used times are
    // kept from it.
    if (kernel.GetClock().IsHeld())
        return;
    GameCursor cursor(&game);
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        kernel.GetClock().RecordUsed(MoveTimeHundredths(cursor.GetMove(ply).annotations), ply);
    }
}

StoredClockTimes StoredClockTimesAt(GameCursor& cursor) {
    StoredClockTimes times;
    if (cursor.GetDepth() != 0)
        return times;
    // The last two moves are one of each side's: each holds its mover's clock, if any.
    for (int ply = std::max(cursor.GetPly() - 2, 0); ply < cursor.GetPly(); ++ply) {
        // At ply 5 this reads moves 3 and 4, at ply 1 only move 0; a later block overwrites an
        // earlier value for the same side.
        const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
        if (block != nullptr && block->HasWhiteClock())
            times.white = block->GetWhiteClock();
        if (block != nullptr && block->HasBlackClock())
            times.black = block->GetBlackClock();
    }
    return times;
}

bool LineHasClockTimes(GameCursor& cursor) {
    for (int ply = 0; ply < cursor.GetLineLength(); ++ply) {
        const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
        if (block != nullptr && (block->HasWhiteClock() || block->HasBlackClock()))
            return true;
    }
    return false;
}
