// The fills of PercussomVector: a section of the rhythm rewritten by a variation or an ending.
#include "app/music/rhythm/percussomvector.h"

#include "app/music/model/arithmetic.h"

#include <cmath>

namespace MU {

// One twelfth of the meter's beat: a beat of 1/4 gives 1/4 * 1/12 = 1/48. Variation 0 uses it as
// the length of its short opening event.
Duration PercussomVector::GetSubdivisionUnit(const Meter& fillMeter) {
    return (fillMeter.GetBeatLength() * Duration(1, 12)).Reduce();
}

// SplitAt gives the same index whether it cut an event or found one starting at the position, so
// the walk below tells the two apart. With two events of 1/4 and a position 1/8 in, SplitAt leaves
// 1/8, 1/8, 1/4 and answers 0; the walk finds event 0 starting earlier than the position, so the
// section starts at 1.
std::int32_t PercussomVector::SectionBoundary(const BeatIndex& position, const Meter& fillMeter) {
    const std::int32_t i = SplitAt(position, fillMeter);
    if (i < 0 || i >= GetCount())
        return i;
    BeatIndex start = fillMeter.GetStart();
    for (std::int32_t k = 0; k < i; ++k)
        start.Advance(elements[static_cast<std::size_t>(k)].playedLength, fillMeter);
    // After a split the event at i is the piece before the position; the section starts
    // with the piece after it.
    return start == position ? i : i + 1;
}

template <typename Rewrite>
std::int32_t PercussomVector::RewriteSection(const BeatIndex& from, const Meter& fillMeter,
                                             const Duration& length, Rewrite rewrite) {
    // The start is cut before the end. For a length of zero or more the second cut falls at or
    // after b, so its insertion does not shift the events before b and b stays valid.
    const std::int32_t b = SectionBoundary(from, fillMeter);
    BeatIndex to = from;
    to.Advance(length, fillMeter);
    const std::int32_t e = SectionBoundary(to, fillMeter);
    if (b < 0 || e < 0 || e < b)
        return e;
    // The section is a rhythm of its own with a default meter, which is why the variation gets
    // fillMeter as an argument. A zero length makes b equal e, and both rewrites do nothing on an
    // empty section.
    PercussomVector section;
    section.elements.assign(elements.begin() + b, elements.begin() + e);
    rewrite(section);
    // The rewrite may change the number of events, so the rhythm is joined anew from the part
    // before b, the rewritten section and the part from e on.
    std::vector<Percussom> result(elements.begin(), elements.begin() + b);
    result.insert(result.end(), section.elements.begin(), section.elements.end());
    result.insert(result.end(), elements.begin() + e, elements.end());
    elements.swap(result);
    return e;
}

std::int32_t PercussomVector::ApplyVariation(std::int32_t kind, const BeatIndex& from,
                                             const Meter& fillMeter, const Duration& length) {
    return RewriteSection(from, fillMeter, length,
                          [&](PercussomVector& section) { section.Variation(kind, fillMeter); });
}

std::int32_t PercussomVector::ApplyEnding(std::int32_t kind, const BeatIndex& from,
                                          const Meter& fillMeter, const Duration& length) {
    return RewriteSection(from, fillMeter, length,
                          [&](PercussomVector& section) { section.EndingVariation(kind); });
}

std::int32_t PercussomVector::ApplyVariationAtBeat8(std::int32_t beat, std::int32_t beats,
                                                    const Meter& fillMeter) {
    return ApplyVariation(8, BeatIndex(beat, Duration(0, 1)), fillMeter,
                          Duration(beats, fillMeter.unit));
}

std::int32_t PercussomVector::ApplyVariationAtBeat9(std::int32_t beat, std::int32_t beats,
                                                    const Meter& fillMeter) {
    return ApplyVariation(9, BeatIndex(beat, Duration(0, 1)), fillMeter,
                          Duration(beats, fillMeter.unit));
}

void PercussomVector::Variation(std::int32_t kind, const Meter& fillMeter) {
    if (IsEmpty())
        return;
    // A copy, because the cases below change the first event and still need its old length.
    const Duration length = elements.front().playedLength;
    switch (kind) {
    case 0: {
        const Duration t = GetSubdivisionUnit(fillMeter);
        // A first event of 1/4 with t = 1/48 becomes 1/48 and 11/48. DivideEvent gives both pieces
        // the old accent, so the accent of the short one is cleared afterwards and the long one
        // keeps it.
        if (length > t) {
            DivideEvent(0, {t, length - t});
            elements.front().accent = 0;
        }
        break;
    }
    case 2:
        DivideEvent(0, {length * Duration(1, 2), length * Duration(1, 2)});
        break;
    case 3: {
        const Duration third = length * Duration(1, 3);
        DivideEvent(0, {third, third, third});
        break;
    }
    case 4:
        DivideEvent(0, {length * Duration(2, 3), length * Duration(1, 3)});
        break;
    case 5:
        DivideEvent(0, {length * Duration(1, 3), length * Duration(2, 3)});
        break;
    case 6: {
        // The count is read before HalveEvent adds an event. The n + 1 equal events then last n
        // times the first length: three events of 1/4 give q = 3/16, and four of those make 3/4
        // again.
        const std::int32_t n = GetCount();
        const Duration q(WrapMul(length.numerator, n), WrapMul(length.denominator, n + 1));
        HalveEvent(0);
        for (Percussom& event : elements)
            event.SetLength(q);
        break;
    }
    case 7:
        DoubleTime();
        break;
    case 8: {
        // A length of no finite size (a zero denominator read from a pattern) has no half.
        const double half = std::trunc(0.5 * length.Quotient());
        // The bounds keep the conversion to int32 defined. For lengths below 2 the half truncates
        // to 0, so g is 0/4 and a positive length passes the test below.
        const Duration g(
            std::isfinite(half) && std::fabs(half) < 1e9 ? static_cast<std::int32_t>(half) : 0, 4);
        if (GetCount() > 1 && g < length) {
            const Duration h = length * Duration(1, 2);
            // The half taken from the first event returns at the end, so later onsets come earlier
            // and the total stays: 1/4, 1/4 becomes 1/8, 1/4, 1/8.
            elements.front().SetLength(length - h);
            Add(Percussom(elements.back().accent, h, 1));
        } else {
            Variation(9, fillMeter);
        }
        break;
    }
    case 9:
        if (GetCount() <= 1) {
            DoubleTime();
        } else {
            // The onset of the second event moves forward by half the first length: 1/4, 1/4
            // becomes 1/8, 3/8.
            const Duration h = length * Duration(1, 2);
            elements[0].SetLength(length - h);
            elements[1].SetLength(elements[1].playedLength + h);
        }
        break;
    default:
        break;
    }
}

void PercussomVector::EndingVariation(std::int32_t kind) {
    if (IsEmpty())
        return;
    switch (kind) {
    case 10: {
        // The total must be taken before the resize drops the other events; the one that remains
        // keeps the first event's accent.
        const Duration total = GetTotalLength();
        elements.resize(1);
        elements.front().SetLength(total);
        break;
    }
    case 11:
        MergePairs();
        break;
    case 12: {
        const Duration total = GetTotalLength();
        // Dividing by the count multiplies the denominator: 1/4, 1/8, 1/8 total 1/2, so each of
        // the three events gets 1/6.
        const Duration even(total.numerator, WrapMul(total.denominator, GetCount()));
        for (Percussom& event : elements)
            event.SetLength(even);
        break;
    }
    default:
        break;
    }
}

} // namespace MU
