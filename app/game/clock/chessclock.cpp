/*
 * Turns tick readings into the values a chess clock shows. Elapsed time runs from startTick to
 * stopTick, or to now while running, so crediting and resuming work by moving startTick. Start
 * loads the current ply's budgets from the inherited tables, and Tick takes the elapsed time off
 * them and passes the result to the display, the listener and the observers. At a move the caller
 * stops, records, advances ply and starts again; no method here advances ply for good. To show the
 * other side, ply and the budget fields are changed briefly around a Tick. The flags held, paused
 * and storedShown block parts of this path.
 */
#include "app/game/clock/chessclock.h"

#include <algorithm>

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/core/dates/packeddate.h"
#include "app/game/clock/chessclockowner.h"
#include "app/game/clock/clockdisplay.h"
#include "app/game/clock/clockevent.h"
#include "app/game/clock/clockparams.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "framework/base/datetime.h"

namespace {

constexpr std::int32_t kHundredthsPerHour = 360000;
constexpr std::int32_t kHundredthsPerMinute = 6000;
// These match the parity that SideToMove computes, so they must stay 0 and 1.
constexpr int kWhite = 0;
constexpr int kBlack = 1;

// Clears a flag for the lifetime of a scope.
class FlagGuard {
public:
    // The flag is true while the guard lives and false after it, on every way out of the scope,
    // early returns included.
    explicit FlagGuard(bool& flag) : flag(flag) { flag = true; }
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};

// Takes 64 bits so that a tick difference or a sum can be bounded before it is narrowed; negative
// becomes 0.
std::int32_t NonNegative(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, ChessClock::kNoLimit));
}

} // namespace

// Splits by division and remainder: 372345 gives 1 hour, 2 minutes, 3 seconds. The remaining 45
// hundredths appear only if the caller passes them as the field. Meant for non-negative counts; an
// overrun side is shown with Time(-1L) instead.
Time ClockTime(std::int32_t hundredths, int hundredthsField) {
    return Time(static_cast<std::uint16_t>(hundredths / kHundredthsPerHour),
                static_cast<std::uint16_t>(hundredths % kHundredthsPerHour / kHundredthsPerMinute),
                static_cast<std::uint16_t>(hundredths % kHundredthsPerMinute / 100),
                static_cast<std::uint16_t>(hundredthsField));
}

ChessClock::ChessClock(GameKernelWinLink* link, ChessClockOwner* owner,
                       const ClockTickSource& ticks, std::unique_ptr<ClockTimer> timer)
    : link(link), owner(owner), ticks(ticks), timer(std::move(timer)) {
    Reset(false);
    // The parameter of the same name was moved from and is empty now, so the member has to be
    // named through `this`.
    this->timer->SetCallback([this] { Tick(); });
    this->timer->ChangeTimeout(kSlowInterval);
}

ChessClock::~ChessClock() {
    DetachTimer();
}

void ChessClock::SetTimeControl(const TimeControl periods[3]) {
    const int count = PeriodCount(periods[0]);
    // Read before the loop overwrites the periods, so that the odds of the old control can be
    // applied to the new one.
    const int odds = OddsSide();
    elapsedOnly = false;
    countUp = count == 1;
    // With two periods in use the slots get 0, 1, 1; with one they all get period 0, and the clock
    // counts up.
    for (int k = 0; k < 3; ++k)
        SetPeriod(periods[std::min(k, count - 1)], k);
    if (periods[0].moves == TimeControl::kRestOfGame)
        ApplyOdds(odds);
}

void ChessClock::SetServerTimeControl(const ClockParams& params) {
    Stop();
    TimeControl server[3];
    server[0].time = params.minutes * kHundredthsPerMinute;
    server[0].increment = params.incrementSeconds * 100;
    server[0].moves = TimeControl::kRestOfGame;
    server[0].kind =
        params.incrementSeconds != 0 ? TimeControl::BlitzIncrement : TimeControl::Blitz;
    // Odds that would leave no time are dropped: with 5 minutes, odds of -5 give 0, while -3 gives
    // -18000 hundredths. Below, a zero also skips ApplyOdds.
    const bool oddsTakeAll = -params.oddsMinutes >= params.minutes;
    server[1].time = oddsTakeAll ? 0 : params.oddsMinutes * kHundredthsPerMinute;
    server[1].moves = TimeControl::kRestOfGame;
    server[1].kind = TimeControl::TimeOdds;
    server[2] = server[1];
    SetTimeControl(server);
    if (server[1].time != 0)
        ApplyOdds(kWhite);
}

