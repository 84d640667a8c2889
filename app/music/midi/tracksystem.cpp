/*
 * Turns the tracks of a system into one time-ordered MIDI sequence and manages the system's owned
 * timing and chords. ToMidiSequence walks the tracks in order, and AddNoteEvents writes the events
 * of each note, first letting CheckRestrike pull back a note-off that lies too close. That check
 * looks at the event added last, so sorting has to wait until all events are in. The latest note
 * end is carried from track to track and sets the closing times.
 */
#include "app/music/midi/tracksystem.h"

#include "app/music/harmony/chordsequence.h"
#include "app/music/midi/midievent.h"
#include "app/music/model/performancetiming.h"

#include <algorithm>

namespace MU {

namespace {

// Calculated in 64 bits because 32 are soon too few: 250000 ms is already 2500000000 units.
constexpr std::int64_t T(std::int64_t ms) {
    return ms * kUnitsPerMillisecond;
}

// The time of the greatest note end seen so far.
struct LatestEnd {
    // Tells "no note yet" from a real end of 0, so the first note sets the end whatever its value.
    bool seen = false;
    std::int64_t end = 0;
    void Update(const MidiNote& note) {
        // Uses the written length, not the sounding time, so a shortened note still counts to its
        // written end. The sum is widened first to avoid 32-bit overflow.
        const std::int64_t noteEnd = static_cast<std::int64_t>(note.start) + note.length;
        if (!seen || noteEnd > end) {
            seen = true;
            end = noteEnd;
        }
    }
};

void AddShort(MidiSequence& sequence, std::int64_t time, const MidiShortMessage& message) {
    sequence.AddEvent(MidiEvent(time, message));
}

// A key struck again shortly after a long note of the same key: the earlier note-off moves
// up to 120 ms earlier, so that the two notes are heard apart.
void CheckRestrike(MidiSequence& sequence, std::uint8_t key, std::int32_t start) {
    if (sequence.events.empty())
        return;
    // The check must run before the new note-on is added, while the previous note's note-off is
    // still the last event. If that note added a pedal event after its note-off, nothing is moved.
    MidiEvent& last = *sequence.events.back();
    if (last.message.data1 != key || !last.message.IsNoteOff())
        return;
    const std::int64_t lastMs = last.time / kUnitsPerMillisecond;
    if (start - lastMs >= 120)
        return;
    // Walks back from the event before the note-off to the note-on that belongs to it. Meeting
    // another note-off of the key first means there is no long note to shorten.
    for (std::size_t i = sequence.events.size() - 1; i-- > 0;) {
        const MidiEvent& event = *sequence.events[i];
        if (event.message.data1 != key)
            continue;
        if (event.message.IsNoteOff())
            return;
        // Controller events can match the key by number: a sustain event has data1 64, which is
        // also key 64.
        if (!event.message.IsNoteOn())
            continue;
        const std::int64_t length = lastMs - event.time / kUnitsPerMillisecond;
        if (length > 120) {
            // A note-on at 0 and a note-off in millisecond 399 give 399 * 0.25 = 99 after
            // truncation, so the note-off moves to 300 ms. From 480 ms on, the cap of 120 decides.
            const std::int64_t earlier =
                std::min<std::int64_t>(static_cast<std::int64_t>(length * 0.25), 120);
            last.time = T(lastMs - earlier);
            // Both times move together, so the event does not keep its former due time.
            last.dueTime = last.time;
            return;
        }
    }
}

void AddNoteEvents(MidiSequence& sequence, const MidiNote& note, std::uint8_t channel, bool final) {
    // A silent note is dropped with its pedal events, except for the last in the track, which
    // still adds its note-off and pedal.
    if (note.velocity == 0 && !final)
        return;
    MidiShortMessage message;
    if (note.velocity > 0) {
        CheckRestrike(sequence, note.key, note.start);
        message.NoteOn(note.key, note.velocity, channel);
        AddShort(sequence, T(note.start) + 1, message);
    }
    // From 1 ms of sounding time on, the note-off comes 10 units before the end and the pedal 10
    // units after the start, thus after the note-on at 1 unit. At 0 ms both margins vanish, and
    // the pedal events fall 1 unit before the note-on.
    const std::int64_t e = T(note.sounding) >= 10 ? 10 : 0;
    message.NoteOff(note.key, channel);
    AddShort(sequence, T(static_cast<std::int64_t>(note.start) + note.sounding) - e, message);
    const std::int64_t p = T(note.start) + e;
    MidiShortMessage on;
    on.SustainOn(channel);
    MidiShortMessage off;
    off.SustainOff(channel);
    switch (note.pedal) {
    case 1:
        AddShort(sequence, p, on);
        break;
    case 2:
        AddShort(sequence, p, off);
        AddShort(sequence, p, on);
        break;
    case 3:
        AddShort(sequence, p, off);
        break;
    case 4: {
        AddShort(sequence, p, on);
        // Based on the written length, so a note of 1000 ms cut to 199 still lifts the pedal at
        // 950 ms, after its note-off.
        const double late = static_cast<double>(static_cast<std::uint32_t>(note.length)) * 0.95 *
                            static_cast<double>(kUnitsPerMillisecond);
        AddShort(sequence, T(note.start) + static_cast<std::int64_t>(late), off);
        break;
    }
    default:
        break;
    }
}

} // namespace

TrackSystem::TrackSystem() = default;

// Clones the timing and the chords so that no two systems share them; an absent one stays absent.
TrackSystem::TrackSystem(const TrackSystem& other)
    : VectorTemplate(other), name(other.name),
      timing(other.timing ? std::make_unique<PerformanceTiming>(*other.timing) : nullptr),
      chords(other.chords ? std::make_unique<ChordSequence>(*other.chords) : nullptr) {}

TrackSystem& TrackSystem::operator=(const TrackSystem& other) {
    if (this == &other)
        return *this;
    VectorTemplate::operator=(other);
    name = other.name;
    timing = other.timing ? std::make_unique<PerformanceTiming>(*other.timing) : nullptr;
    chords = other.chords ? std::make_unique<ChordSequence>(*other.chords) : nullptr;
    return *this;
}

// Placed here because the header merely declares the timing and chord types, which must be
// complete to be deleted.
TrackSystem::~TrackSystem() = default;

void TrackSystem::SetTiming(const PerformanceTiming& value) {
    timing = std::make_unique<PerformanceTiming>(value);
}

void TrackSystem::SetChordSequence(const ChordSequence& value) {
    chords = std::make_unique<ChordSequence>(value);
}

void TrackSystem::AppendTracks(const TrackSystem& other) {
    for (const Track& track : other)
        Add(track);
}

void TrackSystem::Append(const TrackSystem& other) {
    // Taken before the tracks are added, so tracks already present keep channel 0 if they have it.
    // Appending to an empty system leaves a first track of channel 0 at 0, its position.
    const std::int32_t first = GetCount();
    AppendTracks(other);
    for (std::int32_t i = first; i < GetCount(); ++i)
        if (elements[static_cast<std::size_t>(i)].channel == 0)
            elements[static_cast<std::size_t>(i)].SetChannel(static_cast<std::uint8_t>(i));
}

void TrackSystem::SetAllChannels(std::uint8_t channel) {
    for (Track& track : elements)
        track.SetChannel(channel);
}

bool TrackSystem::AllTracksHaveNotes() const {
    return std::all_of(elements.begin(), elements.end(),
                       [](const Track& track) { return !track.notes.empty(); });
}

std::unique_ptr<MidiSequence> TrackSystem::ToMidiSequence() const {
    auto sequence = std::make_unique<MidiSequence>();
    // One tracker serves all tracks: a track closes at the latest end among itself and those
    // before it, which gives an empty track after a played one a closing time.
    LatestEnd latest;
    for (const Track& track : elements) {
        for (std::size_t i = 0; i < track.notes.size(); ++i) {
            AddNoteEvents(*sequence, track.notes[i], track.channel, i + 1 == track.notes.size());
            latest.Update(track.notes[i]);
        }
        for (const ExpressionPoint& point : track.points) {
            MidiShortMessage message;
            message.SetExpression(static_cast<std::uint8_t>(point.value), track.channel);
            AddShort(*sequence, T(point.time), message);
        }
        if (latest.seen) {
            MidiShortMessage message;
            message.AllNotesOff(track.channel);
            AddShort(*sequence, T(latest.end) + 1, message);
        }
    }
    // One unit after the last all-notes-off, so the end mark follows every closing event.
    if (latest.seen)
        sequence->AddEvent(MidiEvent(T(latest.end) + 2, MidiEvent::SequenceEnd));
    // Sorting comes last because CheckRestrike depends on insertion order.
    sequence->Sort();
    return sequence;
}

SString TrackSystem::ToText() const {
    SString text("Ch=");
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (i > 0)
            text += ",";
        text += SString(static_cast<int>(elements[static_cast<std::size_t>(i)].channel), 0);
    }
    text += "  ";
    if (chords)
        text += chords->ToText();
    text += TracksText();
    return text;
}

} // namespace MU
