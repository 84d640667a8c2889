#pragma once
// MelodicChunkContext: the phrase being composed (its rhythm grid, skeleton, chords, key,
// ranges and contour) and the judge of a candidate melody over it.
#include "app/music/compose/melodicchunk.h"
#include "app/music/compose/melodiccontour.h"
#include "app/music/compose/pitchrange.h"
#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/durationvector.h"
#include "app/music/model/meter.h"
#include "app/music/model/notevector.h"
#include "app/music/rhythm/percussomvector.h"

#include <cstdint>
#include <set>
#include <vector>

namespace MU {

// The rhythm grid (one position per onset) with what the melody search needs of the phrase.
class MelodicChunkContext : public BeatGrid {
public:
    MelodicChunkContext(const MelodicContour& contour, const PercussomVector& rhythm,
                        const Meter& meter);

    // A copy of the chords and the chord sounding at each position.
    void SetChords(const ChordSequence& sequence);
    void SetStartPitch(const Pitch& pitch) { startPitch = pitch; }
    void SetFinalNames(const PitchNameSet& names) { finalNames = names; }
    ChordSequence GetChords() const { return chords; }

    // The judge reads a melody by positions: its sounding notes, one per onset, in order (the
    // silent notes of rests have no position and are passed over).
    // The main notes: the melody's notes at the skeleton positions, with the skeleton's
    // durations (as far as the melody reaches).
    NoteVector GetSkeletonNotes(const NoteVector& notes) const;
    // The sum of the fourteen terms of a melody that the chunks produced.
    double ScoreMelody(const MelodicChunkVector& chunks, const NoteVector& notes) const;
    // The growing melody's skeleton fits the contour and its steps are not too awkward.
    bool IsPromising(const NoteVector& notes) const;
    // The summed step, shape and leap measures of a line.
    double IntervalQualityScore(const NoteVector& notes) const;
    static double MelodicStepScore(const PitchPair& step, double weight);
    // The step into the last note.
    double FinalStepScore(const PitchPair& step) const;

    PercussomVector rhythm;
    BeatGrid skeletonGrid;
    std::vector<std::int32_t> skeletonPositions;
    DurationVector skeletonDurations;
    ChordSequence chords;
    AbstractChordVector onsetChords;
    DurationVector positionDurations;
    KeyScale keyScale;
    PitchNameSet finalNames;
    MelodicChunkLibrary library{5, 20};
    MelodicChunkVector referenceChunks;
    bool mirrored = false;
    PitchRange startRange;
    PitchRange middleRange;
    PitchRange endRange;
    Pitch startPitch;
    MelodicContour contour;
    double fitThreshold = 1.0;
    bool contourCheck = true;

private:
    double RangeTerm(const NoteVector& notes) const;
    double ClimaxTerm(const NoteVector& notes) const;
    double ArpeggioFrameTerm(const NoteVector& notes) const;
    double ScaleRunTerm(const NoteVector& notes) const;
    double ChordToneTerm(const NoteVector& notes) const;
    double LeadingToneTerm(const NoteVector& notes) const;
    double ForeignToneTerm(const NoteVector& notes) const;
    double TonicTerm(const NoteVector& notes) const;
    static double RepetitionTerm(const MelodicChunkVector& chunks);
    bool OnBeat(std::int32_t position) const;
};

} // namespace MU
