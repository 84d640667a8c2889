// Piano chords played in the rhythms of the comping patterns.
#include "app/music/compose/comping.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/midi/part.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using MU::Duration;
using MU::SimulNote;

SimulNote ChordOf(std::initializer_list<std::int32_t> keys, const Duration& length) {
    SimulNote chord(length);
    for (std::int32_t key : keys)
        chord.AddPitch(MU::Pitch(key));
    return chord;
}

// The keys of a note as "60.64".
std::string ChordKeys(const SimulNote& note) {
    std::string text;
    for (const MU::Pitch& pitch : note.chord)
        text += (text.empty() ? "" : ".") + std::to_string(pitch.GetAbsolute());
    return text;
}

TEST(Comping, ArpeggioOrders) {
    const SimulNote triad = ChordOf({60, 64, 67}, Duration(1, 1));
    const MU::VoicingPlan eighths = MU::VoicingPlanOf(8);
    std::string played;
    for (std::int32_t i = 0; i < 4; ++i)
        played += ChordKeys(MU::EventNote(triad, eighths, 0, i)) + " ";
    EXPECT_EQ(played, "60 64 67 64 ");

    const SimulNote five = ChordOf({48, 52, 55, 58, 62}, Duration(1, 1));
    EXPECT_EQ(ChordKeys(MU::EventNote(five, eighths, 0, 3)), "58.62");
    EXPECT_EQ(ChordKeys(MU::EventNote(five, eighths, 0, 2)), "55");
    // Counted from the top of the group, the root takes none of the notes above it.
    EXPECT_EQ(ChordKeys(MU::EventNote(five, eighths, 0, 0)), "48");

    const SimulNote four = ChordOf({48, 52, 55, 58}, Duration(1, 1));
    const MU::VoicingPlan sixths = MU::VoicingPlanOf(10);
    EXPECT_EQ(ChordKeys(MU::EventNote(four, sixths, 0, 0)), "48.58");
    // Counted from the root, the group's top note takes none of them.
    EXPECT_EQ(ChordKeys(MU::EventNote(four, sixths, 0, 2)), "55");
    // Odd half-bar units run down the chord.
    EXPECT_EQ(ChordKeys(MU::EventNote(four, sixths, 1, 0)), "58");
    EXPECT_EQ(ChordKeys(MU::EventNote(four, MU::VoicingPlanOf(3), 0, 0)), "48.52.55.58");
    EXPECT_EQ(ChordKeys(MU::VoiceChord(ChordOf({60}, Duration(1, 1)), 4, 5, 0, true)), "60");
}

TEST(Comping, ChordsTakeTheEventsThatStartOnThem) {
    const compose_testing::SeededGenerator seeded(4711);
    MU::SimulNoteVector chords;
    chords.Add(ChordOf({60, 64, 67}, Duration(1, 1)));
    chords.Add(ChordOf({62, 65, 69}, Duration(1, 1)));
    const MU::PercussomVector pattern(MU::Meter(), 2, 8);
    const auto part = MU::CompChords(chords, pattern);
    ASSERT_EQ(part->GetCount(), 16);
    EXPECT_EQ(part->GetTotalPlayedLength(), Duration(2, 1));
    const auto* eighth = dynamic_cast<const SimulNote*>((*part)[8]);
    ASSERT_NE(eighth, nullptr);
    EXPECT_EQ(ChordKeys(*eighth), "62");
    for (const MU::TimeAtom* atom : *part) {
        const auto* note = dynamic_cast<const SimulNote*>(atom);
        ASSERT_NE(note, nullptr);
        EXPECT_GT(note->velocity, 0);
        EXPECT_LE(note->velocity, 127);
    }

    // Two dotted quarters start on the first half chord (the second runs past it), the next
    // chord's share shrinks by the overhang to the last quarter, and the third chord, after the
    // pattern's end, sounds nothing.
    MU::SimulNoteVector halves;
    halves.Add(ChordOf({60, 64, 67}, Duration(1, 2)));
    halves.Add(ChordOf({62, 65, 69}, Duration(1, 2)));
    halves.Add(ChordOf({64, 67, 71}, Duration(1, 1)));
    const auto seven = MU::CompChords(halves, MU::PercussomVector(MU::Meter(), 1, 7));
    ASSERT_EQ(seven->GetCount(), 3);
    EXPECT_EQ(ChordKeys(*dynamic_cast<const SimulNote*>((*seven)[0])), "60.64.67");
    EXPECT_EQ(ChordKeys(*dynamic_cast<const SimulNote*>((*seven)[1])), "60.64.67");
    EXPECT_EQ((*seven)[1]->playedLength, Duration(3, 8));
    EXPECT_EQ(ChordKeys(*dynamic_cast<const SimulNote*>((*seven)[2])), "62.65.69");
}

} // namespace
