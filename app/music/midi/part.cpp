/*
 * Collects clones of notes, chords and other atoms into a voice the part owns, and renders that
 * voice into a track. Render places the atoms through RenderAtoms, hands the part to the track and
 * then adds the crescendo over the total played length. Swing and grace notes change the atoms'
 * lengths only while each one is being rendered.
 */
#include "app/music/midi/part.h"

#include "app/music/harmony/chordsequence.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/midi/track.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/durationvector.h"
#include "app/music/model/notevector.h"
#include "app/music/model/performancetiming.h"

namespace MU {

// The copy constructor is defaulted but this is not: a field added to the class must be added here
// too.
Part& Part::operator=(const Part& other) {
    if (this == &other)
        return *this;
    TimeAtomPVector::operator=(other);
    name = other.name;
    meter = other.meter;
    channel = other.channel;
    trackFlag = other.trackFlag;
    transposition = other.transposition;
    crescendoFlags = other.crescendoFlags;
    crescendo = other.crescendo;
    return *this;
}

void Part::AppendAtoms(const TimeAtomPVector& atoms) {
    // Null entries are skipped because the length sum and the rendering dereference every element.
    for (const TimeAtom* atom : atoms)
        if (atom)
            Add(atom->Clone().release());
}

std::int32_t Part::AppendNotes(const NoteVector& notes) {
    for (const Note& note : notes)
        Add(note.Clone().release());
    return notes.GetCount();
}

std::int32_t Part::AppendSimulNotes(const SimulNoteVector& chords) {
    for (const SimulNote& chord : chords)
        Add(chord.Clone().release());
    return chords.GetCount();
}

void Part::AppendChords(const ChordSequence& chords) {
    for (const TimedChord& chord : chords)
        Add(chord.Clone().release());
}

Duration Part::GetTotalPlayedLength() const {
    Duration total(0, 1);
    for (const TimeAtom* atom : elements)
        total += atom->playedLength;
    total.Reduce();
    return total;
}

void Part::Render(Track& track, const PerformanceTiming& timing, bool keepCursor) {
    if (!keepCursor)
        track.SetCursor(0);
    RenderAtoms(track, timing);
    if (!keepCursor)
        track.Sort();
    track.SetPart(*this);
    // The beat comes from the performance timing's meter, not the part's own. A beat of 1/4 gives
    // steps of 2/4, or 1/4 when a low flag is set.
    Duration unit = timing.timing.meter.GetBeatLength() * Duration(2, 1);
    if (crescendoFlags & 0x3F)
        unit = unit / 2;
    crescendo.Render(track.points, GetTotalPlayedLength(), timing, unit);
}

void Part::RenderAtoms(Track& track, const PerformanceTiming& timing) {
    const Meter& timingMeter = timing.timing.meter;
    std::vector<Duration> lengths;
    for (const TimeAtom* atom : elements)
        lengths.push_back(atom->playedLength);
    BeatIndex position = timingMeter.GetStart();
    if (!lengths.empty())
        position.Advance(lengths[0], timingMeter);
    for (std::size_t i = 1; i < lengths.size(); ++i) {
        if (timing.IsSwungBoundary(position, lengths[i - 1], lengths[i]))
            timing.ApplySwing(lengths[i - 1], lengths[i]);
        const Duration grace = elements[i]->GetGraceLength();
        // The grace time is taken from the atom before, so the sum is unchanged: 1/4 and 1/4 with
        // a grace of 1/16 become 3/16 and 5/16. A grace as long as the previous atom or longer is
        // left out, which keeps that length above zero. The first atom has nothing to borrow from.
        if (grace.numerator != 0 && grace < lengths[i - 1]) {
            lengths[i - 1] -= grace;
            lengths[i] += grace;
        }
        // Advances by the atom's own length, not the adjusted one, so swing and grace never shift
        // the later beat positions.
        position.Advance(elements[i]->playedLength, timingMeter);
    }
    position = timingMeter.GetStart();
    for (std::size_t k = 0; k < elements.size(); ++k) {
        TimeAtom& atom = *elements[k];
        const Duration own = atom.playedLength;
        // The adjusted length is lent to the atom for this call only; `next` still carries its own
        // unadjusted length.
        atom.writtenLength = atom.playedLength = lengths[k];
        const TimeAtom* next = k + 1 < elements.size() ? elements[k + 1] : nullptr;
        atom.AddToTrack(track, next, timing, position);
        atom.writtenLength = atom.playedLength = own;
        position.Advance(own, timingMeter);
    }
}

} // namespace MU
