#include "app/chess/chessclock.h"

#include <algorithm>

ChessClock::ChessClock(const TimeControlPeriods& periods) : periods(periods) {}

void ChessClock::SetPlyTime(std::int32_t hundredths, int ply) {
    if (ply < 0)
        return;
    if (plyTimes.size() <= static_cast<std::size_t>(ply))
        plyTimes.resize(static_cast<std::size_t>(ply) + 1, 0);
    plyTimes[static_cast<std::size_t>(ply)] = std::max<std::int32_t>(hundredths, 0);
}

std::int64_t ChessClock::GetElapsedAtPly(int ply) const {
    ply = std::max(ply, 0);
    int period = 0;
    int movesInPeriod = 0;
    std::int64_t available = periods.periods[0].time;
    std::int64_t used = 0;
    // The side's earlier moves: each adds its period's increment, and the last move of a
    // period of moves in a time brings the next period's time (a missing next period repeats
    // the one that ended).
    for (int earlier = ply % 2; earlier < ply; earlier += 2) {
        const TimeControlPeriod& current = periods.periods[period];
        available += current.increment;
        if (static_cast<std::size_t>(earlier) < plyTimes.size())
            used += plyTimes[static_cast<std::size_t>(earlier)];
        ++movesInPeriod;
        if (current.kind == TimeControlPeriod::kMovesInTime && movesInPeriod >= current.moves) {
            movesInPeriod = 0;
            if (period + 1 < TimeControlPeriods::kCount && periods.periods[period + 1].time != 0)
                ++period;
            available += periods.periods[period].time;
        }
    }
    return available - used;
}
