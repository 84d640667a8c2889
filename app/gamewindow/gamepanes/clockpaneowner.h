#pragma once
// ClockPaneOwner: what the clock pane asks of the clocked game window that holds it. The
// window answers its clock options, takes the clock type the pane's menu chose, closes the
// pane and names its main engine's logo.
#include "framework/draw/bitmap.h"

#include <cstdint>

class ClockPaneOwner {
public:
    virtual ~ClockPaneOwner() = default;
    // The window switches to the clock type (0, 1, 2 or 4): stores it, and the pane makes the
    // clock of that type.
    virtual void SetClockType(int type) = 0;
    // The window's two clock options: toggled (answers whether the toggle was taken) and
    // queried.
    virtual bool ClockMenuOption1() = 0;
    virtual bool ClockMenuOption2() = 0;
    virtual bool IsClockMenuOption1On() = 0;
    virtual bool IsClockMenuOption2On() = 0;
    // Whether the pane's menu offers the two options.
    virtual bool HasClockMenuOptions() = 0;
    // Closes the clock pane (the clock moves to the status bar).
    virtual void CloseClockPane() = 0;
    // Whether the window has a main engine, its flag word, and its logo of the kind (1 small,
    // 2 large, 3 medium); an empty bitmap when there is none.
    virtual bool HasMainEngine() = 0;
    virtual std::uint32_t GetMainEngineFlags() = 0;
    virtual Bitmap GetMainEngineLogo(int kind) = 0;
};
