/*
 * Scores a rhythm against target ranges for a role and variant. Reset lays down the base ranges
 * and, for roles 1 and 2, a variant on top; the setters store a range, switch on its bit in
 * enabled and partly adjust the shape words. Score measures the rhythm through PercussomVector
 * and, for the enabled criteria, adds the ending score and the penalties. Penalties are zero or
 * negative, so a higher score is a better fit.
 */
#include "app/music/rhythm/rhythmcriteria.h"

#include "app/music/model/form.h"
#include "app/music/rhythm/percussomvector.h"

#include <array>
#include <utility>

namespace MU {

namespace {

// The shape bits of the level words.
constexpr std::uint32_t kShape1 = 0x1;
// Each shape has a bit of its own, so a level word can hold several: 0x3 is kShape1 with kShape3.
constexpr std::uint32_t kShape3 = 0x2;
constexpr std::uint32_t kShape5 = 0x4;
constexpr std::uint32_t kShape7 = 0x10;
constexpr std::uint32_t kShape11 = 0x100;

// The ending scores of roles 1 to 4 by ending class 0 to 4 (0.8 and -0.4 single precision).
constexpr std::array<std::array<double, 5>, 4> kEndingScores = {{
    {1.0, static_cast<double>(0.8f), static_cast<double>(-0.4f), -1.0, -2.0},
    {-0.5, -0.3, -0.1, 0.2, 0.0},
    {-2.0, -2.0, static_cast<double>(0.8f), 1.5, static_cast<double>(0.8f)},
    {-2.0, -2.0, 0.7, 1.8, 3.0},
}};

// The penalty of a value against a range: the distance outside it, negative.
double RangePenalty(double x, const ValueRange& range) {
    // Against 0.7 to 0.8, both 0.5 and 1.0 give -0.2, and the borders themselves cost nothing.
    if (x < range.min)
        return -(range.min - x);
    if (x > range.max)
        return -(x - range.max);
    return 0.0;
}

} // namespace

// The limits may come in either order; RangePenalty relies on min not being above max.
void ValueRange::Set(double a, double b) {
    if (a > b)
        std::swap(a, b);
    min = a;
    max = b;
}

RhythmCriteria::RhythmCriteria(const Timing& timing, std::int32_t role)
    : timing(timing), role(role) {
    Reset(0);
}

// Assigning enabled, rather than adding to it, drops the bits of an earlier variant. An old strong
// beat range may stay stored, but Score ignores it while its bit is off.
void RhythmCriteria::Reset(std::int32_t variant) {
    enabled = kEnding;
    ApplyBase();
    if (role == 1 || role == 2)
        ApplyMotiveVariant(variant);
}

// Must run before a variant, which adds to the shape words set here. The 0 to 0 ranges are active
// targets: two syncopations cost 2 unless a variant widens the range.
void RhythmCriteria::ApplyBase() {
    shapesLevel1 = kShape1;
    shapesLevel2 = kShape1;
    SetDensity(0.7, 0.8);
    SetSyncopation(0, 0);
    SetDotted(0, 0);
    SetTriplets(0, 0);
    velocities = VelocityProfile(50, 15, 20, 15, 10);
}

void RhythmCriteria::ApplyMotiveVariant(std::int32_t variant) {
    // The remainder of a negative variant is negative or zero in C++, so it ends up as variant 0,
    // which takes the default case.
    std::int32_t v = variant % kVariants;
    if (v <= 0)
        v = 0;
    switch (v) {
    case 1:
        SetDensity(1.0, 1.0);
        break;
    case 2:
        SetDensity(0.8, 1.2);
        SetDotted(0.7, 1.0);
        // SetDotted can clear this bit but does not set it, so the variants that want it add it
        // themselves after the call.
        shapesLevel2 |= kShape7;
        break;
    case 3:
        SetDensity(0.8, 1.2);
        shapesLevel1 |= kShape3;
        break;
    case 4:
        SetDensity(0.8, 1.2);
        // The balance is a whole number, so -1 alone fits this range; 0.5 to 1.5 in the next case
        // admits just 1.
        SetStrongBeatBalance(-1.5, -0.5);
        shapesLevel1 |= kShape3;
        break;
    case 5:
        SetDensity(1.2, 1.5);
        SetStrongBeatBalance(0.5, 1.5);
        shapesLevel1 |= kShape3;
        break;
    case 6:
        SetDensity(1.5, 1.8);
        SetStrongBeatBalance(0.5, 2.0);
        shapesLevel1 |= kShape3;
        break;
    case 7:
        SetDensity(0.8, 1.2);
        SetDotted(0.3, 0.4);
        shapesLevel1 |= kShape7;
        break;
    case 8:
        SetDensity(1.2, 1.5);
        SetDotted(1.0, 1.3);
        shapesLevel1 |= kShape7;
        break;
    case 9:
        SetDensity(1.2, 1.5);
        SetDotted(0.7, 0.9);
        shapesLevel2 |= kShape7;
        shapesLevel1 |= kShape3 | kShape7;
        break;
    case 10:
        SetDensity(1.2, 1.5);
        SetSyncopation(0.5, 0.8);
        SetStrongBeatBalance(-1.0, 0);
        shapesLevel1 |= kShape3;
        break;
    case 11:
        SetDensity(1.2, 1.5);
        SetSyncopation(1.2, 1.5);
        shapesLevel1 |= kShape3;
        break;
    case 12:
        SetDensity(0.8, 1.2);
        // SetTriplets adds kShape5 to both level words, so nothing is added here.
        SetTriplets(0.5, 1.2);
        break;
    case 13:
        SetDensity(1.2, 1.5);
        SetTriplets(1.2, 1.4);
        shapesLevel1 |= kShape3;
        break;
    case 14:
        SetDensity(1.5, 1.8);
        SetSyncopation(0.5, 0.8);
        // SetSyncopation has already put this bit in level 2; this variant wants it in level 1
        // too.
        shapesLevel1 |= kShape11;
        break;
    default:
        SetDensity(0.3, 0.5);
        break;
    }
}

void RhythmCriteria::SetDensity(double a, double b) {
    density.Set(a, b);
    enabled |= kDensity;
}

void RhythmCriteria::SetSyncopation(double a, double b) {
    syncopation.Set(a, b);
    enabled |= kSyncopation;
    // The bit is added for a positive maximum but not taken away for a zero one; ApplyBase clears
    // it by assigning the words anew.
    if (syncopation.max > 0)
        shapesLevel2 |= kShape11;
}

void RhythmCriteria::SetDotted(double a, double b) {
    dotted.Set(a, b);
    enabled |= kDotted;
    // With no dotted figures wanted, the bit is removed from both levels, so a later call with a
    // zero maximum undoes what a variant added.
    if (!(dotted.max > 0)) {
        shapesLevel1 &= ~kShape7;
        shapesLevel2 &= ~kShape7;
    }
}

void RhythmCriteria::SetStrongBeatBalance(double a, double b) {
    strongBeats.Set(a, b);
    enabled |= kStrongBeats;
}

void RhythmCriteria::SetTriplets(double a, double b) {
    triplets.Set(a, b);
    enabled |= kTriplets;
    if (triplets.max > 0) {
        shapesLevel1 |= kShape5;
        shapesLevel2 |= kShape5;
    }
}

// Rows are roles less one, columns ending classes; a role or class outside the table is neutral
// and scores 0.
double RhythmCriteria::EndingScore(std::int32_t endingClass) const {
    if (role < 1 || role > 4 || endingClass < 0 || endingClass > 4)
        return 0.0;
    return kEndingScores[static_cast<std::size_t>(role - 1)][static_cast<std::size_t>(endingClass)];
}

double RhythmCriteria::Score(const PercussomVector& rhythm) const {
    const Meter& meter = timing.meter;
    double penalties = 0.0;
    if (enabled & kDensity) {
        // Six sounding events in two bars of 4/4 are 3 per bar and 0.75 per beat, which fits the
        // base range of 0.7 to 0.8. Against 0.3 to 0.5 they would cost 0.25.
        const double perBeat = meter.beats != 0 ? rhythm.GetOnsetsPerBar(meter) / meter.beats : 0.0;
        penalties += RangePenalty(perBeat, density);
    }
    if (enabled & kSyncopation)
        penalties += RangePenalty(rhythm.CountSyncopations(meter), syncopation);
    // Figures of one and of two meter units are looked for: 1/4 and 2/4 when the unit is 4.
    const Duration one(1, meter.unit);
    const Duration two(2, meter.unit);
    if (enabled & kDotted) {
        // Adds long-first and short-first figures at both sizes. Each rate is relative to the
        // number of its own units in the rhythm, so a two-unit figure weighs more than a one-unit
        // one.
        const double rate = static_cast<double>(rhythm.GetDottedFigureRate(meter, one, true)) +
                            rhythm.GetDottedFigureRate(meter, one, false) +
                            rhythm.GetDottedFigureRate(meter, two, true) +
                            rhythm.GetDottedFigureRate(meter, two, false);
        penalties += RangePenalty(rate, dotted);
    }
    if (enabled & kStrongBeats) {
        // Onsets on beats of kind 1 raise the balance and missed ones lower it, so a negative
        // range asks for a rhythm that avoids those beats.
        const std::int32_t balance =
            rhythm.CountStrongOnsets(meter, 1) - rhythm.CountMissedBeats(meter, 1);
        penalties += RangePenalty(balance, strongBeats);
    }
    if (enabled & kTriplets)
        penalties += RangePenalty(rhythm.CountTriplets(one) + rhythm.CountTriplets(two), triplets);
    const double ending = (enabled & kEnding) ? EndingScore(rhythm.GetEndingClass(meter)) : 0.0;
    return ending + penalties;
}

std::int32_t RhythmCriteria::GetPairRepeatPenalty(const Form& form) const {
    if (!(enabled & kEnding) || form.GetCount() <= 4)
        return 0;
    // Compares the pairs 0-1, 2-3 and so on, but stops before the last two entries: a form of six
    // checks 0-1 and 2-3 and may end on a repeat. The first repeat found settles the answer, so
    // more of them cost no more.
    for (std::int32_t i = 0; i < form.GetCount() - 2; i += 2) {
        if (form.At(i) == form.At(i + 1))
            return -1;
    }
    return 0;
}

} // namespace MU
