/*
 * Checks scales as lists of semitone steps, keys that put a scale on a tonic, and the speller that
 * picks sharps or flats for a key. A KeyScale names its degrees, finds scale steps from any pitch
 * and resolves notes; methods that return new pitches take a KeySpeller, built from the key
 * beforehand, to name them. Tables drive the scale kinds, the steps in C major and the spelling
 * choices. A key caches what it works out, so some tests ask a question first and then change or
 * assign the key.
 */
#include "app/music/harmony/keyscale.h"

#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/keyspeller.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/harmony/tests/harmonytesthelpers.h"
#include "app/music/model/interval.h"
#include "app/music/model/note.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

namespace {

using harmony_testing::Name;
using MU::KeyScale;
using MU::KeySpeller;
using MU::Pitch;
using MU::PitchName;
using MU::Scale;
using MU::ScaleType;
using MU::Spelling;
using music_testing::CaseName;
using music_testing::Text;

struct ScaleCase {
    const char* name;
    std::int32_t code;
    // The kind the scale reports afterwards; it differs from the code when the code is 0 or
    // unknown.
    std::int32_t storedType;
    const char* text;
    std::vector<std::int32_t> steps;
};

class ScaleBuild : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleBuild, StoresTheKindsStepsAndText) {
    const ScaleCase& c = GetParam();
    const Scale scale(static_cast<ScaleType>(c.code));
    EXPECT_EQ(scale.type, c.storedType);
    EXPECT_EQ(scale.steps, c.steps);
    EXPECT_EQ(Text(scale.ToText()), c.text);
}

// Codes 0 and 77 both end up as 16, the major scale, so a bad code still gives seven usable steps.
// The text knows only two words, and the modal, blues and ten-tone rows here all read Minor. The
// number of steps varies from six to ten, so seven cannot be assumed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScaleBuild,
    ::testing::Values(ScaleCase{"CodeZeroIsMajor", 0, 16, "Major", {0, 2, 4, 5, 7, 9, 11}},
                      ScaleCase{"UnknownCodeIsMajor", 77, 16, "Major", {0, 2, 4, 5, 7, 9, 11}},
                      ScaleCase{"HarmonicMinor", 0x21, 0x21, "Minor", {0, 2, 3, 5, 7, 8, 11}},
                      ScaleCase{"DorianReadsMinor", 0x200, 0x200, "Minor", {0, 2, 3, 5, 7, 9, 10}},
                      ScaleCase{"BluesReadsMinor", 0x40000, 0x40000, "Minor", {0, 3, 5, 6, 7, 10}},
                      ScaleCase{
                          "TenTone", 0x80000, 0x80000, "Minor", {0, 2, 3, 4, 5, 6, 7, 9, 10, 11}}),
    CaseName());

// Raising 11 by 1 stores 12, not 0, which keeps the last step above the others. Lowering 0 by 1
// gives 11 instead of -1.
TEST(Scale, AlterStepKeepsTwelveAndWrapsBelowZero) {
    Scale scale(ScaleType::Major);
    scale.AlterStep(6, 1);
    EXPECT_EQ(scale.steps[6], 12);
    scale.AlterStep(0, -1);
    EXPECT_EQ(scale.steps[0], 11);
    // Indexes run from 0 to 6 in a major scale; 7 is ignored and adds no degree.
    scale.AlterStep(7, 1); // outside the degrees
    EXPECT_EQ(scale.GetDegreeCount(), 7);
    // A step lowered to 0 stays 0; one raised to 13 wraps to 1.
    scale.AlterStep(1, -2);
    EXPECT_EQ(scale.steps[1], 0);
    // The step is still 12 from the first change, so this one makes 13, which becomes 1.
    scale.AlterStep(6, 1);
    EXPECT_EQ(scale.steps[6], 1);
}