// Moves without a stored time are skipped and leave their table entry as it was; on a paused clock
// nothing is recorded, yet the line's length is still returned.
int ChessClock::LoadUsedTimes(GameCursor& cursor) {
    const int length = cursor.GetLineLength();
    for (int at = 0; at < length; ++at) {
        // Read the block as it is: asking the node for it would give every move an empty one.
        const MoveAnnoBlock* annotations = cursor.GetMove(at).annotations;
        if (annotations == nullptr || !annotations->HasTime() || paused)
            continue;
        const PackedTime time(static_cast<std::uint32_t>(annotations->GetTime()));
        RecordUsed(static_cast<std::int32_t>(time.ToHundredths()), at);
    }
    return length;
}

std::int32_t ChessClock::LeftAt(int atPly) const {
    return countUp ? kNoLimit : TimeLeftAt(atPly);
}

// Only the state fields change: the timer is not stopped and nothing is drawn, which is why
// Restart does both around it. A hold also survives, so Start keeps refusing until ReleaseHold.
void ChessClock::Reset(bool blackFirst) {
    storedShown = false;
    startTick = stopTick = Now();
    ply = 0;
    usedBefore = 0;
    firstIsBlack = blackFirst ? 1 : 0;
    leftToMove = LeftAt(0);
    leftOther = LeftAt(1);
    paused = false;
    stopped = true;
}

void ChessClock::Restart(bool blackFirst) {
    Stop();
    // The tables must be ready before Reset, which reads both sides' budgets from them.
    RebuildIfNeeded();
    Reset(blackFirst);
    interval = kSlowInterval;
    timer->ChangeTimeout(interval);
    Recompute();
}

// Reads the budgets afresh from the tables for the current ply, whereas Resume goes on with the
// ones already loaded. While held it changes nothing.
void ChessClock::Start(bool creditCurrentPly) {
    if (held)
        return;
    storedShown = false;
    const std::int64_t credit = creditCurrentPly ? UsedOnPly(ply) : 0;
    stopped = false;
    // Credit moves the start back: 500 hundredths credited at tick 10000 give a start of 9500, so
    // the turn opens with 500 elapsed.
    startTick = stopTick = Now() - credit;
    usedBefore = UsedBefore(ply);
    leftToMove = LeftAt(ply);
    leftOther = LeftAt(ply + 1);
    if (ClockDisplay* display = Display())
        display->SetSideToMove(SideToMove());
    if (timer->HasCallback()) {
        // Shows the first value at once instead of after a full timer period.
        Tick();
        timer->Start();
    }
}

void ChessClock::StartWithExtra(std::int32_t extra) {
    Start(false);
    if (countUp || held)
        return;
    // The sum is made in 64 bits, then capped by the ply's limit: with a limit of 30000 and 25000
    // left, an extra 10000 yields 30000, not 35000.
    leftToMove = static_cast<std::int32_t>(
        std::min<std::int64_t>(RawLimitAt(ply), std::int64_t{extra} + TimeLeftAt(ply)));
    leftOther = static_cast<std::int32_t>(
        std::min<std::int64_t>(RawLimitAt(ply), std::int64_t{extra} + TimeLeftAt(ply + 1)));
}

void ChessClock::Stop() {
    // A second stop must not move stopTick, or the time since the first stop would be added to the
    // turn.
    if (stopped)
        return;
    stopped = true;
    stopTick = Now();
    timer->Stop();
}

void ChessClock::Hold() {
    if (held)
        return;
    // Saved before Stop sets the flag; afterwards a running clock could not be told from a stopped
    // one.
    stoppedBeforeHold = stopped;
    Stop();
    held = true;
}

void ChessClock::ReleaseHold() {
    if (!held)
        return;
    // Cleared first, because Resume refuses to run while the clock is held.
    held = false;
    if (!stoppedBeforeHold)
        Resume();
}

void ChessClock::StartWithAllowance(std::int32_t allowance) {
    Start(false);
    if (!countUp)
        leftToMove = std::min(leftToMove, allowance);
}

bool ChessClock::AddToPlyTime(std::int32_t hundredths, int atPly) {
    const int count = RecordedCount();
    // With 10 recorded plies only 8 and 9 pass. The test for a negative ply matters while fewer
    // than two are recorded, when count - 2 is below zero.
    if (atPly < 0 || atPly < count - 2 || atPly >= count)
        return false;
    AdjustUsed(hundredths, atPly);
    return true;
}

