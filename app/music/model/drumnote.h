#pragma once
// DrumNote: a drum hit on a General MIDI percussion key.
#include "app/music/model/rhythmicatom.h"

#include <cstdint>

namespace MU {

// A drum hit: the key of the drum sound, a length and a velocity.
class DrumNote : public RhythmicAtom {
public:
    DrumNote(std::int32_t drumKey, const Duration& length, std::int32_t velocity = 50)
        : RhythmicAtom(kDrumNote, length, velocity), drumKey(drumKey) {}

    std::unique_ptr<TimeAtom> Clone() const override;
    // Renders the hit at the cursor shifted by the timing offset (no random shift; none when
    // the cursor is below it) and advances the cursor by its length.
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // The written length and the velocity in brackets: 1/8(64).
    SString ToText() const override;
    // The drum key as key, then the rhythmic atom's timing without a next atom.
    virtual void FillDrumMidiNote(MidiNote& note, const PerformanceTiming& timing,
                                  const BeatIndex& position) const;

    std::int32_t drumKey;
};

} // namespace MU
