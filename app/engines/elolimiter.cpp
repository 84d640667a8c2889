/*
 * Turns a target rating into search limits by comparing it with a ceiling derived from the time
 * factor and the engine's rating. A target up to the ceiling gives the fixed depth of its Elo
 * band; a higher one leaves the search to the clock. SetTimeFactor and the public fields feed
 * these calculations, which are redone on each call, so a changed field takes effect at once. The
 * measured processor speed is shared by all limiters and enters only the full strength with speed.
 */
#include "app/engines/elolimiter.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginerecords.h"
#include "app/engines/thinkdata.h"

#include <atomic>
#include <ctime>

namespace ChessEngine64 {

namespace {

// Time factors at which the rating bonus changes, and the bonus of each step.
constexpr std::int32_t kTimeBonusBounds[] = {0, 4, 8, 20, 50, 100, 200};
// One value per interval, so one fewer than the bounds; Lookup indexes both tables with the same
// number.
constexpr std::int32_t kTimeBonusValues[] = {200, 140, 100, 80, 50, 0};

// Lower bounds of the Elo bands and the upper end of the last; band i plays at depth i + 1.
constexpr std::int32_t kEloBandBounds[] = {1000, 1400, 1650, 1720, 1820, 1920,
                                           2020, 2120, 2220, 2320, 2420, 2520};
// Must stay one less than the number of bounds, as DepthForElo reads the bound at this index as
// the upper end.
constexpr int kEloBandCount = 11;
// Bands whose Elo may be drawn one ply deeper.
constexpr int kRandomisedEloBands = 10;

// The depth from which the engine counts as playing at full strength.
constexpr std::int32_t kCeilingDepth = 8;
constexpr std::int32_t kCeilingSearchStart = 1400;
constexpr std::int32_t kCeilingSearchStep = 50;

// Busy-loop size of the processor-speed measurement.
constexpr int kSpeedLoops = 600000;
constexpr int kSpeedCells = 100;

// 0 stands for not measured, which makes the next limiter built measure again.
std::atomic<double> measuredCpuSpeed{0.0};

} // namespace

std::int32_t PiecewiseLinearTable::Lookup(std::int32_t a) const {
    if (bounds.empty() || a < bounds.front())
        return -2;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        if (a < bounds[i + 1])
            return values.empty() ? static_cast<std::int32_t>(i) : values[i];
    return -1;
}

EloLimiter::EloLimiter() {
    SetTimeFactor(TimeControl{24000, 200, TimeControl::kRestOfGame, TimeControl::BlitzIncrement});
    if (measuredCpuSpeed.load() == 0.0)
        MeasureCpuSpeed();
}

void EloLimiter::SetTimeFactor(const TimeControl& period) {
    // Times are in hundredths of a second. The default period gives 24000 / 100 = 240 s, 240 / 60
    // = 4, plus 200 / 100 = 2, so 6.
    const std::int32_t seconds = period.time / 100;
    if (period.moves == TimeControl::kRestOfGame)
        TimeFactor = seconds / 60;
    else
        TimeFactor = period.moves != 0 ? seconds / period.moves : seconds;
    TimeFactor += period.increment / 100;
}

std::int32_t EloLimiter::TimeBonus(std::int32_t timeFactor) {
    const PiecewiseLinearTable table{kTimeBonusBounds, kTimeBonusValues};
    return table.Lookup(timeFactor);
}

std::int32_t EloLimiter::GetFullStrengthElo(bool withSpeed) const {
    std::int32_t elo = TimeBonus(TimeFactor) + EngineRating;
    if (withSpeed)
        elo += static_cast<std::int32_t>(CpuSpeed() / 300.0 * 60.0 * 0.25);
    return elo;
}

std::int32_t EloLimiter::GetBaseElo() const {
    return GetFullStrengthElo(false) - EngineRating / 2;
}

// With the defaults the bonus is 140, full strength 2640 and the base 1390. The search passes 2100
// (depth 7) and stops at 2150 (depth 8), so the ceiling is 2150 - 1400 + 1390 = 2140. The depths
// are asked for without randomising, which keeps the ceiling repeatable.
std::int32_t EloLimiter::GetDepthCeilingElo() const {
    std::int32_t elo = kCeilingSearchStart;
    while (DepthForElo(elo, false) < kCeilingDepth)
        elo += kCeilingSearchStep;
    return elo - kCeilingSearchStart + GetBaseElo();
}

std::int32_t EloLimiter::GetRatedElo() const {
    return GetDepthCeilingElo() < TargetElo ? GetFullStrengthElo(true) : TargetElo;
}

void EloLimiter::FillEngineOptions(EngSearchOptions& options) const {
    options.lines = 1;
    if (!SkipDepthLimit && GetDepthCeilingElo() >= TargetElo) {
        options.depth = DepthForElo(TargetElo, true);
        options.mode = kSearchDepth;
    } else {
        options.depth = 0;
        options.mode = kSearchClock;
    }
}

void EloLimiter::FillThinkData(ThinkData32& request) const {
    if (GetDepthCeilingElo() < TargetElo)
        request.SetSearchLimits(1, 0, ThinkData32::kByTime);
    else
        request.SetSearchLimits(1, DepthForElo(TargetElo, true), ThinkData32::kFixedDepth);
}

std::int32_t EloLimiter::DepthForElo(std::int32_t elo, bool randomise) {
    // This check also keeps the band search below inside the table.
    if (elo < kEloBandBounds[0] || elo >= kEloBandBounds[kEloBandCount])
        return 1;
    int band = 0;
    while (elo >= kEloBandBounds[band + 1])
        ++band;
    const std::int32_t above = elo - kEloBandBounds[band];
    // The last band is never deepened, so the depth stays at most 11.
    if (!randomise || band >= kRandomisedEloBands || above == 0)
        return band + 1;
    const std::int32_t width = kEloBandBounds[band + 1] - kEloBandBounds[band];
    RandomGenerator* global = RandomGenerator::GetGlobal();
    static RandomGenerator fallback;
    RandomGenerator& random = global ? *global : fallback;
    const auto draw =
        static_cast<std::int32_t>(random.GetRandom(static_cast<std::uint32_t>(width)));
    // Elo 1500 lies 100 above the bound of a band 250 wide: a draw of 99 gives depth 3, a draw of
    // 100 gives depth 2.
    return draw < above ? band + 2 : band + 1;
}

double EloLimiter::CpuSpeed() {
    return measuredCpuSpeed.load();
}

void EloLimiter::MeasureCpuSpeed() {
    // Volatile keeps the compiler from dropping the writes whose duration is being measured.
    volatile std::int32_t cells[kSpeedCells];
    volatile std::int32_t kept = 0;
    const std::clock_t start = std::clock();
    for (int loop = 0; loop < kSpeedLoops; ++loop) {
        for (int cell = 0; cell < kSpeedCells; ++cell)
            cells[cell] = loop;
        if (loop == kSpeedLoops / 2)
            kept = cells[kSpeedCells / 2];
    }
    (void)kept;
    const double elapsedMs =
        static_cast<double>(std::clock() - start) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC);
    // A run too short for the clock's resolution stores 0 instead of dividing by zero.
    measuredCpuSpeed.store(elapsedMs > 0.0 ? 1000000.0 / elapsedMs : 0.0);
}

} // namespace ChessEngine64
