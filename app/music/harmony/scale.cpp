/*
 * Builds a scale as running sums of the intervals listed for its kind, and lets single degrees be
 * altered afterwards. The stored type comes from the table entry used, so type and steps agree
 * once a scale is built.
 */
#include "app/music/harmony/scale.h"

#include "framework/base/sstring.h"

#include <initializer_list>

namespace MU {

namespace {

// An initializer_list does not own its numbers. They stay valid here because the table has static
// storage.
struct ScaleIntervals {
    ScaleType type;
    std::initializer_list<std::int32_t> intervals;
};

// The intervals between the degrees of every kind, in order.
const ScaleIntervals kScaleIntervals[] = {
    {ScaleType::Major, {2, 2, 1, 2, 2, 2}},
    {ScaleType::NaturalMinor, {2, 1, 2, 2, 1, 2}},
    {ScaleType::HarmonicMinor, {2, 1, 2, 2, 1, 3}},
    {ScaleType::MelodicMinor, {2, 1, 2, 2, 2, 2}},
    {ScaleType::Dorian, {2, 1, 2, 2, 2, 1}},
    {ScaleType::Phrygian, {1, 2, 2, 2, 1, 2}},
    {ScaleType::Lydian, {2, 2, 2, 1, 2, 2}},
    {ScaleType::Mixolydian, {2, 2, 1, 2, 2, 1}},
    {ScaleType::Locrian, {1, 2, 2, 1, 2, 2}},
    {ScaleType::MajorPentatonic, {2, 2, 3, 2}},
    {ScaleType::Chromatic, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {ScaleType::Blues, {3, 2, 1, 1, 3}},
    {ScaleType::TenTone, {2, 1, 1, 1, 1, 1, 2, 1, 1}},
};

const ScaleIntervals& IntervalsOf(ScaleType type) {
    for (const ScaleIntervals& entry : kScaleIntervals)
        if (entry.type == type)
            return entry;
    // The fallback relies on Major being the first entry.
    return kScaleIntervals[0];
}

} // namespace

void Scale::Build(ScaleType requested) {
    const ScaleIntervals& entry = IntervalsOf(requested);
    // Expects an empty list, as the constructor provides. Major sums to 0, 2, 4, 5, 7, 9, 11; the
    // closing interval to the octave is not listed.
    AppendStep(0);
    for (std::int32_t interval : entry.intervals)
        AppendStep(interval);
    type = static_cast<std::int32_t>(entry.type);
}

void Scale::AppendStep(std::int32_t interval) {
    steps.push_back(steps.empty() ? interval : steps.back() + interval);
}

void Scale::AlterStep(std::int32_t index, std::int32_t delta) {
    if (index < 0 || index >= GetDegreeCount())
        return;
    // 0 lowered by one becomes 11, and 12 raised by one becomes 1. The list is not sorted again,
    // so steps may stop ascending.
    std::int32_t step = steps[static_cast<std::size_t>(index)] + delta;
    if (step < 0)
        step += 12;
    if (step >= 13)
        step %= 12;
    steps[static_cast<std::size_t>(index)] = step;
}

SString Scale::ToText() const {
    return type == static_cast<std::int32_t>(ScaleType::Major) ? SString("Major")
                                                               : SString("Minor");
}

} // namespace MU
