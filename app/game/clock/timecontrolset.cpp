/*
 * Keeps two running tables per ply: limits, the time granted to a side so far, and used, the time
 * it has spent so far. Even plies belong to White and odd ones to Black, so a side's previous
 * entry lies two plies back. BuildTimeTables derives limits from the three periods and empties
 * used; RecordUsed then fills used as the game goes on, and TimeLeftAt subtracts one from the
 * other. Odds, scaling and added time edit limits in place and last until the next rebuild.
 */
#include "app/game/clock/timecontrolset.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t kStartBudget = 30;      // every side starts with 0.3 s in hand
constexpr std::int32_t kFirstMoveFloor = 1000; // the first move gets at least 10 s
// BuildTimeTables lets no limit fall below this, even where the operating time takes off more than
// the period gives.
constexpr std::int32_t kLimitFloor = 10;

TimeControl Period(std::int32_t time, std::int32_t moves, std::int32_t kind) {
    TimeControl period;
    period.time = time;
    period.moves = moves;
    period.kind = kind;
    return period;
}

int ClampPly(int ply) {
    return std::clamp(ply, 0, TimeControlSet::kPlyCount - 1);
}

// Settings and stored games may hold any period values: sums saturate instead of overflowing.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Negative indices become 0 before the cast, which would otherwise turn -1 into a huge unsigned
// index.
std::uint32_t At(int index) {
    return static_cast<std::uint32_t>(std::max(index, 0));
}

} // namespace

TimeControlSet::TimeControlSet()
    : TimeControlSet(Period(72000, 40, TimeControl::Tournament),
                     Period(36000, 20, TimeControl::Tournament),
                     Period(18000, TimeControl::kRestOfGame, TimeControl::Blitz)) {}

TimeControlSet::TimeControlSet(const TimeControl& first, const TimeControl& second,
                               const TimeControl& third)
    : periods{first, second, third} {
    BuildTimeTables();
}

int TimeControlSet::PeriodCount(const TimeControl& first) {
    switch (first.kind) {
    case TimeControl::Blitz:
    case TimeControl::BlitzIncrement:
    case TimeControl::BlitzDelay:
    case TimeControl::TimeOdds:
        return 2;
    case TimeControl::Tournament:
        return 3;
    default:
        return 1;
    }
}

// The rebuild also clears the used times, so changing a period during a game loses what was
// recorded.
void TimeControlSet::SetPeriod(const TimeControl& period, int index) {
    if (index < 0 || index > 2)
        return;
    periods[index] = period;
    percentWhite = percentBlack = 0;
    BuildTimeTables();
}

void TimeControlSet::GetPeriod(TimeControl& out, int index) const {
    out = periods[index < 0 || index > 2 ? 0 : index];
}

// A period without moves counts as lasting only if no later period has moves. Without this rule,
// moves of 0, 0, 0 would keep BuildTimeTables looping without advancing ply.
bool TimeControlSet::LastsRestOfGame(int index) const {
    if (periods[index].moves == TimeControl::kRestOfGame)
        return true;
    return periods[index].moves <= 0 && NextPeriod(index) == index;
}

// The last period with moves follows itself and so repeats: with moves 40, 0, 0 the first period's
// time is granted again every 40 moves.
int TimeControlSet::NextPeriod(int index) const {
    for (int next = index + 1; next < 3; ++next)
        if (periods[next].moves > 0)
            return next;
    return index;
}

// Limits are cumulative. The default control starts with 30 + 72000 = 72030 for plies 0 to 79,
// rises to 108030 for plies 80 to 119 and to 126030 from ply 120 on.
void TimeControlSet::BuildTimeTables() {
    limits.ResetAll();
    limits.Set(0, kStartBudget);
    limits.Set(1, kStartBudget);
    std::int64_t budget = kStartBudget;
    int period = 0;
    for (int ply = 0; ply < kPlyCount;) {
        const TimeControl& current = periods[period];
        budget = Saturate(budget + current.time);
        // A delay adds nothing to the limits; RecordUsed takes it off the time spent instead.
        std::int64_t credit = current.kind == TimeControl::BlitzDelay ? 0 : current.increment;
        // The credit is subtracted because the move loop adds it back: with time 500 and increment
        // 200, budget becomes 800 and the first limit 1000. The operating time comes off only
        // after this minimum is set.
        if (period == 0 && budget + credit < kFirstMoveFloor &&
            current.kind != TimeControl::NoFirstMoveMinimum)
            budget = kFirstMoveFloor - credit;
        if (operatingSeconds >= 0)
            credit -= std::int64_t{operatingSeconds} * 100;
        const bool restOfGame = LastsRestOfGame(period);
        for (int move = 0; ply < kPlyCount && (restOfGame || move < current.moves); ++move) {
            // The floor is stored in budget itself, so a shortfall is not carried on as a debt to
            // later moves.
            budget = std::max<std::int64_t>(Saturate(budget + credit), kLimitFloor);
            limits.Set(At(ply), static_cast<std::int32_t>(budget));
            limits.Set(At(ply + 1), static_cast<std::int32_t>(budget));
            ply += 2;
        }
        if (restOfGame)
            break;
        period = NextPeriod(period);
    }
    // The percentages are not reset here; SetPeriod and RebuildIfNeeded zero them before they call
    // this method.
    ClearUsed();
    oddsSide = -1;
    limitsChanged = false;
}

