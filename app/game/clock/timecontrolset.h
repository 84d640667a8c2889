#pragma once
// The time control of one game: three periods and the per-ply tables built from them, holding
// for every ply the time available to the side making it and the time that side has used, both
// summed over that side's plies so far. All times are hundredths of a second.
#include <cstdint>

#include "app/chess/timecontrolperiods.h"
#include "app/core/numbers/maskedintarray.h"

class TimeControlSet {
public:
    // Plies the tables cover (301 moves per side) and the size of the tables.
    static constexpr int kPlyCount = 602;
    static constexpr int kTableSize = 604;

    // Twelve minutes for 40 moves, six for the next 20, three for the rest of the game.
    TimeControlSet();
    TimeControlSet(const TimeControl& first, const TimeControl& second, const TimeControl& third);
    TimeControlSet(const TimeControlSet&) = delete;
    TimeControlSet& operator=(const TimeControlSet&) = delete;
    virtual ~TimeControlSet() = default;

    // How many periods a time control with this first period uses.
    static int PeriodCount(const TimeControl& first);

    // Replaces period index (0..2; others are ignored), clears the scaling and rebuilds.
    void SetPeriod(const TimeControl& period, int index);
    // Period index, period 0 for an index above 2.
    void GetPeriod(TimeControl& out, int index) const;

    // The tournament operating time in seconds taken off every move's credit, or a negative
    // value when the tournament version is off (the default).
    void SetOperatingTime(int seconds) { operatingSeconds = seconds; }

    // Rebuilds the limits from the periods and clears the used times and odds.
    void BuildTimeTables();
    // Clears the used times only, unless the limits were changed by hand, odds were given or
    // the tournament version is on; then rebuilds.
    void RebuildIfNeeded();
    void ClearUsed();

    std::int32_t TimeLeftAt(int ply) const;
    std::int32_t UsedBefore(int ply) const;
    std::int32_t RawLimitAt(int ply) const;
    std::int32_t MovesToGo(int ply) const;
    std::int32_t IncrementAt(int ply) const;

    // Records the time used on a ply; skipped plies of either side repeat that side's total.
    void RecordUsed(std::int32_t used, int ply);
    std::int32_t UsedOnPly(int ply) const;
    std::int32_t UsedUpTo(int ply) const;
    void MaxUsedOnPly(std::int32_t& out, int from, int to) const;
    // Corrects the total of one of the last two recorded plies.
    void AdjustUsed(std::int32_t delta, int ply);
    // The last recorded total of ply's side before ply; -1 when the totals go backwards.
    std::int32_t LatestUsed(int ply) const;
    // Number of plies whose used time is recorded.
    int RecordedCount() const { return recorded.Get(0); }

    void ApplyOdds(int side);
    void AddToAllLimits(std::int32_t value);
    void ScaleWhite(std::int32_t percent);
    void ScaleBlack(std::int32_t percent);

    bool IsFixedPerMove() const;
    // An upper bound of the game's length, in milliseconds.
    std::int64_t EstimatedDurationMs() const;

    int OddsSide() const { return oddsSide; }
    std::int32_t PercentWhite() const { return percentWhite; }
    std::int32_t PercentBlack() const { return percentBlack; }
    bool LimitsChanged() const { return limitsChanged; }

protected:
    TimeControl periods[3];

private:
    // The period that follows index in the walk over the periods: the next one with moves, or
    // index itself when none has. Periods whose moves are all 0 count as lasting the rest of
    // the game, so every walk ends.
    int NextPeriod(int index) const;
    bool LastsRestOfGame(int index) const;
    // The period in force at ply when each of the first two periods is played once.
    int PeriodForDelayAt(int ply) const;
    void Scale(std::int32_t percent, int firstPly);

    MaskedIntArray recorded{2};
    MaskedIntArray used{kTableSize};
    MaskedIntArray limits{kTableSize};
    int oddsSide = -1;
    std::int32_t percentWhite = 0;
    std::int32_t percentBlack = 0;
    bool limitsChanged = false;
    int operatingSeconds = -1;
};
