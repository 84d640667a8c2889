/*
 * Implements a track as a value that owns its notes, points and an optional part. Adding a note
 * also adjusts the sounding time of earlier notes on the same key, leaving their written length
 * alone. The channel is stored twice, in the track and in its part, and SetChannel keeps the two
 * equal.
 */
#include "app/music/midi/track.h"

#include "app/music/midi/part.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

Track::Track(const Track& other)
    : NoteTrack(other), notes(other.notes), points(other.points), channel(other.channel),
      flag(other.flag), part(other.part ? std::make_unique<Part>(*other.part) : nullptr) {}

Track& Track::operator=(const Track& other) {
    if (this == &other)
        return *this;
    NoteTrack::operator=(other);
    notes = other.notes;
    points = other.points;
    channel = other.channel;
    flag = other.flag;
    part = other.part ? std::make_unique<Part>(*other.part) : nullptr;
    return *this;
}

Track::Track(std::uint8_t channel) : channel(channel) {}

// Defined here, where Part is a complete type; the header merely declares it, and the unique_ptr
// needs the full type to delete it.
Track::~Track() = default;

void Track::AddNote(const MidiNote& note) {
    notes.push_back(note);
    const auto n = static_cast<std::int32_t>(notes.size());
    // The window counts positions in the vector, not time, so the result depends on the order in
    // which notes are added.
    for (std::int32_t i = n - 2; i >= 0 && i >= n - 19; --i) {
        MidiNote& earlier = notes[static_cast<std::size_t>(i)];
        if (earlier.key != note.key)
            continue;
        const std::int32_t gap = note.start - earlier.start;
        // Equality counts as overlap: a note of 200 ms followed by its key at 200 ms is cut to
        // 199. A gap of 1 or less gives 1.
        if (gap <= earlier.sounding)
            earlier.sounding = std::max(gap - 1, 1);
    }
}

void Track::SetPart(const Part& source) {
    part = std::make_unique<Part>(source);
}

void Track::SetChannel(std::uint8_t value) {
    channel = value;
    // A track without a part is valid; the channel is then held by the track alone.
    if (part)
        part->channel = value;
}

void Track::Sort() {
    std::stable_sort(notes.begin(), notes.end(),
                     [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
    std::stable_sort(
        points.begin(), points.end(),
        [](const ExpressionPoint& a, const ExpressionPoint& b) { return a.time < b.time; });
}

SString Track::ToText() const {
    SString text("Track: ");
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0)
            text += "  ";
        text += notes[i].ToText();
    }
    text += " chann=";
    text += SString(static_cast<int>(channel), 0);
    return text;
}

} // namespace MU
