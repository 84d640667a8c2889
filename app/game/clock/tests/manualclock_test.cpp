/*
 * Drives a ManualClock by hand: Advance moves the tick source, and Fire is called in place of
 * waiting for the timer. SetAndRun takes White's time, Black's time and the running side, 0 for
 * White and 1 for Black, with times in hundredths of a second. Reading the time left is live,
 * whereas the display and the event log are checked after Fire has brought them up to date.
 */
#include "app/game/clock/manualclock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game/clock/clockevent.h"
#include "app/game/clock/tests/fakeclockdisplay.h"

namespace {

class EventLog : public LinkHdl {
public:
    long OnEvent(void* value) {
        // Stores a copy, because the pointer is only known to be valid during the call.
        events.push_back(*static_cast<ClockEvent*>(value));
        return 0;
    }
    std::vector<ClockEvent> events;
};

TEST(ManualClock, CountsDownTheRunningSideBelowZero) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
    EventLog log;
    clock.eventListener = Link(&log, static_cast<Link::Function>(&EventLog::OnEvent));

    clock.SetAndRun(6000, 3000, 1);
    EXPECT_TRUE(clock.IsRunning());
    // Packed times read as digits of minutes, seconds and hundredths, one hundredth above the time
    // left: 6000 gives 1:00.01, written 10001.
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 10001");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 3001");

    ticks.Advance(1000);
    EXPECT_EQ(clock.BlackLeft(), 2000) << "live between ticks";
    EXPECT_EQ(clock.WhiteLeft(), 6000);
    clock.GetTimer().Fire();
    EXPECT_EQ(display.Last("BlackMove"), "BlackMove 1001");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 2001");

    // 3000 - 1000 - 2050 leaves -50. The display gets a plain -1 for it, while BlackLeft keeps the
    // exact overrun.
    ticks.Advance(2050);
    clock.GetTimer().Fire();
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime -1");
    EXPECT_EQ(log.events.back().code, ClockEvent::kBlackTime);
    EXPECT_EQ(log.events.back().flag, 1);
    EXPECT_EQ(clock.BlackLeft(), -50);

    clock.StopOnResult(3);
    EXPECT_TRUE(clock.IsRunning()) << "not a game result";
    clock.StopOnResult(2);
    EXPECT_FALSE(clock.IsRunning());
}

TEST(ManualClock, NegativeStartValuesKeepTheSidesTime) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
    clock.SetAndRun(500, 700, 0);
    // No ticks pass between the two calls, so White's 500 is unchanged, while Black's 700 is
    // replaced.
    clock.SetAndRun(-1, 900, 0);
    EXPECT_EQ(clock.WhiteLeft(), 500);
    EXPECT_EQ(clock.BlackLeft(), 900);
}

// A start value of 0 is set and shown; only a negative one keeps the side's time.
TEST(ManualClock, AStartValueOfZeroIsSetForEitherSide) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
    clock.SetAndRun(500, 700, 0);
    // Side 1 runs from here, but without ticks Black's kept 700 stays whole.
    clock.SetAndRun(0, -1, 1);
    EXPECT_EQ(clock.WhiteLeft(), 0);
    EXPECT_EQ(clock.BlackLeft(), 700);
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 1") << "0:00 shown, the flag stands";
    clock.SetAndRun(-1, 0, 0);
    EXPECT_EQ(clock.WhiteLeft(), 0);
    EXPECT_EQ(clock.BlackLeft(), 0);
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 1");
}

// The flag falls once the time is below 0, not at 0 itself.
TEST(ManualClock, TheFlagFallsOnlyBelowZero) {
    FakeClockDisplay display;
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
    EventLog log;
    clock.eventListener = Link(&log, static_cast<Link::Function>(&EventLog::OnEvent));
    clock.SetAndRun(100, 100, 0);
    ticks.Advance(100);
    clock.GetTimer().Fire();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 1");
    EXPECT_EQ(log.events.back().flag, 0);
    // One hundredth past zero is enough: 100 - 101 is -1, and display and event change together.
    ticks.Advance(1);
    clock.GetTimer().Fire();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime -1");
    EXPECT_EQ(log.events.back().flag, 1);
}

// Each game result stops the clock, Black's win (0) and White's (2) alike; other codes do not.
TEST(ManualClock, EveryGameResultStopsTheClock) {
    struct Case {
        int code;
        bool stops;
    };
    for (const Case& c :
         {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        // A new clock for each code, since one stopped by an earlier case would blur the result of
        // the next.
        FakeClockDisplay display;
        FakeClockLink link(&display);
        ManualClockTickSource ticks;
        ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
        clock.SetAndRun(500, 500, 0);
        clock.StopOnResult(c.code);
        EXPECT_EQ(clock.IsRunning(), !c.stops) << "result " << c.code;
    }
}

// Without a clock window the times still run down; nothing is shown.
TEST(ManualClock, RunsWithoutAClockWindow) {
    FakeClockLink link(nullptr);
    ManualClockTickSource ticks;
    ManualClock clock(&link, ticks, std::make_unique<ClockTimer>());
    clock.SetAndRun(500, 700, 1);
    ticks.Advance(200);
    clock.GetTimer().Fire();
    // Both sides end at 500: White never ran, and Black lost 200 of its 700.
    EXPECT_EQ(clock.WhiteLeft(), 500);
    EXPECT_EQ(clock.BlackLeft(), 500);
}

} // namespace
