#pragma once
// The two-sided clock of a game, as far as reading a game's clock comments needs it: the
// three periods of the time control and the time used on every ply, from which the clock's
// value for the side to move at any ply follows.
#include <cstdint>
#include <vector>

#include "app/chess/timecontrolperiods.h"

// A game clock over per-ply move times. Plies are counted from the game's first move; even
// plies belong to the side that moves first.
class ChessClock {
public:
    // A clock with the periods of a time control and no recorded times.
    explicit ChessClock(const TimeControlPeriods& periods);

    // Records the time used on a ply in hundredths (negative values count as 0); negative
    // plies are ignored.
    void SetPlyTime(std::int32_t hundredths, int ply);
    // The clock's value in hundredths for the side moving at the ply, before that move: the
    // time the periods give that side for its moves so far (with increments and the next
    // period's time once a period's moves are made) less the time it used on its earlier
    // plies. Plies below 0 count as 0.
    std::int64_t GetElapsedAtPly(int ply) const;

private:
    TimeControlPeriods periods;
    std::vector<std::int32_t> plyTimes; // time used on each ply, in hundredths
};
