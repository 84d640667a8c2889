/*
 * Derives bar lengths, bar divisions and beat accents from the beats, the unit and the start
 * index. The accent queries reduce a beat index to its place in the bar and choose by the number
 * of beats. Each of them checks for zero beats before taking that remainder.
 */
#include "app/music/model/meter.h"

#include "app/music/model/arithmetic.h"

namespace MU {

Meter::Meter(std::int32_t beats, std::int32_t unit, const BeatIndex& start)
    : beats(beats), unit(unit), start(start) {
    // Computed once from the members initialised above; later changes to the public beats, unit or
    // start do not update barLength.
    barLength = ComputeBarLength();
}

BeatIndex Meter::GetFirstDownbeat() const {
    return StartsAtZero() ? BeatIndex() : BeatIndex(beats, Duration(0, 1));
}

Duration Meter::GetUpbeatLength() const {
    if (StartsAtZero())
        return Duration(0, 1);
    return Duration(beats, unit) - start.DurationSince(BeatIndex(), *this);
}

Duration Meter::ComputeBarLength() const {
    Duration length = Duration(beats, unit) - GetUpbeatLength();
    return length.Reduce();
}

void Meter::SplitBar(Duration& first, Duration& second) const {
    const Duration bar(beats, unit);
    if (beats % 2 == 0) {
        first = bar * Duration(1, 2);
        second = first;
        return;
    }
    // In 3/4 the ceiling is 1, giving 1/2 and 1/4; in 5/4 it is 2, giving 1/1 and 1/4. The second
    // part is the remainder, so both always add up to the bar.
    Duration whole = bar;
    whole.RoundUp();
    first = whole * Duration(1, 2);
    second = bar - first;
}

Duration Meter::GetPulseLength() const {
    if (unit == 8 && (beats == 6 || beats == 12))
        return Duration(3, 8);
    return Duration(1, unit);
}

std::int32_t Meter::ToWholeBars(std::int32_t beatCount) const {
    if (beats == 0 || BarBeat(beatCount) == 0)
        return beatCount;
    // With 4 beats, a count of 5 gives 4 * (5 / 4 + 1) = 8; exact multiples have already returned
    // unchanged.
    return WrapMul(beats, WrapAdd(WrapDiv(beatCount, beats), 1));
}

bool Meter::IsStrongBeat(std::int32_t i) const {
    if (beats == 0)
        return false;
    // The remainder keeps the sign of i, so a negative index matches only at whole bars: with 4
    // beats, -4 is a downbeat but -1 is no accent.
    const std::int32_t r = BarBeat(i);
    if (r == 0)
        return true;
    switch (beats) {
    case 4:
    case 7:
        return r == 2;
    case 5:
    case 6:
        return r == 3;
    case 12:
        return r == 6;
    default:
        return false;
    }
}

bool Meter::IsWeakBeat(std::int32_t i) const {
    if (beats == 0)
        return false;
    const std::int32_t r = BarBeat(i);
    if (r == 0)
        return false;
    if (r == 1)
        return true;
    switch (beats) {
    case 3:
        return r == 2;
    case 4:
        return r == 3;
    case 5:
    case 6:
        return r != 3;
    case 7:
        return r != 2;
    case 12:
        return r != 6;
    default:
        return false;
    }
}

// This class overlaps the other two: beat 2 of four is also strong, and beat 1 of three is also
// weak.
bool Meter::IsSecondaryBeat(std::int32_t i) const {
    if (beats == 0)
        return false;
    const std::int32_t r = BarBeat(i);
    if (r == 0)
        return false;
    switch (beats) {
    case 3:
        return r == 1;
    case 7:
        return r == 3;
    case 12:
        return r == 6;
    default:
        return r == 2;
    }
}

bool Meter::IsBeatOfKind(std::int32_t i, std::int32_t kind) const {
    switch (kind) {
    case 1:
        return IsStrongBeat(i);
    case 2:
        return IsWeakBeat(i);
    case 3:
        return IsSecondaryBeat(i);
    default:
        return true;
    }
}

// Because the classes overlap, the counts need not add up to the bar: four beats give 2 strong, 2
// weak and 1 secondary.
std::int32_t Meter::CountBeatsOfKind(std::int32_t kind) const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < beats; ++i)
        count += IsBeatOfKind(i, kind) ? 1 : 0;
    return count;
}

std::int32_t Meter::GetBeatWeight(std::int32_t i) const {
    if (beats == 0)
        return 0;
    const std::int32_t r = BarBeat(i);
    if (r == 0)
        return 3;
    std::int32_t secondary = -1;
    if (beats == 4)
        secondary = 2;
    else if (beats == 5 || beats == 6)
        secondary = 3;
    else if (beats == 12)
        secondary = 6;
    if (r == secondary)
        return 2;
    // Tests i itself, not its place in the bar: beat 3 weighs 0, but beat 7 weighs 1.
    if (beats == 4 && i == 3)
        return 0;
    return 1;
}

} // namespace MU
