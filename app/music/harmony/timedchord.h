#pragma once
// TimedChord: a chord symbol with a length, as the chord progressions of a tune hold it.
#include "app/music/harmony/abstractchord.h"
#include "app/music/model/timeatom.h"

#include <cstdint>

namespace MU {

// A time atom of kind 7 carrying a chord symbol and a marker (0 in every composed chord).
class TimedChord : public TimeAtom {
public:
    // No chord, lengths 0/4.
    TimedChord() : TimeAtom(Duration(0, 4), kTimedChord) {}
    // Both lengths the length; no bass.
    TimedChord(const PitchName& root, std::int32_t code, const Duration& length)
        : TimeAtom(length, kTimedChord), chord(root, code) {}
    TimedChord(const PitchName& root, std::int32_t code, const PitchName& bass,
               const Duration& length)
        : TimeAtom(length, kTimedChord), chord(root, code, bass) {}
    TimedChord(const TimedChord& other) = default;
    TimedChord& operator=(const TimedChord& other) = default;

    // Sets both lengths.
    void SetLength(const Duration& length) { writtenLength = playedLength = length; }

    std::unique_ptr<TimeAtom> Clone() const override;
    // Sounds the close-position chord in octave 5 at velocity 50 as a chord struck at once.
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // The chord symbol, "=", the played length, "_", the marker: Am7=1/2_0.
    SString ToText() const override;
    // The time-atom record, the chord's record, the marker (2 bytes), an empty block.
    void Write(DataBuffer& buffer, std::int32_t version) override;
    // Reads the record; false when the time-atom or chord part is refused or the record is cut
    // short.
    bool Read(DataBuffer& buffer, std::int32_t version) override;

    AbstractChord chord;
    std::int16_t marker = 0;
};

} // namespace MU
