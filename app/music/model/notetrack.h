#pragma once
// NoteTrack: the time cursor and the notes of a voice, as time atoms render into it.
#include "app/music/model/midinote.h"

#include <cstdint>

namespace MU {

// What a time atom renders into: the time cursor of a voice (where its next note begins, in
// ms) and the notes added at it. The MIDI layer's track is the one the program renders into.
class NoteTrack {
public:
    virtual ~NoteTrack() = default;

    // Takes a copy of a rendered note; the caller has set its start from the cursor.
    virtual void AddNote(const MidiNote& note) = 0;

    // The cursor in ms.
    std::int32_t GetCursor() const { return cursor; }
    // Sets the cursor, as a rendering starts.
    void SetCursor(std::int32_t ms) { cursor = ms; }
    // Moves the cursor on by ms.
    void AdvanceCursor(std::int32_t ms) { cursor += ms; }

protected:
    std::int32_t cursor = 0;
};

} // namespace MU
