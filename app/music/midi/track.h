#pragma once
// Track: one voice of a composition rendered to MIDI notes in milliseconds, with its
// expression points and its channel.
#include "app/music/model/expressionpoint.h"
#include "app/music/model/midinote.h"
#include "app/music/model/notetrack.h"

#include <cstdint>
#include <memory>
#include <vector>

class SString;

namespace MU {

class Part;

// The notes and expression points of a voice and the channel it plays on. A value: copies
// take deep copies of the notes, the points and the part the track was rendered from.
class Track : public NoteTrack {
public:
    explicit Track(std::uint8_t channel = 0);
    Track(const Track& other);
    Track& operator=(const Track& other);
    ~Track() override;

    // Appends the note and shortens the earlier notes of its key (among the 18 before it) that
    // it overlaps to end a millisecond before it begins (at least 1 ms).
    void AddNote(const MidiNote& note) override;
    // Keeps a copy of the part.
    void SetPart(const Part& part);
    const Part* GetPart() const { return part.get(); }
    // The track's channel and its part's.
    void SetChannel(std::uint8_t channel);
    // Notes by start, points by time.
    void Sort();
    // "Track: ", the notes' texts two blanks apart, " chann=" and the channel.
    SString ToText() const;

    std::vector<MidiNote> notes;
    std::vector<ExpressionPoint> points;
    std::uint8_t channel;
    std::uint8_t flag = 1;

private:
    std::unique_ptr<Part> part;
};

} // namespace MU
