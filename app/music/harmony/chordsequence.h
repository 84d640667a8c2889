#pragma once
// ChordSequence: the harmony of a tune, timed chords one after the other.
#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/timedchord.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/vectortemplate.h"

namespace MU {

class BeatIndex;
class Meter;

// Timed chords in playing order (each begins where the one before ends) and the key.
class ChordSequence : public VectorTemplate<TimedChord> {
public:
    explicit ChordSequence(const PitchName& key = PitchName(0)) : key(key) {}

    // The chords that sound from the position for the length, cut at both ends: empty from a
    // position at or after the end.
    ChordSequence Excerpt(const BeatIndex& from, const Meter& meter, const Duration& length) const;
    // Fills out with the chord sounding at each grid position, the sequence taken to start at
    // the grid's first position; positions beyond the chords repeat the last one.
    void ChordsAtGrid(AbstractChordVector& out, const BeatGrid& grid) const;

    PitchName key;
};

} // namespace MU
