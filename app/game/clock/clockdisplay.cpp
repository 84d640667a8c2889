/*
 * Maps a ClockEvent code to one display call and packs the same value into an event for a
 * listener. The two functions do not call each other, so a caller that wants both, as
 * ManualClock::Show does, passes one code to each.
 */
#include "app/game/clock/clockdisplay.h"

#include "app/game/clock/clockevent.h"

bool ShowClockValue(ClockDisplay& display, std::int32_t code, const Time& time) {
    switch (code) {
    case ClockEvent::kWhiteElapsed:
        display.ShowWhiteElapsed(time);
        return true;
    case ClockEvent::kBlackElapsed:
        display.ShowBlackElapsed(time);
        return true;
    case ClockEvent::kWhiteTime:
        display.ShowWhiteTime(time);
        return true;
    case ClockEvent::kBlackTime:
        display.ShowBlackTime(time);
        return true;
    case ClockEvent::kWhiteMoveTime:
        display.ShowWhiteMoveTime(time);
        return true;
    case ClockEvent::kBlackMoveTime:
        display.ShowBlackMoveTime(time);
        return true;
    // kDifference ends here too: the difference operations need a sign that this function does not
    // receive.
    default:
        return false;
    }
}

void TellClockListener(const Link& listener, std::int32_t code, const Time& time, int side,
                       bool flag) {
    if (!listener.IsSet())
        return;
    ClockEvent event;
    event.code = code;
    event.time = static_cast<std::int32_t>(time.GetTime());
    event.side = side;
    event.flag = flag ? 1 : 0;
    // The event lives on this stack frame, so its pointer is valid only during the call.
    listener.Call(&event);
}
