/*
 * Turns a pair of pitches and a register kind into a graded preference for where notes should lie.
 * The constructor puts the ends in ascending order, and the band, score and excess calculations
 * rely on it, so later changes to the public range must keep it. The band is worked out afresh on
 * each call, so widening the range moves it too.
 */
#include "app/music/compose/pitchrange.h"

#include "app/music/model/pitchvector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MU {

namespace {

// The band low, band high and target percentages of a register kind.
struct RegisterBand {
    double low;
    double high;
    double target;
};

RegisterBand BandOfKind(std::int32_t kind) {
    switch (kind) {
    case 1:
        return {50, 100, 25};
    case 2:
        return {25, 75, 50};
    case 3:
        return {0, 50, 25};
    default:
        return {0, 100, 50};
    }
}

} // namespace

PitchRange::PitchRange(const PitchPair& pair, std::int32_t kind) : range(pair), kind(kind) {
    if (range.IsDescending())
        PitchPair::SwapPitches(range.first, range.second);
}

bool PitchRange::operator==(const PitchRange& other) const {
    return range.first == other.range.first && range.second == other.range.second &&
           kind == other.kind;
}

Pitch PitchRange::GetMiddle() const {
    const Pitch moved = TransposedCopy(range.first, range.GetDistance() / 2);
    return Pitch(moved.GetAbsolute());
}

void PitchRange::Widen(std::int32_t n) {
    range.first.TransposedDown(n);
    range.second.TransposedUp(n);
}

std::pair<PitchPair, Pitch> PitchRange::GetBand() const {
    const double low = range.first.GetAbsolute();
    const double span = range.GetSpan();
    const RegisterBand band = BandOfKind(kind);
    const auto at = [&](double percent) {
        // Adding 0.5 before truncating rounds to the nearest semitone: from a low end of 48 with a
        // span of 24, kind 2 gives a band of 54 to 66 and the target 60.
        return Pitch(static_cast<std::int32_t>(std::trunc(span * percent / 100.0 + low + 0.5)));
    };
    return {PitchPair(at(band.low), at(band.high)), at(band.target)};
}

float PitchRange::ScorePitch(const Pitch& pitch) const {
    if (!range.Contains(pitch))
        return -1.0f;
    const auto [band, target] = GetBand();
    if (band.Contains(pitch))
        return 0.0f;
    return -0.05f * static_cast<float>(std::abs(target.GetAbsolute() - pitch.GetAbsolute()));
}

std::pair<std::int32_t, std::int32_t> PitchRange::GetExcess(const Pitch& pitch) const {
    if (!pitch.IsValid())
        return {0, 0};
    const std::int32_t p = pitch.GetAbsolute();
    const std::int32_t low = range.first.GetAbsolute();
    const std::int32_t high = range.second.GetAbsolute();
    return {p < low ? low - p : 0, p > high ? p - high : 0};
}

// The two maxima may come from different pitches; an empty vector, or one with invalid pitches
// only, gives zeros.
std::pair<std::int32_t, std::int32_t> PitchRange::GetMaxExcess(const PitchVector& pitches) const {
    std::pair<std::int32_t, std::int32_t> most{0, 0};
    for (const Pitch& pitch : pitches) {
        const auto [below, above] = GetExcess(pitch);
        most.first = std::max(most.first, below);
        most.second = std::max(most.second, above);
    }
    return most;
}

std::int32_t MergeRegisterKinds(std::int32_t a, std::int32_t b) {
    if (a == 4 || b == 4)
        return 4;
    // The order of the arguments counts: 1 with 3 reaches the mean 2, but 3 with 1 stays 3.
    if (std::abs(a - b) == 1 || a >= b)
        return a;
    return (a + b) / 2;
}

} // namespace MU