// Degrees count from 0 and wrap both ways: -1 is the seventh note, B, and 7 is C again. DegreeOf
// gives -1 for a name outside the key but 1 for an undefined name, the same answer as for D, so
// callers that care must test the name first.
TEST(KeyScale, DegreesWrapAndUndefinedNamesAreDegreeOne) {
    const KeyScale c(PitchName(0), ScaleType::Major);
    EXPECT_EQ(Text(c.GetDegree(-1).ToText()), "B");
    EXPECT_EQ(Text(c.GetDegree(7).ToText()), "C");
    EXPECT_EQ(c.DegreeOf(PitchName()), 1);
    EXPECT_EQ(c.DegreeOf(Name(6)), -1);
    EXPECT_EQ(c.DegreeOf(Name(7)), 4);
}

TEST(KeyScale, TextSpellsTheDegreesOfTheKey) {
    // The closing space after the bracket is part of the text.
    EXPECT_EQ(Text(KeyScale(PitchName(7), ScaleType::Major).ToText()), "G-A-B-C-D-E-F# (Major) ");
    EXPECT_EQ(Text(KeyScale(PitchName(5), ScaleType::Major).ToText()), "F-G-A-Bb-C-D-E (Major) ");
}

struct StepCase {
    const char* name;
    std::int32_t start;
    std::int32_t n;
    const char* expected;
};

class CMajorStep : public ::testing::TestWithParam<StepCase> {};

// A pitch outside the scale is first moved to a neighbour against the direction of travel, and
// then the steps are counted. F#4 going up drops to F4 and arrives at G4; going down it rises to
// G4 and arrives at F4. Without this the first step would be skipped or counted twice. With 0
// steps it settles on the lower neighbour.
TEST_P(CMajorStep, MovesByScaleSteps) {
    const StepCase& c = GetParam();
    const KeyScale key(PitchName(0), ScaleType::Major);
    const KeySpeller speller(key);
    EXPECT_EQ(Text(key.StepFrom(Pitch(c.start), c.n, speller).ToText()), c.expected);
}

// Pitch 59 is B4, 60 C5, 54 F#4.
INSTANTIATE_TEST_SUITE_P(Steps, CMajorStep,
                         ::testing::Values(StepCase{"BUpToC", 59, 1, "C5"},
                                           StepCase{"CDownToB", 60, -1, "B4"},
                                           StepCase{"FSharpUpSnapsDownFirst", 54, 1, "G4"},
                                           StepCase{"FSharpDownSnapsUpFirst", 54, -1, "F4"},
                                           StepCase{"FSharpInPlaceSnapsDown", 54, 0, "F4"},
                                           StepCase{"TwoOctavesUp", 60, 14, "C7"},
                                           StepCase{"ThirdBelow", 64, -2, "C5"}),
                         CaseName());

// Two steps below, the pitch itself and one above make four pitches, in ascending order.
TEST(KeyScale, StepsAroundListsBelowToAbove) {
    const KeyScale key(PitchName(0), ScaleType::Major);
    MU::PitchVector around;
    key.StepsAround(around, Pitch(60), 2, 1, KeySpeller(key));
    EXPECT_EQ(Text(around.ToText()), "A4, B4, C5, D5");
    EXPECT_EQ(Text(key.NextAbove(Pitch(64), KeySpeller(key)).ToText()), "F5");
    EXPECT_EQ(Text(key.NextBelow(Pitch(64), KeySpeller(key)).ToText()), "D5");
}

// C, the fourth degree, falls to B, and the leading tone F# rises to G. Bb is not in the key and
// goes the way its flat points, down to A.
TEST(KeyScale, GMajorResolutions) {
    const KeyScale g(PitchName(7), ScaleType::Major);
    EXPECT_EQ(Text(g.ResolutionOf(PitchName(0)).ToText()), "B");
    EXPECT_EQ(Text(g.ResolutionOf(Name(6, Spelling::Sharps)).ToText()), "G");
    EXPECT_EQ(Text(g.ResolutionOf(Name(10, Spelling::Flats)).ToText()), "A");
}

