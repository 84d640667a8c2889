#pragma once
// PlayClockKeeper: the clock duties of a play kernel. It starts and restarts the kernel's chess
// clock from the level, records the time of each move into the game, gives the sides extra time,
// keeps the hand-set clock the user types times into, and shows the clock times stored in a
// replayed game. The kernel owns it and hands its clock operations to it.
#include "app/game/clock/manualclock.h"

#include <cstdint>

class ChessClock;
class ClockTickSource;
class GameKernelWinLink;
namespace ChessEngine64 {
class SearchSettings;
}

namespace GameDocument {

class MiniGameKernel;

class PlayClockKeeper {
public:
    // Keeps the clock (not owned) of the game the kernel shows (not owned), started from the
    // level (not owned); all three outlive the keeper. The hand-set clock speaks to the link.
    PlayClockKeeper(MiniGameKernel& game, ChessClock& clock,
                    const ChessEngine64::SearchSettings& level, GameKernelWinLink* link,
                    const ClockTickSource& ticks);
    PlayClockKeeper(const PlayClockKeeper&) = delete;
    PlayClockKeeper& operator=(const PlayClockKeeper&) = delete;

    // Starts the turn of the current ply; creditUsedTime counts the time already recorded for
    // the ply. The second caps the side to move's time by the allowance (hundredths).
    void StartTurn(bool creditUsedTime);
    void StartTurnWithAllowance(std::int32_t hundredths);
    // The clock takes the level's periods; with resetSide it also starts over at the start
    // position's side to move and the current ply.
    void RestartFromLevel(bool resetSide);
    // Starts the clock over at the start position's side to move with the level's flags.
    void RefreshFromLevel();
    // After the level changed: the clock counts up when the level sets no time limit and down
    // otherwise; a stopped clock shows both sides again.
    void FollowLevel();
    // Whether the clock counts the time used upwards: the level sets no time limit (a strength
    // level without the clock, infinite analysis) or its first period has no budget.
    bool CountsUp() const;

    // Sets the elapsed time of the stopped turn and shows the clock again.
    void SetRunningElapsed(std::int32_t hundredths);
    // Adds hundredths to the running turn; 0 (nothing done) when the clock is stopped or held.
    std::int32_t AddTimeToRunningSide(std::int32_t hundredths);
    // Adds hundredths to the time recorded for the ply (one of the last two plies only; nothing
    // while held or for a negative ply), rewriting the move's time annotation when it has one.
    void CorrectPlyTime(std::int32_t hundredths, int ply);
    // Gives each side with a positive value that much time: to the running turn when it is that
    // side's, else to that side's last move.
    void AddTimeToSides(std::int32_t white, std::int32_t black);
    // Gives each side with a percentage of 1 to 100 that share of the time it has used.
    void AddPercentToSides(int white, int black);
    // The clock ply of the last move of the side (0 White, 1 Black); -1 when it has not moved.
    int LastMovePlyOf(int side) const;

    // A move was just made: the clock stops and, unless held, records the turn's time for its
    // ply; with store the time also goes into the move's time annotation.
    void RecordMoveTime(bool store);
    // With store the time the clock recorded for the last move goes into its time annotation
    // (made when missing) and the game counts as changed.
    void StoreMoveTime(bool store);
    // The clock takes the times recorded in the game's move-time annotations.
    void RebuildFromMoveTimes();
    // Writes the clock's three periods and its two time handicaps into the game's own
    // annotations when the game has them; false when that failed.
    bool StoreTimeControlInGame();
    // A followed game's move times: the clock takes them and, for a game without result and a
    // clock not held, runs on for the side to move.
    void ApplyGameClock(bool gameGoesOn);

    // The hand-set clock: the main clock stops and the hand-set one counts down the side to
    // move from the times (negative keeps a side's value); a game with a result stops it again.
    void RunManualClock(std::int32_t white, std::int32_t black, bool blackToMove, int result);
    // Switches the hand-set clock off; the main clock takes its timer again.
    void StopManualClock();
    ManualClock& GetManualClock() { return manualClock; }

    // A game was loaded: it is replayed with the clock times its moves carry, when any does.
    void BeginReplay();
    // While a loaded game is replayed, the clock shows the times stored at the cursor's place.
    void ShowReplayClocks();
    // A move was played into the replayed game: the clock shows its own values again.
    void EndReplay();
    bool IsReplaying() const { return replaying; }

private:
    // Colours: 0 White, 1 Black.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;

    // The clock's flags and ply for the start of the current ply's turn.
    void PrepareStart();
    // The time of the ply into the time annotation of its move, when it has one.
    void RewriteMoveTime(int ply);
    // Gives one side hundredths as AddTimeToSides describes.
    void AddTimeToSide(int side, std::int32_t hundredths);

    MiniGameKernel& game;
    ChessClock& clock;
    const ChessEngine64::SearchSettings& level;
    ManualClock manualClock;
    bool replaying = false;
};

} // namespace GameDocument
