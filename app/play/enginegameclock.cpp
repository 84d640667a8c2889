/*
 * Builds a new clock from the level's active periods and copies the recorded move times into it.
 * Plies played after the call are not in it, so a later search needs another clock.
 */
#include "app/play/enginegameclock.h"

#include "app/chess/plytimeclock.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/play/playgamekernel.h"

std::unique_ptr<PlyTimeClock> MakeEngineGameClock(GameDocument::PlayGameKernel& kernel) {
    TimeControlPeriods periods{};
    const ChessEngine64::SearchSettings& level = kernel.GetLevel();
    for (int i = 0; i < TimeControlPeriods::kCount; ++i)
        periods.periods[i] = level.ActivePeriods[static_cast<std::size_t>(i)];
    auto clock = std::make_unique<PlyTimeClock>(periods);
    const ChessClock& played = kernel.GetClock();
    // Plies count from 0 and the current one is excluded: at ply 3 the times of plies 0, 1 and 2
    // are copied.
    for (int ply = 0; ply < kernel.GetCurrentPly(); ++ply)
        clock->SetPlyTime(played.GetMoveTimeAtPly(ply), ply);
    return clock;
}
