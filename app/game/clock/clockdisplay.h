#pragma once
// What a running clock asks of the window that shows it. The clock windows implement it; the
// clock model reaches it through the game's link and needs no window library itself.
#include <cstdint>

#include "framework/base/datetime.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

class ClockDisplay {
public:
    virtual ~ClockDisplay() = default;

    // Whether the display shows digits (and so can show tenths in the last seconds).
    virtual bool HasTextDisplay() = 0;
    // Remaining time of a side; the time -1 means that side's flag has fallen.
    virtual void ShowWhiteTime(const Time& time) = 0;
    virtual void ShowBlackTime(const Time& time) = 0;
    // Time spent on the running move.
    virtual void ShowWhiteMoveTime(const Time& time) = 0;
    virtual void ShowBlackMoveTime(const Time& time) = 0;
    // The gap between the two clocks, shown in the black or the white main display.
    virtual void ShowBlackDifference(const Time& time, bool negative) = 0;
    virtual void ShowWhiteDifference(const Time& time, bool negative) = 0;
    // Time counted upwards (no limit) or the running turn's time alone.
    virtual void ShowWhiteElapsed(const Time& time) = 0;
    virtual void ShowBlackElapsed(const Time& time) = 0;
    // 0 White, 1 Black, anything else nobody.
    virtual void SetSideToMove(int side) = 0;
    // One text over both sides (a result, a message), or over one side.
    virtual void ShowTextBoth(const SString& text, int color) = 0;
    virtual void ShowText(const SString& text, int color, int side) = 0;
    // Allows the seconds-and-tenths form under a minute.
    virtual void SetShowTenths(bool on) = 0;
};

// Shows a value through the display operation that a ClockEvent code names; false for a code
// that names none.
bool ShowClockValue(ClockDisplay& display, std::int32_t code, const Time& time);
// Hands the listener (when set) the ClockEvent of a value shown.
void TellClockListener(const Link& listener, std::int32_t code, const Time& time, int side,
                       bool flag);
