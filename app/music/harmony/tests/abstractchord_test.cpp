/*
 * Checks chords made of a root name, a bit code and an optional bass: their text, tones, voicings,
 * equality and stored record. Bit n of the code means a tone n semitones above the root, so 145 =
 * 1 + 16 + 128 sets bits 0, 4 and 7, the major triad. Two tables feed parameterized tests that
 * build a new chord for each row and compare texts; the other tests call the chord directly. Pitch
 * 60 prints as C5, so octave numbers here run one higher than where middle C is C4.
 */
#include "app/music/harmony/abstractchord.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/realchord.h"
#include "app/music/harmony/tests/harmonytesthelpers.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/pitchvector.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

namespace {

using harmony_testing::FirstBytes;
using harmony_testing::Name;
using MU::AbstractChord;
using MU::PitchName;
using MU::Spelling;
using music_testing::CaseName;
using music_testing::Text;

constexpr std::int32_t kMajor = 145;
// The major triad plus bit 10: 145 + 1024 = 1169.
constexpr std::int32_t kDominantSeventh = 1169;

struct SymbolCase {
    const char* name;
    std::int32_t root;
    Spelling spelling;
    // Codes may go past bit 11: 0x4491 sets bit 14, the ninth, two semitones above the octave.
    std::int32_t code;
    // A pitch class counted from C = 0, or a negative number for a chord without a bass.
    std::int32_t bass;
    const char* text;
};

// Needs no body: gtest only wants a class that carries the parameter type, and the instantiation
// finds the tests by its name.
class ChordSymbol : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(ChordSymbol, Text) {
    const SymbolCase& c = GetParam();
    const AbstractChord chord(Name(c.root, c.spelling), c.code,
                              c.bass < 0 ? PitchName() : PitchName(c.bass));
    EXPECT_EQ(Text(chord.ToText()), c.text);
}

// Code 0 overrides everything else: the last row has root C and bass E and still reads N/C. The
// row with root 8 asks for Sharps because that pitch class could also be written Ab. The suspended
// row swaps bit 4 for bit 5, 1169 - 16 + 32 = 1185.
INSTANTIATE_TEST_SUITE_P(
    Symbols, ChordSymbol,
    ::testing::Values(SymbolCase{"Major", 0, Spelling::Default, 145, -1, "C"},
                      SymbolCase{"Minor", 9, Spelling::Default, 137, -1, "Am"},
                      SymbolCase{"MinorSeventh", 9, Spelling::Default, 1161, -1, "Am7"},
                      SymbolCase{"Dominant", 7, Spelling::Default, 1169, -1, "G7"},
                      SymbolCase{"Suspended", 7, Spelling::Default, 1185, -1, "G7_sus4"},
                      SymbolCase{"MajorSeventh", 5, Spelling::Default, 2193, -1, "Fmaj7"},
                      SymbolCase{"HalfDiminished", 11, Spelling::Default, 1097, -1, "Bm7_b5"},
                      SymbolCase{"DiminishedSeventh", 8, Spelling::Sharps, 585, -1, "G#mdim"},
                      SymbolCase{"MinorSixth", 2, Spelling::Default, 649, -1, "Dm6"},
                      SymbolCase{"Ninth", 0, Spelling::Default, 0x4491, -1, "C7_9"},
                      SymbolCase{"Slash", 0, Spelling::Default, 145, 4, "C/E"},
                      SymbolCase{"NoChordIgnoresRootAndBass", 0, Spelling::Default, 0, 4, "N/C"}),
    CaseName());

// The tones of G7 are G, B, D and F at indexes 0 to 3. An index on either side of that range, here
// -1 and 4, gives the root instead of failing.
TEST(AbstractChord, ToneNamesFallBackToTheRoot) {
    const AbstractChord g7(PitchName(7), kDominantSeventh);
    EXPECT_EQ(g7.GetToneCount(), 4);
    EXPECT_EQ(Text(g7.GetToneName(0).ToText()), "G");
    EXPECT_EQ(Text(g7.GetToneName(-1).ToText()), "G");
    EXPECT_EQ(Text(g7.GetToneName(4).ToText()), "G");
    EXPECT_EQ(Text(g7.GetToneName(3).ToText()), "F");
    // Bit 28 takes the root out of the count, 4 - 1 = 3, but index 0 still answers G. The expected
    // name at index 1 is D, so indexes into a rootless chord differ from those of the full one.
    const AbstractChord rootless(PitchName(7), kDominantSeventh | (1 << 28));
    EXPECT_EQ(rootless.GetToneCount(), 3);
    EXPECT_EQ(Text(rootless.GetToneName(0).ToText()), "G");
    EXPECT_EQ(Text(rootless.GetToneName(1).ToText()), "D");
}

TEST(AbstractChord, PitchClassesMatchAcrossSpellings) {
    const AbstractChord a(PitchName(9), kMajor); // A C# E
    // Db is pitch class 1, the same as the chord's C#, so the spelling of the question does not
    // matter.
    EXPECT_TRUE(a.ContainsPitchClass(Name(1, Spelling::Flats)));
    EXPECT_FALSE(a.ContainsPitchClass(PitchName(0)));
    EXPECT_EQ(AbstractChord().GetSpelling(), Spelling::Default);
}

// The fit is a weighted mean of consonances: weight 1 for the root, 0.8 for the third and 0.6 for
// the fifth, divided by their sum, 2.4. The expected values call Consonance themselves, so these
// tests fix the weights and not the consonance scale.
TEST(AbstractChord, HarmonicFitWeighsRootThirdAndFifth) {
    const AbstractChord c(PitchName(0), kMajor);
    const PitchName root(0);
    const double c3 = PitchName(4).Consonance(root);
    const double c5 = PitchName(7).Consonance(root);
    EXPECT_DOUBLE_EQ(c.HarmonicFit(root), (1 + 0.8 * c3 + 0.6 * c5) / 2.4);
    const AbstractChord g7(PitchName(7), kDominantSeventh);
    const PitchName f(5);
    // The seventh adds a fourth term of weight 0.5 / 3, and the divisor grows by the same amount.
    // Its consonance is written as 1.0 because the seventh of G7 is F, the very note being
    // weighed.
    const double expected = (PitchName(7).Consonance(f) + 0.8 * PitchName(11).Consonance(f) +
                             0.6 * PitchName(2).Consonance(f) + (0.5 / 3) * 1.0) /
                            (2.4 + 0.5 / 3);
    EXPECT_DOUBLE_EQ(g7.HarmonicFit(f), expected);
}

// Each chord tone within the octave that the mask lets through counts as one voicing. G7 has four;
// 0x4091 has bits 0, 4, 7 and 14, and the ninth at bit 14 is not counted, which leaves three. The
// mask 0x90 keeps bits 4 and 7 only, so the triad's root drops out and two remain.
TEST(AbstractChord, CountsVoicingsWithinTheOctave) {
    EXPECT_EQ(AbstractChord(PitchName(7), kDominantSeventh).CountVoicings(-1), 4);
    EXPECT_EQ(AbstractChord(PitchName(0), 0x4091).CountVoicings(-1), 3);
    EXPECT_EQ(AbstractChord(PitchName(0), kMajor).CountVoicings(0x90), 2);
}

struct RealizeCase {
    const char* name;
    std::int32_t root;
    std::int32_t code;
    std::int32_t octave;
    // How many of the lowest tones move up an octave: 1 turns C4.E4.G4 into E4.G4.C5.
    std::int32_t voicing;
    const char* pitches;
    // Follows the root when the voicing raises it, so it need not be the lowest pitch.
    const char* rootPitch;
};

class Realize : public ::testing::TestWithParam<RealizeCase> {};

TEST_P(Realize, GivesAscendingPitchesInTheOctave) {
    const RealizeCase& c = GetParam();
    const MU::RealChord chord =
        AbstractChord(PitchName(c.root), c.code).Realize(c.octave, c.voicing, -1);
    EXPECT_EQ(Text(chord.ToText()), c.pitches);
    EXPECT_EQ(Text(chord.GetRootPitch().ToText()), c.rootPitch);
}

// The octave fixes the lowest pitch, not the root: the second inversion in octave 5 starts on G5
// and has its root at C6. Tones above may leave the octave, as in B4.D5.F5.A5.
INSTANTIATE_TEST_SUITE_P(
    Voicings, Realize,
    ::testing::Values(RealizeCase{"ClosePosition", 0, kMajor, 4, 0, "C4.E4.G4", "C4"},
                      RealizeCase{"FirstInversion", 0, kMajor, 4, 1, "E4.G4.C5", "C5"},
                      RealizeCase{"SecondInversionLowestInOctave", 0, kMajor, 5, 2, "G5.C6.E6",
                                  "C6"},
                      RealizeCase{"NinthStaysAbove", 0, 0x4491, 4, 0, "C4.E4.G4.Bb4.D5", "C4"},
                      RealizeCase{"TritoneSpelledFlat", 11, 1097, 4, 0, "B4.D5.F5.A5", "B4"},
                      // The octave above the root (bit 12) is added after the inversion, a
                      // tone on top of it; in the first inversion it doubles the raised root.
                      RealizeCase{"OctaveOnTop", 0, kMajor | 0x1000, 4, 0, "C4.E4.G4.C5", "C4"},
                      RealizeCase{"OctaveOnTopOfTheFirstInversion", 0, kMajor | 0x1000, 4, 1,
                                  "E4.G4.C5.C5", "C5"},
                      RealizeCase{"OctaveOnTopOfTheSecondInversion", 0, kMajor | 0x1000, 4, 2,
                                  "G4.C5.E5.C6", "C6"}),
    CaseName());

TEST(AbstractChord, VoicingCountKeepsCompactVoicings) {
    const AbstractChord c(PitchName(0), kMajor);
    EXPECT_EQ(c.GetVoicingCount(-1), 3);
    // C D E F G: every inversion has more than two neighbouring seconds.
    EXPECT_EQ(AbstractChord(PitchName(0), 0xB5).GetVoicingCount(-1), 0);
    // The count must be asked for before the copy is made. Asked with mask 0, the copy still
    // answers 3, the number found for mask -1.
    const AbstractChord copy(c);
    EXPECT_EQ(copy.GetVoicingCount(0), 3); // the cache travels with the copy
}

// Roots compare by pitch class, so C# and Db are equal there, but the same two names as basses
// make the chords differ. The last pair shares its root and differs only in code, major against
// minor.
TEST(AbstractChord, EqualityComparesRootClassesAndBassSpellings) {
    const PitchName cSharp = Name(1, Spelling::Sharps);
    const PitchName dFlat = Name(1, Spelling::Flats);
    EXPECT_TRUE(AbstractChord(cSharp, kMajor) == AbstractChord(dFlat, kMajor));
    EXPECT_FALSE(AbstractChord(cSharp, kMajor, cSharp) == AbstractChord(dFlat, kMajor, dFlat));
    EXPECT_FALSE(AbstractChord(cSharp, kMajor) == AbstractChord(cSharp, 137));
}

TEST(AbstractChord, TonesInRange) {
    MU::PitchVector pitches;
    // The range is given upper end first and still works. Both ends belong to it: 60 is C5 and 67
    // is G5.
    AbstractChord(PitchName(0), kMajor).AppendTonesInRange(pitches, MU::PitchPair(67, 60));
    EXPECT_EQ(Text(pitches.ToText()), "C5, E5, G5");
}

TEST(AbstractChord, RecordRoundTripsAndSkipsLaterData) {
    DataBuffer buffer;
    const AbstractChord written(Name(10, Spelling::Flats), 1161, PitchName(2));
    written.Write(buffer);
    // Writing leaves the position after the record, so it has to go back to the start before
    // reading.
    buffer.Rewind();
    AbstractChord read;
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read == written);
    // Equality would accept A# for Bb as the root, so the text is compared as well.
    EXPECT_EQ(Text(read.ToText()), "Bbm7/D");
}

