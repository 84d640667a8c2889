// The phrase being composed: its positions and skeleton, and the terms that judge a melody.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/melodicchunkcontext.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using MU::Duration;
using MU::MelodicChunkContext;
using MU::MelodicContour;
using MU::Meter;
using MU::PercussomVector;

MU::NoteVector Tune(std::initializer_list<std::int32_t> keys, const Duration& length) {
    MU::NoteVector line;
    for (std::int32_t key : keys)
        line.Add(MU::Note(MU::Pitch(key), length));
    return line;
}

MelodicChunkContext ContextOf(const char* rhythm, std::int32_t contourType = 1) {
    return MelodicChunkContext(MelodicContour(contourType, 0), PercussomVector(SString(rhythm), 1),
                               Meter());
}

TEST(MelodicChunkContext, PositionsAndSkeleton) {
    const MelodicChunkContext beats = ContextOf("1/4, 1/4, 1/2, r1/4, 1/4");
    ASSERT_EQ(beats.GetCount(), 4);
    EXPECT_EQ(beats.contour.length, 4);
    EXPECT_EQ(beats.skeletonPositions, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(beats.positionDurations[2], Duration(3, 4));
    EXPECT_EQ(beats.skeletonDurations[0], Duration(1, 4));

    const MelodicChunkContext offbeat = ContextOf("1/8, 1/4, 5/8");
    EXPECT_EQ(offbeat.skeletonPositions, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(offbeat.skeletonGrid.GetCount(), 2);

    // An offbeat onset followed by one on the next beat's offbeat stands in for its beat, also
    // as the first position.
    const MelodicChunkContext late = ContextOf("r1/8, 1/8, r1/8, 1/8, 1/2");
    EXPECT_EQ(late.skeletonPositions, (std::vector<std::int32_t>{0, 2}));

    // The last onset, on beat 1, lasts to the bar line at beat 4.
    const MelodicChunkContext early = ContextOf("1/4, 3/4");
    EXPECT_EQ(early.positionDurations[1], Duration(3, 4));

    const MU::NoteVector notes = Tune({60, 62}, Duration(1, 8));
    EXPECT_EQ(beats.GetSkeletonNotes(notes).GetCount(), 2);
    EXPECT_EQ(beats.GetSkeletonNotes(notes)[1].playedLength, Duration(1, 4));
}

TEST(MelodicChunkContext, RepeatedPitchQualityAndPromise) {
    // Four equal notes: steps -0.6 three times, the final step -0.6, shapes -2 and -1, and the
    // no-leap penalty halved: -0.3 - 2.4 - 0.6 - 0.3.
    const MelodicChunkContext free = ContextOf("1/4, 1/4, 1/4, 1/4", 0);
    const MU::NoteVector level = Tune({60, 60, 60, 60}, Duration(1, 4));
    EXPECT_NEAR(free.IntervalQualityScore(level), -3.6, 1e-12);
    EXPECT_FALSE(free.IsPromising(level));
    EXPECT_TRUE(free.IsPromising(Tune({60, 60}, Duration(1, 4))));
    EXPECT_DOUBLE_EQ(free.IntervalQualityScore(Tune({60}, Duration(1, 4))), 0);
    EXPECT_DOUBLE_EQ(MelodicChunkContext::MelodicStepScore(MU::PitchPair(60, 62), 0.2), 0.5);
    EXPECT_DOUBLE_EQ(MelodicChunkContext::MelodicStepScore(MU::PitchPair(60, 76), 0.2), -8);
    EXPECT_DOUBLE_EQ(MelodicChunkContext::MelodicStepScore(MU::PitchPair(60, 65), 0.2), -0.4);
}

TEST(MelodicChunkContext, LeadingToneAndTerms) {
    MelodicChunkContext context = ContextOf("1/4, 1/4, 1/4, 1/4");
    context.keyScale = MU::KeyScale(MU::PitchName(0), MU::ScaleType::Major);
    MU::MelodicChunkVector none;
    // B resolving to C by a minor second costs nothing; B to A costs at the start.
    const double resolved = context.ScoreMelody(none, Tune({71, 72, 67, 64}, Duration(1, 4)));
    const double unresolved = context.ScoreMelody(none, Tune({71, 69, 67, 64}, Duration(1, 4)));
    EXPECT_NE(resolved, unresolved);
    MU::MelodicChunkVector three;
    for (int i = 0; i < 3; ++i) {
        MU::MelodicChunk chunk;
        chunk.AddStep({1, 0});
        three.Add(chunk);
    }
    const MU::NoteVector notes = Tune({60, 62, 64}, Duration(1, 4));
    MelodicChunkContext repeated = ContextOf("1/4, 1/4, 1/4");
    EXPECT_NEAR(repeated.ScoreMelody(three, notes) - repeated.ScoreMelody(none, notes), 0.5, 1e-12);
    repeated.referenceChunks = three;
    EXPECT_NEAR(repeated.ScoreMelody(three, notes) - repeated.ScoreMelody(none, notes),
                0.5 + 3 * 1.0, 1e-12);
}

TEST(MelodicChunkContext, TheRangesJudgeTheFirstTheMiddleAndTheLastNotes) {
    const MU::PitchRange above(MU::Pitch(70), MU::Pitch(80), 4);
    const MU::NoteVector whole = Tune({60, 62, 64, 65}, Duration(1, 4));
    const MU::NoteVector part = Tune({60, 62, 64}, Duration(1, 4));
    MU::MelodicChunkVector none;
    const MelodicChunkContext inside = ContextOf("1/4, 1/4, 1/4, 1/4");
    const double wholeInside = inside.ScoreMelody(none, whole);
    const double partInside = inside.ScoreMelody(none, part);

    // A note outside its range costs half a point at either end; each middle note half a point
    // over the melody's length; the last note counts only once the melody fills the grid.
    MelodicChunkContext start = inside;
    start.startRange = above;
    EXPECT_DOUBLE_EQ(start.ScoreMelody(none, whole) - wholeInside, -0.5);
    MelodicChunkContext middle = inside;
    middle.middleRange = above;
    EXPECT_DOUBLE_EQ(middle.ScoreMelody(none, whole) - wholeInside, -0.25);
    EXPECT_NEAR(middle.ScoreMelody(none, part) - partInside, -0.5 / 3, 1e-7);
    MelodicChunkContext end = inside;
    end.endRange = above;
    EXPECT_DOUBLE_EQ(end.ScoreMelody(none, whole) - wholeInside, -0.5);
    EXPECT_DOUBLE_EQ(end.ScoreMelody(none, part), partInside);
}

TEST(MelodicChunkContext, AScaleRunEarnsTheTurnBonusOnlyAfterALeapTheOtherWay) {
    // The judged scores of three fixed melodies ending in the run D E F up from C: after a
    // repeated C and after a fourth up into it the run earns no turn bonus (0.15 per run
    // note); after a fifth down into it, it does.
    MU::MelodicChunkVector none;
    const MelodicChunkContext five = ContextOf("1/4, 1/4, 1/4, 1/4, 1/4");
    EXPECT_NEAR(five.ScoreMelody(none, Tune({60, 60, 62, 64, 65}, Duration(1, 4))),
                -2.0089061408433007, 1e-9);
    EXPECT_NEAR(five.ScoreMelody(none, Tune({55, 60, 62, 64, 65}, Duration(1, 4))), -1.325, 1e-9);
    EXPECT_NEAR(five.ScoreMelody(none, Tune({67, 60, 62, 64, 65}, Duration(1, 4))), -14.305, 1e-9);
}

TEST(MelodicChunkContext, PromisingFollowsTheContourFirst) {
    const MelodicChunkContext rising = ContextOf("1/4, 1/4, 1/4, 1/4", 1);
    EXPECT_TRUE(rising.IsPromising(Tune({60, 84}, Duration(1, 4))));
    EXPECT_TRUE(rising.IsPromising(Tune({60, 62, 64}, Duration(1, 4))));
    EXPECT_FALSE(rising.IsPromising(Tune({67, 64, 60}, Duration(1, 4))));
    MelodicChunkContext chords = ContextOf("1/2, 1/2");
    chords.SetChords(*MU::ChordProgressionFactory::CreateFourBarProgression(Meter(), 16));
    ASSERT_EQ(chords.onsetChords.GetCount(), 2);
    EXPECT_EQ(chords.onsetChords[1].root.GetPitchClass(), 7);
}

} // namespace
