#pragma once
// Percussom: one event of a rhythm without pitch, with its accent code and its text token.
#include "app/music/model/rhythmicatom.h"
#include "app/music/model/timeatom.h"

#include <cstdint>

namespace MU {

// A length, an accent code (1 a rest) and the playing marks a note can carry. Both lengths of
// the time atom are the event's length. Its text is one token: accent letters, then a length
// ("3/8", "4", "/8"), then marks.
class Percussom : public TimeAtom {
public:
    // The accent code of a rest and of the plain stroke the rhythm builders accent.
    static constexpr std::int32_t kRestAccent = 1;
    static constexpr std::int32_t kPlainAccent = 6;

    // The given accent, length and articulation; timing record, reserved, marks, ornament 0.
    Percussom(std::int32_t accent, const Duration& length, std::int32_t articulation);
    // Length numerator/denominator, accent 6, articulation 3.
    Percussom(std::int32_t numerator, std::int32_t denominator);
    // A quarter of accent 0, articulation 3, then the token read (see FromText).
    explicit Percussom(const SString& text);
    Percussom() : Percussom(0, Duration(1, 4), RhythmicAtom::kOrdinary) {}
    Percussom(const Percussom& other) = default;
    Percussom& operator=(const Percussom& other) = default;

    // Reads one token. Answers false, and leaves the event unchanged, for a token without a
    // length ("", "g") or whose length has a zero or negative denominator or is zero or
    // negative ("0", "1/0", "/0", "-3"): such a length would divide by zero downstream.
    // Everything else is read.
    bool FromText(const SString& text);
    // The accent's letter, "_", the played length: " _1/8", "r_3/8".
    SString ToText() const override;

    // The accent code of a letter (byte of code page 1252); 0 for a letter of no code.
    static std::int32_t AccentFromLetter(unsigned char letter);
    // The one-character text of an accent code; a blank for 0, 9 and unknown codes.
    static char AccentLetter(std::int32_t accent);
    // The loudness change in percent that the velocity shaping applies for the code.
    static std::int32_t AccentLoudness(std::int32_t accent);

    std::unique_ptr<TimeAtom> Clone() const override;
    // The accent is 1.
    bool IsRest() const override { return accent == kRestAccent; }
    // Renders nothing; moves the cursor by the played length as a rest does.
    void AddToTrack(NoteTrack& track, const TimeAtom* next, const PerformanceTiming& timing,
                    const BeatIndex& position) const override;
    // The time-atom record, accent (2 bytes and an empty block), articulation (a byte), the
    // timing record, the reserved value (2 bytes), then a block of marks and ornament.
    void Write(DataBuffer& buffer, std::int32_t version) override;
    // Reads the record; false only when the time-atom record is refused.
    bool Read(DataBuffer& buffer, std::int32_t version) override;

    // Both time-atom lengths become the length.
    void SetLength(const Duration& length) { writtenLength = playedLength = length; }

    std::int32_t accent;
    std::int32_t articulation;
    TimingRecord timingRecord;
    // Set, copied and stored only.
    std::int32_t reservedValue = 0;
    std::int32_t marks = 0;
    std::int32_t ornament = 0;
};

// The atom takes the event's articulation, timing record, marks and ornament.
void CopyRhythmFrom(RhythmicAtom& atom, const Percussom& event);

} // namespace MU
