#pragma once
// EloLimiter: a target rating turned into a fixed search depth. The engine plays at full
// strength up to a rating that depends on the time control (its time factor) and on its own
// rating; a target below the depth ceiling limits the search to the depth of the target's
// Elo band. PiecewiseLinearTable is the step table it looks the time bonus up in.
#include "app/chess/timecontrolperiods.h"

#include <array>
#include <cstdint>
#include <span>

namespace ChessEngine64 {

struct EngSearchOptions;
class ThinkData32;

// A step function over sorted bounds: for bounds[i] <= a < bounds[i + 1] the value values[i]
// (or i without values); below the first bound -2, at or above the last -1.
struct PiecewiseLinearTable {
    std::span<const std::int32_t> bounds;
    std::span<const std::int32_t> values; // one fewer than bounds, or empty
    std::int32_t Lookup(std::int32_t a) const;
};

class EloLimiter {
public:
    // No limit on the rating.
    static constexpr std::int32_t kNoTarget = 0x7FFF;
    static constexpr std::int32_t kDefaultEngineRating = 2500;

    // The defaults, time factor of a 4-minute blitz with 2 s a move (6); measures the
    // processor speed once per process.
    EloLimiter();

    // Time factor of a period: whole minutes of a game-in-time period (1000 moves) or seconds
    // per move of a period with a move count, plus the increment in whole seconds.
    void SetTimeFactor(const TimeControl& period);
    // The time bonus of the time factor plus the engine's rating, plus a processor-speed bonus
    // when asked with speed.
    std::int32_t GetFullStrengthElo(bool withSpeed) const;
    // The full strength without speed less half the engine's rating.
    std::int32_t GetBaseElo() const;
    // The rating at and above which the engine plays at full strength: the first Elo from 1400
    // in steps of 50 whose depth is at least 8, less 1400, plus the base Elo.
    std::int32_t GetDepthCeilingElo() const;
    // The full strength with speed when the target lies above the ceiling, else the target.
    std::int32_t GetRatedElo() const;
    // The search limits of the target: a fixed depth of one line below the ceiling (unless
    // SkipDepthLimit), otherwise the clock with one line.
    void FillEngineOptions(EngSearchOptions& options) const;
    // The same limits in a search record: one line, a fixed depth below the ceiling, else the
    // clock with depth 0.
    void FillThinkData(ThinkData32& request) const;

    // Depth of the Elo's band (1-11); 1 below 1000 and from 2520. Randomised, an Elo inside
    // one of the first ten bands (above its lower bound) may take one ply more, the more
    // likely the farther above the bound it lies.
    static std::int32_t DepthForElo(std::int32_t elo, bool randomise);
    // The step table of rating bonuses over time factors.
    static std::int32_t TimeBonus(std::int32_t timeFactor);
    // The processor speed measured once per process (0 until measured).
    static double CpuSpeed();

    std::int32_t TimeFactor = 0;
    std::int32_t EngineRating = kDefaultEngineRating;
    std::int32_t TargetElo = kNoTarget;
    std::array<std::int32_t, 2> FixedRatings{};
    bool SkipDepthLimit = false;

private:
    static void MeasureCpuSpeed();
};

} // namespace ChessEngine64
