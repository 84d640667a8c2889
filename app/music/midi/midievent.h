#pragma once
// MidiEvent and MidiSequence: timed MIDI messages and control items, and the sorted list of
// them that a composition plays as.
#include "app/music/midi/midibaggagedata.h"
#include "app/music/midi/midishortmessage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MU {

// One hundred nanoseconds, the unit of event times: 10,000 to the millisecond.
inline constexpr std::int64_t kUnitsPerMillisecond = 10000;

// A timed item: a short message to send (kind 0) or a control item of the MIDI layer.
class MidiEvent {
public:
    enum Kind : std::uint32_t {
        ShortMessage = 0,
        Marker = 2,
        SequenceEnd = 3,
        Baggage = 6,
        LongMessage = 7,
        WaitPoint = 8,
    };

    // A short message at the time (the due time the same).
    MidiEvent(std::int64_t time, const MidiShortMessage& message)
        : kind(ShortMessage), message(message), time(time), dueTime(time) {}
    // A control item of the kind at the time, the message cleared.
    MidiEvent(std::int64_t time, std::uint32_t kind) : kind(kind), time(time), dueTime(time) {}

    // The order of a sorted sequence: earlier time, then the greater kind, then the greater
    // status byte (so at one instant controllers precede note-ons, which precede note-offs).
    bool IsBefore(const MidiEvent& other) const {
        if (time != other.time)
            return time < other.time;
        if (kind != other.kind)
            return kind > other.kind;
        return message.status > other.message.status;
    }

    std::uint32_t kind;
    MidiShortMessage message;
    std::int64_t time;
    std::int64_t dueTime;
    std::shared_ptr<MidiBaggageData> baggage;
    std::vector<std::uint8_t> bytes;
};

// The events of a composition, in time order once sorted, and the delay before it starts.
class MidiSequence {
public:
    // Takes a new event.
    void AddEvent(const MidiEvent& event) { events.push_back(std::make_shared<MidiEvent>(event)); }
    // Sorts by IsBefore. The sort is stable: events equal under the order keep the order in
    // which they were added, so a pedal released and pressed at one instant ends pressed.
    void Sort();

    std::vector<std::shared_ptr<MidiEvent>> events;
    std::int32_t startDelay = 0;
};

} // namespace MU
