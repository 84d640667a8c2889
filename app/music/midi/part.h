#pragma once
// Part: one voice of a composition, its time atoms over a meter with its channel and dynamics,
// rendered into a track.
#include "app/music/model/crescendo.h"
#include "app/music/model/interval.h"
#include "app/music/model/meter.h"
#include "app/music/model/timeatompvector.h"
#include "framework/base/sstring.h"

#include <cstdint>

namespace MU {

class ChordSequence;
class NoteVector;
class SimulNoteVector;
class PerformanceTiming;
class Track;

// The atoms of a voice in playing order (owned), its meter, MIDI channel and crescendo.
class Part : public TimeAtomPVector {
public:
    explicit Part(const Meter& meter = Meter()) : meter(meter) {}
    Part(const Part& other) = default;
    Part& operator=(const Part& other);

    // Appends clones of the atoms.
    void AppendAtoms(const TimeAtomPVector& atoms);
    // Appends clones of the notes; the number appended.
    std::int32_t AppendNotes(const NoteVector& notes);
    // Appends clones of the timed chords.
    void AppendChords(const ChordSequence& chords);
    // Appends clones of the chords struck at once; the number appended.
    std::int32_t AppendSimulNotes(const SimulNoteVector& chords);
    // The sum of the played lengths, reduced.
    Duration GetTotalPlayedLength() const;
    // Renders the voice into the track (from cursor 0 and sorted unless keepCursor), lets the
    // track keep a copy of the part, and adds the crescendo's points.
    void Render(Track& track, const PerformanceTiming& timing, bool keepCursor);
    // Renders the atoms with swing and grace notes applied to their lengths; every atom's
    // lengths are its played length again afterwards.
    void RenderAtoms(Track& track, const PerformanceTiming& timing);

    SString name;
    Meter meter;
    std::uint8_t channel = 0;
    std::uint8_t trackFlag = 1;
    Interval transposition;
    Crescendo crescendo;
    // Any of the six low bits renders the crescendo in steps of one beat instead of two.
    std::int32_t crescendoFlags = 0;
};

} // namespace MU
