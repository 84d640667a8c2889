#pragma once
// A reader of a game's clock over its per-ply move times, as far as reading a game's clock
// comments and sizing an engine's search need it: the three periods of the time control and
// the time used on every ply, from which the clock's value for the side to move at any ply
// follows. The running clock of a game in play is ChessClock (app/game/clock).
#include <cstdint>
#include <vector>

#include "app/chess/timecontrolperiods.h"

// A game clock over per-ply move times. Plies are counted from the game's first move; even
// plies belong to the side that moves first.
class PlyTimeClock {
public:
    // A clock with the periods of a time control and no recorded times.
    explicit PlyTimeClock(const TimeControlPeriods& periods);

    // Records the time used on a ply in hundredths (negative values count as 0); negative
    // plies are ignored.
    void SetPlyTime(std::int32_t hundredths, int ply);
    // The clock's value in hundredths for the side moving at the ply, before that move: the
    // time the periods give that side for its moves so far (with increments and the next
    // period's time once a period's moves are made) less the time it used on its earlier
    // plies. Plies below 0 count as 0.
    std::int64_t GetElapsedAtPly(int ply) const;
    // The same value under the name the engine searches use: the time still available to the
    // side moving at the ply.
    std::int64_t GetRemainingAtPly(int ply) const { return GetElapsedAtPly(ply); }
    // The increment of the period the ply lies in, in hundredths.
    std::int32_t GetIncrementAtPly(int ply) const;
    // Moves left to the next time control at the ply; kRestOfGame when the period the ply
    // lies in is not one of moves in a time.
    std::int32_t GetMovesToGo(int ply) const;
    // Time in hundredths the side moving at the ply used on its moves up to and including
    // that ply (plies not yet played count 0); 0 for negative plies.
    std::int64_t GetUsedAtPly(int ply) const;
    // The periods of the time control.
    const TimeControlPeriods& GetPeriods() const { return periods; }

private:
    // Where the side moving at the ply stands: its period, the moves it made in that period,
    // and the time the periods gave it so far.
    struct PeriodPosition {
        int period = 0;
        int movesInPeriod = 0;
        std::int64_t available = 0;
    };
    PeriodPosition PositionAtPly(int ply) const;

    TimeControlPeriods periods;
    std::vector<std::int32_t> plyTimes; // time used on each ply, in hundredths
};
