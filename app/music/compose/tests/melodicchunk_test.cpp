// Melodic figures realised in the key, rendered over rhythms, compared and fitted to chords.
#include "app/music/compose/melodicchunk.h"
#include "app/music/harmony/abstractchord.h"
#include "app/music/model/beatgrid.h"
#include "app/music/model/notevector.h"
#include "app/music/model/pitchvector.h"
#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using MU::MelodicChunk;
using MU::Pitch;

// Exercises short melodic figures, each a row of scale steps from a start pitch, through the
// library that lists them, rendering over a rhythm, comparison with each other and fit to a chord.
// Figure builds them and Keys reads them back as absolute pitches, both tests and helpers working
// in this one key. Steps count degrees of the scale and not semitones, so the expected pitches
// hold only for C major.
const MU::KeyScale kCMajor(MU::PitchName(0), MU::ScaleType::Major);

// n values make n + 1 notes, the start being the first. A negative start leaves the pitch unset,
// which the tests use to reach the results for a figure without one.
MelodicChunk Figure(std::initializer_list<std::int32_t> values, std::int32_t start = 60) {
    MelodicChunk chunk;
    if (start >= 0)
        chunk.SetStartPitch(Pitch(start));
    for (std::int32_t value : values)
        chunk.AddStep({value, 0});
    return chunk;
}

std::vector<std::int32_t> Keys(const MelodicChunk& chunk) {
    MU::PitchVector pitches;
    chunk.GetPitches(pitches, kCMajor);
    std::vector<std::int32_t> keys;
    for (const Pitch& pitch : pitches)
        keys.push_back(pitch.GetAbsolute());
    return keys;
}

TEST(MelodicChunkLibrary, HoldsThePatternsBothWays) {
    MU::MelodicChunkLibrary library(5, 20);
    const std::int32_t expected[] = {1, 1, 5, 33, 107};
    for (std::int32_t size = 0; size <= 4; ++size) {
        // The size set here selects the list that GetCandidateCount and GetCandidate read, so it
        // must be set before either. Size counts notes: size 4 holds figures of three steps.
        library.currentSize = size;
        EXPECT_EQ(library.GetCandidateCount(), expected[size]) << size;
    }
    library.currentSize = 1;
    EXPECT_EQ(library.GetCandidate(0).GetNoteCount(), 1);
    library.currentSize = 2;
    EXPECT_TRUE(library.GetCandidate(2).SameSteps(Figure({-1})));
    // Library figures carry an octave but no valid start pitch; one has to be set before they give
    // pitches.
    EXPECT_FALSE(library.GetCandidate(2).start.IsValid());
    EXPECT_EQ(library.GetCandidate(2).start.octave, 5);
    library.currentSize = 4;
    // The level figure is its own inversion, so storing patterns both ways could easily list it
    // twice.
    std::int32_t zeros = 0;
    for (std::int32_t i = 0; i < library.GetCandidateCount(); ++i)
        zeros += library.GetCandidate(i).SameSteps(Figure({0, 0, 0})) ? 1 : 0;
    EXPECT_EQ(zeros, 1);
    // A second setting below 1 is raised to 1.
    EXPECT_EQ(MU::MelodicChunkLibrary(5, -3).secondSetting, 1);
}

TEST(MelodicChunk, PitchesInTheKey) {
    // From C two single steps reach D and E, and -2 returns to C. From E, 2 leads to G, three
    // semitones up, and 0 repeats it.
    EXPECT_EQ(Keys(Figure({1, 1, -2})), (std::vector<std::int32_t>{60, 62, 64, 60}));
    EXPECT_EQ(Keys(Figure({2, 0}, 64)), (std::vector<std::int32_t>{64, 67, 67}));
    EXPECT_TRUE(Keys(Figure({1}, -1)).empty());
    EXPECT_FALSE(Figure({1}, -1).GetLastPitch(kCMajor).IsValid());
    EXPECT_EQ(Figure({1, 1}).GetLastPitch(kCMajor).GetAbsolute(), 64);
}

TEST(MelodicChunk, RendersOverTheRhythm) {
    const MU::PercussomVector rhythm(SString("r1/8, 1/8., 1/4, 1/2"), 1);
    MU::NoteVector notes;
    // Four rhythm events meet a figure of three notes. The rest fills an entry with velocity 0 and
    // pitch 0 but uses up no note, so C, D and E fall on the events after it.
    Figure({1, 1}).RenderNotes(notes, rhythm, kCMajor, 0, MU::Spelling::Default);
    ASSERT_EQ(notes.GetCount(), 4);
    EXPECT_EQ(notes[0].velocity, 0);
    EXPECT_EQ(notes[0].pitch.GetAbsolute(), 0);
    EXPECT_EQ(notes[1].pitch.GetAbsolute(), 60);
    EXPECT_EQ(notes[1].articulation, 8);
    EXPECT_EQ(notes[1].velocity, 50);
    EXPECT_EQ(notes[3].pitch.GetAbsolute(), 64);
    EXPECT_EQ(notes[3].playedLength, MU::Duration(1, 2));
    // Without a start pitch nothing is rendered, and the four notes of the previous call are
    // cleared as well.
    Figure({1}, -1).RenderNotes(notes, rhythm, kCMajor, 0, MU::Spelling::Default);
    EXPECT_EQ(notes.GetCount(), 0);
    // Four figure notes over four events give only two notes when the fourth argument is 2 instead
    // of 0.
    Figure({1, 1, 1}).RenderNotes(notes, rhythm, kCMajor, 2, MU::Spelling::Default);
    EXPECT_EQ(notes.GetCount(), 2);

    MU::ChunkedMelody melody;
    melody.chunks.Add(Figure({1}));
    melody.chunks.Add(Figure({-1}, 67));
    melody.scales = {kCMajor, kCMajor};
    // Each figure has its own scale and starts afresh from its own pitch: C D, then G F. The
    // rhythm offers six events, but the result ends with the figures after four notes.
    melody.RenderNotes(notes, MU::PercussomVector(SString("1/8"), 6), 0);
    ASSERT_EQ(notes.GetCount(), 4);
    EXPECT_EQ(notes[2].pitch.GetAbsolute(), 67);
    EXPECT_EQ(notes[3].pitch.GetAbsolute(), 65);
}

