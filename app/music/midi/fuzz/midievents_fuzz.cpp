// Builds tracks from arbitrary bytes (notes of any key, start, length, sounding time and pedal,
// expression points), converts them into one sorted sequence, adds events of every kind with
// baggage (status texts, instrument bytes) and long messages of the input's bytes, sorts again
// and schedules the whole without a thread. Every 13 bytes make one note.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/music/midi/midievent.h"
#include "app/music/midi/midischeduler.h"
#include "app/music/midi/tracksystem.h"
#include "framework/base/sstring.h"

namespace {

std::int32_t Word(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MU::TrackSystem system;
    MU::Track track(static_cast<std::uint8_t>(size % 16));
    std::size_t i = 0;
    for (; i + 13 <= size && track.notes.size() < 4096; i += 13) {
        MU::MidiNote note;
        note.key = data[i] & 0x7F;
        note.velocity = data[i + 1];
        note.start = Word(data + i + 2) % 10000000;
        note.length = Word(data + i + 6) % 1000000;
        note.sounding = note.length - data[i + 10];
        note.pedal = data[i + 11] % 6;
        track.AddNote(note);
        if (data[i + 12] & 1)
            track.points.push_back({5, data[i + 12] >> 1, note.start});
    }
    track.Sort();
    system.Add(track);
    system.Append(system);
    (void)system.ToText();
    const std::unique_ptr<MU::MidiSequence> sequence = system.ToMidiSequence();
    for (std::size_t j = i; j < size; ++j) {
        MU::MidiEvent event(static_cast<std::int64_t>(data[j]) * 977, data[j] % 9);
        if (event.kind == MU::MidiEvent::Baggage && (data[j] & 0x10))
            event.baggage =
                data[j] & 0x20
                    ? std::shared_ptr<MU::MidiBaggageData>(std::make_shared<MU::StatusTextBaggage>(
                          SString(reinterpret_cast<const char*>(data + j), 0, size - j)))
                    : std::make_shared<MU::InstrumentBaggage>(data[j], 1, 2);
        if (event.kind == MU::MidiEvent::LongMessage)
            event.bytes.assign(data + j, data + size);
        if (event.baggage)
            (void)event.baggage->Clone()->ToText();
        sequence->AddEvent(event);
    }
    sequence->Sort();
    std::int64_t last = 0;
    (void)MU::MidiScheduler::Schedule(*sequence, 0, last);
    return 0;
}
