// The voice-leading rules over steps, lines and chords.
#include "app/music/harmony/simulnote.h"
#include "app/music/model/notevector.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/search/voiceleading.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace {

using MU::Pitch;
using MU::PitchPair;

// Keys are absolute semitone numbers: 60 is C4, 62 D4, 67 G4 and 72 C5, so the size of a step is
// the plain difference of two keys.
constexpr std::int32_t kC4 = 60;

// Every note gets the same duration, so the lines of two cases differ in pitch alone. An empty
// list gives a line without notes, which the zero-count cases rely on.
MU::NoteVector Line(std::initializer_list<std::int32_t> keys) {
    MU::NoteVector line;
    for (std::int32_t key : keys)
        line.Add(MU::Note(Pitch(key), MU::Duration(1, 4)));
    return line;
}

// One step and the score expected for it. Many intervals appear in both directions because the
// score is not symmetric: a fifth up earns 0, a fifth down 2.
struct StepCase {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    double score;
};

class IntervalScoreCase : public testing::TestWithParam<StepCase> {};

TEST_P(IntervalScoreCase, ScoresTheStep) {
    EXPECT_DOUBLE_EQ(MU::IntervalScore(PitchPair(GetParam().from, GetParam().to)),
                     GetParam().score);
}

// The two widest steps meet at the limit of 14 semitones. C4 to E5 spans 16 and takes the linear
// penalty 14 - 16 = -2. C4 to D5 spans exactly 14, so it still goes through the table, where it is
// not reduced to a second (3) but ends in the default of -3.
INSTANTIATE_TEST_SUITE_P(
    Steps, IntervalScoreCase,
    testing::Values(StepCase{"C4ToD4", kC4, 62, 3}, StepCase{"C4ToG4", kC4, 67, 0},
                    StepCase{"G4ToC4", 67, kC4, 2}, StepCase{"C4ToF4", kC4, 65, 1},
                    StepCase{"F4ToC4", 65, kC4, 0}, StepCase{"C4ToA4", kC4, 69, -1},
                    StepCase{"A4ToC4", 69, kC4, 0}, StepCase{"C4ToC5", kC4, 72, 1},
                    StepCase{"C5ToC4", 72, kC4, -1}, StepCase{"C4ToFSharp4", kC4, 66, -5},
                    StepCase{"C4ToE5", kC4, 76, -2}, StepCase{"Repeat", kC4, kC4, 0},
                    StepCase{"C4ToD5", kC4, 74, -3}),
    music_testing::CaseName());

TEST(VoiceLeading, AugmentedSecondScoresMinusFour) {
    // Three semitones on one letter: the model's augmented-second label.
    const Pitch c(kC4);
    // Raised through the alteration rather than built from key 63, so that the pitch keeps the
    // letter of c.
    Pitch raised = c;
    raised.name.alteration = 3;
    MU::Interval interval;
    interval.FromPitches(c, raised);
    // The two asserts pin what leads IntervalScore into its -4 branch: three sounding semitones
    // under interval number 1. By the semitone table alone, a size of 3 would score 2.
    ASSERT_EQ(raised.GetAbsolute(), 63);
    ASSERT_EQ(interval.number, 1);
    EXPECT_DOUBLE_EQ(MU::IntervalScore(PitchPair(c, raised)), -4);
}

