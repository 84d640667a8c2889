/*
 * Passes the calls of a play kernel on to its play window: the lookup and redraw of the clock, the
 * toggles of its pane and the entered move. Each use of the window stands behind a null check.
 */
#include "app/play/window/playgamekernelgamewinlink.h"

#include "app/game/clockwindows/chessclockwindow.h"
#include "app/game/gamepanes/clockwindow.h"
#include "app/play/window/playgamewin.h"

PlayGameKernelGameWinLink::PlayGameKernelGameWinLink(PlayGameWin* window)
    : GameKernelGameWinLink(window), playWindow(window) {}

ClockDisplay* PlayGameKernelGameWinLink::GetClock() {
    ClockWindow* pane = playWindow ? playWindow->GetClockPane() : nullptr;
    return pane ? pane->GetClock() : nullptr;
}

void PlayGameKernelGameWinLink::ClockedNotify() {
    if (playWindow)
        playWindow->RefreshClockPane();
}

// The test before the toggle makes it work one way: a hidden pane stays hidden, however often this
// is called.
void PlayGameKernelGameWinLink::ToggleClockPaneIfShown() {
    if (playWindow && playWindow->IsPaneVisible(PlayGameWin::kClockSlot))
        playWindow->ToggleClockPane();
}

void PlayGameKernelGameWinLink::ToggleClockPaneIfHidden() {
    if (playWindow && !playWindow->IsPaneVisible(PlayGameWin::kClockSlot))
        playWindow->ToggleClockPane();
}

void PlayGameKernelGameWinLink::MoveEntered() {
    GameKernelGameWinLink::MoveEntered();
    if (playWindow)
        playWindow->OnMoveEntered();
}
