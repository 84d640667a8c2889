/*
 * Turns a chord symbol with a length into notes on a track, into text and into a stored record.
 * The timing part is left to TimeAtom and the symbol to the chord member, so Write and Read must
 * keep the same field order.
 */
#include "app/music/harmony/timedchord.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/realchord.h"
#include "app/music/harmony/simulnote.h"
#include "framework/base/sstring.h"

namespace MU {

std::unique_ptr<TimeAtom> TimedChord::Clone() const {
    return std::make_unique<TimedChord>(*this);
}

void TimedChord::AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                            const BeatIndex& position) const {
    const RealChord pitches = chord.Realize(5, 0, AbstractChord::kAllTones);
    const RhythmicAtom atom(kSimulNote, playedLength, 50);
    SimulNote(pitches, atom).AddToTrack(track, next, timing, position);
}

SString TimedChord::ToText() const {
    SString text = chord.ToText();
    text += "=";
    text += TimeAtom::ToText();
    text += "_";
    text += SString(static_cast<int>(marker), 0);
    return text;
}

void TimedChord::Write(DataBuffer& buffer, std::int32_t version) {
    TimeAtom::Write(buffer, version);
    chord.Write(buffer);
    buffer.WriteShort(marker);
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool TimedChord::Read(DataBuffer& buffer, std::int32_t version) {
    if (!TimeAtom::Read(buffer, version) || !chord.Read(buffer))
        return false;
    // The room is measured before ReadShort, which runs even on a record that is cut short. The
    // block after it is skipped in either case, because SkipWholeBlock stands first in the
    // condition below.
    const bool markerRead = buffer.Available() >= 2;
    marker = buffer.ReadShort();
    return SkipWholeBlock(buffer) && markerRead;
}

} // namespace MU
