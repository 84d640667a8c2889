/*
 * Runs a chess clock by hand and checks what it shows, reports and records. The fixture joins the
 * clock to a fake display, a fake owner and a tick source that moves only when a test advances it,
 * so expected times are exact to the hundredth of a second. A typical test sets the periods,
 * starts the clock, advances the source, then ticks and reads the display's recorded calls, or
 * stops and records the turn. Time is recorded under the clock's current ply, so recording has to
 * come before the ply changes. Even plies are White's, odd ones Black's.
 */
#include "app/game/clock/chessclock.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/clock/chessclockowner.h"
#include "app/game/clock/clockevent.h"
#include "app/game/clock/clockparams.h"
#include "app/game/clock/tests/clocktesthelpers.h"
#include "app/game/clock/tests/fakeclockdisplay.h"

namespace {

// Collects what the clock's links are called with; answers result to each call.
class Observer : public LinkHdl {
public:
    // The link hands over an untyped pointer, so this handler fits only links called with a 32-bit
    // number. The value is copied at once and does not depend on the caller's variable living on.
    long OnValue(void* value) {
        values.push_back(*static_cast<std::int32_t*>(value));
        return result;
    }
    long OnEvent(void* value) {
        events.push_back(*static_cast<ClockEvent*>(value));
        return result;
    }
    // Keeps only the pointer of the latest call; a null flagged therefore means that no flag has
    // been reported yet.
    long OnFlag(void* value) {
        flagged = static_cast<ChessClock*>(value);
        return result;
    }
    // The cast to the base class's function type is valid because the link is built with this same
    // object, which really is an Observer. The link refers to the observer by address, so the
    // observer has to live for as long as the clock may call it.
    Link Values() { return Link(this, static_cast<Link::Function>(&Observer::OnValue)); }
    Link Events() { return Link(this, static_cast<Link::Function>(&Observer::OnEvent)); }
    Link Flag() { return Link(this, static_cast<Link::Function>(&Observer::OnFlag)); }

    std::vector<std::int32_t> values;
    std::vector<ClockEvent> events;
    ChessClock* flagged = nullptr;
    // Zero unless a test sets it. The answer matters for the flag link, where a nonzero value
    // stops the clock.
    long result = 0;
};

// Answers the clock's questions from plain fields. Tests change them between ticks, which works
// because the clock asks its owner again when it refreshes the display.
class FakeOwner : public ChessClockOwner {
public:
    bool ShowsClockDifference() const override { return difference; }
    bool InTotalTimeMode() const override { return totalTime; }
    int UserColor() const override { return userColor; }
    bool difference = false;
    bool totalTime = false;
    int userColor = kNoColor;
};

// A clock on a hand-driven source and timer, shown on a fake display.
class ChessClockTest : public ::testing::Test {
protected:
    // The tests built on this fixture use the default, a text display. The interval cases need
    // both display kinds and build their own clock instead.
    explicit ChessClockTest(bool textDisplay = true)
        : display(textDisplay), link(&display),
          clock(&link, &owner, ticks, std::make_unique<ClockTimer>()) {}

    // Five minutes each, whole game, with an increment.
    void Blitz(std::int32_t time = 30000, std::int32_t increment = 0) {
        // SetTimeControl takes an array of three periods, so the unused third one is passed as
        // well. The second period carries time odds of zero, which leaves both sides with equal
        // budgets. An increment of zero selects the plain blitz kind, any other the increment
        // kind.
        const TimeControl periods[3] = {
            MakePeriod(time, increment, TimeControl::kRestOfGame,
                       increment != 0 ? TimeControl::BlitzIncrement : TimeControl::Blitz),
            MakePeriod(0, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds), TimeControl()};
        clock.SetTimeControl(periods);
        clock.Reset(false);
    }

