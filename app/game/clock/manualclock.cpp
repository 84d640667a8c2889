/*
 * Counts down one side on a timer and sends each value to the display and the event listener. Tick
 * subtracts the time measured since lastTick, not a fixed second, so late or missed ticks lose no
 * time; Live takes off the part that no tick has booked yet. SetAndRun stores and shows the given
 * times, then Run installs the callback that Stop removes.
 */
#include "app/game/clock/manualclock.h"

#include <algorithm>

#include "app/game/clock/chessclock.h"
#include "app/game/clock/clockdisplay.h"
#include "app/game/clock/clockevent.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "framework/base/datetime.h"

namespace {

constexpr int kWhiteSide = 0;
constexpr int kBlackSide = 1;
constexpr unsigned kManualInterval = 1000;
constexpr int kHighestResult = 2;

} // namespace

ManualClock::ManualClock(GameKernelWinLink* link, const ClockTickSource& ticks,
                         std::unique_ptr<ClockTimer> timer)
    : link(link), ticks(ticks), timer(std::move(timer)) {
    lastTick = turnStart = ticks.NowHundredths();
}

ManualClock::~ManualClock() {
    // The callback captures this, so it is removed before the members go.
    Stop();
}

void ManualClock::SetAndRun(std::int32_t white, std::int32_t black, int toMove) {
    timer->Stop();
    // With lastTick at the present, the Tick calls below show the new values and subtract next to
    // nothing.
    lastTick = turnStart = ticks.NowHundredths();
    if (white >= 0) {
        whiteLeft = white;
        // Tick works on the current side, so each side is selected in turn just to show its time;
        // the real side to move is set afterwards.
        side = kWhiteSide;
        Tick();
    }
    if (black >= 0) {
        blackLeft = black;
        side = kBlackSide;
        Tick();
    }
    side = toMove;
    Run();
}

void ManualClock::Run() {
    timer->SetCallback([this] { Tick(); });
    timer->ChangeTimeout(kManualInterval);
    // Starts the count afresh after the showing above, so the move time runs from here.
    lastTick = turnStart = ticks.NowHundredths();
    timer->Start();
}

std::int32_t ManualClock::Live(int forSide, std::int32_t value) const {
    if (forSide != side || !timer->IsActive())
        return value;
    const std::int64_t since = ticks.NowHundredths() - lastTick;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value - since, -ChessClock::kNoLimit, ChessClock::kNoLimit));
}

std::int32_t ManualClock::WhiteLeft() const {
    return Live(kWhiteSide, whiteLeft);
}

std::int32_t ManualClock::BlackLeft() const {
    return Live(kBlackSide, blackLeft);
}

void ManualClock::Stop() {
    timer->Stop();
    timer->SetCallback(nullptr);
}

void ManualClock::StopOnResult(int code) {
    if (code >= 0 && code <= kHighestResult)
        Stop();
}

void ManualClock::Show(ClockDisplay& display, std::int32_t code, const Time& time, bool outOfTime) {
    ShowClockValue(display, code, time);
    TellClockListener(eventListener, code, time, side, outOfTime);
}

void ManualClock::Tick() {
    ClockDisplay* display = link != nullptr ? link->GetClock() : nullptr;
    // Showing a value calls out to the display and the listener, and the flag stops a Tick made
    // from there from nesting. Without a display lastTick stays put, so the next tick that has one
    // books the whole gap.
    if (display == nullptr || inTick)
        return;
    inTick = true;
    const std::int64_t now = ticks.NowHundredths();
    const bool white = side == kWhiteSide;
    const auto moveTime =
        static_cast<std::int32_t>(std::min<std::int64_t>(now - turnStart, ChessClock::kNoLimit));
    Show(*display, white ? ClockEvent::kWhiteMoveTime : ClockEvent::kBlackMoveTime,
         ClockTime(moveTime, 1), false);
    std::int32_t& left = white ? whiteLeft : blackLeft;
    // With 300 left, lastTick 1000 and now 1101, this leaves 199. lastTick may move only after the
    // subtraction, or the elapsed time would be lost.
    left = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        left - (now - lastTick), -ChessClock::kNoLimit, ChessClock::kNoLimit));
    lastTick = now;
    const std::int32_t code = white ? ClockEvent::kWhiteTime : ClockEvent::kBlackTime;
    // Exactly 0 is still shown as a time; below 0 the display gets -1 for a fallen flag, while the
    // stored value goes on counting down.
    if (left < 0)
        Show(*display, code, Time(-1L), true);
    else
        Show(*display, code, ClockTime(left, 1), false);
    inTick = false;
}