void ChessClock::Pause() {
    stoppedWhenPaused = stopped;
    Stop();
    paused = true;
}

void ChessClock::Unpause() {
    if (!paused)
        return;
    // Has to precede Resume, which does nothing on a paused clock.
    paused = false;
    if (!stoppedWhenPaused)
        Resume();
}

void ChessClock::Resume() {
    if (paused || held || !stopped)
        return;
    storedShown = false;
    // Shifts the start so that the stopped span does not count: started at 1000, stopped at 1300
    // and resumed at 5000, the turn starts at 4700 and still has 300 elapsed.
    startTick = stopTick = Now() - (stopTick - startTick);
    stopped = false;
    if (timer->HasCallback()) {
        Tick();
        timer->Start();
    }
}

std::int32_t ChessClock::GetDisplayElapsed() const {
    return NonNegative((stopped ? stopTick : Now()) - startTick);
}

// The platform's monotonic tick source already counts hundredths precisely, so the turn's
// time is the one measure the display shows.
std::int32_t ChessClock::GetElapsed() const {
    return GetDisplayElapsed();
}

void ChessClock::SetElapsed(std::int32_t value) {
    // A running turn is left alone, since its elapsed time is read from the tick source and not
    // from stopTick.
    if (stopped)
        stopTick = startTick + std::max(value, 0);
}

void ChessClock::RecordElapsed() {
    if (!paused)
        RecordUsed(GetElapsed(), ply);
}

bool ChessClock::IsBlitzControl() const {
    if (countUp)
        return false;
    const std::int32_t kind = periods[0].kind;
    return kind == TimeControl::Blitz || kind == TimeControl::BlitzIncrement ||
           kind == TimeControl::BlitzDelay;
}

bool ChessClock::IsTournamentControl() const {
    return !countUp && periods[0].kind == TimeControl::Tournament;
}

// Takes the outside values as the new state: while counting down the clock is marked as running,
// and the turn's time begins again at zero.
void ChessClock::ShowTimes(std::int32_t whiteLeft, std::int32_t blackLeft) {
    if (paused)
        return;
    storedShown = false;
    if (!countUp)
        stopped = false;
    startTick = stopTick = Now();
    const bool whiteToMove = SideToMove() == kWhite;
    const std::int32_t toMove = countUp ? kNoLimit : (whiteToMove ? whiteLeft : blackLeft);
    const std::int32_t other = countUp ? kNoLimit : (whiteToMove ? blackLeft : whiteLeft);
    // Moving ply by one makes Tick show the other side. The side to move comes second, so that
    // leftToMove ends with its value and later ticks count down from there.
    ++ply;
    leftToMove = other;
    Tick();
    --ply;
    leftToMove = toMove;
    Tick();
}

// Puts back ply and the two ticks but not leftToMove and usedBefore; ShowBothSides, its caller,
// restores those.
void ChessClock::TickOtherSide(std::int32_t left, std::int32_t before) {
    // The other side's turn has not begun: its value is shown without the running turn's time.
    const std::int64_t savedStart = startTick;
    const std::int64_t savedStop = stopTick;
    startTick = stopTick = Now();
    ++ply;
    leftToMove = left;
    usedBefore = before;
    Tick();
    --ply;
    startTick = savedStart;
    stopTick = savedStop;
}

void ChessClock::ShowBothSides(bool fromTables) {
    const std::int32_t savedLeft = leftToMove;
    const std::int32_t savedBefore = usedBefore;
    if (fromTables) {
        leftToMove = LeftAt(ply);
        // Two plies back is the same side's previous turn; at plies 0 and 1 there is none, so
        // nothing has been used.
        usedBefore = ply < 2 ? 0 : UsedBefore(ply - 2);
    }
    Tick();
    TickOtherSide(LeftAt(ply + 1), ply + 1 < 2 ? 0 : UsedBefore(ply - 1));
    // Restored even after a display from the tables, so that showing the sides does not change the
    // budget of the turn.
    leftToMove = savedLeft;
    usedBefore = savedBefore;
}

