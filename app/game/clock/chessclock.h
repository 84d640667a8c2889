#pragma once
// The running two-sided clock of a game in play. It measures each turn on an injected tick
// source, keeps the used times in its time-control tables, and on every timer period shows
// the side to move's value on the clock display that the game's link yields (if any), telling
// its listeners about every value shown. Everything runs on the user-interface thread.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/game/clock/clockticksource.h"
#include "app/game/clock/clocktimer.h"
#include "app/game/clock/timecontrolset.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

class ChessClockOwner;
class ClockDisplay;
class GameCursor;
class GameKernelWinLink;
class Time;
struct ClockParams;

class ChessClock : public TimeControlSet, public LinkHdl {
public:
    // The value shown for a side without a limit.
    static constexpr std::int32_t kNoLimit = 2147483647;
    // Timer intervals: normal, and in the last ten seconds on a digit display.
    static constexpr unsigned kSlowInterval = 1000;
    static constexpr unsigned kFastInterval = 100;
    // A turn longer than this (in hundredths) is reported to the long-think observer.
    static constexpr std::int32_t kLongThink = 1200;

    // Default periods, counting up, stopped; the timer gets the tick as its callback but is not
    // started. link and owner may be null; the tick source must outlive the clock.
    ChessClock(GameKernelWinLink* link, ChessClockOwner* owner, const ClockTickSource& ticks,
               std::unique_ptr<ClockTimer> timer);
    ~ChessClock() override;

    // Replaces the periods (those the first period's kind does not use repeat the last one
    // used); a control that lasts the rest of the game keeps the odds given before.
    void SetTimeControl(const TimeControl periods[3]);
    // Stops and takes over a server game's clock, with its odds for White.
    void SetServerTimeControl(const ClockParams& params);
    // Records the move times stored in the cursor's current line; answers the line's length.
    int LoadUsedTimes(GameCursor& cursor);

    // A new game: stopped, ply 0, both sides' budgets from the tables.
    void Reset(bool firstIsBlack);
    // Stops, clears the used times (rebuilding where needed), resets and shows both sides.
    void Restart(bool firstIsBlack);
    // Starts the turn of the current ply; with creditCurrentPly the time already recorded for
    // it counts as spent on this turn.
    void Start(bool creditCurrentPly);
    // Starts the turn with extra time for both sides, never beyond the ply's budget.
    void StartWithExtra(std::int32_t extra);
    // Starts the turn of the current ply with the side to move's time capped by the allowance
    // (hundredths); a clock counting up starts as usual.
    void StartWithAllowance(std::int32_t allowance);
    void Stop();
    // Stops the clock and keeps it stopped until ReleaseHold: while held no turn's time is
    // recorded and neither Start (with its variants) nor Resume runs it. A second hold changes
    // nothing.
    void Hold();
    // Ends a hold: the clock runs on unless it was stopped before the hold.
    void ReleaseHold();
    bool IsHeld() const { return held; }
    void Pause();
    void Unpause();
    // Continues a stopped turn where it stopped; nothing while held.
    void Resume();

    // Elapsed time of the running turn in hundredths, never negative.
    std::int32_t GetElapsed() const;
    std::int32_t GetDisplayElapsed() const;
    // Sets the elapsed time of a stopped turn.
    void SetElapsed(std::int32_t value);
    // Records the running turn's time for the current ply, unless paused.
    void RecordElapsed();
    std::int32_t GetCurrentPlyUsed() const { return UsedOnPly(ply); }
    // The time recorded for the current ply's move, and for the move of any ply (0 below 0).
    std::int32_t GetRecordedTime() const { return GetMoveTimeAtPly(ply); }
    std::int32_t GetMoveTimeAtPly(int atPly) const { return atPly < 0 ? 0 : UsedOnPly(atPly); }
    // The time the side moving at the ply used up to and including it (0 below 0).
    std::int32_t GetTotalTimeAtPly(int atPly) const { return atPly < 0 ? 0 : UsedUpTo(atPly); }
    // Adds hundredths to the time recorded for the ply; only one of the last two plies of the
    // tables takes it. False for another ply.
    bool AddToPlyTime(std::int32_t hundredths, int atPly);
    // Forgets every recorded move time.
    void ClearTables() { ClearUsed(); }
    // The time handicap of the side (0 White, 1 Black) in percent.
    std::int32_t GetHandicapPercent(int side) const {
        return side == 0 ? PercentWhite() : PercentBlack();
    }

    // The value shown for the side moving at the ply: its budget there less its time used
    // before it; plies below 0 count as 0.
    std::int32_t GetTimeLeftAtPly(int atPly) const { return TimeLeftAt(atPly < 0 ? 0 : atPly); }
    // The clock runs a game: its tables are built and a turn is being timed.
    bool IsInUse() const { return !stopped; }

