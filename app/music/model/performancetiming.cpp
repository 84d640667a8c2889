/*
 * Adjusts note lengths for tempo changes and swing. Tempo changes are kept in order and applied
 * one after another to a length, each stretching only the part inside its range. Swing moves time
 * between two neighbouring notes, so their sum stays the same.
 */
#include "app/music/model/performancetiming.h"

namespace MU {

TempoChange::TempoChange(const BeatIndex& from, const BeatIndex& to, const BeatIndex& anchor,
                         const Duration& factor)
    : from(from), to(to), anchor(anchor), factor(factor == 1 ? Duration(1, 1) : factor) {}

Duration TempoChange::Apply(const Duration& length, const BeatIndex& position,
                            const Meter& meter) const {
    // The factor is the added share: 1/4 stretches by 5/4, and 0 would change nothing.
    const Duration stretch = factor + 1;
    if (position >= from && position < to) {
        // With length 1/2, 1/4 left in the range and factor 1/2, the result is 1/4 * 3/2 + 1/4 =
        // 5/8.
        const Duration inside = to.DurationSince(position, meter);
        if (inside < length)
            return inside * stretch + (length - inside);
        return length * stretch;
    }
    BeatIndex end = position;
    end.Advance(length, meter);
    if (position < from && end > from) {
        // The note starts before the range, so the stretched part runs from the range's start to
        // the note's end or the range's end, whichever comes first.
        const BeatIndex last = end >= to ? to : end;
        const Duration inside = last.DurationSince(from, meter);
        if (length > inside)
            return inside * stretch + (length - inside);
    }
    return length;
}

bool TempoChange::operator<(const TempoChange& other) const {
    if (from != other.from)
        return from < other.from;
    if (to != other.to)
        return to < other.to;
    // The anchor takes no part, so changes that differ only in it are equivalent in this order.
    return factor < other.factor;
}

void PerformanceTiming::AddTempoChange(const TempoChange& change) {
    if (change.from != change.to && change.factor.numerator != 0)
        tempoChanges.insert(change);
}

Duration PerformanceTiming::GetAdjustedLength(const Duration& length,
                                              const BeatIndex& position) const {
    Duration adjusted = length;
    // Each change sees the length already adjusted by those before it: two covering changes of 1/4
    // turn 1 into 25/16.
    for (const TempoChange& change : tempoChanges)
        adjusted = change.Apply(adjusted, position, timing.meter);
    return adjusted;
}

Duration PerformanceTiming::Subdivision() const {
    // A 4/4 bar with swingDivision 8 gives 1/8. The division must not be 0; IsSwungBoundary tests
    // this first, while ApplySwing leaves it to its caller.
    Duration part = Duration(timing.meter.beats, timing.meter.unit) * Duration(1, swingDivision);
    return part.Reduce();
}

bool PerformanceTiming::IsSwungBoundary(const BeatIndex& position, const Duration& before,
                                        const Duration& after) const {
    if (swingDivision <= 0)
        return false;
    const Duration part = Subdivision();
    if (before < part || after < part)
        return false;
    const Duration q = (position.ToBeats() * Duration(1, timing.meter.unit)) / part;
    if (q.denominator == 0)
        return false;
    const std::int64_t n = q.numerator;
    const std::int64_t d = q.denominator;
    // True on odd whole subdivisions: with 1/8 parts, 3/2 beats of a quarter are 3/8, the third
    // part. Dividing n by d first makes this work for unreduced fractions too.
    return n % d == 0 && (n / d) % 2 != 0;
}

void PerformanceTiming::ApplySwing(Duration& before, Duration& after) const {
    // An amount of 100 shifts a third of a subdivision: two eighths become 1/6 and 1/12.
    Duration shift = Duration(swingAmount, 300) * Subdivision();
    shift.Reduce();
    // A second note no longer than the shift would vanish, so then both stay as they are.
    if (after > shift) {
        before += shift;
        after -= shift;
    }
}

} // namespace MU
