/*
 * Walks timed chords with a running position that marks the end of the chords passed so far and
 * thus the start of the next. Excerpt uses it to cut out a stretch, ChordsAtGrid to sample one
 * chord for each grid position. Index i is the next chord, so i - 1 is the one that may still be
 * sounding.
 */
#include "app/music/harmony/chordsequence.h"

#include "app/music/model/beatindex.h"
#include "app/music/model/meter.h"

namespace MU {

ChordSequence ChordSequence::Excerpt(const BeatIndex& from, const Meter& meter,
                                     const Duration& length) const {
    if (IsEmpty())
        return *this;
    BeatIndex p = meter.GetStart();
    std::int32_t i = 0;
    const std::int32_t count = GetCount();
    while (p < from && i < count) {
        p.Advance(elements[static_cast<std::size_t>(i)].playedLength, meter);
        ++i;
    }
    ChordSequence result(PitchName(0));
    if (p > from && i == count) {
        TimedChord last = elements.back();
        if (last.playedLength > length)
            last.SetLength(length);
        result.Add(last);
        return result;
    }
    Duration covered(0, 1);
    // The start falls inside chord i - 1, so only its rest counts: entering a whole-note chord
    // after 1/2 leaves 1/2.
    if (p > from && i > 0) {
        TimedChord sounding = elements[static_cast<std::size_t>(i - 1)];
        covered = p.DurationSince(from, meter);
        sounding.SetLength(covered);
        result.Add(sounding);
    }
    while (covered < length && i < count) {
        const TimedChord& chord = elements[static_cast<std::size_t>(i)];
        result.Add(chord);
        covered += chord.playedLength;
        ++i;
    }
    if (covered > length && !result.IsEmpty()) {
        TimedChord& last = result.elements.back();
        // Trims the overshoot: with length 1 and 5/4 covered, a last chord of 1/2 shrinks to 1/4.
        last.SetLength(last.playedLength - (covered - length));
    }
    return result;
}

void ChordSequence::ChordsAtGrid(AbstractChordVector& out, const BeatGrid& grid) const {
    if (grid.IsEmpty())
        return;
    out.Clear();
    const Meter meter = grid.GetMeter();
    BeatIndex p = grid[0];
    std::int32_t i = 0;
    const std::int32_t count = GetCount();
    for (const BeatIndex& g : grid) {
        while (i < count && p < g) {
            p.Advance(elements[static_cast<std::size_t>(i)].playedLength, meter);
            ++i;
        }
        // Equality means that chord i begins here; past it, chord i - 1 still sounds.
        if (p == g && i < count)
            out.Add(elements[static_cast<std::size_t>(i)].chord);
        else if (p > g && i > 0)
            out.Add(elements[static_cast<std::size_t>(i - 1)].chord);
    }
    // The check for an empty sequence keeps this loop from running without end.
    while (out.GetCount() < grid.GetCount() && !IsEmpty())
        out.Add(elements.back().chord);
}

} // namespace MU
