/*
 * Checks pitches, pitch names and key signatures, mostly through the text they print, so that a
 * wrong spelling fails as surely as a wrong sound. A pitch is a name (a step and an alteration in
 * semitones) with an octave, and its absolute number is octave times 12 plus step plus alteration.
 * The tests go from that number to spelling, transposition and placing in an octave, then to names
 * and keys on their own, and end with the three-byte record. They share no state, so they can run
 * in any order.
 */
#include "app/music/model/pitch.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/interval.h"
#include "app/music/model/keysignature.h"
#include "app/music/model/pitchname.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MU::Direction;
using MU::KeySignature;
using MU::Pitch;
using MU::PitchName;
using MU::ScaleType;
using MU::Spelling;
using music_testing::CaseName;
using music_testing::Text;

// Sets both fields directly, so a test can build names that a plain pitch class would not give,
// such as B# (11, 1), or a step outside the scale, such as 12.
PitchName Name(std::int32_t step, std::int32_t alteration) {
    PitchName name;
    name.step = step;
    name.alteration = alteration;
    return name;
}

// The name becomes part of the test's own name through CaseName, so it must be unique in the list
// and hold just letters, digits or underscores.
struct AbsoluteCase {
    const char* name;
    std::int32_t absolute;
    const char* text;
};

class PitchFromAbsolute : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(PitchFromAbsolute, PrintsInDefaultSpelling) {
    EXPECT_EQ(Text(Pitch(GetParam().absolute).ToText()), GetParam().text);
}

// The printed octave is the absolute number divided by 12: 60 gives C5, and 54 = 4 * 12 + 6 gives
// F#4. Default spelling mixes sharps and flats, and negative numbers print as the rest r0.
INSTANTIATE_TEST_SUITE_P(Cases, PitchFromAbsolute,
                         ::testing::Values(AbsoluteCase{"MiddleC", 60, "C5"},
                                           AbsoluteCase{"CSharp", 61, "C#5"},
                                           AbsoluteCase{"EFlat", 63, "Eb5"},
                                           AbsoluteCase{"BFlat", 70, "Bb5"},
                                           AbsoluteCase{"FSharpLow", 54, "F#4"},
                                           AbsoluteCase{"MinusOneIsARest", -1, "r0"},
                                           AbsoluteCase{"MinusSevenIsARest", -7, "r0"}),
                         CaseName());

// Spelling::Default does not bring back the default name. Once Eb5 has become D#5, respelling it
// with Default leaves D#5, and a natural such as E5 has nothing to respell.
TEST(Pitch, RespellingChangesOnlyAlteredPitches) {
    Pitch eFlat(63);
    eFlat.Respell(Spelling::Sharps);
    EXPECT_EQ(Text(eFlat.ToText()), "D#5");
    Pitch e(64);
    e.Respell(Spelling::Sharps);
    EXPECT_EQ(Text(e.ToText()), "E5");
    Pitch dSharp = eFlat;
    dSharp.Respell(Spelling::Default);
    EXPECT_EQ(Text(dSharp.ToText()), "D#5");
}

TEST(Pitch, TransposeByOctavesKeepsTheSpellingAndInvalidPitchesStay) {
    Pitch c(60);
    c.Transpose(12, Spelling::Default);
    EXPECT_EQ(Text(c.ToText()), "C6");
    // The constructor from a number would spell 61 as C#, so the test starts from an undefined
    // name and lets SetAbsolute choose the flat.
    Pitch dFlat(PitchName(), 0);
    dFlat.SetAbsolute(61, Spelling::Flats);
    // A whole octave moves the octave alone, so Db5 becomes Db6 even though the default spelling
    // of 73 is C#.
    dFlat.Transpose(12, Spelling::Default);
    EXPECT_EQ(Text(dFlat.ToText()), "Db6");
    Pitch silent(Pitch::kSilent);
    // The silent pitch is a marker and not a sound: neither kind of transposition may move it off
    // 126, or it would turn into an audible note.
    silent.Transpose(-5, Spelling::Default);
    silent.TransposeInKey(3);
    EXPECT_EQ(silent.GetAbsolute(), 126);
    Pitch up(60);
    // One semitone is not a whole octave, so here the requested spelling counts: 61 in flats is
    // Db5.
    up.Transpose(1, Spelling::Flats);
    EXPECT_EQ(Text(up.ToText()), "Db5");
}

