/*
 * Passes the kernel's requests on to the play window, doing nothing or giving null when the link
 * has no window, and turns the window's pane toggles into separate show and hide requests.
 */
#include "app/playwindow/window/playgamekernelgamewinlink.h"

#include "app/clocks/windows/chessclockwindow.h"
#include "app/gamewindow/gamepanes/clockwindow.h"
#include "app/playwindow/window/playgamewin.h"

PlayGameKernelGameWinLink::PlayGameKernelGameWinLink(PlayGameWin* window)
    : GameKernelGameWinLink(window), playWindow(window) {}

ClockDisplay* PlayGameKernelGameWinLink::GetClockWindow() const {
    ClockWindow* pane = playWindow ? playWindow->GetClockPane() : nullptr;
    return pane ? pane->GetClock() : nullptr;
}

void PlayGameKernelGameWinLink::UpdateClockDisplay() {
    if (playWindow)
        playWindow->RefreshClockPane();
}

void PlayGameKernelGameWinLink::HideClockPane() {
    // The window offers a toggle, so the visibility is tested first; a second hide in a row then
    // leaves the pane hidden instead of bringing it back.
    if (playWindow && playWindow->IsPaneVisible(PlayGameWin::kClockSlot))
        playWindow->ToggleClockPane();
}

void PlayGameKernelGameWinLink::ShowClockPane() {
    if (playWindow && !playWindow->IsPaneVisible(PlayGameWin::kClockSlot))
        playWindow->ToggleClockPane();
}

void PlayGameKernelGameWinLink::ToggleMainEnginePane() {
    if (!playWindow)
        return;
    if (playWindow->HasEnginePanes())
        playWindow->CloseMainEnginePane();
    else
        playWindow->AddDefaultEnginePane();
}