TEST(VoiceLeading, LineScores) {
    // Two whole steps earn 3 + 3 = 6. The mean divides by the 3 notes, not the 2 steps, and the
    // bass score on the next line divides by 3 + 1, giving 1.5.
    EXPECT_DOUBLE_EQ(MU::MeanIntervalScore(Line({kC4, 62, 64})), 2);
    EXPECT_DOUBLE_EQ(MU::BassLineScore(Line({kC4, 62, 64})), 1.5);
    EXPECT_DOUBLE_EQ(MU::MeanIntervalScore(Line({})), 0);
    EXPECT_DOUBLE_EQ(MU::MeanIntervalScore(Line({kC4})), 0);
    EXPECT_DOUBLE_EQ(MU::TwoStepScore(MU::PitchTriple(Pitch(kC4), Pitch(kC4), Pitch(kC4))), -1);
    // Up 7 and down 2 makes 9 semitones, below the 10 where the size penalty starts, so only the
    // 0.3 for an uneven turn is left.
    EXPECT_NEAR(MU::TwoStepScore(MU::PitchTriple(Pitch(kC4), Pitch(67), Pitch(65))), 0.3, 1e-12);
    // Two fifths upwards: -0.3 · 14 = -4.2 for size, -0.4 for two wide leaps and -1 because they
    // do not turn back.
    EXPECT_NEAR(MU::TwoStepScore(MU::PitchTriple(Pitch(kC4), Pitch(67), Pitch(74))), -5.6, 1e-12);
    EXPECT_EQ(MU::StepRunLength(Line({kC4, 62, 64, 65}), 0), 4);
    // The run opens with a third, so it starts from 0 instead of 2, and the second third adds 1.
    EXPECT_EQ(MU::StepRunLength(Line({kC4, 64, 67}), 0), 1);
    // Step 1 would need a third note, so the index is out of range and the measure is 0.
    EXPECT_EQ(MU::StepRunLength(Line({kC4, 62}), 1), 0);
    EXPECT_EQ(MU::ArpeggioRunLength(Line({kC4, 64, 67, 72}), 0), 4);
    EXPECT_EQ(MU::ArpeggioRunLength(Line({kC4, 64, 67}), 0), 3);
    // A third followed by a second is no chain, and a chain that never starts gives 0 rather than
    // a note count.
    EXPECT_EQ(MU::ArpeggioRunLength(Line({kC4, 64, 65}), 0), 0);
    MU::PitchVector four;
    for (std::int32_t key : {kC4, 67, 65, 64})
        four.Add(Pitch(key));
    // The opening three pitches turn after a fifth and earn 0.3. The closing three fall by two
    // seconds, which contain no leap and earn 0.
    EXPECT_NEAR(MU::FourNoteShapeScore(four), 0.3 + 0.0, 1e-12);
}

TEST(VoiceLeading, TwoVoices) {
    const PitchPair up(kC4, 62);
    const PitchPair down(62, kC4);
    const PitchPair held(kC4, kC4);
    const PitchPair octave(kC4, 72);
    EXPECT_TRUE(MU::IsContrary(up, down));
    // An octave step is kept out of contrary motion even though the voices do move in opposite
    // directions. IsSimilar below has no such exception.
    EXPECT_FALSE(MU::IsContrary(octave, down));
    EXPECT_TRUE(MU::IsOblique(up, held));
    // Two held voices share one direction, so neither is oblique to the other.
    EXPECT_FALSE(MU::IsOblique(held, held));
    EXPECT_TRUE(MU::IsSimilar(octave, up));
    EXPECT_TRUE(MU::IsRepeat(held));
    EXPECT_DOUBLE_EQ(MU::ParallelRatio(Line({67, 69}), Line({kC4, 62}),
                                       [] {
                                           MU::Interval fifth;
                                           fifth.SetFromSemitones(7);
                                           return fifth;
                                       }()),
                     1);
    MU::Interval fifth;
    fifth.SetFromSemitones(7);
    // The pair opens on a fifth, but with the lower voice held the second interval is 9 semitones,
    // so the step does not count as parallel.
    EXPECT_DOUBLE_EQ(MU::ParallelRatio(Line({67, 69}), Line({kC4, kC4}), fifth), 0);
    EXPECT_DOUBLE_EQ(MU::ParallelRatio(Line({67}), Line({kC4}), fifth), 0);
    // The only step is also the last one of the lower line, so contrary motion weighs 1.5, shared
    // over two notes.
    EXPECT_DOUBLE_EQ(MU::MotionScore(Line({67, 69}), Line({kC4, 59})), 0.75);
    EXPECT_DOUBLE_EQ(MU::MotionScore(Line({67, 69}), Line({})), 0);
}

