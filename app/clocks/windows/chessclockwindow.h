#pragma once
// ChessClockWindow: the base of every window that shows a running clock's two times. The
// styles derive from it and implement the display operations the clock calls on every tick;
// this base keeps the values last shown, the tenths switch, the background and the menu link.
#include "app/game/clock/clockdisplay.h"
#include "framework/base/datetime.h"
#include "framework/base/link.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

class MouseEvent;

// The text of a clock time: "h:mm:ss", or the flag-fallen text for a negative time.
SString ClockTimeText(const Time& time);

class ChessClockWindow : public Window, public ClockDisplay {
public:
    // Colour numbers shared by every clock style.
    static constexpr int kIdleColor = ColorDarkGreen;
    static constexpr int kToMoveColor = ColorYellow;
    static constexpr int kOutOfTimeColor = ColorRed;
    static constexpr int kAheadColor = ColorGreen;
    // Side numbers of SetSideToMove; any other value means nobody is to move.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;
    static constexpr int kNobody = 3;

    // A child of the parent; not shown yet.
    explicit ChessClockWindow(Window* parent);

    // Unused hook kept for the display interface's callers.
    virtual void SpareHook(void* argument) { (void)argument; }
    // The size the style prefers inside the offered one.
    virtual void FitSize(Size& out, const Size& offered) = 0;
    // Stores the texture and makes it the window's background.
    virtual void SetBackground(const Texture& texture);
    void ShowTextBoth(const SString& text, int color) override;
    void ShowText(const SString& text, int color, int side) override;
    void SetShowTenths(bool on) override { showTenths = on; }
    // Calls the menu link with the event.
    virtual void RaiseMenu(const MouseEvent& event);

    // "s.t" under a minute when tenths are allowed, else ClockTimeText.
    SString FormatClockTime(const Time& time) const;

    // Values last shown and whether the last was a remaining time.
    Time whiteShown;
    Time blackShown;
    bool countingDown = false;
    bool showTenths = false;
    int sideToMove = kNobody;
    // Raised by RaiseMenu; the owner installs its context menu here.
    Link menuLink;
    Texture background;
    // When off, a time at or below zero shows as zero.
    bool whiteOvertime = true;
    bool blackOvertime = true;
};
