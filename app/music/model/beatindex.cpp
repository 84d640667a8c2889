/*
 * Converts between positions in beats and durations of a meter, and detects bar lines between two
 * positions. Advance carries whole beats out of the offset, while the other operations work on the
 * combined value from ToBeats.
 */
#include "app/music/model/beatindex.h"

#include "app/music/model/arithmetic.h"
#include "app/music/model/meter.h"

namespace MU {

namespace {

// The whole part of a duration (truncated towards zero).
std::int32_t WholePart(const Duration& value) {
    std::int32_t whole = 0;
    Duration rest;
    value.SplitWhole(whole, rest);
    return whole;
}

} // namespace

Duration BeatIndex::ToBeats() const {
    return offset + beat;
}

void BeatIndex::Advance(const Duration& length, const Meter& meter) {
    // In 4/4, 3/8 is 12/8 beats: one whole beat and a half. From beat 2, offset 3/4, that gives
    // beat 3 and 5/4, and the second split carries on to beat 4, offset 1/4.
    const Duration beats(WrapMul(length.numerator, meter.unit), length.denominator);
    std::int32_t whole = 0;
    Duration rest;
    beats.SplitWhole(whole, rest);
    beat = WrapAdd(beat, whole);
    offset = offset + rest;
    offset.SplitWhole(whole, rest);
    offset = rest.Reduce();
    beat = WrapAdd(beat, whole);
}

Duration BeatIndex::DurationSince(const BeatIndex& earlier, const Meter& meter) const {
    Duration distance = ToBeats() - earlier.ToBeats();
    // The beats cancel out, leaving a division by the unit: 3 beats in 6/8 give 3/6, then 3/8.
    distance = distance * Duration(1, meter.beats);
    distance = distance * Duration(meter.beats, meter.unit);
    return distance.Reduce();
}

bool BeatIndex::CrossesBarLine(const BeatIndex& earlier, const BeatIndex& later,
                               const Meter& meter) {
    const std::int32_t beats = meter.beats;
    // Guards the remainders below against division by zero.
    if (beats == 0)
        return false;
    const Duration downbeat = meter.GetFirstDownbeat().ToBeats();
    std::int32_t wa = WholePart(earlier.ToBeats() - downbeat);
    std::int32_t wb = WholePart(later.ToBeats() - downbeat);
    if (wa < 0)
        wa = WrapAdd(wa, beats);
    if (wb < 0)
        wb = WrapAdd(wb, beats);
    // In a bar of 4, beats 3 to 5 cross because the remainder falls from 3 to 1. Beats 1 to 6
    // raise it from 1 to 2, so the gap of 5 has to reveal the crossing.
    const std::int64_t gap = static_cast<std::int64_t>(wb) - wa;
    return wa < wb &&
           (static_cast<std::int64_t>(wa) % beats >= static_cast<std::int64_t>(wb) % beats ||
            gap >= beats);
}

} // namespace MU
