/*
 * Silence is rendered by moving the track's cursor alone, so whatever is added next starts later;
 * the length is converted with the timing directly, and the beat position plays no part.
 */
#include "app/music/model/rest.h"

#include "app/music/model/notetrack.h"
#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

namespace MU {

std::unique_ptr<TimeAtom> Rest::Clone() const {
    return std::make_unique<Rest>(*this);
}

void Rest::AddToTrack(NoteTrack& track, const TimeAtom* /*next*/, const PerformanceTiming& timing,
                      const BeatIndex& /*position*/) const {
    track.AdvanceCursor(playedLength.ToMilliseconds(timing.timing));
}

SString Rest::ToText() const {
    SString text("R:");
    text += playedLength.ToText();
    return text;
}

} // namespace MU