TEST(MelodicChunk, SimilarityOfFigures) {
    // Equal steps score 1.0, but a repeated note only 0.7. Unequal steps in the same direction get
    // partial credit, 0.8 for 2 against 3 and 0.5 for 1 against 2, and an empty figure matches
    // nothing.
    EXPECT_DOUBLE_EQ(Figure({1, 2}).CompareDirect(Figure({1, 2})), 1.0);
    EXPECT_DOUBLE_EQ(Figure({0}).CompareDirect(Figure({0})), 0.7);
    EXPECT_DOUBLE_EQ(Figure({2}).CompareDirect(Figure({3})), 0.8);
    EXPECT_DOUBLE_EQ(Figure({1}).CompareDirect(Figure({2})), 0.5);
    EXPECT_DOUBLE_EQ(Figure({1, -2}).CompareInverted(Figure({-1, 2})), 1.0);
    EXPECT_DOUBLE_EQ(Figure({}).CompareDirect(Figure({1})), 0.0);
    // With false the direct score counts fully and the inverted one by 0.2. With true an exact
    // inversion is worth 0.7.
    EXPECT_DOUBLE_EQ(Figure({1}).GetSimilarity(Figure({1}), false), 1.0 + 0.2 * 0.0);
    EXPECT_DOUBLE_EQ(Figure({1}).GetSimilarity(Figure({-1}), true), 0.2 * 0.0 + 0.7 * 1.0);
    MU::MelodicChunkVector row;
    row.Add(Figure({1, 1}));
    row.Add(Figure({0}));
    EXPECT_EQ(row.GetNoteCount(), 5);
    EXPECT_EQ(row.GetNoteCountOfFirst(1), 3);
    // The row scores add up figure by figure: 1.0 for the first, and 0.7 + 0.14 for the level one,
    // which also matches itself inverted. The sum, 1.84, is not scaled back to 1.
    EXPECT_DOUBLE_EQ(row.GetSimilarity(row, false), (1.0 + 0.2 * 0.0) + (0.7 + 0.2 * 0.7));
    EXPECT_DOUBLE_EQ(MU::MelodicChunkVector().GetSimilarity(row, false), 0.0);
}

TEST(MelodicChunk, HarmonicFit) {
    // 145 is 128 + 16 + 1, bits 0, 4 and 7: the root, major third and fifth as semitones above C.
    const MU::AbstractChord cMajor(MU::PitchName(0), 145);
    MU::BeatGrid window{MU::Meter()};
    for (std::int32_t beat = 0; beat < 4; ++beat)
        window.Add(MU::BeatIndex(beat, MU::Duration(0, 1)));
    // C E G C lies wholly in the chord and gets the full 1.0.
    EXPECT_DOUBLE_EQ(Figure({2, 2, -4}).GetHarmonicFit(cMajor, window, kCMajor), 1.0);
    // C D E has one tone outside the chord, passed by step; D G A has two and must score lower.
    // Only the order is checked here, not the exact values.
    const double passing = Figure({1, 1}).GetHarmonicFit(cMajor, window, kCMajor);
    EXPECT_LT(passing, 1.0);
    EXPECT_GT(passing, Figure({3, 1}, 62).GetHarmonicFit(cMajor, window, kCMajor));
    EXPECT_DOUBLE_EQ(Figure({1}, -1).GetHarmonicFit(cMajor, window, kCMajor), -1.0);
}

// Tones outside the chord cost by the step to their neighbours outside it: a third or sixth
// 0.4, a fourth or fifth 0.5; the second note's class again in the fourth costs 0.2 more. The
// figures start on C5 in C major: C D F, C D B, C A D, C D A and C D E D.
TEST(MelodicChunk, HarmonicFitOfNeighboursOutsideTheChord) {
    const MU::AbstractChord cMajor(MU::PitchName(0), 145);
    MU::BeatGrid window{MU::Meter()};
    for (std::int32_t beat = 0; beat < 4; ++beat)
        window.Add(MU::BeatIndex(beat, MU::Duration(0, 1)));
    // The step lists do not own their values, but the arrays behind them live as long as this
    // named local, so the loop can read them.
    const struct {
        const char* name;
        std::initializer_list<std::int32_t> steps;
        double fit;
    } cases[] = {
        {"ThirdDToF", {1, 2}, -0.020659722222222256},
        {"SixthDToB", {1, 5}, 0.029340277777777733},
        {"FourthAToD", {5, 3}, -0.19062499999999999},
        {"FifthDToA", {1, 4}, -0.062326388888888862},
        {"SecondClassAgain", {1, 1, -1}, 0.69583333333333319},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Figure(c.steps).GetHarmonicFit(cMajor, window, kCMajor), c.fit) << c.name;
}

} // namespace
