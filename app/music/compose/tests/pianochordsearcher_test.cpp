// Piano voicings and bass notes of a chord sequence, found window by window.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/pianochordsearcher.h"
#include "app/music/harmony/timedchord.h"
#include "app/music/search/searchclock.h"

#include <gtest/gtest.h>

namespace {

using MU::Duration;
using MU::PianoChordRequest;
using MU::PianoChordSearcher;

// The composer's ranges over a sequence.
PianoChordRequest RequestOf(const MU::ChordSequence& chords) {
    // The bass range ends at 51 and the chord range starts at 52, so the two do not share a key.
    return PianoChordRequest{MU::PitchRange(MU::PitchPair(33, 51), 4),
                             MU::PitchRange(MU::PitchPair(52, 72), 4), MU::Meter(), chords};
}

// Checks voicings and bass against the request, index by index. A failed ASSERT leaves this helper
// but not the test that called it, so callers go on with their own checks.
void ExpectPlayable(const PianoChordRequest& request, const MU::SimulNoteVector& chords,
                    const MU::NoteVector& bass) {
    ASSERT_EQ(chords.GetCount(), request.chords.GetCount());
    ASSERT_EQ(bass.GetCount(), request.chords.GetCount());
    for (std::int32_t i = 0; i < chords.GetCount(); ++i) {
        // The lowest tone is compared with the bass directly, since the range checks in this file
        // cover the bass and the highest tone of a voicing but not its lower tones.
        EXPECT_LT(bass[i].pitch.GetAbsolute(), chords[i].GetLowestPitch().GetAbsolute()) << i;
        EXPECT_TRUE(request.bassRange.range.Contains(bass[i].pitch)) << i;
        // The octave is left to the search; what is fixed is the pitch class of the chord's bass.
        EXPECT_EQ(bass[i].pitch.GetPitchClass(), request.chords[i].chord.GetBass().GetPitchClass());
        EXPECT_EQ(chords[i].playedLength, request.chords[i].playedLength);
        EXPECT_EQ(bass[i].playedLength, request.chords[i].playedLength);
        EXPECT_EQ(chords[i].velocity, 65);
    }
}

TEST(PianoChordSearcher, WithoutChordsNothingChanges) {
    const MU::ManualClock clock;
    PianoChordSearcher searcher(clock);
    MU::SimulNoteVector chords;
    // One entry is put in beforehand, so that its survival shows that an empty request does not
    // clear the output.
    chords.Add(MU::SimulNote(Duration(1, 4)));
    MU::NoteVector bass;
    searcher.Compose(chords, bass, RequestOf(MU::ChordSequence()));
    EXPECT_EQ(chords.GetCount(), 1);
    EXPECT_EQ(bass.GetCount(), 0);
    // No leaf means the search was not entered at all.
    EXPECT_EQ(searcher.GetLeafCount(), 0);
}

TEST(PianoChordSearcher, VoicesEveryChordAboveItsBass) {
    const MU::ManualClock clock;
    for (std::int32_t number : {0, 16, 24, 29}) {
        // A new searcher for each progression keeps the results of one number from counting
        // towards the next.
        PianoChordSearcher searcher(clock);
        searcher.SetTimeBudget(1500);
        const auto progression =
            MU::ChordProgressionFactory::CreateFourBarProgression(MU::Meter(), number);
        const PianoChordRequest request = RequestOf(*progression);
        MU::SimulNoteVector chords;
        MU::NoteVector bass;
        searcher.Compose(chords, bass, request);
        ExpectPlayable(request, chords, bass);
        EXPECT_LE(searcher.GetResults().size(), 2u);
        for (const MU::SimulNote& chord : chords)
            EXPECT_TRUE(request.chordRange.range.Contains(chord.GetHighestPitch())) << number;
    }
}

TEST(PianoChordSearcher, TenChordsAndFiveToneChords) {
    const MU::ManualClock clock;
    MU::ChordSequence ten;
    // Bit n of a chord's number stands for the tone n semitones above the root: 1 is bit 0, 16 bit
    // 4, 128 bit 7, 1024 bit 10 and 16384 bit 14. The 145 used below is 1 + 16 + 128, the major
    // triad 0, 4, 7.
    const std::int32_t ninth = 1 + 16 + 128 + 1024 + 16384; // 0, 4, 7, 10, 14
    // Roots move up by five semitones modulo 12: 0, 5, 10, 3, 8, 1, 6, 11, 4, 9. Triads fall on
    // even indices and five-tone chords on odd ones.
    for (std::int32_t i = 0; i < 10; ++i)
        ten.Add(
            MU::TimedChord(MU::PitchName((i * 5) % 12), i % 2 == 0 ? 145 : ninth, Duration(1, 2)));
    PianoChordSearcher searcher(clock);
    const PianoChordRequest request = RequestOf(ten);
    MU::SimulNoteVector chords;
    MU::NoteVector bass;
    searcher.Compose(chords, bass, request);
    ExpectPlayable(request, chords, bass);
    // Starts at 1 and steps by 2 to visit just the five-tone chords; their voicings must leave the
    // root out.
    for (std::int32_t i = 1; i < 10; i += 2) {
        for (const MU::Pitch& pitch : chords[i].chord)
            EXPECT_NE(pitch.GetPitchClass(), ten[i].chord.root.GetPitchClass()) << i;
    }
}

TEST(PianoChordSearcher, ScoresOfWindowsAndEnds) {
    MU::SimulNoteVector none;
    // The score of an empty window is exactly 0, and being static it needs no searcher.
    EXPECT_EQ(PianoChordSearcher::WindowScore(none, MU::NoteVector()), 0.0);
    const MU::ManualClock clock;
    PianoChordSearcher searcher(clock);
    EXPECT_EQ(searcher.GetStepCount(), 0);
}

} // namespace