void ChessClock::ShowStoredTimes(std::optional<std::int32_t> white,
                                 std::optional<std::int32_t> black) {
    Stop();
    // From here Tick returns at once, which keeps the stored values on the display. The flag is
    // set even when there is no display.
    storedShown = true;
    ClockDisplay* display = Display();
    if (display == nullptr)
        return;
    const auto showSide = [&](const std::optional<std::int32_t>& left, int side) {
        // The blank also clears the side's move time of the game played before.
        display->ShowText(SString(), 0, side);
        if (left)
            Show(*display, side == kWhite ? ClockEvent::kWhiteTime : ClockEvent::kBlackTime,
                 ClockTime(*left, *left % 100));
    };
    showSide(white, kWhite);
    showSide(black, kBlack);
}

void ChessClock::DropStoredTimes() {
    if (!storedShown)
        return;
    // Must be cleared before Recompute, whose ticks would otherwise show nothing.
    storedShown = false;
    Recompute();
}

void ChessClock::Recompute() {
    // A running turn keeps its budget; a stopped clock shows the tables' values.
    ShowBothSides(stopped);
}

void ChessClock::RefreshBothSides() {
    ShowBothSides(true);
}

void ChessClock::AddSeconds(std::int32_t seconds) {
    // The limits are kept in hundredths; negative seconds take time away.
    AddToAllLimits(seconds * 100);
    RefreshBothSides();
}

void ChessClock::ScaleSide(std::int32_t percent, int side) {
    if (percent == 0)
        return;
    if (side & 1)
        ScaleBlack(percent);
    else
        ScaleWhite(percent);
    RefreshBothSides();
}

void ChessClock::RetakeTimer() {
    // Comes before Recompute, because Tick shows nothing while the timer has no callback.
    timer->SetCallback([this] { Tick(); });
    timer->ChangeTimeout(interval);
    Recompute();
}

// Turns are still measured afterwards, as the tick source does not depend on the timer; but Tick
// shows nothing, and Start and Resume leave the timer alone until RetakeTimer.
void ChessClock::DetachTimer() {
    timer->Stop();
    timer->SetCallback(nullptr);
}

void ChessClock::SetTimerInterval(unsigned milliseconds) {
    if (milliseconds == interval)
        return;
    ClockDisplay* display = Display();
    // Without a digit display the interval stays as it is, so `interval` matches what the timer
    // was last given.
    if (display == nullptr || !display->HasTextDisplay())
        return;
    interval = milliseconds;
    timer->ChangeTimeout(milliseconds);
    display->SetShowTenths(milliseconds == kFastInterval);
}

void ChessClock::StopAndNotifyWindow(const SString& text, int color) {
    Stop();
    if (ClockDisplay* display = Display())
        display->ShowTextBoth(text, color);
}

ClockDisplay* ChessClock::Display() const {
    return link != nullptr ? link->GetClock() : nullptr;
}

// Needs an owner that asks for it, a known user colour to compare against and a digit display; if
// one is missing, Tick shows the plain countdown.
bool ChessClock::InDifferenceMode(ClockDisplay& display) const {
    return owner != nullptr && owner->ShowsClockDifference() &&
           owner->UserColor() != ChessClockOwner::kNoColor && display.HasTextDisplay();
}

void ChessClock::TellListener(std::int32_t code, const Time& time) {
    TellClockListener(eventListener, code, time, SideToMove(), stopped);
}

void ChessClock::Show(ClockDisplay& display, std::int32_t code, const Time& time) {
    // The listener hears only of values that ShowClockValue reports as shown.
    if (ShowClockValue(display, code, time))
        TellListener(code, time);
}

void ChessClock::ShowDifference(ClockDisplay& display, std::int32_t difference) {
    // Tick bounds the difference to plus or minus kNoLimit, so the negation cannot overflow. For
    // -1234 the display gets 12.34 seconds and true; equal times also pass true.
    const std::int32_t magnitude = difference < 0 ? -difference : difference;
    const Time shown = ClockTime(magnitude, magnitude % 100);
    display.ShowBlackDifference(shown, difference <= 0);
    TellListener(ClockEvent::kDifference, shown);
}

void ChessClock::ShowTotalTime(ClockDisplay& display, std::int32_t elapsed) {
    // Used time stops at the total: with a total of 60000, 45000 used and 20000 elapsed, it is
    // 60000 and the rest is 0. Both values go straight to the display, so the listener is not
    // told.
    const std::int32_t used = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{totalUsed} + elapsed, totalTime));
    const std::int32_t rest = std::max(totalTime - used, 0);
    display.ShowBlackTime(ClockTime(rest, 1));
    display.ShowBlackMoveTime(ClockTime(std::max(used, 0), 1));
}

