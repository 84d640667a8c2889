#pragma once
// ClockInputClock: the hand-kept clock of one game in the clock input window. It counts the
// side to move down every second, credits the window's increment once per side when moves
// were made, and five seconds after the last credited move tells the window's owner.
#include <cstdint>
#include <memory>

#include "app/game/clock/clockticksource.h"
#include "app/game/clock/clocktimer.h"
#include "framework/base/datetime.h"

class CClockInput;
class ClockInputGame;

class ClockInputClock {
public:
    // The time both sides start with: two hours.
    static constexpr long kStartTime = 720000;
    // The countdown's and the settling's periods.
    static constexpr unsigned kTickInterval = 1000;
    static constexpr unsigned kSettleInterval = 5000;

    // Takes the game's times, hands them to its external clock and ticks once.
    ClockInputClock(CClockInput& dialog, ClockInputGame* game, const ClockTickSource& ticks,
                    std::unique_ptr<ClockTimer> tickTimer, std::unique_ptr<ClockTimer> settleTimer);
    ~ClockInputClock();

    // Deducts the time since the last tick from the side to move and credits new moves.
    void Tick();
    // The operator's correction: units of hours, minutes or seconds (3600, 60, 1) taken from
    // (positive delta) or added to (negative delta) a side's time.
    void Correct(bool black, int units, int delta);

    const Time& WhiteTime() const { return whiteTime; }
    const Time& BlackTime() const { return blackTime; }
    int Increment() const { return increment; }
    ClockInputGame* Game() const { return game; }
    ClockTimer& TickTimer() { return *tickTimer; }
    ClockTimer& SettleTimer() { return *settleTimer; }

    // While shown, the clock draws its times on the window.
    bool shown = false;

private:
    void LoadFromGame();
    void CreditNewMoves();
    void Settled();
    void Redraw(bool black);

    CClockInput& dialog;
    ClockInputGame* game;
    const ClockTickSource& ticks;
    std::unique_ptr<ClockTimer> tickTimer;
    std::unique_ptr<ClockTimer> settleTimer;
    Time whiteTime;
    Time blackTime;
    int increment = 0;
    std::int64_t lastTick = 0;
    int currentPly = 0;
    int processedPly = 0;
    bool blackToMove = false;
};
