/*
 * Keeps a game's chess clock in step with its moves, its level and the times stored in its move
 * annotations. A turn begins with StartTurn and, once the move is on the board, ends with
 * RecordMoveTime, which books the elapsed time under that move and can copy it into the game. In
 * the other direction, RebuildFromMoveTimes and ApplyGameClock fill the clock from the game. Times
 * are in hundredths of a second, and the last move played has the index GetCurrentPly() - 1.
 * Several methods leave a held clock's times alone.
 */
#include "app/play/clock/playclockkeeper.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/timecontrolperiods.h"
#include "app/engines/searchsettings.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/clocktimer.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/play/gameclocktimes.h"

#include <memory>

namespace GameDocument {

PlayClockKeeper::PlayClockKeeper(MiniGameKernel& game, ChessClock& clock,
                                 const ChessEngine64::SearchSettings& level,
                                 GameKernelWinLink* link, const ClockTickSource& ticks)
    : game(game), clock(clock), level(level),
      manualClock(link, ticks, std::make_unique<ClockTimer>()) {}

// Direction and ply are set before the clock starts, because RecordMoveTime leaves clock.ply on
// the finished move.
void PlayClockKeeper::PrepareStart() {
    clock.countUp = CountsUp();
    clock.ply = game.GetCurrentPly();
}

bool PlayClockKeeper::CountsUp() const {
    TimeControl first;
    clock.GetPeriod(first, 0);
    return level.HasNoTimeLimit() || level.IsInfinite() || TimeControlSet::PeriodCount(first) == 1;
}

void PlayClockKeeper::StartTurn(bool creditUsedTime) {
    PrepareStart();
    clock.Start(creditUsedTime);
}

void PlayClockKeeper::StartTurnWithAllowance(std::int32_t hundredths) {
    PrepareStart();
    clock.StartWithAllowance(hundredths);
}

// Without resetSide the clock keeps its side and ply and only takes the level's periods and
// direction. Recompute comes last so that it sees the new values.
void PlayClockKeeper::RestartFromLevel(bool resetSide) {
    clock.SetTimeControl(level.ActivePeriods.data());
    if (resetSide) {
        clock.Reset(game.GetCursor().GetSetupPosition().position->IsBlackToMove());
        clock.ply = game.GetCurrentPly();
    }
    clock.countUp = CountsUp();
    clock.Recompute();
}

// Unlike RestartFromLevel, this leaves the clock's periods as they are; only the counting
// direction is taken from the level. Reset gets the side to move in the setup position, since
// plies are counted from there.
void PlayClockKeeper::RefreshFromLevel() {
    clock.Reset(game.GetCursor().GetSetupPosition().position->IsBlackToMove());
    clock.countUp = CountsUp();
    clock.ply = game.GetCurrentPly();
    clock.Recompute();
}

// A running clock gets just the new direction; only a stopped one is recomputed here.
void PlayClockKeeper::FollowLevel() {
    clock.countUp = CountsUp();
    if (clock.IsStopped())
        clock.Recompute();
}

void PlayClockKeeper::SetRunningElapsed(std::int32_t hundredths) {
    clock.SetElapsed(hundredths);
    clock.Recompute();
}

std::int32_t PlayClockKeeper::AddTimeToRunningSide(std::int32_t hundredths) {
    if (clock.IsStopped() || clock.IsHeld())
        return 0;
    // Read while the clock still runs, then written back between Stop and Resume: 1200 elapsed
    // plus 500 goes on from 1700. The return value is the amount added, 0 if the clock was stopped
    // or held.
    const std::int32_t elapsed = clock.GetElapsed();
    clock.Stop();
    clock.SetElapsed(elapsed + hundredths);
    clock.Resume();
    return hundredths;
}

void PlayClockKeeper::CorrectPlyTime(std::int32_t hundredths, int ply) {
    if (ply < 0 || clock.IsHeld())
        return;
    // The clock is changed first, because RewriteMoveTime reads the new time back from it.
    clock.AddToPlyTime(hundredths, ply);
    RewriteMoveTime(ply);
    game.Refresh(false, false);
}

// Updates a time the move already carries and never adds one; creating the annotation is left to
// StoreMoveTime.
void PlayClockKeeper::RewriteMoveTime(int ply) {
    GameCursor& cursor = game.GetCursor();
    if (ply >= cursor.GetLineLength())
        return;
    MoveAnnoBlock* annotations = cursor.GetMove(ply).GetAnnotations();
    if (annotations == nullptr || !annotations->HasTime())
        return;
    SetMoveTimeHundredths(*annotations, clock.GetMoveTimeAtPly(ply));
    game.SetModified(true);
}

// Finds the side's latest move by parity, counted from the side that moves at ply 0. With White
// first and 5 plies played, White gets ply 4 and Black ply 3. The result is negative when the side
// has not moved yet.
int PlayClockKeeper::LastMovePlyOf(int side) const {
    const int sideAtPlyZero =
        game.GetCursor().GetSetupPosition().position->IsBlackToMove() ? kBlack : kWhite;
    int ply = game.GetCurrentPly() - 1;
    if (ply >= 0 && ((ply + sideAtPlyZero) & 1) != side)
        --ply;
    return ply;
}

void PlayClockKeeper::AddTimeToSide(int side, std::int32_t hundredths) {
    if (hundredths <= 0)
        return;
    // The side whose clock is running gets the time on its current turn; otherwise it goes to that
    // side's last move, and is dropped if there is none.
    if (!clock.IsStopped() && !clock.IsHeld() && clock.SideToMove() == side) {
        AddTimeToRunningSide(hundredths);
        return;
    }
    const int ply = LastMovePlyOf(side);
    if (ply >= 0)
        CorrectPlyTime(hundredths, ply);
}

void PlayClockKeeper::AddTimeToSides(std::int32_t white, std::int32_t black) {
    AddTimeToSide(kWhite, white);
    AddTimeToSide(kBlack, black);
}

void PlayClockKeeper::AddPercentToSides(int white, int black) {
    const int percents[2] = {white, black};
    for (int side = kWhite; side <= kBlack; ++side) {
        if (percents[side] < 1 || percents[side] > 100)
            continue;
        std::int32_t used = 0;
        const int last = LastMovePlyOf(side);
        if (last >= 0)
            used = clock.GetTotalTimeAtPly(last);
        // The running turn is not in the table yet, so its elapsed time is added for the side to
        // move.
        if (!clock.IsStopped() && clock.SideToMove() == side)
            used += clock.GetElapsed();
        // Adding 50 rounds to the nearest hundredth: 10 percent of 12345 is (123450 + 50) / 100 =
        // 1235.
        AddTimeToSide(side, (used * percents[side] + 50) / 100);
    }
}

// Call this after the move has been made, since the time is booked under the ply before the
// current one. A held clock is stopped but records nothing.
void PlayClockKeeper::RecordMoveTime(bool store) {
    clock.Stop();
    if (clock.IsHeld())
        return;
    clock.ply = game.GetCurrentPly() - 1;
    clock.RecordElapsed();
    // Must follow RecordElapsed, as the stored value is read back from the clock's table.
    StoreMoveTime(store);
}

void PlayClockKeeper::StoreMoveTime(bool store) {
    const int ply = game.GetCurrentPly() - 1;
    if (ply < 0 || !store)
        return;
    MoveNode& node = game.GetCursor().GetMove(ply);
    if (node.annotations == nullptr)
        node.annotations = new MoveAnnoBlock;
    SetMoveTimeHundredths(*node.annotations, clock.GetMoveTimeAtPly(ply));
    game.SetModified(true);
}

// Reads the whole line, including moves after the current ply; moves without a stored time are
// skipped. RefreshFromLevel then sets the clock back to the current ply.
void PlayClockKeeper::RebuildFromMoveTimes() {
    clock.Stop();
    clock.ClearTables();
    GameCursor& cursor = game.GetCursor();
    const int length = cursor.GetLineLength();
    for (int ply = 0; ply < length && !clock.IsHeld(); ++ply) {
        const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
        if (block != nullptr && block->HasTime())
            clock.RecordUsed(MoveTimeHundredths(block), ply);
    }
    RefreshFromLevel();
}

bool PlayClockKeeper::StoreTimeControlInGame() {
    MoveAnnoBlock* block = game.GetGame().body.gameAnnotations;
    if (block == nullptr)
        return true;
    // Storing may run out of memory; the game then keeps no time control, and play goes on.
    try {
        // Removing the old control first means that a failure while the new one is built cannot
        // leave the old one in place.
        block->SetTimeControl(nullptr);
        TimeControlPeriods periods;
        for (int i = 0; i < TimeControlPeriods::kCount; ++i)
            clock.GetPeriod(periods.periods[i], i);
        block->SetTimeControl(periods.ToTable());
        block->SetWhiteTimePercent(clock.GetHandicapPercent(kWhite));
        block->SetBlackTimePercent(clock.GetHandicapPercent(kBlack));
        return true;
    } catch (...) {
        return false;
    }
}

// The used times are cleared before the game's are loaded, so none from earlier play remain. The
// clock restarts only if the game goes on and it is not held.
void PlayClockKeeper::ApplyGameClock(bool gameGoesOn) {
    clock.Stop();
    clock.ClearUsed();
    clock.LoadUsedTimes(game.GetCursor());
    clock.ply = game.GetCurrentPly();
    clock.Recompute();
    if (gameGoesOn && !clock.IsHeld())
        clock.Start(true);
}

void PlayClockKeeper::RunManualClock(std::int32_t white, std::int32_t black, bool blackToMove,
                                     int result) {
    // The game's own clock stops before the manual one runs; the result is applied last, to a
    // manual clock that is already set.
    clock.Stop();
    game.GetWinLink()->ToggleClockPaneIfHidden();
    manualClock.SetAndRun(white, black, blackToMove ? kBlack : kWhite);
    manualClock.StopOnResult(result);
}

void PlayClockKeeper::StopManualClock() {
    // The manual clock stops before the game's clock takes the timer back.
    manualClock.Stop();
    clock.RetakeTimer();
}

void PlayClockKeeper::BeginReplay() {
    // A game without clock times keeps the clock's own faces: blank faces would show nothing.
    GameCursor& cursor = game.GetCursor();
    replaying = cursor.GetLineLength() > 0 && LineHasClockTimes(cursor);
    ShowReplayClocks();
}

// Does nothing outside a replay or while updates are locked; otherwise shows the stored times at
// the cursor's present place.
void PlayClockKeeper::ShowReplayClocks() {
    if (!replaying || game.IsUpdateLocked())
        return;
    const StoredClockTimes times = StoredClockTimesAt(game.GetCursor());
    clock.ShowStoredTimes(times.white, times.black);
}

void PlayClockKeeper::EndReplay() {
    // Stored times are dropped only if BeginReplay found some, so calling this twice does no more
    // than once.
    if (!replaying)
        return;
    replaying = false;
    clock.DropStoredTimes();
}

} // namespace GameDocument
