// The bass part filled between its reference notes on the bass rhythm.
#include "app/music/compose/bassfillsearcher.h"
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/model/pitchvector.h"
#include "app/music/search/searchclock.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using MU::BassFillContext;
using MU::BassFillSearcher;
using MU::Duration;
using MU::Meter;

constexpr std::int32_t kC3 = 48;

const MU::KeyScale kCMajorKey(MU::PitchName(0), MU::ScaleType::Major);

MU::NoteVector References(std::initializer_list<std::pair<std::int32_t, Duration>> notes) {
    MU::NoteVector line;
    for (const auto& [key, length] : notes)
        line.Add(MU::Note(MU::Pitch(key), length));
    return line;
}

MU::ChordSequence CMajorBars() {
    return *MU::ChordProgressionFactory::CreateFourBarProgression(Meter(), 12);
}

// The second reference note starts after a whole note, which is four quarters into the rhythm, so
// the anchors fall on positions 0 and 4 of the five.
TEST(BassFillSearcher, AnchorsKeepTheReferenceNotes) {
    const MU::ManualClock clock;
    const BassFillContext context(References({{kC3, Duration(1, 1)}, {52, Duration(1, 4)}}),
                                  MU::PercussomVector(SString("1/4, 1/4, 1/4, 1/4, 1/4"), 1),
                                  CMajorBars(), kCMajorKey, Meter());
    EXPECT_EQ(context.anchors, (std::vector<std::int32_t>{0, 4}));
    BassFillSearcher searcher(clock);
    MU::NoteVector out;
    searcher.FindFill(out, context);
    ASSERT_EQ(out.GetCount(), 5);
    EXPECT_EQ(out[0].pitch.GetAbsolute(), kC3);
    EXPECT_EQ(out[4].pitch.GetAbsolute(), 52);
    EXPECT_LE(searcher.GetResults().size(), 5u);
    // The lengths come from the rhythm: even the whole-note reference is played as a quarter.
    for (const MU::Note& note : out)
        EXPECT_EQ(note.playedLength, Duration(1, 4));
}

// Here the first reference lasts one quarter, which puts the second anchor at position 1 and
// leaves positions 2 to 4 without an anchor after them.
TEST(BassFillSearcher, ChordAndPassingTonesNearestFirst) {
    const MU::ManualClock clock;
    const BassFillContext context(References({{kC3, Duration(1, 4)}, {52, Duration(3, 4)}}),
                                  MU::PercussomVector(SString("1/4, 1/4, 1/4, 1/4, 1/4"), 1),
                                  CMajorBars(), kCMajorKey, Meter());
    BassFillSearcher searcher(clock);
    MU::NoteVector out;
    // The searcher is built from the clock alone, so this call has to hand it the context before
    // CandidatePitches can be asked about a position.
    searcher.FindFill(out, context);
    // Position 2 lies between the anchors 1 (E3) and none after: its target is the last note.
    const MU::PitchVector between = searcher.CandidatePitches(2, MU::Pitch(kC3));
    ASSERT_EQ(between.GetCount(), 3);
    // Ordered by distance from the previous pitch C3: 48 is 0 semitones away, 50 is 2 and 52 is 4.
    EXPECT_EQ(between[0].GetAbsolute(), kC3);
    EXPECT_EQ(between[1].GetAbsolute(), 50);
    EXPECT_EQ(between[2].GetAbsolute(), 52);
}

TEST(BassFillSearcher, NeighboursOnlyOnWeakBeatsBeforeAFarAnchor) {
    const MU::ManualClock clock;
    // Eighths over a bar, anchors at 0 and 7: position 2 (beat 1, weak) gets neighbours.
    const BassFillContext context(References({{kC3, Duration(7, 8)}, {kC3, Duration(1, 8)}}),
                                  MU::PercussomVector(SString("1/8"), 8), CMajorBars(), kCMajorKey,
                                  Meter());
    BassFillSearcher searcher(clock);
    MU::NoteVector out;
    searcher.FindFill(out, context);
    const MU::PitchVector weak = searcher.CandidatePitches(2, MU::Pitch(kC3));
    EXPECT_EQ(weak.GetCount(), 3);
    // Position 4 starts on beat 2, counted from 0, in the middle of the bar; as a strong beat it
    // gets a single candidate although the anchor is still three positions away.
    const MU::PitchVector strong = searcher.CandidatePitches(4, MU::Pitch(kC3));
    EXPECT_EQ(strong.GetCount(), 1);
    // Position 6 starts on the weak beat 3, but the anchor at 7 follows directly, so the
    // neighbours are dropped here too.
    const MU::PitchVector close = searcher.CandidatePitches(6, MU::Pitch(kC3));
    EXPECT_EQ(close.GetCount(), 1);
    EXPECT_EQ(out.GetCount(), 8);
}

TEST(BassFillSearcher, NoReferenceNoFill) {
    const MU::ManualClock clock;
    const BassFillContext context(MU::NoteVector(), MU::PercussomVector(SString("1/4"), 4),
                                  CMajorBars(), kCMajorKey, Meter());
    BassFillSearcher searcher(clock);
    MU::NoteVector out;
    // The output starts with a note in it to show that a fill without references empties it
    // instead of leaving the old content.
    out.Add(MU::Note(MU::Pitch(kC3), Duration(1, 4)));
    searcher.FindFill(out, context);
    EXPECT_TRUE(out.IsEmpty());
    // Without anchors there is no next one to measure to, and the gap is 0.
    EXPECT_EQ(context.GapToNextAnchor(1), 0);
}

} // namespace
