/*
 * Captures both sides' latest totals from a TimeControlSet under a random mask and compares two
 * such captures through the unmasking getters.
 */
#include "app/game/clock/usedtimesnapshot.h"

#include <optional>

#include "app/core/numbers/randomgenerator.h"
#include "app/game/clock/timecontrolset.h"

namespace {

std::uint32_t DrawMask() {
    constexpr std::uint32_t kMaskBound = 2147483647;
    std::optional<RandomGenerator> own;
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    // The local generator is created only when there is no global one, and the optional keeps it
    // alive until the draw.
    if (generator == nullptr)
        generator = &own.emplace(RandomGenerator::kSeedFromClock);
    return generator->GetRandom(kMaskBound);
}

} // namespace

void UsedTimeSnapshot::Capture(const TimeControlSet& set, int ply) {
    // Must come before the setters, which combine their values with the mask.
    mask = DrawMask();
    SetWhite(set.LatestUsed(ply & ~1));
    SetBlack(set.LatestUsed(ply | 1));
}

bool UsedTimeSnapshot::IsNotAheadOf(const UsedTimeSnapshot& other) const {
    if (White() < 0 || Black() < 0 || other.White() < 0 || other.Black() < 0)
        return false;
    return other.White() >= White() && other.Black() >= Black();
}