// SetOperatingTime only stores its value, so the limits first reflect it after a rebuild such as
// this one.
void TimeControlSet::RebuildIfNeeded() {
    if (!limitsChanged && oddsSide < 0 && operatingSeconds < 0) {
        ClearUsed();
        return;
    }
    percentWhite = percentBlack = 0;
    BuildTimeTables();
}

void TimeControlSet::ClearUsed() {
    recorded.ResetAll();
    used.ResetAll();
}

std::int32_t TimeControlSet::TimeLeftAt(int ply) const {
    if (ply < 0)
        return limits.Get(0);
    if (ply < 2)
        return limits.Get(At(ply));
    // A side's time left is its limit at ply minus its total after its previous ply, ply - 2, if
    // that one is recorded.
    const int count = RecordedCount();
    if (ply - 2 < count)
        return Saturate(std::int64_t{limits.Get(At(ply))} - used.Get(At(ply - 2)));
    // The nearest earlier recorded ply of the same side lies back plies before, an even step
    // of at least 4.
    const std::int64_t back = std::max<std::int64_t>(4, (std::int64_t{ply} - count + 2) & ~1);
    return ply < back ? limits.Get(At(ply))
                      : Saturate(std::int64_t{limits.Get(At(ply))} -
                                 used.Get(At(static_cast<int>(ply - back))));
}

// For a recorded ply the result includes the time of that ply itself. For a later one it is the
// side's last total: with 4 plies recorded, plies 5 and 7 both read ply 3. The lower bound ply & 1
// keeps the step back on the same side.
std::int32_t TimeControlSet::UsedBefore(int ply) const {
    const int count = RecordedCount();
    if (ply >= count && ply > 1) // step back to the side's last recorded ply
        ply = static_cast<int>(std::max<std::int64_t>(
            ply - std::max<std::int64_t>(2, (std::int64_t{ply} - count + 2) & ~1), ply & 1));
    ply = std::max(ply, 0);
    return ply < count ? used.Get(At(ply)) : 0;
}

std::int32_t TimeControlSet::RawLimitAt(int ply) const {
    return limits.Get(At(ClampPly(ply)));
}

// The sums of the periods' moves are formed in 64 bits: a period read from settings may hold
// any move count, up to the largest 32-bit number. The moves to go never exceed the current
// period's count, so they fit again.
std::int32_t TimeControlSet::MovesToGo(int ply) const {
    const int move = std::max(ply, 0) / 2;
    std::int64_t sum = 0;
    for (int period = 0; sum < kPlyCount; period = NextPeriod(period)) {
        if (LastsRestOfGame(period))
            return TimeControl::kRestOfGame;
        sum += periods[period].moves;
        if (sum > move)
            return static_cast<std::int32_t>(sum - move);
    }
    return 0;
}

// Makes the same walk as MovesToGo, so the two must agree on where a period ends. For a delay
// period the returned increment is the delay.
std::int32_t TimeControlSet::IncrementAt(int ply) const {
    const int move = std::max(ply, 0) / 2;
    std::int64_t sum = 0;
    for (int period = 0; sum < kPlyCount; period = NextPeriod(period)) {
        if (LastsRestOfGame(period))
            return periods[period].increment;
        sum += periods[period].moves;
        if (sum > move)
            return periods[period].increment;
    }
    return 0;
}

// Unlike the NextPeriod walk, this one never repeats a period and moves on to the third whatever
// its moves are. With 40 and 20 moves, period 1 starts at ply 80 and period 2 at ply 120.
int TimeControlSet::PeriodForDelayAt(int ply) const {
    int period = 0;
    std::int64_t start = 0;
    while (period < 2 && periods[period].moves != TimeControl::kRestOfGame &&
           ply >= start + 2 * std::int64_t{periods[period].moves}) {
        start += 2 * std::int64_t{periods[period].moves};
        ++period;
    }
    return period;
}

void TimeControlSet::RecordUsed(std::int32_t value, int ply) {
    value = std::max(value, 0);
    ply = std::max(ply, 0);
    if (ply >= kTableSize)
        return;
    const bool anyDelay = std::any_of(std::begin(periods), std::end(periods), [](const auto& p) {
        return p.kind == TimeControl::BlitzDelay;
    });
    if (anyDelay) {
        const TimeControl& current = periods[PeriodForDelayAt(ply)];
        // Only time beyond the delay counts: with a delay of 300, a move of 500 adds 200 and one
        // of 250 adds nothing.
        if (current.kind == TimeControl::BlitzDelay)
            value = std::max(value - current.increment, 0);
    }
    if (ply < 2) {
        used.Set(At(ply), value);
    } else {
        // With totals 100 and 200 at plies 0 and 1, recording 300 at ply 4 first copies 100 to ply
        // 2 and 200 to ply 3, then stores 400. Starting at 2 or later keeps gap - 2 from going
        // negative.
        for (int gap = std::max(RecordedCount(), 2); gap < ply; ++gap)
            used.Set(At(gap), used.Get(At(gap - 2)));
        used.Set(At(ply), Saturate(std::int64_t{used.Get(At(ply - 2))} + value));
    }
    // Recording an earlier ply again lowers the count, so the plies after it no longer count as
    // recorded.
    recorded.Set(0, ply + 1);
}

