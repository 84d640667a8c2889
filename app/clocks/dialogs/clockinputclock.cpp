/*
 * Counts one game's two times down from a tick source and credits increments by comparing plies.
 * Tick drives it: it takes the side to move and the ply from the game, lets CreditNewMoves handle
 * new moves, then deducts the time passed. A credit starts the settle timer, whose callback
 * notifies the dialog. Times are held here and handed to the game just once, on construction.
 */
#include "app/clocks/dialogs/clockinputclock.h"

#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/externalclock.h"

namespace {

// The sign is taken from the whole value and the size from the parts: 2:00:00 gives (120 * 60 + 0)
// * 100 = 720000.
std::int32_t Hundredths(const Time& time) {
    const long magnitude =
        ((time.GetHour() * 60L + time.GetMin()) * 60 + time.GetSec()) * 100 + time.Get100Sec();
    return static_cast<std::int32_t>(time.GetTime() < 0 ? -magnitude : magnitude);
}

} // namespace

ClockInputClock::ClockInputClock(CClockInput& dialog, ClockInputGame* game,
                                 const ClockTickSource& ticks,
                                 std::unique_ptr<ClockTimer> tickTimer,
                                 std::unique_ptr<ClockTimer> settleTimer)
    : dialog(dialog), game(game), ticks(ticks), tickTimer(std::move(tickTimer)),
      settleTimer(std::move(settleTimer)), whiteTime(Time::Sec100ToTime(kStartTime)),
      blackTime(Time::Sec100ToTime(kStartTime)), lastTick(ticks.NowHundredths()) {
    LoadFromGame();
    // The parameters of the same names were moved from and are empty, so the timers must be
    // reached through this. The times are loaded before the first Tick, which also starts the
    // countdown timer.
    this->tickTimer->SetCallback([this] { Tick(); });
    this->tickTimer->ChangeTimeout(kTickInterval);
    Tick();
    this->settleTimer->SetCallback([this] { Settled(); });
    this->settleTimer->ChangeTimeout(kSettleInterval);
}

ClockInputClock::~ClockInputClock() {
    // Both callbacks capture this object, so neither may fire after it is gone.
    tickTimer->Stop();
    settleTimer->Stop();
}

void ClockInputClock::LoadFromGame() {
    if (game == nullptr)
        return;
    currentPly = game->CursorPly();
    // Moves made before the clock was kept by hand earn no increment.
    processedPly = currentPly;
    blackToMove = game->IsBlackToMove();
    // A clock in use comes first, then the external clock; with neither, both sides keep the two
    // hours.
    if (const ChessClock* clock = game->GetChessClock(); clock != nullptr && clock->IsInUse()) {
        // The time at the cursor's ply belongs to the side to move, the one a ply earlier to its
        // opponent.
        const Time toMove = Time::Sec100ToTime(clock->GetTimeLeftAtPly(currentPly));
        const Time other = Time::Sec100ToTime(clock->GetTimeLeftAtPly(currentPly - 1));
        whiteTime = blackToMove ? other : toMove;
        blackTime = blackToMove ? toMove : other;
    } else if (const ExternalClock* external = game->GetExternalClock()) {
        whiteTime = Time::Sec100ToTime(external->GetWhiteTime());
        blackTime = Time::Sec100ToTime(external->GetBlackTime());
    }
    game->SetExternalClock(Hundredths(whiteTime), Hundredths(blackTime), blackToMove);
}

void ClockInputClock::Redraw(bool black) {
    if (shown)
        dialog.ShowTime(black, black ? blackTime : whiteTime);
}

void ClockInputClock::CreditNewMoves() {
    const int added = currentPly - processedPly;
    // The side not to move made the last move, so its share is rounded up. With three new plies
    // and Black to move, White made two and Black one, and both are credited; with one ply, White
    // alone is.
    increment = dialog.GetIncrement();
    // However many moves a side made since the last tick, it earns the increment once.
    const bool creditBlack = blackToMove ? added / 2 != 0 : (added + 1) / 2 != 0;
    const bool creditWhite = blackToMove ? (added + 1) / 2 != 0 : added / 2 != 0;
    const Time credit = Time::Sec100ToTime(increment * 100L);
    if (creditBlack) {
        blackTime += credit;
        Redraw(true);
    }
    if (creditWhite) {
        whiteTime += credit;
        Redraw(false);
    }
    processedPly = currentPly;
    settleTimer->Start();
}

void ClockInputClock::Tick() {
    if (game == nullptr)
        return;
    // Away from the end of the main line the last side and ply stay in force, so browsing neither
    // earns an increment nor changes whose time runs.
    if (game->CursorAtMainLineEnd()) {
        blackToMove = game->IsBlackToMove();
        currentPly = game->CursorPly();
        // After a take-back from ply 5 to 4 the count follows down, so playing ply 5 again earns
        // the increment again.
        if (currentPly < processedPly)
            processedPly = currentPly;
    }
    if (currentPly > processedPly)
        CreditNewMoves();
    // Measured from the tick source rather than assumed from the timer's period: a tick that comes
    // after 1500 hundredths deducts 15 seconds.
    const std::int64_t now = ticks.NowHundredths();
    const Time spent = Time::Sec100ToTime(static_cast<long>(now - lastTick));
    if (blackToMove)
        blackTime -= spent;
    else
        whiteTime -= spent;
    Redraw(blackToMove);
    lastTick = now;
    tickTimer->Start();
}

void ClockInputClock::Correct(bool black, int units, int delta) {
    Time& time = black ? blackTime : whiteTime;
    // Two steps up on the minutes, delta -2, give -12000 hundredths, and subtracting that adds two
    // minutes. lastTick is left alone, so the time already running is still deducted at the next
    // tick.
    time -= Time::Sec100ToTime(static_cast<long>(delta) * units * 100);
    Redraw(black);
    tickTimer->Start();
}

void ClockInputClock::Settled() {
    // Stopped first, so that one run of moves brings one notice.
    settleTimer->Stop();
    dialog.Notify(game);
}
