// The phrase being composed: its positions and skeleton, and the terms that judge a melody.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/melodicchunkcontext.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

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

struct ChordToneCase {
    const char* name;
    const char* rhythm;
    std::int32_t chordCode;
    std::array<std::int32_t, 3> keys;
    double term;
};

class ChordTones : public testing::TestWithParam<ChordToneCase> {};

// What the chords under the melody add to its score: a fifth costs 0.4 on a note of a beat or
// more and 0.1 on a shorter one, a seventh 0.6 (0.3), and a last note on the root earns 0.8.
TEST_P(ChordTones, CostOnTheFifthAndTheSeventhAndTheLastRootEarns) {
    const ChordToneCase& c = GetParam();
    MU::MelodicChunkVector none;
    const MU::NoteVector melody = Tune({c.keys[0], c.keys[1], c.keys[2]}, Duration(1, 4));
    const MelodicChunkContext bare = ContextOf(c.rhythm);
    MelodicChunkContext underChords = bare;
    for (int i = 0; i < 3; ++i)
        underChords.onsetChords.Add(MU::AbstractChord(MU::PitchName(0), c.chordCode));
    EXPECT_NEAR(underChords.ScoreMelody(none, melody) - bare.ScoreMelody(none, melody), c.term,
                1e-12);
}

constexpr std::int32_t kMajorTriad = 0x91;       // root, major third, fifth
constexpr std::int32_t kDominantSeventh = 0x491; // and the minor seventh

INSTANTIATE_TEST_SUITE_P(
    Chords, ChordTones,
    testing::Values(
        ChordToneCase{
            "FifthOnABeatThenTheRootLast", "1/4, 1/4, 1/2", kMajorTriad, {67, 64, 60}, 0.4},
        ChordToneCase{"FifthShorterThanABeat", "1/8, 1/8, 3/4", kMajorTriad, {67, 64, 60}, 0.7},
        ChordToneCase{
            "RootFirstThenTheFifthLast", "1/4, 1/4, 1/2", kMajorTriad, {60, 64, 67}, -0.4},
        ChordToneCase{"SeventhOnABeat", "1/4, 1/4, 1/2", kDominantSeventh, {70, 67, 60}, -0.2},
        ChordToneCase{
            "SeventhShorterThanABeat", "1/8, 1/8, 3/4", kDominantSeventh, {70, 64, 60}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    const char* rhythm;
    std::vector<std::int32_t> keys;
    double score;
};

class KeyTones : public testing::TestWithParam<KeyCase> {};

// The judged scores in C major of fixed melodies that put the leading tone, a tone foreign to
// the key and the tonic where the judge weighs them: resolving or not, after a leap or a step,
// last, repeated, held two beats, off the beat in a turn or at the end.
TEST_P(KeyTones, AreJudgedWhereTheyStand) {
    const KeyCase& c = GetParam();
    MelodicChunkContext context = ContextOf(c.rhythm);
    context.keyScale = MU::KeyScale(MU::PitchName(0), MU::ScaleType::Major);
    MU::NoteVector melody;
    for (std::int32_t key : c.keys)
        melody.Add(MU::Note(MU::Pitch(key), Duration(1, 4)));
    EXPECT_NEAR(context.ScoreMelody(MU::MelodicChunkVector(), melody), c.score, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Melodies, KeyTones,
    testing::Values(
        KeyCase{"LeadingToneResolvesFirst",
                "1/4, 1/4, 1/4, 1/4",
                {71, 72, 67, 64},
                -19.614999999999998},
        KeyCase{"LeadingToneFallsFirst", "1/4, 1/4, 1/4, 1/4", {71, 69, 67, 64}, -18.945},
        KeyCase{"LeadingToneAfterALeapFalls",
                "1/4, 1/4, 1/4, 1/4",
                {60, 71, 69, 67},
                -8.504999999999999},
        KeyCase{
            "LeadingToneStepsOnDown", "1/4, 1/4, 1/4, 1/4", {72, 71, 69, 67}, -11.925000000000001},
        KeyCase{"LeadingToneRisesAWholeStep",
                "1/4, 1/4, 1/4, 1/4",
                {67, 71, 73, 74},
                2.6549999999999998},
        KeyCase{"LeadingToneLast", "1/4, 1/4, 1/4, 1/4", {64, 62, 60, 71}, -21.584999999999997},
        KeyCase{"LeadingToneRepeated", "1/4, 1/4, 1/4, 1/4", {71, 71, 72, 60}, -47.05999999850988},
        KeyCase{"LeadingToneLong", "1/2, 1/2", {71, 72}, -2.5590692646214044},
        KeyCase{
            "LeadingToneOffbeatTurn", "1/8, 1/8, 1/4, 1/2", {72, 71, 72, 67}, -22.363333331843219},
        KeyCase{"LeadingToneOffbeatLast",
                "1/4, 1/4, 1/4, 1/8, 1/8",
                {60, 62, 64, 72, 71},
                0.95609385766658261},
        KeyCase{"ForeignToneResolves", "1/4, 1/4, 1/4, 1/4", {60, 66, 67, 64}, -8.1150000000000002},
        KeyCase{"ForeignToneLeaps", "1/4, 1/4, 1/4, 1/4", {60, 66, 60, 64}, -17.515000000000001},
        KeyCase{"ForeignToneLast", "1/4, 1/4, 1/4, 1/4", {60, 62, 64, 66}, 3.9750000000000005},
        KeyCase{"TonicOnEveryBeat",
                "1/4, 1/4, 1/4, 1/4, 1/4, 1/4, 1/4, 1/4, 1/4",
                {60, 62, 60, 64, 60, 67, 60, 65, 60},
                -31.984444444444442}),
    [](const auto& info) { return std::string(info.param.name); });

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
