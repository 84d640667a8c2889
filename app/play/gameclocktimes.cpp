#include "app/play/gameclocktimes.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/play/playgamekernel.h"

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
    if (kernel.IsClockHeld())
        return;
    GameCursor cursor(&game);
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length; ++ply) {
        const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
        const bool timed = block != nullptr && block->HasTime();
        kernel.GetClock().RecordUsed(timed ? block->GetTime() : 0, ply);
    }
}
