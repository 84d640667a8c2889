/*
 * Gates view updates on one flag; those arriving while detached are dropped, not queued.
 */
#include "app/game/kernel/gamekernelwinlink.h"

void AttachableWinLink::SetAttached(bool on) {
    attached = on;
    // Attaching redraws only the notation, even if already attached; skipped book, position and
    // engine updates are not repeated.
    if (attached)
        ShowNotation(true);
}

void AttachableWinLink::RefreshNotation(bool relayout) {
    if (attached)
        ShowNotation(relayout);
}

void AttachableWinLink::UpdateBookPane(const Move* move) {
    if (attached)
        ShowBookPane(move);
}

void AttachableWinLink::PositionChanged(GameCursor& cursor) {
    if (attached)
        ShowPosition(cursor);
}

void AttachableWinLink::ResetEngineOutputsIfAttached() {
    if (attached)
        ResetRunningEngineOutputs();
}

void AttachableWinLink::RefreshEngineOutputsIfAttached() {
    if (attached)
        RefreshRunningEngineOutputs();
}