    // The periods are a blitz control (with or without increment or delay) or a tournament
    // control; false while counting up.
    bool IsBlitzControl() const;
    bool IsTournamentControl() const;
    int SideToMove() const { return (firstIsBlack + ply) & 1; }

    // Shows the remaining times an outside clock reports (an electronic board, a device).
    void ShowTimes(std::int32_t whiteLeft, std::int32_t blackLeft);
    // Stops the clock and shows a stored game's times instead of its own: each side's
    // remaining time in hundredths, a side without one left blank. They stay until the clock
    // starts, resumes, resets, shows outside times or drops them.
    void ShowStoredTimes(std::optional<std::int32_t> white, std::optional<std::int32_t> black);
    // Shows the clock's own values again.
    void DropStoredTimes();
    bool ShowsStoredTimes() const { return storedShown; }
    // Shows both sides again from the tables.
    void Recompute();
    // The same after the limits changed by hand.
    void RefreshBothSides();
    // Gives both sides seconds more (or fewer) on every ply.
    void AddSeconds(std::int32_t seconds);
    // Scales one side's budget by percent (0 does nothing); side 1 is the odd plies.
    void ScaleSide(std::int32_t percent, int side);

    // The clock's timer drives the clock again (after the hand-set clock had it) and the clock
    // shows both sides.
    void RetakeTimer();
    void DetachTimer();
    // Whether the timer calls the clock's tick.
    bool HasTickReceiver() const { return timer->HasCallback(); }
    // Switches between the slow and the fast interval; only a digit display gets the fast
    // one, and is told to show tenths with it.
    void SetTimerInterval(unsigned milliseconds);
    unsigned GetTimerInterval() const { return interval; }
    // Stops the clock and shows a text in the colour over both sides of the clock window.
    void StopAndNotifyWindow(const SString& text, int color);

    // The timer's callback; may also be called directly.
    void Tick();

    // How long a move may take at most before whoever waits for it gives up, in milliseconds,
    // from the first period (t hundredths for m moves, increment i): the whole time t for the
    // rest of the game, twenty times a move's share t / m for several moves, fifty times t
    // otherwise; blitz with increment or delay adds twenty times the increment. Bounded by
    // kNoLimit.
    std::int32_t GetNoMoveTimeout() const;

    bool IsStopped() const { return stopped; }
    bool IsPaused() const { return paused; }
    ClockTimer& GetTimer() { return *timer; }

    // Set directly by the owner.
    int ply = 0;
    bool countUp = true;
    bool elapsedOnly = true;
    std::int32_t totalTime = 0;
    std::int32_t totalUsed = 0;
    // Called with the clock when the side to move ran out of time; non-zero stops the clock.
    // Owners set it for a run and clear it afterwards.
    Link TimeoutLink;
    // Called on every tick with a pointer to the running turn's elapsed time.
    Link tickObserver;
    // Called on ticks of a turn longer than kLongThink with a pointer to the value shown.
    Link longThinkObserver;
    // Called with a pointer to a ClockEvent for every value shown.
    Link eventListener;

private:
    ClockDisplay* Display() const;
    std::int64_t Now() const { return ticks.NowHundredths(); }
    // The budgets of the side to move and of the other side at the current ply.
    std::int32_t LeftAt(int atPly) const;
    bool InDifferenceMode(ClockDisplay& display) const;
    // Shows the value on the display through the operation that the event code names, and
    // tells the event listener.
    void Show(ClockDisplay& display, std::int32_t code, const Time& time);
    void ShowDifference(ClockDisplay& display, std::int32_t difference);
    void ShowTotalTime(ClockDisplay& display, std::int32_t elapsed);
    void ShowCountdown(ClockDisplay& display, int side, std::int32_t value);
    void TellListener(std::int32_t code, const Time& time);
    // Shows the side to move (with its budget from the tables when asked) and the other side.
    void ShowBothSides(bool fromTables);
    // Ticks once for the other side, as if its turn started now.
    void TickOtherSide(std::int32_t left, std::int32_t before);

    GameKernelWinLink* link;
    ChessClockOwner* owner;
    const ClockTickSource& ticks;
    std::unique_ptr<ClockTimer> timer;
    std::int64_t startTick = 0;
    std::int64_t stopTick = 0;
    int firstIsBlack = 0;
    std::int32_t leftToMove = 0;
    std::int32_t leftOther = 0;
    std::int32_t usedBefore = 0;
    unsigned interval = kSlowInterval;
    bool stopped = true;
    bool paused = false;
    bool stoppedWhenPaused = false;
    bool held = false;
    bool stoppedBeforeHold = false;
    bool inTick = false;
    bool storedShown = false;
};

// The framework Time of a count of hundredths, with the hundredths field given separately
// (the clock shows some values with a hundredths field of 1).
Time ClockTime(std::int32_t hundredths, int hundredthsField);
