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
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 10001");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 3001");

    ticks.Advance(1000);
    EXPECT_EQ(clock.BlackLeft(), 2000) << "live between ticks";
    EXPECT_EQ(clock.WhiteLeft(), 6000);
    clock.GetTimer().Fire();
    EXPECT_EQ(display.Last("BlackMove"), "BlackMove 1001");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 2001");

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
    clock.SetAndRun(-1, 900, 0);
    EXPECT_EQ(clock.WhiteLeft(), 500);
    EXPECT_EQ(clock.BlackLeft(), 900);
}

} // namespace