// With no bad access of the chords entered into the program log.
TEST(VoiceLeading, ChordScores) {
    // Created before the chords so that it is already listening when the scores read them.
    music_testing::LogRecorder recorder;
    MU::SimulNoteVector chords;
    MU::RealChord low;
    low.Add(Pitch(67));
    low.Add(Pitch(71));
    chords.Add(MU::SimulNote(low, MU::RhythmicAtom(MU::TimeAtom::kSimulNote, MU::Duration(1, 4))));
    // The lowest pitch, 67, lies 10 semitones from 57: -0.1 · 10 · 0.05 = -0.05.
    EXPECT_NEAR(MU::RegisterScore(chords), -0.05, 1e-12);
    EXPECT_DOUBLE_EQ(MU::ChordMotionScore(chords), 0);
    MU::RealChord next;
    next.Add(Pitch(69));
    next.Add(Pitch(72));
    chords.Add(MU::SimulNote(next, MU::RhythmicAtom(MU::TimeAtom::kSimulNote, MU::Duration(1, 4))));
    // G4 B4 to A4 C5: the voices move 2 and 1 semitones; 0.4 · 3 over 2 chords.
    EXPECT_EQ(low.VoiceLeadingDistance(next), 3);
    EXPECT_DOUBLE_EQ(MU::ChordMotionScore(chords), 0.6);
    EXPECT_TRUE(recorder.Texts().empty());
}

// Three keys form two steps. The third-and-fourth shapes add up to 4 + 5 = 9 semitones, one short
// of the size penalty, and thus show that such leaps in one direction cost nothing by themselves.
struct TwoStepCase {
    const char* name;
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
    double score;
};

class TwoStepScoreCase : public testing::TestWithParam<TwoStepCase> {};

// Compared with a tolerance because tenths such as 0.3 and 0.4 have no exact binary form and their
// sums may differ in the last digits.
TEST_P(TwoStepScoreCase, ScoresTheTwoSteps) {
    const TwoStepCase& c = GetParam();
    EXPECT_NEAR(MU::TwoStepScore(MU::PitchTriple(Pitch(c.first), Pitch(c.second), Pitch(c.third))),
                c.score, 1e-12);
}

// A turn earns 0.3 only when its two leaps differ: a fifth up and back down spans 14 semitones
// (-4.2) and two wide leaps (-0.4); two leaps the same way earn nothing for differing.
INSTANTIATE_TEST_SUITE_P(Shapes, TwoStepScoreCase,
                         testing::Values(TwoStepCase{"FifthUpAndBackDown", kC4, 67, kC4, -4.6},
                                         TwoStepCase{"FifthDownAndBackUp", 67, kC4, 67, -4.6},
                                         TwoStepCase{"ThirdThenFourthUp", kC4, 64, 69, 0},
                                         TwoStepCase{"ThirdThenFourthDown", 69, 65, kC4, 0}),
                         music_testing::CaseName());

// Two voices of three notes each. The last step of the lower line has a fixed weight of 1.5 that
// hides the 0.7 rule, so the motion under test has to be the first step.
struct MotionCase {
    const char* name;
    std::array<std::int32_t, 3> upper;
    std::array<std::int32_t, 3> lower;
    double score;
};

class MotionScoreCase : public testing::TestWithParam<MotionCase> {};

TEST_P(MotionScoreCase, WeighsContraryMotion) {
    const MotionCase& c = GetParam();
    const auto line = [](const std::array<std::int32_t, 3>& keys) {
        return Line({keys[0], keys[1], keys[2]});
    };
    EXPECT_DOUBLE_EQ(MU::MotionScore(line(c.upper), line(c.lower)), c.score);
}

// Contrary motion counts 0.7 only from an imperfect interval (a third or sixth) into another;
// the held last step adds nothing, and the sum is shared over the three notes.
INSTANTIATE_TEST_SUITE_P(
    Weights, MotionScoreCase,
    testing::Values(MotionCase{"ThirdIntoFifth", {64, 66, 66}, {kC4, 59, 59}, 1.0 / 3},
                    MotionCase{"FifthIntoThird", {67, 66, 66}, {kC4, 62, 62}, 1.0 / 3},
                    MotionCase{"ThirdIntoSixth", {64, 67, 67}, {kC4, 59, 59}, 0.7 / 3}),
    music_testing::CaseName());

} // namespace