void ChessClock::ShowCountdown(ClockDisplay& display, int side, std::int32_t value) {
    const std::int32_t code = side == kWhite ? ClockEvent::kWhiteTime : ClockEvent::kBlackTime;
    // Exactly 0 is still time left; the flag falls one hundredth later.
    if (value < 0) {
        Show(display, code, Time(-1L));
        // The clock stops only if a handler is set and answers non-zero; otherwise it runs on, and
        // the handler is called again on the next tick below zero.
        if (TimeoutLink.IsSet() && TimeoutLink.Call(this) != 0)
            Stop();
        return;
    }
    Show(display, code, ClockTime(value, value % 100));
}

// Hundredths times 10 are milliseconds, so the factors 200 and 500 stand for twenty and fifty
// times. For 720000 hundredths and 40 moves, a share is 18000 and the timeout 3600000 ms, one
// hour.
std::int32_t ChessClock::GetNoMoveTimeout() const {
    const TimeControl& first = periods[0];
    const std::int64_t time = first.time;
    std::int64_t timeout = 0;
    if (first.moves == TimeControl::kRestOfGame)
        timeout = time * 10;
    else if (first.moves > 1)
        timeout = time / first.moves * 200;
    else
        timeout = time * 500;
    if (first.kind == TimeControl::BlitzIncrement || first.kind == TimeControl::BlitzDelay)
        timeout += std::int64_t{first.increment} * 200;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(timeout, 0, kNoLimit));
}

void ChessClock::Tick() {
    ClockDisplay* display = Display();
    // Without a display nothing below runs, so neither the time-out nor the observers are called.
    // inTick turns away a handler that gets back here, for example through Start or Recompute.
    if (display == nullptr || !timer->HasCallback() || inTick || storedShown)
        return;
    FlagGuard guard(inTick);
    const int side = SideToMove();
    std::int32_t elapsed = GetDisplayElapsed();
    const std::int32_t elapsedCode =
        side == kWhite ? ClockEvent::kWhiteElapsed : ClockEvent::kBlackElapsed;

    if (elapsedOnly) {
        SetTimerInterval(kSlowInterval);
        Show(*display, elapsedCode, ClockTime(elapsed, 1));
        tickObserver.Call(&elapsed);
        return;
    }

    std::int32_t value;
    if (countUp) {
        // usedBefore is the time of the side's earlier turns, so a clock counting up shows the
        // side's total, with 1 as the least value.
        value = NonNegative(std::int64_t{elapsed} + usedBefore);
        if (value == 0)
            value = 1;
    } else {
        value = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{leftToMove} - elapsed, -kNoLimit, kNoLimit));
    }
    // 0 to 999 hundredths are the last ten seconds. A side already past zero returns to the slow
    // interval.
    SetTimerInterval(!countUp && value >= 0 && value <= 999 ? kFastInterval : kSlowInterval);

    if (countUp) {
        Show(*display, elapsedCode, ClockTime(value, value % 100));
    } else if (InDifferenceMode(*display)) {
        // The difference is kept from the user's side: positive while the user is ahead.
        const bool opponentToMove =
            (side == kWhite) == (owner->UserColor() == ChessClockOwner::kBlack);
        // In this mode the white place carries the opponent's time, whatever colour the opponent
        // has, and the black place the user's overrun or the difference.
        if (value < 0) {
            ShowCountdown(*display, opponentToMove ? kWhite : 1, value);
        } else {
            if (opponentToMove)
                Show(*display, ClockEvent::kWhiteTime, ClockTime(value, value % 100));
            // With the user to move at 20000 and the opponent at 15000, gap is 5000 and
            // ShowDifference receives -5000; with the opponent to move the gap is passed
            // unchanged.
            const std::int64_t gap = std::int64_t{value} - leftOther;
            ShowDifference(*display, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                         opponentToMove ? gap : -gap, -kNoLimit, kNoLimit)));
        }
    } else {
        ShowCountdown(*display, side, value);
        if (value >= 0 && owner != nullptr && owner->InTotalTimeMode() && display->HasTextDisplay())
            ShowTotalTime(*display, elapsed);
    }

    Show(*display, side == kWhite ? ClockEvent::kWhiteMoveTime : ClockEvent::kBlackMoveTime,
         ClockTime(elapsed, 1));
    tickObserver.Call(&elapsed);
    // The comparison is strict, so a turn of exactly 1200 is not reported. The observer gets the
    // value shown, not the elapsed time.
    if (elapsed > kLongThink && longThinkObserver.IsSet())
        longThinkObserver.Call(&value);
}