TEST(KeyScale, ResolutionsOfMinorKeysAndAlterations) {
    const KeyScale a(PitchName(9), ScaleType::HarmonicMinor);
    EXPECT_EQ(Text(a.ResolutionOf(Name(8, Spelling::Sharps)).ToText()), "A");
    // The second degree of A minor rises by a semitone to the third.
    EXPECT_EQ(Text(a.ResolutionOf(PitchName(11)).ToText()), "C");
    const KeyScale c(PitchName(0), ScaleType::Major);
    EXPECT_EQ(Text(c.ResolutionOf(Name(1, Spelling::Sharps)).ToText()), "D");
    EXPECT_EQ(Text(c.ResolutionOf(Name(3, Spelling::Flats)).ToText()), "D");
}

// A doubly altered name outside the key gives up one accidental: a double flat becomes a
// flat, a double sharp a sharp.
TEST(KeyScale, DoubleAlterationsResolveByOneAccidental) {
    const KeyScale c(PitchName(0), ScaleType::Major);
    PitchName fDoubleFlat;
    // The step is the semitone number of the unaltered note, 5 for F and 4 for E, not the place of
    // the letter in the scale.
    fDoubleFlat.step = 5;
    fDoubleFlat.alteration = -2;
    // The result is still no name of C major: Fb sounds like E but keeps its letter.
    EXPECT_EQ(Text(c.ResolutionOf(fDoubleFlat).ToText()), "Fb");
    PitchName eDoubleSharp;
    eDoubleSharp.step = 4;
    eDoubleSharp.alteration = 2;
    EXPECT_EQ(Text(c.ResolutionOf(eDoubleSharp).ToText()), "E#");
}

// A black key takes the accidental the key spells it with: flats in F major, sharps in G major,
// neither where the key holds neither spelling.
TEST(KeyScale, PreferredAlterationIsTheKeysOwnSpelling) {
    EXPECT_EQ(KeyScale(PitchName(5), ScaleType::Major).PreferredAlteration(Name(10)),
              Spelling::Flats);
    EXPECT_EQ(KeyScale(PitchName(7), ScaleType::Major).PreferredAlteration(Name(6)),
              Spelling::Sharps);
    EXPECT_EQ(KeyScale(PitchName(0), ScaleType::Major).PreferredAlteration(Name(1)),
              Spelling::Default);
}

// The seventh of A natural minor, G, lies a whole tone below the tonic, so there is no leading
// tone and the name comes back undefined, with step -1. In D major C# is a semitone below.
TEST(KeyScale, LeadingTone) {
    EXPECT_EQ(KeyScale(PitchName(9), ScaleType::NaturalMinor).LeadingTone().step, -1);
    EXPECT_EQ(Text(KeyScale(PitchName(2), ScaleType::Major).LeadingTone().ToText()), "C#");
}

TEST(KeyScale, FitToChordRaisesTheFifthDegree) {
    KeyScale c(PitchName(0), ScaleType::Major);
    c.FitToChord(MU::AbstractChord(PitchName(4), 0x191)); // E G# B
    // G, 7 semitones above C, conflicts with the chord's G#, so the fifth degree at index 4 goes
    // from 7 to 8. The other notes of the key are not tested here.
    EXPECT_EQ(c.steps[4], 8);
    // Asked of a copy, which starts with empty caches and so spells from the changed steps.
    EXPECT_EQ(Text(KeyScale(c).GetDegree(4).ToText()), "G#");
    EXPECT_TRUE(c.ContainsPitchClass(Name(8)));
}

// Both ends are excluded. Between 48 and 50 lies only C#4, so the call fails and leaves the output
// at 30. Between 48 and 52 it finds D4 and passes over C4 and E4, both scale tones, because they
// are the ends. The order of the ends does not matter.
TEST(KeyScale, FirstScaleToneInside) {
    const KeyScale c(PitchName(0), ScaleType::Major);
    Pitch out(30);
    EXPECT_FALSE(c.FirstScaleToneInside(out, MU::PitchPair(48, 50)));
    EXPECT_EQ(out.GetAbsolute(), 30);
    ASSERT_TRUE(c.FirstScaleToneInside(out, MU::PitchPair(52, 48)));
    EXPECT_EQ(Text(out.ToText()), "D4");
}

