/*
 * Builds a bass line by backtracking search, one note per event of the bass rhythm. The context
 * first lines the rhythm up with the reference notes; its nextAnchor and onsetChords are indexed
 * by rhythm position, its anchors by reference note. FindFill copies that context and calls Run,
 * and the overrides then work on one shared, growing fill whose length is the position to decide
 * next. Finished fills are scored whole and the best few stay in results, highest score first.
 */
#include "app/music/compose/bassfillsearcher.h"

#include "app/music/harmony/keyspeller.h"
#include "app/music/model/pitchvector.h"
#include "app/music/search/voiceleading.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstdlib>

namespace MU {

BassFillContext::BassFillContext(const NoteVector& reference, const PercussomVector& bassRhythm,
                                 const ChordSequence& sequence, const KeyScale& scale,
                                 const Meter& fillMeter)
    : NoteVector(reference), chords(sequence), rhythm(bassRhythm), keyScale(scale),
      meter(fillMeter), rhythmGrid(fillMeter), referenceGrid(fillMeter) {
    rhythm.BuildOnsetGrid(rhythmGrid, meter);
    PercussomVector referenceRhythm;
    for (const Note& note : reference)
        referenceRhythm.Add(Percussom(Percussom::kPlainAccent, note.playedLength, 1));
    referenceRhythm.BuildOnsetGrid(referenceGrid, meter);
    // Pairs onsets in order: j moves on only after a match, so anchors[j] is the rhythm position
    // of reference note j. Rhythm onsets 0, 1, 2, 3 against reference onsets 0 and 2 give anchors
    // {0, 2}. A reference onset absent from the rhythm leaves that note and the later ones without
    // an anchor.
    for (std::int32_t i = 0, j = 0; i < rhythmGrid.GetCount() && j < referenceGrid.GetCount();
         ++i) {
        if (rhythmGrid[i] == referenceGrid[j]) {
            anchors.push_back(i);
            ++j;
        }
    }
    // Stores an index of a reference note, not a rhythm position. With anchors {0, 2} and two
    // reference notes, positions 0 to 3 all store 1: the first two find anchor 2 ahead, the others
    // fall back to the last note.
    for (std::int32_t k = 0; k < rhythmGrid.GetCount(); ++k) {
        const auto after = std::find_if(anchors.begin(), anchors.end(),
                                        [k](std::int32_t anchor) { return anchor > k; });
        if (after != anchors.end())
            nextAnchor.push_back(static_cast<std::int32_t>(after - anchors.begin()));
        else if (referenceGrid.GetCount() > 0)
            nextAnchor.push_back(referenceGrid.GetCount() - 1);
    }
    chords.ChordsAtGrid(onsetChords, rhythmGrid);
}

std::int32_t BassFillContext::NextAnchorOf(std::int32_t position) const {
    if (position < 0 || position >= static_cast<std::int32_t>(nextAnchor.size()))
        return GetCount() - 1;
    return nextAnchor[static_cast<std::size_t>(position)];
}

std::int32_t BassFillContext::GapToNextAnchor(std::int32_t position) const {
    const std::int32_t j = NextAnchorOf(position);
    if (j < 0 || j >= static_cast<std::int32_t>(anchors.size()))
        return 0;
    // Past the last anchor the fallback index points backwards, so the gap is zero or negative;
    // with anchors {0, 2}, position 3 gives -1.
    return anchors[static_cast<std::size_t>(j)] - position;
}

void BassFillSearcher::FindFill(NoteVector& out, const BassFillContext& fillContext) {
    context = std::make_unique<BassFillContext>(fillContext);
    Run();
    out = results.empty() ? NoteVector() : results.front().notes;
}

SString BassFillSearcher::GetName() const {
    return SString();
}

PitchVector BassFillSearcher::CandidatePitches(std::int32_t a, const Pitch& previous) const {
    PitchVector pitches;
    const BassFillContext& c = *context;
    if (c.IsEmpty())
        return pitches;
    // The line opens on the first reference pitch, whether or not position 0 is an anchor.
    if (a == 0) {
        pitches.Add(c[0].pitch);
        return pitches;
    }
    const auto anchor = std::find(c.anchors.begin(), c.anchors.end(), a);
    if (anchor != c.anchors.end()) {
        pitches.Add(c[static_cast<std::int32_t>(anchor - c.anchors.begin())].pitch);
        return pitches;
    }
    const std::int32_t next = c.NextAnchorOf(a);
    const Pitch target = next >= 0 ? c[next].pitch : Pitch();
    const AbstractChord chord = a < c.onsetChords.GetCount() ? c.onsetChords[a] : AbstractChord();
    // Chord tones are taken from previous to target, both ends included, so a note may repeat.
    // From C up to the next F, a C major triad offers C and E. If nothing fits, the level has no
    // candidates.
    if (target.IsValid() && previous.IsValid()) {
        const std::int32_t low = std::min(previous.GetAbsolute(), target.GetAbsolute());
        const std::int32_t high = std::max(previous.GetAbsolute(), target.GetAbsolute());
        for (std::int32_t key = low; key <= high; ++key) {
            const Pitch pitch(key);
            if (chord.ContainsPitchClass(pitch.name))
                pitches.Add(pitch);
        }
        Interval interval;
        interval.FromPair(PitchPair(previous, target));
        Pitch passing;
        if (interval.number == 2 &&
            c.keyScale.FirstScaleToneInside(passing, PitchPair(Pitch(low), Pitch(high))) &&
            !pitches.Contains(passing))
            pitches.Add(passing);
    }
    const bool weak = a < c.rhythmGrid.GetCount() && c.meter.IsWeakBeat(c.rhythmGrid[a].beat);
    const Duration length = a < c.rhythm.GetCount() ? c.rhythm[a].playedLength : Duration(1, 4);
    // Neighbour tones need room to return: more than two positions to the anchor, a weak beat and
    // a note shorter than a quarter. A position beyond the rhythm counts as a quarter and so
    // fails.
    if (c.GapToNextAnchor(a) > 2 && weak && length < Duration(1, 4)) {
        const KeySpeller speller(c.keyScale);
        const PitchName leading = c.keyScale.LeadingTone();
        // Collected apart because pitches is being iterated; adding to it here would disturb the
        // loop and give neighbours their own neighbours.
        PitchVector neighbours;
        for (const Pitch& pitch : pitches) {
            if (pitch.GetPitchClass() != chord.GetBass().GetPitchClass())
                continue;
            const Pitch above = c.keyScale.NextAbove(pitch, speller);
            // A negative step means the scale has no leading tone, so nothing is excluded.
            if (!(leading.step >= 0 && above.name.GetPitchClass() == leading.GetPitchClass()))
                neighbours.Add(above);
            const Pitch below = c.keyScale.NextBelow(pitch, speller);
            if (below.IsValid())
                neighbours.Add(below);
        }
        for (const Pitch& pitch : neighbours)
            pitches.Add(pitch);
    }
    std::vector<Pitch> sorted(pitches.begin(), pitches.end());
    // Smallest leap from the previous note first. Being stable, the sort keeps chord tones ahead
    // of passing and neighbour tones at equal distance.
    std::stable_sort(sorted.begin(), sorted.end(), [&previous](const Pitch& x, const Pitch& y) {
        return std::abs(x.GetAbsolute() - previous.GetAbsolute()) <
               std::abs(y.GetAbsolute() - previous.GetAbsolute());
    });
    PitchVector result;
    for (const Pitch& pitch : sorted)
        result.Add(pitch);
    return result;
}

void BassFillSearcher::PrepareLevel(bool /*relaxed*/) {
    candidates.Clear();
    // The notes placed so far give the position, so ApplyCandidate and UndoCandidate must stay
    // balanced.
    const std::int32_t a = fill.GetCount();
    if (a >= context->rhythm.GetCount())
        return;
    const Duration length = context->rhythm[a].playedLength;
    const Pitch previous = fill.IsEmpty() ? Pitch() : fill.Back().pitch;
    for (const Pitch& pitch : CandidatePitches(a, previous))
        candidates.Add(Note(pitch, length, 50));
}

bool BassFillSearcher::IsBetter(double score) const {
    // Once the list is full, a score equal to the worst kept one is refused.
    return results.size() < kKeptResults || score > results.back().score;
}

float BassFillSearcher::Evaluate() {
    return static_cast<float>(MeanIntervalScore(fill));
}

void BassFillSearcher::StoreResult(double score) {
    // The list descends, hence the reversed comparison. A tie goes behind its equals: 7 into 9, 7,
    // 7, 4 lands at index 3, so the earliest of equal fills stays in front.
    const auto at = std::upper_bound(
        results.begin(), results.end(), score,
        [](double value, const BassFillResult& kept) { return value > kept.score; });
    results.insert(at, BassFillResult(score, fill));
    if (results.size() > kKeptResults)
        results.erase(results.begin() + kKeptResults, results.end());
}

// Undoes one Descend: PrepareLevel overwrote the candidates for the deeper level, and the saved
// list brings the upper level's indexes back into force.
void BassFillSearcher::Ascend() {
    if (savedCandidates.empty())
        return;
    candidates = savedCandidates.back();
    savedCandidates.pop_back();
}

} // namespace MU
