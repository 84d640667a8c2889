// The play clock follows the level: a strength level without the clock (the friend level a
// beginner starts at) counts each side's time up from 0:00:00 from the start, never showing the
// time-control periods it does not use; a time-control level shows its periods' time and runs
// down once a turn starts.
#include "app/game/clock/chessclock.h"
#include "app/game/clock/tests/fakeclockdisplay.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

namespace quarntest {
namespace {

// A windowless link whose clock display records what it is shown.
class ClockShowingLink : public NoWindowGameKernelWinLink {
public:
    ClockDisplay* GetClock() override { return &display; }
    FakeClockDisplay display;
};

class QuarnClockTest : public QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &shown, ticks);
    }
    // The value of the display's last call of the operation ("" when none).
    std::string Last(const std::string& name) const { return shown.display.Last(name); }
    static std::string Shows(const char* name, std::int32_t hundredths, int field) {
        return std::string(name) + " " + std::to_string(ClockTime(hundredths, field).GetTime());
    }

    ClockShowingLink shown;
};

TEST_F(QuarnClockTest, AFriendLevelCountsUpFromZeroBeforeAndAfterTheFirstMove) {
    // Four minutes, the increment of two seconds and the start's 0.3 s.
    constexpr std::int32_t kFourMinutesTwo = 24230;
    kernel->RestartClockFromLevel(true);
    ASSERT_EQ(Last("WhiteTime"), Shows("WhiteTime", kFourMinutesTwo, 30))
        << "the blitz level shows its periods' time";

    shown.display.calls.clear();
    kernel->SetFriendLevel(3);
    EXPECT_EQ(Last("WhiteTime"), "") << "the friend level shows a time it does not run down";
    EXPECT_EQ(Last("WhiteElapsed"), Shows("WhiteElapsed", 1, 1));
    EXPECT_EQ(Last("BlackElapsed"), Shows("BlackElapsed", 1, 1));

    kernel->StartClock(false);
    ticks.Advance(500);
    kernel->GetClock().Tick();
    EXPECT_EQ(Last("WhiteElapsed"), Shows("WhiteElapsed", 500, 0)) << "the user's time counts up";
    EXPECT_EQ(Last("WhiteTime"), "");
}

TEST_F(QuarnClockTest, ARatedLevelAfterAFriendLevelsTurnRunsDown) {
    const TimeControl oneMinute[3] = {
        {6000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement}};
    kernel->SetTimeControl(oneMinute);
    kernel->SetFriendLevel(3);
    kernel->StartClock(false);
    ticks.Advance(300);
    kernel->StopClock();

    kernel->GetPlayLevel().UseRated(1800);
    shown.display.calls.clear();
    kernel->StartClock(false);
    ticks.Advance(1000);
    kernel->GetClock().Tick();
    // One minute, the increment of two seconds and the start's 0.3 s, less ten seconds.
    EXPECT_EQ(Last("WhiteTime"), Shows("WhiteTime", 5230, 30))
        << "the rated level's clock does not run down";
    EXPECT_EQ(Last("WhiteElapsed"), "");
}

} // namespace
} // namespace quarntest
