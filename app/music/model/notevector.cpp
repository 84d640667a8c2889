/*
 * Answers melodic questions about a list of notes: its extremes, neighbouring pitches and the
 * intervals between sounding notes. Lookups by index answer with a default value when too few
 * notes follow. Only the sounding-note search looks at velocity; the others go by pitch alone.
 */
#include "app/music/model/notevector.h"

#include <algorithm>

namespace MU {

namespace {

constexpr std::int32_t kLowestStart = 0;    // C0
constexpr std::int32_t kHighestStart = 117; // A9

} // namespace

void NoteVector::FindExtremes(Pitch& highest, std::int32_t& highestIndex, Pitch& lowest,
                              std::int32_t& lowestIndex) const {
    highest = Pitch(kLowestStart);
    lowest = Pitch(kHighestStart);
    highestIndex = -1;
    lowestIndex = -1;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        const Pitch& pitch = elements[static_cast<std::size_t>(i)].pitch;
        if (!pitch.IsValid())
            continue;
        // Strict comparisons keep the first of equal pitches: 60, 64, 64, 57 gives the highest at
        // index 1 and the lowest at index 3.
        if (pitch.GetAbsolute() > highest.GetAbsolute()) {
            highest = pitch;
            highestIndex = i;
        }
        if (pitch.GetAbsolute() < lowest.GetAbsolute()) {
            lowest = pitch;
            lowestIndex = i;
        }
    }
}

PitchPair NoteVector::GetStepPair(std::int32_t i) const {
    if (i < 0 || i >= GetCount() - 1)
        return PitchPair();
    return PitchPair((*this)[i].pitch, (*this)[i + 1].pitch);
}

PitchTriple NoteVector::GetTriple(std::int32_t i) const {
    const std::int32_t n = GetCount();
    // With 5 notes, indices 0 to 2 give full triples, index 3 repeats note 4, and the rest fall
    // through to the default.
    if (i >= 0 && i < n - 2)
        return PitchTriple((*this)[i].pitch, (*this)[i + 1].pitch, (*this)[i + 2].pitch);
    if (i >= 0 && i == n - 2)
        return PitchTriple((*this)[i].pitch, (*this)[i + 1].pitch, (*this)[i + 1].pitch);
    return PitchTriple();
}

std::int32_t NoteVector::NextSounding(std::int32_t i) const {
    // A negative index starts the search at the first note. The bound is tested before the element
    // is read, and callers must check for the count as result.
    std::int32_t j = std::max(i, 0);
    while (j < GetCount() && elements[static_cast<std::size_t>(j)].velocity == 0)
        ++j;
    return j;
}

Interval NoteVector::GetIntervalAfter(std::int32_t i) const {
    Interval interval;
    if (i >= GetCount() - 1)
        return interval;
    const std::int32_t j = NextSounding(i);
    // Silent notes are skipped on both sides: with velocities 50, 0, 60, index 0 pairs notes 0 and
    // 2, while index 1 finds only note 2 and stays cleared.
    const std::int32_t k = j < GetCount() ? NextSounding(j + 1) : GetCount();
    if (j < GetCount() && k < GetCount())
        interval.FromPitches((*this)[j].pitch, (*this)[k].pitch);
    return interval;
}

std::int32_t NoteVector::CountPitch(const Pitch& pitch) const {
    return static_cast<std::int32_t>(std::count_if(
        elements.begin(), elements.end(), [&](const Note& note) { return note.pitch == pitch; }));
}

PitchVector NoteVector::GetWindowPitches(std::int32_t i) const {
    PitchVector window;
    // With 6 notes the last index that gives a window is 2, covering notes 2 to 5.
    if (i >= 0 && i < GetCount() - 3)
        window.FillFromNotes(i, *this);
    return window;
}

} // namespace MU