    // Declaration order matters: the clock is built from the four members above it, so it comes
    // last and is destroyed first, while everything it points to still exists.
    FakeClockDisplay display;
    FakeClockLink link;
    FakeOwner owner;
    ManualClockTickSource ticks;
    ChessClock clock;
};

// A blitz budget is 30 hundredths in hand plus the period's time.
constexpr std::int32_t kFiveMinutes = 30030;

// Follows one turn of White through display, events and table, then hands the move to Black and
// checks that White's time was charged to White alone.
TEST_F(ChessClockTest, CountsDownTheSideToMoveAndReportsEveryValue) {
    Blitz();
    Observer listener;
    clock.eventListener = listener.Events();
    clock.Start(false);
    EXPECT_TRUE(clock.GetTimer().IsActive());
    EXPECT_EQ(display.side, 0);
    // The display receives times as packed decimal digits, hours, minutes, seconds and hundredths,
    // not as a count of hundredths. 30030 - 1234 leaves 28796 hundredths, which is 4:47.96 and so
    // arrives as 44796.
    ticks.Advance(1234);
    clock.GetTimer().Fire();
    // 300.30 - 12.34 s = 4:47.96 remaining, 12.34 s on the move (shown with hundredths 1).
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 44796");
    EXPECT_EQ(display.Last("WhiteMove"), "WhiteMove 1201");
    // An assertion that ends the test is needed here, because with fewer than two events the index
    // size() - 2 would wrap round and read outside the vector.
    ASSERT_GE(listener.events.size(), 2u);
    // A tick reports the time left first and the time on the move after it, so the last two events
    // are this pair.
    const ClockEvent& shown = listener.events[listener.events.size() - 2];
    EXPECT_EQ(shown.code, ClockEvent::kWhiteTime);
    EXPECT_EQ(shown.time, 44796);
    EXPECT_EQ(shown.side, 0);
    EXPECT_EQ(shown.flag, 0);
    EXPECT_EQ(listener.events.back().code, ClockEvent::kWhiteMoveTime);

    clock.Stop();
    EXPECT_FALSE(clock.GetTimer().IsActive());
    // Recording comes after the stop, when the elapsed time is final, and before the ply changes,
    // since it is stored under the current ply.
    clock.RecordElapsed();
    clock.ply = 1;
    clock.Start(false);
    EXPECT_EQ(display.side, 1);
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 50030"); // 5:00.30 untouched
    // Ply 2 is White's next turn: the budget less the 1234 recorded on ply 0.
    EXPECT_EQ(clock.TimeLeftAt(2), kFiveMinutes - 1234);
}

// A hold keeps the clock stopped against Resume and every start; its release resumes only a
// clock that ran before the hold, and a second hold does not forget that.
TEST_F(ChessClockTest, AHoldStopsTheClockUntilReleasedAndRemembersWhetherItRan) {
    Blitz();
    clock.Start(false);
    clock.Hold();
    // The second hold finds the clock already stopped. If it noted that state afresh, the release
    // would leave the clock standing.
    clock.Hold();
    EXPECT_TRUE(clock.IsStopped());
    clock.Resume();
    EXPECT_TRUE(clock.IsStopped()) << "Resume while held";
    clock.Start(false);
    clock.StartWithExtra(500);
    clock.StartWithAllowance(500);
    EXPECT_TRUE(clock.IsStopped()) << "a start while held";
    EXPECT_FALSE(clock.GetTimer().IsActive());
    // One release ends both holds, so holds are not counted.
    clock.ReleaseHold();
    EXPECT_FALSE(clock.IsStopped());
    EXPECT_FALSE(clock.IsHeld());
    clock.Stop();
    clock.Hold();
    clock.ReleaseHold();
    EXPECT_TRUE(clock.IsStopped()) << "a clock stopped before the hold stays stopped";
}

// A correction reaches only the last two recorded plies; the move and total times follow it.
TEST_F(ChessClockTest, AddToPlyTimeTakesOnlyOneOfTheLastTwoPlies) {
    Blitz();
    // Records 100, 200 and 300 hundredths on plies 0, 1 and 2. The different lengths show which
    // ply a later correction has reached.
    for (int ply = 0; ply < 3; ++ply) {
        clock.ply = ply;
        clock.Start(false);
        ticks.Advance(100 * (ply + 1));
        clock.Stop();
        clock.RecordElapsed();
    }
    // With three plies recorded, ply 0 is too old, ply 3 is not recorded yet and -1 is no ply.
    // Each is refused with false, and the table stays as it was.
    EXPECT_FALSE(clock.AddToPlyTime(50, 0));
    EXPECT_FALSE(clock.AddToPlyTime(50, 3));
    EXPECT_FALSE(clock.AddToPlyTime(50, -1));
    EXPECT_EQ(clock.GetMoveTimeAtPly(0), 100);
    EXPECT_TRUE(clock.AddToPlyTime(50, 2));
    EXPECT_EQ(clock.GetMoveTimeAtPly(2), 350);
    EXPECT_EQ(clock.GetTotalTimeAtPly(2), 450) << "White's plies 0 and 2";
    // A ply before the first is answered with zero time, so a caller may ask for the ply before
    // the current one without a check.
    EXPECT_EQ(clock.GetMoveTimeAtPly(-1), 0);
    // The other of the last two, Black's ply 1, takes it too.
    EXPECT_TRUE(clock.AddToPlyTime(50, 1));
    EXPECT_EQ(clock.GetMoveTimeAtPly(1), 250);
    clock.ClearTables();
    EXPECT_EQ(clock.GetTotalTimeAtPly(2), 0);
}

// An allowance caps the side to move's time; a clock without limit starts as usual.
TEST_F(ChessClockTest, StartWithAllowanceCapsTheSideToMove) {
    Blitz();
    // The allowance of 10 seconds replaces the five minutes as the time left: after one second 900
    // hundredths remain, shown as 9.00.
    clock.StartWithAllowance(1000);
    ticks.Advance(100);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 900");
    clock.Stop();
    // Counting up there is no time left that could be capped, yet the call still has to start the
    // clock.
    clock.countUp = true;
    clock.StartWithAllowance(1000);
    EXPECT_FALSE(clock.IsStopped());
}

// The fallen flag is shown as -1, not as a time. The timeout link is asked on the tick, and its
// answer alone decides whether the clock stops.
TEST_F(ChessClockTest, FlagFallShowsMinusOneAndTheLinkDecidesTheStop) {
    Blitz(500); // the budget is raised to the first move's 10 seconds
    Observer flag;
    clock.TimeoutLink = flag.Flag();
    clock.Start(false);
    ticks.Advance(1001);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime -1");
    EXPECT_EQ(flag.flagged, &clock);
    EXPECT_FALSE(clock.IsStopped()) << "a zero answer lets the clock run on";
    // The flag stays down, so the next tick asks the link again and now gets the answer that stops
    // the clock.
    flag.result = 1;
    ticks.Advance(100);
    clock.Tick();
    EXPECT_TRUE(clock.IsStopped());
}

// One tick at a given time left, with the timer interval in milliseconds expected after it. The
// fast interval needs three things together: a text display, a clock counting down, and from zero
// up to 999 hundredths left.
struct IntervalCase {
    const char* name;
    bool textDisplay;
    bool countUp;
    std::int32_t left; // hundredths left when the tick comes
    unsigned interval;
};

class ChessClockInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(ChessClockInterval, TenthsOnlyOnDigitDisplaysUnderTenSeconds) {
    const IntervalCase& c = GetParam();
    FakeClockDisplay display(c.textDisplay);
    FakeClockLink link(&display);
    ManualClockTickSource ticks;
    // This clock has no owner, so it also covers a clock that cannot ask for difference or total
    // time mode.
    ChessClock clock(&link, nullptr, ticks, std::make_unique<ClockTimer>());
    const TimeControl periods[3] = {
        MakePeriod(60000, 0, TimeControl::kRestOfGame, TimeControl::Blitz),
        MakePeriod(0, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds), TimeControl()};
    clock.SetTimeControl(periods);
    // Set after SetTimeControl, because setting the periods chooses the counting direction itself
    // and would overwrite this value.
    clock.countUp = c.countUp;
    clock.Reset(false);
    clock.Start(false);
    // The budget is 60000 + 30 hundredths, so advancing by 60030 - left leaves exactly the wanted
    // time. For -5 the source moves 60035, past the flag.
    ticks.Advance(60030 - c.left);
    clock.Tick();
    EXPECT_EQ(clock.GetTimerInterval(), c.interval);
    EXPECT_EQ(clock.GetTimer().GetTimeout(), c.interval);
    // The display has to show tenths exactly when the timer is fast; tenths on the slow interval
    // would stand still for a second at a time.
    EXPECT_EQ(display.tenths, c.interval == ChessClock::kFastInterval);
}

// GoogleTest builds the test names from the case names, so these have to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChessClockInterval,
    ::testing::Values(IntervalCase{"TextUnderTenSeconds", true, false, 999, 100},
                      IntervalCase{"TextAtTenSeconds", true, false, 1000, 1000},
                      IntervalCase{"TextCountingUp", true, true, 999, 1000},
                      IntervalCase{"TextFlagFallen", true, false, -5, 1000},
                      IntervalCase{"BitmapUnderTenSeconds", false, false, 999, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// A first period and the wait for a missing move that follows from it. Periods are in hundredths
// of a second, the expected wait is in milliseconds.
struct NoMoveTimeoutCase {
    const char* name;
    TimeControl first;
    std::int32_t milliseconds;
};

class ChessClockNoMoveTimeout : public ::testing::TestWithParam<NoMoveTimeoutCase> {};

TEST_P(ChessClockNoMoveTimeout, FollowsTheFirstPeriod) {
    const NoMoveTimeoutCase& c = GetParam();
    ManualClockTickSource ticks;
    // Neither a display link nor an owner is given: the timeout is worked out from the periods
    // alone.
    ChessClock clock(nullptr, nullptr, ticks, std::make_unique<ClockTimer>());
    const TimeControl periods[3] = {c.first, TimeControl(), TimeControl()};
    clock.SetTimeControl(periods);
    EXPECT_EQ(clock.GetNoMoveTimeout(), c.milliseconds);
}

// An increment or delay counts twenty times: 30000 + 20 * 200 = 34000 hundredths, or 340000 ms.
// The last case would come to 8640000 * 50 * 10 = 4320000000 ms, more than a signed 32-bit number
// holds, so kNoLimit is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChessClockNoMoveTimeout,
    ::testing::Values(
        // Five minutes for the game: the whole five minutes.
        NoMoveTimeoutCase{"RestOfGame",
                          MakePeriod(30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz),
                          300000},
        // Two hours for 40 moves: twenty times three minutes.
        NoMoveTimeoutCase{"SeveralMoves", MakePeriod(720000, 0, 40, TimeControl::Tournament),
                          3600000},
        // Five seconds a move: fifty times that.
        NoMoveTimeoutCase{"OneMove", MakePeriod(500, 0, 1, TimeControl::FixedPerMove), 250000},
        NoMoveTimeoutCase{
            "IncrementAdds",
            MakePeriod(30000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement), 340000},
        NoMoveTimeoutCase{"DelayAdds",
                          MakePeriod(30000, 200, TimeControl::kRestOfGame, TimeControl::BlitzDelay),
                          340000},
        NoMoveTimeoutCase{"PlainBlitzIgnoresTheIncrement",
                          MakePeriod(30000, 200, TimeControl::kRestOfGame, TimeControl::Blitz),
                          300000},
        // A day a move would overflow: bounded.
        NoMoveTimeoutCase{"Bounded", MakePeriod(8640000, 0, 1, TimeControl::FixedPerMove),
                          ChessClock::kNoLimit}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is exclusive: 1200 hundredths on the move are silent, 1201 are reported, and every
// later tick of the same turn reports again. The long think observer receives the time left, the
// tick observer the time spent on the move.
TEST_F(ChessClockTest, LongThinkObserverHearsTurnsOverTwelveSeconds) {
    Blitz();
    Observer observer;
    Observer ticked;
    clock.longThinkObserver = observer.Values();
    clock.tickObserver = ticked.Values();
    clock.Start(false);
    ticks.Advance(1200);
    clock.Tick();
    EXPECT_TRUE(observer.values.empty());
    ticks.Advance(1);
    clock.Tick();
    ticks.Advance(100);
    clock.Tick();
    EXPECT_EQ(observer.values,
              (std::vector<std::int32_t>{kFiveMinutes - 1201, kFiveMinutes - 1301}));
    // The leading 0 comes from Start, which ticks once itself before any time has passed.
    EXPECT_EQ(ticked.values, (std::vector<std::int32_t>{0, 1200, 1201, 1301}));
}

// Runs on the time control that a new clock has, whose raw limit is 72030 hundredths for each
// side.
TEST_F(ChessClockTest, ScaleSideAndAddedSecondsRefreshBothSides) {
    clock.countUp = false;
    clock.elapsedOnly = false;
    clock.Reset(false);
    // Scaling by zero percent does not count as a change of the limits.
    clock.ScaleSide(0, 0);
    EXPECT_FALSE(clock.LimitsChanged());
    clock.ScaleSide(10, 0);
    // Ten percent on top of 72030 is 7203, giving 79233 for White; Black's limit must not move.
    EXPECT_EQ(clock.RawLimitAt(0), 79233);
    EXPECT_EQ(clock.RawLimitAt(1), 72030);
    EXPECT_EQ(clock.PercentWhite(), 10);
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 131233"); // 0:13:12.33
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 120030");
    clock.ScaleSide(-50, 1);
    EXPECT_EQ(clock.RawLimitAt(1), 36016); // the half is rounded towards zero
    // Seconds become hundredths: 6000 are added to the limit that is already scaled, and 42016
    // hundredths show as 7:00.16.
    clock.AddSeconds(60);
    EXPECT_EQ(clock.RawLimitAt(1), 42016);
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 70016");
}

// Refreshed from the tables, each side shows its own plies, White 10 s and 30 s, Black 20 s,
// with either side to move: what is left of five minutes each, or on a clock counting up the
// time used.
TEST_F(ChessClockTest, BothSidesShowTheirOwnUsedTimeFromTheTables) {
    struct TablesCase {
        bool countUp;
        const char* white;
        const char* black;
    };
    for (const TablesCase& c : {TablesCase{false, "WhiteTime 42030", "BlackTime 44030"},
                                TablesCase{true, "WhiteElapsed 4000", "BlackElapsed 2000"}}) {
        if (c.countUp) {
            const TimeControl perMove[3] = {MakePeriod(1500, 0, 1, TimeControl::FixedPerMove),
                                            TimeControl(), TimeControl()};
            clock.SetTimeControl(perMove);
            clock.Reset(false);
            // The totals expected below count this case's three plies only, so nothing from the
            // case before may remain in the tables.
            clock.ClearTables();
        } else {
            Blitz();
        }
        // Plies of 10, 20 and 30 seconds give White 1000 + 3000 = 4000 hundredths and Black 2000.
        // Counting down from 30030 that leaves 26030 and 28030, shown as 4:20.30 and 4:40.30.
        for (int ply = 0; ply < 3; ++ply) {
            clock.ply = ply;
            clock.Start(false);
            ticks.Advance(1000 * (ply + 1));
            clock.Stop();
            clock.RecordElapsed();
        }
        // Ply 3 has Black to move and ply 4 White, so each side is checked once as the side to
        // move and once as the waiting side.
        for (const int toMove : {3, 4}) {
            // A turn begun and stopped at once: no running time.
            clock.ply = toMove;
            clock.Start(false);
            clock.Stop();
            // The start has already written to the display. Only with those calls removed do the
            // values below prove what RefreshBothSides sends.
            display.calls.clear();
            clock.RefreshBothSides();
            // Cuts the expected call at its space to get the name to look up: "WhiteTime 42030"
            // gives "WhiteTime".
            const std::string white =
                std::string(c.white).substr(0, std::string(c.white).find(' '));
            const std::string black =
                std::string(c.black).substr(0, std::string(c.black).find(' '));
            EXPECT_EQ(display.Last(white), c.white) << "ply " << toMove;
            EXPECT_EQ(display.Last(black), c.black) << "ply " << toMove;
        }
    }
}

// The running 30 seconds belong to White alone. Recomputing Black's side must neither charge them
// to Black nor lose them from the running turn.
TEST_F(ChessClockTest, TheWaitingSideIsShownWithoutTheRunningTurnsTime) {
    Blitz();
    clock.Start(false);
    ticks.Advance(3000);
    clock.Recompute();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 43030");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 50030");
    EXPECT_EQ(clock.GetDisplayElapsed(), 3000) << "the running turn keeps its time";
}

TEST_F(ChessClockTest, PauseRecordsNothingAndResumeContinuesTheTurn) {
    Blitz();
    clock.Start(false);
    ticks.Advance(500);
    clock.Pause();
    // Time passing during a pause is not counted: the turn goes on from 500 and reaches 750 after
    // another 250 hundredths.
    ticks.Advance(10000);
    clock.Resume();
    EXPECT_TRUE(clock.IsStopped()) << "no resume while paused";
    // While paused, recording is a call without effect, so the half-finished turn cannot get into
    // the table.
    clock.RecordElapsed();
    EXPECT_EQ(clock.RecordedCount(), 0);
    clock.Unpause();
    EXPECT_FALSE(clock.IsStopped());
    ticks.Advance(250);
    EXPECT_EQ(clock.GetElapsed(), 750);
    clock.Stop();
    // A negative elapsed time is raised to zero, so a turn can never give time back.
    clock.SetElapsed(-3);
    EXPECT_EQ(clock.GetElapsed(), 0);
    clock.SetElapsed(420);
    clock.RecordElapsed();
    EXPECT_EQ(clock.UsedOnPly(0), 420);
    // With true the turn takes up the time recorded for its ply instead of beginning at zero.
    clock.Start(true);
    EXPECT_EQ(clock.GetElapsed(), 420) << "the recorded time counts as spent on the turn";
}

// A time per move makes the clock count up, and the display then shows the side's total over the
// game: 700 on ply 0 plus 300 running on ply 2 are 1000 hundredths.
TEST_F(ChessClockTest, CountUpShowsTheSidesTotalTime) {
    const TimeControl perMove[3] = {MakePeriod(1500, 0, 1, TimeControl::FixedPerMove),
                                    TimeControl(), TimeControl()};
    clock.SetTimeControl(perMove);
    EXPECT_TRUE(clock.countUp);
    EXPECT_FALSE(clock.IsBlitzControl());
    clock.Reset(false);
    clock.Start(false);
    EXPECT_EQ(display.Last("WhiteElapsed"), "WhiteElapsed 1") << "a zero total shows as 1";
    ticks.Advance(700);
    clock.Stop();
    clock.RecordElapsed();
    clock.ply = 2;
    clock.Start(false);
    ticks.Advance(300);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteElapsed"), "WhiteElapsed 1000");
}

// The difference is shown on the opponent's or the user's side alike under Black's name here,
// because White is to move; only the sign depends on the user's colour.
TEST_F(ChessClockTest, ClockDifferenceIsShownFromTheUsersSide) {
    Blitz();
    owner.difference = true;
    owner.userColor = ChessClockOwner::kBlack;
    Observer listener;
    clock.eventListener = listener.Events();
    clock.Start(false); // White, the user's opponent, to move
    ticks.Advance(2000);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 44030");
    EXPECT_EQ(display.Last("BlackDiff-"), "BlackDiff- 2000") << "the opponent is 20 s behind";
    EXPECT_EQ(listener.events[listener.events.size() - 2].code, ClockEvent::kDifference);

    owner.userColor = ChessClockOwner::kWhite;
    // Removing the earlier calls makes the empty answer below meaningful: this tick sends no
    // WhiteTime at all.
    display.calls.clear();
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "");
    EXPECT_EQ(display.Last("BlackDiff+"), "BlackDiff+ 2000");
}

// An even difference shows as behind: the sign turns only when the user is a hundredth ahead.
struct DifferenceSignCase {
    // The user's colour and White's time on the move, with the single display call expected for
    // them. Zero and one hundredth lie on the two sides of the point where the sign may change.
    const char* name;
    int userColor;
    std::int32_t elapsed; // White to move, White's hundredths on the move
    const char* shown;
};

class ClockDifferenceSign : public ChessClockTest,
                            public ::testing::WithParamInterface<DifferenceSignCase> {};

TEST_P(ClockDifferenceSign, AnEvenDifferenceShowsTheMinusSign) {
    const DifferenceSignCase& c = GetParam();
    Blitz();
    owner.difference = true;
    owner.userColor = c.userColor;
    clock.Start(false);
    ticks.Advance(c.elapsed);
    // Start has already shown a difference at zero elapsed time. Left in place, that call could be
    // found as the other sign and fail the last check.
    display.calls.clear();
    clock.Tick();
    // "BlackDiff" has nine letters, so index 9 is the sign, and the first ten characters name the
    // call together with its sign.
    const std::string otherSign = c.shown[9] == '-' ? "BlackDiff+" : "BlackDiff-";
    EXPECT_EQ(display.Last(std::string(c.shown).substr(0, 10)), c.shown);
    EXPECT_EQ(display.Last(otherSign), "") << "one sign only";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ClockDifferenceSign,
    ::testing::Values(
        DifferenceSignCase{"UserToMoveEven", ChessClockOwner::kWhite, 0, "BlackDiff- 0"},
        DifferenceSignCase{"UserToMoveAHundredthOff", ChessClockOwner::kWhite, 1, "BlackDiff+ 1"},
        DifferenceSignCase{"OpponentToMoveEven", ChessClockOwner::kBlack, 0, "BlackDiff- 0"},
        DifferenceSignCase{"OpponentToMoveAHundredthOff", ChessClockOwner::kBlack, 1,
                           "BlackDiff- 1"}),
    [](const ::testing::TestParamInfo<DifferenceSignCase>& info) { return info.param.name; });

// A time control with fewer than three periods repeats its last one in the periods it does
// not use: the periods stored with a game are those the clock runs on.
TEST_F(ChessClockTest, UnusedPeriodsRepeatTheLastUsedOne) {
    const TimeControl blitz[3] = {
        MakePeriod(30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz),
        MakePeriod(6000, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds),
        MakePeriod(1234, 5, 40, TimeControl::Tournament)};
    // The third period differs from the second in every part, so a copy that is not replaced by
    // the last used period would be noticed.
    clock.SetTimeControl(blitz);
    TimeControl period;
    clock.GetPeriod(period, 2);
    EXPECT_EQ(period, blitz[1]) << "a blitz uses two periods";
    const TimeControl perMove[3] = {MakePeriod(1500, 0, 1, TimeControl::FixedPerMove), blitz[1],
                                    blitz[2]};
    clock.SetTimeControl(perMove);
    for (int index = 1; index < 3; ++index) {
        clock.GetPeriod(period, index);
        EXPECT_EQ(period, perMove[0]) << "a time per move uses one period, index " << index;
    }
}

// The flag falls below zero only: at 0:00.00 the clock still shows the time.
TEST_F(ChessClockTest, TheFlagFallsOnlyBelowZero) {
    Blitz();
    Observer observer;
    clock.TimeoutLink = observer.Flag();
    clock.Start(false);
    // Uses up the budget to the last hundredth. Exactly zero is still a time to show, and the
    // timeout link stays silent until one hundredth more has passed.
    ticks.Advance(kFiveMinutes);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 0");
    EXPECT_EQ(observer.flagged, nullptr);
    ticks.Advance(1);
    clock.Tick();
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime -1");
    EXPECT_EQ(observer.flagged, &clock);
}

// The difference compares the side to move with the other side's own budget.
TEST_F(ChessClockTest, TheDifferenceTakesTheOtherSidesBudget) {
    const TimeControl odds[3] = {
        MakePeriod(30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz),
        MakePeriod(6000, 0, TimeControl::kRestOfGame, TimeControl::TimeOdds), TimeControl()};
    clock.SetTimeControl(odds);
    clock.Reset(false);
    // The odds of 6000 hundredths go to Black only. With no time spent, the difference shown is
    // exactly that minute, 1:00.00, packed as 10000.
    clock.ApplyOdds(1); // Black gets one minute more
    owner.difference = true;
    owner.userColor = ChessClockOwner::kWhite;
    clock.Start(false);
    clock.Tick();
    EXPECT_EQ(display.Last("BlackDiff+"), "BlackDiff+ 10000");
    EXPECT_EQ(display.Last("BlackDiff-"), "");
}

// An extra time given while the clock is held is not added when the hold is released.
TEST_F(ChessClockTest, ExtraTimeIsGivenOnlyToAClockThatIsNotHeld) {
    // Both rounds follow the same steps but for the hold, so the five seconds in the result can
    // come only from StartWithExtra.
    for (const bool held : {false, true}) {
        Blitz();
        clock.Start(false);
        ticks.Advance(1000);
        clock.Stop();
        clock.RecordElapsed();
        clock.ply = 1;
        clock.Start(false);
        clock.Stop();
        clock.RecordElapsed();
        clock.ply = 2;
        clock.Start(false);
        if (held)
            clock.Hold();
        clock.StartWithExtra(500);
        // In the round without a hold this call has nothing to release and must leave the running
        // clock alone.
        clock.ReleaseHold();
        clock.Tick();
        // 5:00.30 - 10 s = 4:50.30, with the extra 4:55.30.
        EXPECT_EQ(display.Last("WhiteTime"), held ? "WhiteTime 45030" : "WhiteTime 45530")
            << (held ? "held" : "running");
        // Stops the clock before the next round sets the time control anew.
        clock.Stop();
    }
}

TEST_F(ChessClockTest, OnlyATournamentCountingDownIsATournamentControl) {
    Blitz();
    EXPECT_FALSE(clock.IsTournamentControl());
    const TimeControl tournament[3] = {MakePeriod(72000, 0, 40, TimeControl::Tournament),
                                       MakePeriod(36000, 0, 20, TimeControl::Tournament),
                                       MakePeriod(18000, 0, 1000, TimeControl::Blitz)};
    clock.SetTimeControl(tournament);
    EXPECT_TRUE(clock.IsTournamentControl());
    // The periods are still those of a tournament; the counting direction alone changes the
    // answer.
    clock.countUp = true;
    EXPECT_FALSE(clock.IsTournamentControl());
}

// A stopped clock counting up shows each side's total from the tables, the first plies of
// either side included.
TEST_F(ChessClockTest, AStoppedCountUpShowsBothTotalsFromTheTables) {
    const TimeControl perMove[3] = {MakePeriod(1500, 0, 1, TimeControl::FixedPerMove),
                                    TimeControl(), TimeControl()};
    clock.SetTimeControl(perMove);
    clock.Reset(false);
    // Elapsed times are set directly, so the clock never runs: ply 0 gets 700 and ply 1 gets 400,
    // and the clock's own ply moves on after each recording.
    for (const std::int32_t used : {700, 400}) {
        clock.SetElapsed(used);
        clock.RecordElapsed();
        ++clock.ply;
    }
    clock.SetElapsed(0);
    // Back on Black's first ply, the 400 already recorded there do not count. The ply to move
    // contributes its current elapsed time, here zero, which is shown as 1.
    clock.ply = 1;
    display.calls.clear();
    clock.Recompute();
    EXPECT_EQ(display.Last("WhiteElapsed"), "WhiteElapsed 700");
    EXPECT_EQ(display.Last("BlackElapsed"), "BlackElapsed 1") << "nothing before Black's first";
    clock.ply = 2;
    display.calls.clear();
    clock.Recompute();
    EXPECT_EQ(display.Last("WhiteElapsed"), "WhiteElapsed 700");
    EXPECT_EQ(display.Last("BlackElapsed"), "BlackElapsed 400");
}

// While only one or two plies are recorded, the first ply takes a correction too.
TEST_F(ChessClockTest, TheFirstPlyTakesACorrectionWhileItIsOneOfTheLastTwo) {
    // One recorded ply means that only ply 0 can be corrected, two mean plies 0 and 1. The index
    // equal to the number recorded is the first one not yet in the table.
    for (const int recorded : {1, 2}) {
        Blitz();
        for (int ply = 0; ply < recorded; ++ply) {
            clock.ply = ply;
            clock.Start(false);
            ticks.Advance(100);
            clock.Stop();
            clock.RecordElapsed();
        }
        EXPECT_TRUE(clock.AddToPlyTime(50, 0)) << recorded << " recorded";
        EXPECT_EQ(clock.GetMoveTimeAtPly(0), 150) << recorded << " recorded";
        EXPECT_FALSE(clock.AddToPlyTime(50, recorded)) << "not yet recorded";
    }
}

// In this mode Black's side of the display carries the overall budget even though White is to
// move. 99000 + 1500 exceeds the 100000 available, so the time left shows as 1 and the time used
// stops at the budget, 1000 seconds or 16:40.
TEST_F(ChessClockTest, TotalTimeModeShowsTheOverallBudget) {
    Blitz();
    owner.totalTime = true;
    clock.totalTime = 100000;
    clock.totalUsed = 99000;
    clock.Start(false);
    ticks.Advance(1500);
    clock.Tick();
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 1");      // nothing left
    EXPECT_EQ(display.Last("BlackMove"), "BlackMove 164001"); // 16:40 used
}

// Negative odds take minutes from White, side 0. Each side's first limit is 30000 + 30 in hand +
// 200 increment = 30230, and two minutes less leave White 18230.
TEST_F(ChessClockTest, ServerTimeControlWithOdds) {
    ClockParams params;
    params.minutes = 5;
    params.incrementSeconds = 2;
    params.oddsMinutes = -2;
    clock.SetServerTimeControl(params);
    TimeControl first;
    clock.GetPeriod(first, 0);
    EXPECT_EQ(first, MakePeriod(30000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement));
    EXPECT_EQ(clock.OddsSide(), 0);
    EXPECT_EQ(clock.RawLimitAt(0), 30230 - 12000);
    EXPECT_EQ(clock.RawLimitAt(1), 30230);
    EXPECT_FALSE(clock.countUp);
    EXPECT_TRUE(clock.IsBlitzControl());

    params.oddsMinutes = -5; // odds that take all the time are dropped
    clock.SetServerTimeControl(params);
    // -1 stands for no side having odds, and White is back at the full limit.
    EXPECT_EQ(clock.OddsSide(), -1);
    EXPECT_EQ(clock.RawLimitAt(0), 30230);
}

// The times are given in hundredths: 12345 is 2:03.45 and shows as 20345. The clock counts as
// running although its own timer stays idle.
TEST_F(ChessClockTest, OutsideTimesAreShownForBothSides) {
    Blitz();
    clock.ply = 1;
    clock.ShowTimes(12345, 6789);
    EXPECT_FALSE(clock.IsStopped());
    EXPECT_FALSE(clock.GetTimer().IsActive()) << "an outside clock drives the display";
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 20345");
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 10789");
}

// A replayed game's stored times stand on the display, a side without one blank, until the
// clock runs again; a tick or a recompute in between changes nothing.
TEST_F(ChessClockTest, StoredTimesStandUntilTheClockRunsAgain) {
    Blitz();
    clock.Start(false);
    // A missing time is passed as an empty optional. It blanks that side with an empty text, where
    // a zero would show as a time.
    clock.ShowStoredTimes(12345, std::nullopt);
    EXPECT_TRUE(clock.IsStopped());
    EXPECT_TRUE(clock.ShowsStoredTimes());
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 20345");
    EXPECT_EQ(display.calls.back(), "Text1  0") << "Black's side is blank";

    // Comparing the number of calls catches any write to the display, even one that repeats the
    // same value.
    const std::size_t shown = display.calls.size();
    ticks.Advance(500);
    clock.Tick();
    clock.Recompute();
    EXPECT_EQ(display.calls.size(), shown) << "the stored times stay";

    clock.ShowStoredTimes(std::nullopt, 6789);
    EXPECT_EQ(display.Last("BlackTime"), "BlackTime 10789");
    EXPECT_EQ(display.Last("Text0"), "Text0  0") << "White's side is blank now";

    // Dropped, the clock's own values show again; a start drops them as well.
    clock.DropStoredTimes();
    EXPECT_FALSE(clock.ShowsStoredTimes());
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 50030");
    clock.ShowStoredTimes(100, 200);
    clock.Start(false);
    EXPECT_FALSE(clock.ShowsStoredTimes());
    EXPECT_EQ(display.Last("WhiteTime"), "WhiteTime 50030");
}

// Stopping with a message has to leave that message as the last call, or a time shown after it
// would cover the result.
TEST_F(ChessClockTest, MessageStopsTheClock) {
    Blitz();
    clock.Start(false);
    clock.StopAndNotifyWindow(SString("1-0"), 12);
    EXPECT_TRUE(clock.IsStopped());
    EXPECT_EQ(display.calls.back(), "Text 1-0 12");
    clock.DetachTimer();
    EXPECT_FALSE(clock.HasTickReceiver());
    display.calls.clear();
    clock.Tick();
    EXPECT_TRUE(display.calls.empty()) << "no ticks without the timer's callback";
}

// The stored time holds one byte each for minutes, seconds and hundredths: 0x0C and 0x22 are 12
// and 34, and 01 02 03 is 62.03 seconds, or 6203 hundredths.
TEST_F(ChessClockTest, LoadsTheMoveTimesOfTheCurrentLine) {
    RZGame game;
    GameCursor cursor(&game);
    // Squares are file * 8 + rank: e2-e4, e7-e5, g1-f3.
    cursor.AddMove(33, 35, 0, GameCursor::kModeOverwrite);
    cursor.AddMove(38, 36, 0, GameCursor::kModeOverwrite);
    cursor.AddMove(48, 42, 0, GameCursor::kModeOverwrite);
    cursor.GetMove(0).GetAnnotations()->SetTime(0x00000C22); // 12.34 s
    cursor.GetMove(2).GetAnnotations()->SetTime(0x00010203); // 1:02.03
    // The count covers every ply of the line, including the second, which has no stored time.
    EXPECT_EQ(clock.LoadUsedTimes(cursor), 3);
    EXPECT_EQ(clock.UsedOnPly(0), 1234);
    EXPECT_EQ(clock.UsedOnPly(2), 6203);
    // The sum takes the plies of one side only: 1234 + 6203 = 7437 for White.
    EXPECT_EQ(clock.UsedUpTo(2), 7437);
    EXPECT_EQ(cursor.GetMove(1).annotations, nullptr) << "a move without a time stays bare";

    // The table is emptied first, so the count of zero shows that the second load added nothing.
    clock.ClearUsed();
    clock.Pause();
    clock.LoadUsedTimes(cursor);
    EXPECT_EQ(clock.RecordedCount(), 0) << "nothing is recorded while paused";
}

// Many games of random think times: the times recorded per side add up to the elapsed time.
TEST_F(ChessClockTest, TenThousandSwitchesAddUpPerSide) {
    Blitz(1000000, 100);
    // A fixed seed lets a failing sequence be repeated.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> think(0, 6000);
    int switches = 0;
    // Switches are counted in the inner loop, and the last game is played to its end, so the total
    // may pass ten thousand.
    while (switches < 10000) {
        clock.Restart(false);
        std::int64_t elapsed[2] = {0, 0};
        // Games last from one ply up to the full size of the ply table, so the last entry can be
        // reached but never passed.
        const int plies = 1 + static_cast<int>(random() % TimeControlSet::kPlyCount);
        for (int ply = 0; ply < plies; ++ply, ++switches) {
            clock.ply = ply;
            clock.Start(false);
            const int spent = think(random);
            ticks.Advance(spent);
            elapsed[ply & 1] += spent;
            clock.Stop();
            clock.RecordElapsed();
        }
        for (int side = 0; side < 2 && plies > side; ++side) {
            // Finds the side's last ply by stepping back one where the parity differs: with five
            // plies White's is 4 and Black's 3. A game of one ply has none for Black and would
            // give -1, which is why the loop condition leaves Black out.
            const int last = plies - 1 - ((plies - 1 - side) & 1);
            ASSERT_EQ(clock.UsedUpTo(last), elapsed[side]) << "side " << side;
        }
    }
}

} // namespace