std::int32_t TimeControlSet::UsedOnPly(int ply) const {
    ply = std::max(ply, 0);
    if (ply >= RecordedCount())
        return 0;
    const std::int32_t total = used.Get(At(ply));
    // AdjustUsed can push a total below the one before it; the difference is then reported as 0.
    return ply > 1 ? std::max(total - used.Get(At(ply - 2)), 0) : total;
}

std::int32_t TimeControlSet::UsedUpTo(int ply) const {
    ply = std::max(ply, 0);
    return ply < RecordedCount() ? used.Get(At(ply)) : 0;
}

void TimeControlSet::MaxUsedOnPly(std::int32_t& out, int from, int to) const {
    out = 0;
    to = std::min(to, RecordedCount() - 1); // later plies have no used time
    for (int ply = std::max(from, 0); ply <= to; ++ply)
        out = std::max(out, UsedOnPly(ply));
}

void TimeControlSet::AdjustUsed(std::int32_t delta, int ply) {
    const int count = RecordedCount();
    // The last two plies hold the final total of each side. An older entry is already summed into
    // later ones, which a change here would not reach.
    if (ply >= 0 && ply >= count - 2 && ply < count)
        used.Add(At(ply), delta);
}

std::int32_t TimeControlSet::LatestUsed(int ply) const {
    const int count = RecordedCount();
    // Starting from 0 makes a negative first total count as going backwards too.
    std::int32_t latest = 0;
    for (int earlier = ply & 1; earlier < ply && earlier < count; earlier += 2) {
        const std::int32_t total = used.Get(At(earlier));
        if (total < latest)
            return -1;
        latest = total;
    }
    return latest;
}

// The second period holds the odds: its time is added once and its increment once more per move,
// so 6000 and 100 raise the side's limits by 6100, 6200 and so on. A second call does nothing
// until a rebuild resets oddsSide.
void TimeControlSet::ApplyOdds(int side) {
    const TimeControl& odds = periods[1];
    if (side < 0 || oddsSide >= 0 || odds.kind != TimeControl::TimeOdds ||
        (odds.time == 0 && odds.increment == 0))
        return;
    std::int64_t extra = 0;
    for (int ply = side & 1; ply < kPlyCount; ply += 2) {
        extra = Saturate(extra + odds.increment);
        limits.Set(At(ply), Saturate(limits.Get(At(ply)) + extra + odds.time));
    }
    oddsSide = side & 1;
}

void TimeControlSet::AddToAllLimits(std::int32_t value) {
    // Makes RebuildIfNeeded restore the limits from the periods instead of only clearing the used
    // times.
    limitsChanged = true;
    for (int ply = 0; ply < kPlyCount; ++ply)
        limits.Set(At(ply), Saturate(std::int64_t{limits.Get(At(ply))} + value));
}

// percent is a change, not a factor: 10 turns 72030 into 72030 + 7203 = 79233. Repeated calls
// compound, while the stored percentage is that of the last call.
void TimeControlSet::Scale(std::int32_t percent, int firstPly) {
    limitsChanged = true;
    for (int ply = firstPly; ply < kPlyCount - 1; ply += 2) {
        const std::int64_t limit = limits.Get(At(ply));
        limits.Set(At(ply), Saturate(limit + (percent * limit + 50) / 100));
    }
}

void TimeControlSet::ScaleWhite(std::int32_t percent) {
    Scale(percent, 0);
    percentWhite = percent;
}

void TimeControlSet::ScaleBlack(std::int32_t percent) {
    Scale(percent, 1);
    percentBlack = percent;
}

bool TimeControlSet::IsFixedPerMove() const {
    return periods[0].kind == TimeControl::FixedPerMove;
}

// Looks at the first period only. Times are widened to 64 bits before multiplying; for a period
// lasting the rest of the game, 30000 hundredths become 300000 ms.
std::int64_t TimeControlSet::EstimatedDurationMs() const {
    const TimeControl& first = periods[0];
    std::int64_t estimate = 0;
    if (first.moves == TimeControl::kRestOfGame)
        estimate = std::int64_t{first.time} * 10;
    else if (first.moves > 1)
        estimate = std::int64_t{first.time} / first.moves * 200;
    else
        estimate = std::int64_t{first.time} * 500;
    if (first.kind == TimeControl::BlitzIncrement || first.kind == TimeControl::BlitzDelay)
        estimate += std::int64_t{first.increment} * 200;
    return estimate;
}
