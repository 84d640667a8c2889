#pragma once
// Rest: a stretch of silence in a voice.
#include "app/music/model/timeatom.h"

namespace MU {

// A rest of a length; rendering it only moves the track's cursor on.
class Rest : public TimeAtom {
public:
    explicit Rest(const Duration& length) : TimeAtom(length, kRest) {}

    std::unique_ptr<TimeAtom> Clone() const override;
    // Advances the cursor by the played length in ms (no tempo changes); adds no note.
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // "R:" and the played length.
    SString ToText() const override;
};

} // namespace MU
