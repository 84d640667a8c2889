#pragma once
// PlayGameKernelGameWinLink: the link through which a play kernel reaches its play window: the
// clock it draws on, the clock pane shown and hidden, and the engine pane toggled.
#include "app/panes/notation/gamekernelgamewinlink.h"

class PlayGameWin;

class PlayGameKernelGameWinLink : public GameKernelGameWinLink {
public:
    // A link of the window (not owned; it owns the link).
    explicit PlayGameKernelGameWinLink(PlayGameWin* window);

    // The clock of the window's clock pane; null without one.
    ClockDisplay* GetClockWindow() const;
    ClockDisplay* GetClock() override { return GetClockWindow(); }
    // The clock pane redraws the kernel's clock.
    void UpdateClockDisplay();
    void ClockedNotify() override { UpdateClockDisplay(); }
    // Hides the clock pane when it is shown, shows it when it is hidden.
    void HideClockPane();
    void ShowClockPane();
    void ToggleClockPaneIfShown() override { HideClockPane(); }
    void ToggleClockPaneIfHidden() override { ShowClockPane(); }
    // Closes the main engine's pane when the window has one, else opens it.
    void ToggleMainEnginePane();

    PlayGameWin* GetPlayWindow() const { return playWindow; }

private:
    PlayGameWin* playWindow;
};
