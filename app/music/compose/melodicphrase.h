#pragma once
// MelodicPhrase: one two-bar phrase of a tune: its rhythm, register, contour, the melody found
// for it and how it turns into notes.
#include "app/music/compose/melodicchunk.h"
#include "app/music/compose/melodiccontour.h"
#include "app/music/compose/pitchrange.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/model/meter.h"
#include "app/music/model/notevector.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/velocityprofile.h"

#include <cstdint>

namespace MU {

class MelodicPhrase {
public:
    // Copies of the rhythm's events and the meter; default ranges, no melody.
    MelodicPhrase(const PercussomVector& rhythm, const Meter& meter);

    // The ranges over the pair (the middle of the merged kinds), the contour and its spans.
    void SetUp(const PitchPair& pair, std::int32_t startKind, std::int32_t contourType,
               std::int32_t minSpan, std::int32_t maxSpan, std::int32_t endKind);
    // The contour of the type with the phrase's spans and length 1.
    MelodicContour GetContour() const;
    // The melody rendered over the rhythm with the phrase's velocities; empty without one.
    NoteVector GetNotes() const;
    PitchRange GetStartRange() const { return startRange; }
    PitchRange GetEndRange() const { return endRange; }
    PitchRange GetMiddleRange() const { return middleRange; }
    KeyScale GetKeyScale() const { return keyScale; }
    PercussomVector GetRhythm() const;
    MelodicChunkVector GetMelodyChunks() const { return melody.chunks; }

    PercussomVector rhythm;
    std::int32_t contourType = 0;
    std::int32_t maxSpan = 0;
    std::int32_t minSpan = 0;
    PitchRange startRange;
    PitchRange endRange;
    PitchRange middleRange;
    ChunkedMelody melody;
    KeyScale keyScale;
    Meter meter;
    VelocityProfile velocities{60, 32, 20, 15, 10};
};

} // namespace MU
