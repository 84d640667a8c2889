#pragma once
// MidiNote: one note rendered for a MIDI track, timed in milliseconds.
#include <cstdint>

class SString;

namespace MU {

// A rendered note. key 126 marks a silent note; length is how far the track's cursor
// advances, sounding how long the note sounds; pedal 0 none, 1 press, 2 release and press,
// 3 release, 4 press and release late. Everything is 0 when a note is made.
class MidiNote {
public:
    MidiNote() = default;
    MidiNote(const MidiNote& other) = default;
    MidiNote& operator=(const MidiNote& other) = default;
    virtual ~MidiNote() = default;

    // The key's name and octave, "/", velocity, "/", length, and the pedal sign: C5/100/480+p.
    virtual SString ToText() const;

    std::uint8_t key = 0;
    std::uint8_t velocity = 0;
    std::int32_t start = 0;
    std::int32_t length = 0;
    std::int32_t sounding = 0;
    std::int32_t pedal = 0;
};

} // namespace MU