TEST(Pitch, TransposeInKeySpellsBlackKeysAsAMajorKeyOnThemWould) {
    // Each n is a distance in semitones from C5. The black keys come out as C#, Eb, F#, G# and Bb,
    // whichever name the starting pitch had.
    const struct {
        std::int32_t n;
        const char* text;
    } cases[] = {{1, "C#5"},  {3, "Eb5"}, {6, "F#5"}, {8, "G#5"},
                 {10, "Bb5"}, {5, "F5"},  {-12, "C4"}};
    for (const auto& c : cases) {
        Pitch pitch(60);
        pitch.TransposeInKey(c.n);
        EXPECT_EQ(Text(pitch.ToText()), c.text) << c.n;
    }
    // 60 + 13 = 73 = 6 * 12 + 1, hence C#6: the octave carries over and the remaining semitone is
    // spelled as for n = 1.
    EXPECT_EQ(Text(MU::TransposedCopy(Pitch(60), 13).ToText()), "C#6");
}

// Spells every name it is asked to with flats, as the speller of a flat key would.
struct FlatSpeller {
    void RespellName(PitchName& name) const {
        ++calls;
        name.Respell(Spelling::Flats);
    }
    // Mutable because RespellName is const and the test holds a const speller. The count shows
    // which transpositions consulted the speller, which the printed text alone would not tell.
    mutable int calls = 0;
};

TEST(Pitch, TransposeByIntervalLetsTheKeySpellerRespell) {
    const FlatSpeller speller;
    MU::Interval third;
    third.SetFromSemitones(-4);
    Pitch pitch(65); // F5 down a major third: C#5 in key spelling, Db5 for the speller
    pitch.TransposeByInterval(third, speller);
    EXPECT_EQ(Text(pitch.ToText()), "Db5");
    // An octave keeps the name it has, so C#5 becomes C#6 and the speller, which would have made
    // it Db6, is not asked. The count stays at 1.
    MU::Interval octave;
    octave.SetFromSemitones(12);
    Pitch sharp(61);
    sharp.TransposeByInterval(octave, speller);
    EXPECT_EQ(Text(sharp.ToText()), "C#6");
    EXPECT_EQ(speller.calls, 1);
    // A default interval and a default pitch are both undefined. Either one makes the
    // transposition do nothing, again without a call to the speller.
    MU::Interval none;
    Pitch rest;
    rest.TransposeByInterval(third, speller);
    sharp.TransposeByInterval(none, speller);
    EXPECT_EQ(Text(rest.ToText()), "r0");
    EXPECT_EQ(speller.calls, 1);
}

// Spelling does not matter to equality, but the stored octave does. B#4 sounds at 4 * 12 + 11 + 1
// = 60, the same as C5, yet the two differ because their octaves are 4 and 5. Compare GetAbsolute
// when the sound is what counts.
TEST(Pitch, EqualityIsPitchClassAndOctave) {
    Pitch cSharp(61);
    Pitch dFlat(PitchName(), 0);
    dFlat.SetAbsolute(61, Spelling::Flats);
    EXPECT_TRUE(cSharp == dFlat);
    EXPECT_FALSE(Pitch(Name(11, 1), 4) == Pitch(60)); // B#4 is not C5
    EXPECT_EQ(Pitch(Name(11, 1), 4).GetAbsolute(), 60);
}

// Valid numbers run from 0 to 125. Zero is tested by itself because step 0 and octave 0 are real
// values, not signs of an empty pitch; 126 is the silent pitch, and a negative octave is invalid
// even under a good name.
TEST(Pitch, ValidityAndTheSilentPitch) {
    EXPECT_TRUE(Pitch(125).IsValid());
    EXPECT_TRUE(Pitch(60).IsValid()) << "C, the first step";
    EXPECT_TRUE(Pitch(0).IsValid()) << "the lowest C";
    EXPECT_FALSE(Pitch(126).IsValid());
    EXPECT_FALSE(Pitch().IsValid());
    EXPECT_FALSE(Pitch(Name(0, 0), -1).IsValid());
    EXPECT_EQ(Pitch(61).GetOctaveSemitones(), 60);
}