// The record is 12 bytes: root 2, code 4, bass 2 and its block's length word. Cut anywhere, or
// with a name or block length no stored record holds, it is refused.
TEST(AbstractChord, DamagedRecordsAreRefused) {
    DataBuffer written;
    AbstractChord(Name(10, Spelling::Flats), 1161, PitchName(2)).Write(written);
    // Stops the test on another size, because the code below copies exactly 12 bytes and patches
    // fixed positions.
    ASSERT_EQ(written.GetDataLength(), 12);
    for (std::int32_t bytes = 0; bytes < 12; ++bytes) {
        DataBuffer cut = FirstBytes(written, bytes);
        AbstractChord read;
        EXPECT_FALSE(read.Read(cut)) << bytes;
    }
    // Each row changes one byte of an intact record. Byte 0 is the root's step, read as signed:
    // 0xFF is -1, a root without a name, and 0xFE is -2. Accepted steps thus end at -1 and 11.
    // Byte 7 is the bass's alteration, the last byte before the length word at 8 to 11.
    const struct {
        const char* name;
        std::int32_t at;
        std::uint8_t value;
        bool read;
    } cases[] = {
        {"root step 11", 0, 11, true},          {"root step 12", 0, 12, false},
        {"root without a name", 0, 0xFF, true}, {"root step -2", 0, 0xFE, false},
        {"bass alteration 5", 7, 5, true},      {"bass alteration 6", 7, 6, false},
        {"block of 1 byte more", 8, 1, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(written.GetData(), written.GetData() + 12);
        bytes[static_cast<std::size_t>(c.at)] = c.value;
        DataBuffer damaged(bytes.data(), 12);
        damaged.Rewind();
        AbstractChord read;
        EXPECT_EQ(read.Read(damaged), c.read) << c.name;
    }
}

} // namespace
