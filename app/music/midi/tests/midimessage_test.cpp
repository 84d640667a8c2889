/*
 * Checks how short MIDI messages are built and packed into 32-bit words, how a sequence sorts its
 * events, what a copied event shares with its source, and which input a port passes to its link.
 * The message tests pin the byte layout: status lowest, then data1, then data2. The sequence tests
 * make events from raw status bytes, sort them and read back the order.
 */
#include "app/music/midi/midievent.h"
#include "app/music/midi/midishortmessage.h"
#include "app/music/midi/rzinputport.h"

#include <gtest/gtest.h>

namespace {

using MU::MidiEvent;
using MU::MidiSequence;
using MU::MidiShortMessage;

TEST(MidiShortMessage, PacksStatusFirst) {
    MidiShortMessage message;
    message.NoteOn(60, 100, 1);
    // From the low end: 0x91 is the note-on status 0x90 with channel 1 in its low four bits, 0x3C
    // is key 60 and 0x64 is velocity 100.
    EXPECT_EQ(message.Pack(), 0x00643C91u);
    EXPECT_EQ(message.GetChannel(), 1);
    EXPECT_TRUE(message.IsNoteOn());
}

TEST(MidiShortMessage, FromPackedIgnoresTheTopByte) {
    MidiShortMessage message;
    message.FromPacked(0xAB0000FEu);
    EXPECT_EQ(message.status, 0xFE);
    EXPECT_EQ(message.data1, 0);
    EXPECT_EQ(message.data2, 0);
    EXPECT_FALSE(message.IsNote());
}

TEST(MidiShortMessage, SilentNoteOnIsANoteOff) {
    MidiShortMessage message;
    // A velocity of 0 decides the kind here: the message must count as a note-off and not also as
    // a note-on.
    message.NoteOn(60, 0, 3);
    EXPECT_TRUE(message.IsNoteOff());
    EXPECT_FALSE(message.IsNoteOn());
    message.NoteOff(60, 3);
    EXPECT_EQ(message.Pack(), 0x3C83u);
}

TEST(MidiShortMessage, ControllersAndProgramChange) {
    // Each expected value holds 0xB0 plus the channel, then the controller number, then the value.
    // SetVolume(100, 15) gives 0xBF, 0x07 and 0x64, so 0x6407BF. AllNotesOff and SustainOff carry
    // the value 0, which leaves only two visible bytes.
    struct Case {
        void (*build)(MidiShortMessage&);
        std::uint32_t packed;
    };
    const Case cases[] = {
        {[](MidiShortMessage& m) { m.AllNotesOff(2); }, 0x7BB2u},
        {[](MidiShortMessage& m) { m.SetPan(64, 0); }, 0x400AB0u},
        {[](MidiShortMessage& m) { m.SetVolume(100, 15); }, 0x6407BFu},
        {[](MidiShortMessage& m) { m.SetExpression(90, 9); }, 0x5A0BB9u},
        {[](MidiShortMessage& m) { m.SustainOn(4); }, 0x4040B4u},
        {[](MidiShortMessage& m) { m.SustainOff(4); }, 0x40B4u},
    };
    for (const Case& c : cases) {
        MidiShortMessage message;
        c.build(message);
        EXPECT_EQ(message.Pack(), c.packed);
    }
    MidiShortMessage reused;
    reused.NoteOn(60, 100, 0);
    reused.ProgramChange(5, 2);
    EXPECT_EQ(reused.Pack(), 0x6405C2u); // data2 left as it was
    // Clear drops the velocity 0x64 that the note left in data2, so the same program change now
    // packs to its status and program alone.
    reused.Clear();
    reused.ProgramChange(5, 2);
    EXPECT_EQ(reused.Pack(), 0x05C2u);
}

// Writes the status byte directly, so a test can pick any kind and channel without the builder
// methods.
MidiEvent Short(std::int64_t time, std::uint8_t status, std::uint8_t data1 = 0) {
    MidiShortMessage message;
    message.status = status;
    message.data1 = data1;
    return MidiEvent(time, message);
}

TEST(MidiSequence, SortsByTimeThenKindThenStatus) {
    MidiSequence sequence;
    // Sorting an empty sequence must leave it empty.
    sequence.Sort();
    EXPECT_TRUE(sequence.events.empty());
    sequence.AddEvent(Short(5, 0x80));
    sequence.AddEvent(Short(5, 0x90));
    sequence.AddEvent(MidiEvent(5, MidiEvent::Marker));
    sequence.AddEvent(Short(5, 0xC0));
    sequence.AddEvent(MidiEvent(5, MidiEvent::WaitPoint));
    sequence.AddEvent(Short(5, 0xB1));
    sequence.AddEvent(Short(5, 0xB0));
    sequence.AddEvent(Short(-1, 0x80));
    sequence.Sort();
    std::vector<std::pair<std::uint32_t, int>> order;
    for (const auto& event : sequence.events)
        order.emplace_back(event->kind, event->message.status);
    // The earlier time comes first, even a negative one. Within time 5 the higher kind leads
    // (marker 8, wait point 2, short message 0), and among short messages the higher status leads.
    // A program change therefore goes out before controllers, and those before notes.
    const std::vector<std::pair<std::uint32_t, int>> expected = {
        {0, 0x80}, {8, 0}, {2, 0}, {0, 0xC0}, {0, 0xB1}, {0, 0xB0}, {0, 0x90}, {0, 0x80}};
    EXPECT_EQ(order, expected);
}

TEST(MidiSequence, EqualEventsKeepTheOrderAdded) {
    MidiSequence sequence;
    sequence.AddEvent(Short(7, 0xB0, 64)); // release
    sequence.AddEvent(Short(3, 0x90));
    sequence.AddEvent(Short(7, 0xB0, 64)); // press
    // Time and status are equal for both pedal events, so data2 only tells them apart. The event
    // at time 3 moves to the front, which puts them at indices 1 and 2.
    sequence.events[0]->message.data2 = 0;
    sequence.events[2]->message.data2 = 64;
    sequence.Sort();
    EXPECT_EQ(sequence.events[1]->message.data2, 0);
    EXPECT_EQ(sequence.events[2]->message.data2, 64);

    // Enough equal events among others that a sort which is not stable mixes them up: the
    // pedal changes of each time keep their order.
    MidiSequence many;
    for (int i = 0; i < 200; ++i) {
        // The times run from 94 to 100, with 28 or 29 events each. data2 records the order of
        // adding, and 199 still fits its byte.
        many.AddEvent(Short(100 - i % 7, 0xB0, 64));
        many.events.back()->message.data2 = static_cast<std::uint8_t>(i);
    }
    many.Sort();
    ASSERT_EQ(many.events.size(), 200u);
    for (std::size_t i = 1; i < many.events.size(); ++i) {
        const MidiEvent& before = *many.events[i - 1];
        const MidiEvent& after = *many.events[i];
        ASSERT_LE(before.time, after.time) << i;
        if (before.time == after.time) {
            EXPECT_LT(before.message.data2, after.message.data2) << "at time " << after.time;
        }
    }
}

TEST(MidiEvent, CopiesShareTheBaggage) {
    MidiEvent event(10, MidiEvent::Baggage);
    event.baggage = std::make_shared<MU::StatusTextBaggage>(SString("Tune"));
    const MidiEvent copy = event;
    // The copy holds the same baggage object through the shared pointer, so a change made through
    // one event shows in the other.
    EXPECT_EQ(event.baggage.use_count(), 2);
    EXPECT_EQ(std::string(copy.baggage->ToText().GetStr()), "Tune");
    EXPECT_EQ(copy.dueTime, 10);
    const MU::InstrumentBaggage instrument(0x90, 60, 100);
    EXPECT_EQ(std::string(instrument.Clone()->ToText().GetStr()), "InstrumentBaggage");
}

TEST(RZInputPort, PassesShortMessagesExceptActiveSensing) {
    MU::RZInputPort port;
    // A message that arrives before SetLink is dropped, not kept for later: it is absent from the
    // list checked at the end.
    port.ReceiveShort(0, 0, 0x643C90u); // no link yet: nothing happens
    std::vector<std::uint32_t> received;
    port.SetLink(
        [&received](const MidiShortMessage& message) { received.push_back(message.Pack()); });
    port.ReceiveShort(0, 0, 0xFEu);
    port.ReceiveShort(0, 0, 0xAB643C90u);
    port.ReceiveLong(0, 0, {0xF0, 0x7E, 0xF7});
    // One message is left of the three sent after linking: 0xFE and the long message are withheld,
    // and the third loses its top byte 0xAB.
    EXPECT_EQ(received, std::vector<std::uint32_t>{0x643C90u});
}

} // namespace
