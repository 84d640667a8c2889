/*
 * Works out what a side's clock shows at a ply from the time control's periods and the recorded
 * time per ply. PositionAtPly replays the side's earlier moves to find its period and the time
 * granted so far; GetElapsedAtPly subtracts the time used, while the increment and moves-to-go
 * readers need just the period. Nothing is cached, so ply times may be recorded in any order.
 */
#include "app/chess/plytimeclock.h"

#include <algorithm>

PlyTimeClock::PlyTimeClock(const TimeControlPeriods& periods) : periods(periods) {}

void PlyTimeClock::SetPlyTime(std::int32_t hundredths, int ply) {
    if (ply < 0)
        return;
    if (plyTimes.size() <= static_cast<std::size_t>(ply))
        plyTimes.resize(static_cast<std::size_t>(ply) + 1, 0);
    plyTimes[static_cast<std::size_t>(ply)] = std::max<std::int32_t>(hundredths, 0);
}

PlyTimeClock::PeriodPosition PlyTimeClock::PositionAtPly(int ply) const {
    ply = std::max(ply, 0);
    PeriodPosition at;
    at.available = periods.periods[0].time;
    // The side's earlier moves: each adds its period's increment, and the last move of a
    // period of moves in a time brings the next period's time (a missing next period repeats
    // the one that ended).
    for (int earlier = ply % 2; earlier < ply; earlier += 2) {
        const TimeControlPeriod& current = periods.periods[at.period];
        at.available += current.increment;
        ++at.movesInPeriod;
        // With 40 moves in the first period, White's 40th move is ply 78, so at ply 80 the count
        // is back to 0 and the next time is added.
        if (current.kind == TimeControlPeriod::kMovesInTime && at.movesInPeriod >= current.moves) {
            at.movesInPeriod = 0;
            if (at.period + 1 < TimeControlPeriods::kCount &&
                periods.periods[at.period + 1].time != 0)
                ++at.period;
            at.available += periods.periods[at.period].time;
        }
    }
    return at;
}

std::int64_t PlyTimeClock::GetElapsedAtPly(int ply) const {
    // The ply itself is still to be played, so the sum starts two plies back; for plies 0 and 1
    // that is negative and yields 0.
    return PositionAtPly(ply).available - GetUsedAtPly(std::max(ply, 0) - 2);
}

std::int32_t PlyTimeClock::GetIncrementAtPly(int ply) const {
    return periods.periods[PositionAtPly(ply).period].increment;
}

std::int32_t PlyTimeClock::GetMovesToGo(int ply) const {
    const PeriodPosition at = PositionAtPly(ply);
    const TimeControlPeriod& current = periods.periods[at.period];
    if (current.kind != TimeControlPeriod::kMovesInTime ||
        current.moves >= TimeControlPeriod::kRestOfGame)
        return TimeControlPeriod::kRestOfGame;
    return current.moves - at.movesInPeriod;
}

std::int64_t PlyTimeClock::GetUsedAtPly(int ply) const {
    std::int64_t used = 0;
    for (int earlier = ply; earlier >= 0; earlier -= 2)
        if (static_cast<std::size_t>(earlier) < plyTimes.size())
            used += plyTimes[static_cast<std::size_t>(earlier)];
    return used;
}