TEST(KeyScale, CopiesStartWithEmptyCachesAndSpellAgain) {
    KeyScale c(PitchName(0), ScaleType::Major);
    // Fills the cache of C major; without this call the assignment below would have nothing stale
    // to get rid of.
    EXPECT_EQ(c.DegreeOf(PitchName(5)), 3);
    KeyScale g(PitchName(7), ScaleType::Major);
    c = g;
    EXPECT_EQ(c.DegreeOf(Name(6)), 6);
}

struct SpellerCase {
    const char* name;
    std::int32_t tonic;
    std::int32_t pitchClass;
    Spelling expected;
};

class KeySpelling : public ::testing::TestWithParam<SpellerCase> {};

// The choice is made for every black key, also those outside the signature: C major has no
// accidentals, yet it writes 1 with a sharp and 3 with a flat. The same pitch class can change
// between keys only through the key given to the speller's constructor.
TEST_P(KeySpelling, ChoosesSharpsOrFlatsByTheSignature) {
    const SpellerCase& c = GetParam();
    const KeySpeller speller(KeyScale(Name(c.tonic, Spelling::Flats), ScaleType::Major));
    EXPECT_EQ(speller.SpellingFor(Name(c.pitchClass)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySpelling,
    ::testing::Values(SpellerCase{"CMajorOne", 0, 1, Spelling::Sharps},
                      SpellerCase{"CMajorThree", 0, 3, Spelling::Flats},
                      SpellerCase{"CMajorSix", 0, 6, Spelling::Sharps},
                      SpellerCase{"CMajorEight", 0, 8, Spelling::Sharps},
                      SpellerCase{"CMajorTen", 0, 10, Spelling::Flats},
                      SpellerCase{"GMajorThreeTiesToFlats", 7, 3, Spelling::Flats},
                      SpellerCase{"FMajorEightTiesToSharps", 5, 8, Spelling::Sharps}),
    CaseName());

TEST(KeySpeller, EmptyKeyAndUndefinedNamesKeepDefault) {
    // Braces are needed: with parentheses C++ would read this line as the declaration of a
    // function.
    const KeySpeller empty{KeyScale()};
    EXPECT_EQ(empty.SpellingFor(Name(1)), Spelling::Default);
    const KeySpeller c(KeyScale(PitchName(0), ScaleType::Major));
    EXPECT_EQ(c.SpellingFor(PitchName()), Spelling::Default);
    // Starts as D# on purpose, so that the change to Eb shows the name being rewritten in place.
    PitchName name = Name(3, Spelling::Sharps);
    c.RespellName(name);
    EXPECT_EQ(Text(name.ToText()), "Eb");
}

// Intervals are set in semitones: 62 + 4 = 66, which F major writes as F#5, and one down is 65,
// F5. For the chord only the pitch number is checked, 60 + 4 = 64.
TEST(KeySpeller, NotesTransposeInTheKeyTheSpellerSpells) {
    const KeySpeller f(KeyScale(PitchName(5), ScaleType::Major));
    MU::Interval third;
    third.Set(4, MU::Direction::Up);
    MU::Note note(Pitch(62), MU::Duration(1, 4)); // D5
    MU::TimeAtom& atom = note;
    // Called through the base type, so the note's own version must run for its pitch to move.
    atom.Transpose(third, f);
    EXPECT_EQ(Text(note.pitch.ToText()), "F#5");
    MU::Interval down;
    down.Set(1, MU::Direction::Down);
    note.Transpose(down, f);
    EXPECT_EQ(Text(note.pitch.ToText()), "F5");
    MU::SimulNote chord(MU::Duration(1, 4));
    chord.AddPitch(Pitch(60));
    chord.Transpose(third, f);
    EXPECT_EQ(chord.chord[0].GetAbsolute(), 64);
}

} // namespace
