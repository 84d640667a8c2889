#pragma once
// PlayGameKernelGameWinLink: the link through which a play kernel reaches its play window: the
// clock it draws on, the clock pane shown and hidden, and the engine pane toggled.
#include "app/notation/panes/gamekernelgamewinlink.h"

class PlayGameWin;

class PlayGameKernelGameWinLink : public GameKernelGameWinLink {
public:
    // A link of the window (not owned; it owns the link).
    explicit PlayGameKernelGameWinLink(PlayGameWin* window);

    // The clock of the window's clock pane; null without one.
    ClockDisplay* GetClock() override;
    // The clock pane redraws the kernel's clock.
    void ClockedNotify() override;
    // Hides the clock pane when it is shown, shows it when it is hidden.
    void ToggleClockPaneIfShown() override;
    void ToggleClockPaneIfHidden() override;
    // The book tree follows the move, then the window lets the program answer.
    void MoveEntered() override;

    PlayGameWin* GetPlayWindow() const { return playWindow; }

private:
    PlayGameWin* playWindow;
};
