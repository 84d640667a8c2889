// The melody of a phrase found chunk by chunk on a clock moved by hand.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/melodicchunksearcher.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/search/searchclock.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

namespace {

using MU::Duration;
using MU::MelodicChunkContext;
using MU::MelodicChunkSearcher;
using MU::Meter;

// Two bars of quarters over one chord a bar, in C major, with ranges around C5.
MelodicChunkContext EightQuarters(std::int32_t contourType) {
    MelodicChunkContext phrase(MU::MelodicContour(contourType, 0),
                               MU::PercussomVector(SString("1/4"), 8), Meter());
    phrase.SetChords(*MU::ChordProgressionFactory::CreateFourBarProgression(Meter(), 3));
    phrase.keyScale = MU::KeyScale(MU::PitchName(0), MU::ScaleType::Major);
    // The start range, 60 to 76, lies inside the 55 to 81 that the middle and the end share, so a
    // first note that fits the start also fits the middle.
    phrase.startRange = MU::PitchRange(MU::PitchPair(60, 76), 4);
    phrase.middleRange = MU::PitchRange(MU::PitchPair(55, 81), 4);
    phrase.endRange = MU::PitchRange(MU::PitchPair(55, 81), 4);
    return phrase;
}

// The number of notes the melody's chunks stand for.
std::int32_t NotesOf(const MU::ChunkedMelody& melody) {
    return melody.chunks.GetNoteCount();
}

TEST(MelodicChunkSearcher, ChunksEndAtBarsWithinOneChord) {
    const MU::ManualClock clock;
    MelodicChunkSearcher searcher(clock);
    const MelodicChunkContext phrase = EightQuarters(1);
    // The search has to run first: MaxChunkLength takes a note index alone and measures within the
    // phrase handed over here.
    searcher.FindMelody(phrase);
    // With one chord a bar, a chunk may run from its first note to the bar line: four quarters
    // from note 0 or 4, but from note 6 just notes 6 and 7, and from note 7 one.
    EXPECT_EQ(searcher.MaxChunkLength(0), 4);
    EXPECT_EQ(searcher.MaxChunkLength(4), 4);
    EXPECT_EQ(searcher.MaxChunkLength(6), 2);
    EXPECT_EQ(searcher.MaxChunkLength(7), 1);
}

TEST(MelodicChunkSearcher, FindsACompleteMelodyInItsBudget) {
    const compose_testing::SeededGenerator seeded(4711);
    MU::ManualClock clock;
    MelodicChunkSearcher searcher(clock);
    // Nothing in this test moves the clock, so the budget cannot run out between two steps and the
    // result does not hang on the speed of the machine.
    searcher.SetTimeBudget(500);
    MelodicChunkContext phrase = EightQuarters(1);
    phrase.fitThreshold = 0.1;
    const auto melody = searcher.FindMelody(phrase);
    ASSERT_FALSE(searcher.GetResults().empty());
    EXPECT_LE(searcher.GetResults().size(), 2u);
    EXPECT_EQ(NotesOf(*melody), 8);
    // Scales are kept per chunk, not per note: eight notes in two chunks of four would come with
    // two scales.
    EXPECT_EQ(melody->scales.size(), static_cast<std::size_t>(melody->chunks.GetCount()));
    MU::NoteVector notes;
    melody->RenderNotes(notes, phrase.rhythm, 0);
    EXPECT_EQ(notes.GetCount(), 8);
    // One range is enough for all eight notes, because the start range lies within the middle
    // range and the end range equals it.
    for (const MU::Note& note : notes)
        EXPECT_TRUE(phrase.middleRange.range.Contains(note.pitch));
    // Results are ordered best first. A search may keep a single one, so the second is read only
    // when it exists.
    if (searcher.GetResults().size() == 2)
        EXPECT_GE(searcher.GetResults()[0].score, searcher.GetResults()[1].score);

    // The same phrase on the same clock finds the same melody.
    MelodicChunkSearcher again(clock);
    // The generator is not seeded again before this search, so equal melodies also require that
    // the result does not depend on how far the generator has moved on.
    again.SetTimeBudget(500);
    const auto second = again.FindMelody(phrase);
    MU::NoteVector secondNotes;
    second->RenderNotes(secondNotes, phrase.rhythm, 0);
    EXPECT_EQ(std::string(notes.ToText().GetStr()), std::string(secondNotes.ToText().GetStr()));
}

TEST(MelodicChunkSearcher, FinalNamesBindTheLastPitch) {
    MU::ManualClock clock;
    MelodicChunkSearcher searcher(clock);
    MelodicChunkContext phrase = EightQuarters(0);
    phrase.fitThreshold = 0.1;
    phrase.SetFinalNames({MU::PitchName(0)});
    const auto melody = searcher.FindMelody(phrase);
    MU::NoteVector notes;
    melody->RenderNotes(notes, phrase.rhythm, 0);
    // Stops the test before Back() is called on what could be an empty vector.
    ASSERT_EQ(notes.GetCount(), 8);
    // The pitch class is compared, not the pitch, so a C in whichever octave will do.
    EXPECT_EQ(notes.Back().pitch.GetPitchClass(), 0);
}

TEST(MelodicChunkSearcher, RestsInsideAChunkAreUndoneWithIt) {
    MU::ManualClock clock;
    MelodicChunkSearcher searcher(clock);
    // The events fill two bars, four quarters and then two halves, and the rest comes second, so a
    // chunk that starts on the first note and goes on must take the rest in.
    MelodicChunkContext phrase(MU::MelodicContour(0, 0),
                               MU::PercussomVector(SString("1/4, r1/4, 1/4, 1/4, 1/2, 1/2"), 1),
                               Meter());
    phrase.SetChords(*MU::ChordProgressionFactory::CreateFourBarProgression(Meter(), 3));
    phrase.fitThreshold = 0.1;
    phrase.startRange = MU::PitchRange(MU::PitchPair(60, 76), 4);
    const auto melody = searcher.FindMelody(phrase);
    EXPECT_EQ(NotesOf(*melody), phrase.GetCount());
}

TEST(MelodicChunkSearcher, NothingFitsNothingIsKept) {
    MU::ManualClock clock;
    MelodicChunkSearcher searcher(clock);
    MelodicChunkContext phrase = EightQuarters(1);
    // Starts at 120 to 125 lie at least 39 semitones above the top of the middle and end ranges,
    // 81, so no melody can join them.
    phrase.startRange = MU::PitchRange(MU::PitchPair(120, 125), 4);
    const auto melody = searcher.FindMelody(phrase);
    // A failed search still returns an object that can be read: a melody without chunks, not a
    // null pointer.
    EXPECT_TRUE(searcher.GetResults().empty());
    EXPECT_TRUE(melody->chunks.IsEmpty());
}

} // namespace