// Up and Down look for the nearest place of the name strictly beyond the start, so C above C5 is
// C6. Direction::None keeps the octave. If the move would leave octaves 1 to 9, the octave is kept
// too, even when the result then lies on the other side: E below C1 gives E1, and C above E9 gives
// C9.
TEST(Pitch, PlaceNameStaysWithinOctavesOneToNine) {
    const struct {
        const char* name;
        std::int32_t from;
        PitchName placed;
        Direction direction;
        const char* expected;
    } cases[] = {
        {"BelowFromC1Stays", 12, PitchName(4), Direction::Down, "E1"},
        {"AboveFromC9Stays", 108, PitchName(0), Direction::Up, "C9"},
        {"SameClassAbove", 60, PitchName(0), Direction::Up, "C6"},
        {"SameClassBelow", 60, PitchName(0), Direction::Down, "C4"},
        {"SameClassSameOctaveIsACopy", 60, PitchName(0), Direction::None, "C5"},
        {"HigherClassBelow", 60, PitchName(7), Direction::Down, "G4"},
        {"HigherClassAbove", 60, PitchName(7), Direction::Up, "G5"},
        {"LowerClassAbove", 64, PitchName(0), Direction::Up, "C6"},
        {"LowerClassSameOctave", 64, PitchName(0), Direction::None, "C5"},
        {"SameClassBelowFromC1Stays", 12, PitchName(0), Direction::Down, "C1"},
        {"LowerClassAboveFromE9Stays", 112, PitchName(0), Direction::Up, "C9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Pitch(c.from).PlaceName(c.placed, c.direction).ToText()), c.expected)
            << c.name;
}

// The pitch class wraps at both ends: Cb is 0 - 1, which becomes 11, and B# is 11 + 1, which
// becomes 0. An undefined name has step -1 and keeps -1 as its class.
TEST(PitchName, PitchClassesAndTexts) {
    EXPECT_EQ(Name(2, -1).GetPitchClass(), 1);  // Db
    EXPECT_EQ(Name(0, -1).GetPitchClass(), 11); // Cb
    EXPECT_EQ(Name(11, 1).GetPitchClass(), 0);  // B#
    EXPECT_EQ(Name(-1, 0).GetPitchClass(), -1);
    EXPECT_EQ(Text(Name(4, -2).ToText()), "Ebb");
    EXPECT_EQ(Text(Name(-1, 0).ToText()), "r");
    EXPECT_EQ(Text(Name(11, -1).ToTableText()), "Bb");
    EXPECT_EQ(Text(Name(0, -1).ToTableText()), "Cb");
    EXPECT_EQ(Text(Name(5, 1).ToTableText()), "F#");
    EXPECT_EQ(Text(Name(2, -1).ToTableText()), "");
    // The flats of the table's black keys are found under the key below.
    EXPECT_EQ(Text(Name(4, -1).ToTableText()), "");
    EXPECT_EQ(Text(Name(7, -1).ToTableText()), "");
    EXPECT_EQ(Text(Name(9, -1).ToTableText()), "");
    EXPECT_EQ(Text(Name(-1, 0).ToTableText()), "r");
    EXPECT_EQ(Text(Name(12, 0).ToTableText()), "?KEY?");
    EXPECT_EQ(Text(Name(12, 1).ToTableText()), "?KEY?#");
    EXPECT_TRUE(Name(0, 1).SamePitchClass(Name(2, -1)));
    // From C to A is nine semitones up or three down, and the interval class is the shorter way.
    EXPECT_EQ(Name(0, 0).IntervalClassTo(Name(9, 0)), 3);
    EXPECT_EQ(Name(0, -1).CompareAlteration(Name(0, 1)), 2);
}

// The value depends on the semitones from the first name up to the second. A unison must count as
// 0 and not 12 to score 1.0; the tritone and an undefined name both score 0.
TEST(PitchName, ConsonanceByTheUpwardDistance) {
    EXPECT_DOUBLE_EQ(PitchName(0).Consonance(PitchName(7)), 0.8);
    EXPECT_DOUBLE_EQ(PitchName(0).Consonance(PitchName(0)), 1.0) << "the unison, C with C";
    EXPECT_DOUBLE_EQ(PitchName(7).Consonance(PitchName(7)), 1.0);
    EXPECT_EQ(PitchName(0).SemitonesUpTo(PitchName(0)), 0);
    EXPECT_DOUBLE_EQ(PitchName(0).Consonance(PitchName(6)), 0);
    EXPECT_DOUBLE_EQ(PitchName(0).Consonance(PitchName()), 0);
    EXPECT_DOUBLE_EQ(PitchName(0).Consonance(PitchName(9)), 0.65);
}

// Flats stay flats and sharps stay sharps while the class wraps round the octave: C# down three is
// 1 - 3 = -2, which becomes 10 and is written A#, whereas D down four reaches the same class from
// a natural and is written Bb.
TEST(PitchName, TransposeKeepsTheKindOfAccidental) {
    PitchName eFlat(3);
    eFlat.TransposeUp(3); // F# in flats
    EXPECT_EQ(Text(eFlat.ToText()), "Gb");
    PitchName cSharp(1);
    cSharp.TransposeDown(3);
    EXPECT_EQ(Text(cSharp.ToText()), "A#");
    PitchName d(2);
    d.TransposeDown(4);
    EXPECT_EQ(Text(d.ToText()), "Bb");
    PitchName c(0);
    c.TransposeUp(1); // a natural takes the default spelling
    EXPECT_EQ(Text(c.ToText()), "C#");
}

TEST(PitchName, MovesByFifthsAndThirds) {
    // A fifth is seven semitones, so k = -3 gives -21, which is 3 modulo 12, or Eb. Six fifths
    // either way reach class 6, and the sign decides between F# and Gb.
    const struct {
        std::int32_t k;
        const char* text;
    } fifths[] = {{0, "C"}, {1, "G"}, {-1, "F"}, {2, "D"}, {-3, "Eb"}, {6, "F#"}, {-6, "Gb"}};
    for (const auto& c : fifths)
        EXPECT_EQ(Text(MU::MoveByFifths(PitchName(0), c.k).ToText()), c.text) << c.k;
    // The third normally lands two letters up, so Cb gives Ebb and not D. Where that would need a
    // double accidental on F, the result is respelled: D## gives G instead of F##, and Dbb gives
    // Eb instead of Fbb.
    const struct {
        PitchName from;
        const char* third;
    } thirds[] = {{Name(0, 0), "Eb"},  {Name(0, -1), "Ebb"}, {Name(0, 1), "E"},  {Name(5, 0), "Ab"},
                  {Name(9, 1), "C#"},  {Name(11, -1), "Db"}, {Name(4, 1), "G#"}, {Name(2, 2), "G"},
                  {Name(11, 1), "D#"}, {Name(2, -2), "Eb"}};
    for (const auto& c : thirds)
        EXPECT_EQ(Text(MU::MinorThirdAbove(c.from).ToText()), c.third) << Text(c.from.ToText());
    EXPECT_EQ(Text(MU::TransposedName(PitchName(10), -3).ToText()), "G");
    EXPECT_EQ(Text(MU::MoveByKeySignature(PitchName(), KeySignature(PitchName(0), ScaleType::Major))
                       .ToText()),
              "r");
    // D major has two sharps, so the name moves up two fifths, from C through G to D. An undefined
    // name stays undefined.
    EXPECT_EQ(
        Text(MU::MoveByKeySignature(PitchName(0), KeySignature(PitchName(2), ScaleType::Major))
                 .ToText()),
        "D");
}

// The steps wrap at the octave, and a step outside it, such as 14, comes back unchanged.
// DiatonicNumber counts letters upward with both ends included: C to G is 5, G to C is 4, and a
// name to itself is 1.
TEST(PitchName, NaturalStepsAndLetters) {
    EXPECT_EQ(MU::NaturalStepAbove(1), 2);
    EXPECT_EQ(MU::NaturalStepAbove(11), 0);
    EXPECT_EQ(MU::NaturalStepBelow(0), 11);
    EXPECT_EQ(MU::NaturalStepBelow(6), 5);
    EXPECT_EQ(MU::NaturalStepBelow(14), 14);
    EXPECT_EQ(MU::DiatonicNumber(PitchName(0), PitchName(7)), 5);
    EXPECT_EQ(MU::DiatonicNumber(PitchName(7), PitchName(0)), 4);
    EXPECT_EQ(MU::DiatonicNumber(PitchName(2), PitchName(2)), 1);
}

// The kind of scale shifts the tonic's place on the circle of fifths: A is 3 and minor takes off
// 3, giving 0. Single accidentals are kept even for remote keys (A# major is 3 + 7 = 10), while
// double ones are respelled first. An undefined tonic starts from 99 and is shifted as well, so in
// minor it gives 96.
TEST(KeySignature, FifthsOfTonicAndScaleKind) {
    const struct {
        const char* name;
        PitchName tonic;
        ScaleType kind;
        std::int32_t fifths;
    } cases[] = {
        {"AMinor", PitchName(9), ScaleType::NaturalMinor, 0},
        {"CMajor", PitchName(0), ScaleType::Major, 0},
        {"EPhrygian", PitchName(4), ScaleType::Phrygian, 0},
        {"FLydian", PitchName(5), ScaleType::Lydian, 0},
        {"EFlatMajor", PitchName(3), ScaleType::Major, -3},
        {"DDorian", PitchName(2), ScaleType::Dorian, 0},
        {"BLocrian", PitchName(11), ScaleType::Locrian, 0},
        {"GMixolydian", PitchName(7), ScaleType::Mixolydian, 0},
        {"ASharpMajorKept", Name(9, 1), ScaleType::Major, 10},
        {"DFlatMajorKept", Name(2, -1), ScaleType::Major, -5},
        {"DoubleSharpRespelled", Name(5, 2), ScaleType::Major, 1}, // F## is G
        {"DoubleFlatRespelled", Name(4, -2), ScaleType::Major, 2}, // Ebb is D
        {"UndefinedTonic", PitchName(), ScaleType::Major, 99},
        {"UndefinedMinorTonic", PitchName(), ScaleType::NaturalMinor, 96},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeySignature(c.tonic, c.kind).fifths, c.fifths) << c.name;
    EXPECT_EQ(MU::SpellingForKey(PitchName(5), true), Spelling::Flats);
    EXPECT_EQ(MU::SpellingForKey(PitchName(7), true), Spelling::Sharps);
    EXPECT_EQ(MU::SpellingForKey(PitchName(9), false), Spelling::Default);
}

TEST(PitchRecords, NamesAndPitchesRoundTripAndBadNamesAreRefused) {
    DataBuffer buffer;
    Pitch(Name(11, -1), 5).Write(buffer);
    ASSERT_EQ(buffer.GetDataLength(), 3);
    // The step, the alteration in two's complement, the octave.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 3),
              (std::vector<std::uint8_t>{11, 0xFF, 5}));
    // Writing leaves the position at the end of the buffer, so it must be rewound before the
    // record can be read back.
    buffer.Rewind();
    Pitch read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(Text(read.ToText()), "Bb5");

    // Both bytes are read as signed. Steps from -1 (0xFF, the undefined name) to 11 and
    // alterations from -5 (0xFB) to 5 are accepted, and the cases sit on both sides of each limit.
    const struct {
        const char* name;
        std::uint8_t step;
        std::uint8_t alteration;
        bool accepted;
    } names[] = {
        {"StepTwelve", 12, 0, false},           {"AlterationSix", 0, 6, false},
        {"Undefined", 0xFF, 0, true},           {"StepMinusTwo", 0xFE, 0, false},
        {"AlterationMinusFive", 4, 0xFB, true}, {"AlterationMinusSix", 4, 0xFA, false},
        {"AlterationFive", 4, 5, true},         {"StepEleven", 11, 0, true},
    };
    for (const auto& c : names) {
        DataBuffer record;
        record.WriteByte(c.step);
        record.WriteByte(c.alteration);
        record.WriteByte(5);
        record.Rewind();
        // Starts as a valid C5, so the check below can tell that a refused record clears the name
        // and does not leave the old one.
        Pitch pitch(60);
        EXPECT_EQ(pitch.Read(record), c.accepted) << c.name;
        if (!c.accepted)
            EXPECT_EQ(Text(pitch.name.ToText()), "r") << c.name;
        // All three bytes are consumed even when the name is refused, so whatever follows in the
        // buffer is still read from the right place.
        EXPECT_EQ(record.Available(), 0) << c.name;
    }
}

} // namespace
