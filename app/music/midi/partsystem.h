#pragma once
// PartSystem: the voices of one composition with its chords and key, rendered into tracks.
#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/midi/part.h"
#include "app/music/model/vectortemplate.h"
#include "framework/base/sstring.h"

#include <memory>

namespace MU {

class PerformanceTiming;
class TrackSystem;

class PartSystem : public VectorTemplate<Part> {
public:
    // "System: ".
    SString GetTitle() const override { return SString("System: "); }
    // Appends copies of the other's parts.
    void AddAll(const PartSystem& other);
    // Adds a tempo change for every atom with a tempo mark (at most 99 percent).
    void CollectTempoChanges(PerformanceTiming& timing) const;
    // Every part rendered into a track of its own, with the chords and the timing (with the
    // tempo changes) kept beside them.
    std::unique_ptr<TrackSystem> ToTrackSystem(const PerformanceTiming& timing);

    ChordSequence chords{PitchName(0)};
    KeyScale keyScale;
    SString name;
};

} // namespace MU
