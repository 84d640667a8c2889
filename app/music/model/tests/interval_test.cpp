/*
 * Checks how intervals are derived, either from a semitone count or from two spelled pitches, and
 * how pairs and triples of pitches report direction, range and validity. A semitone count has one
 * fixed reading, whereas for two pitches the note names can make the same six semitones a fourth
 * or a fifth. Direction is held apart from size, with None for a unison or an undefined pitch, and
 * the signed values combine the two. Pitch numbers count semitones, with 48 as C in octave 4.
 */
#include "app/music/model/interval.h"

#include "app/music/model/pitch.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using MU::Direction;
using MU::Interval;
using MU::Pitch;
using MU::PitchName;
using MU::PitchPair;
using MU::PitchTriple;
using MU::Spelling;
using music_testing::CaseName;

struct SemitoneCase {
    const char* name;
    std::int32_t semitones;
    // Letter steps counted from zero: a unison is 0, a fifth 4 and an octave 7.
    std::int32_t number;
    // In the table 0 goes with the perfect intervals, 1 with the minor third and 2 with the major
    // one.
    std::int32_t quality;
    Direction direction;
    // Octaves beyond the simple interval; a plain octave is number 7 with 0 here, and two octaves
    // are number 7 with 1.
    std::int32_t octaves;
};

class IntervalFromSemitones : public ::testing::TestWithParam<SemitoneCase> {};

TEST_P(IntervalFromSemitones, GivesNumberQualityDirectionAndOctaves) {
    Interval interval;
    interval.SetFromSemitones(GetParam().semitones);
    EXPECT_EQ(interval.number, GetParam().number);
    EXPECT_EQ(interval.quality, GetParam().quality);
    EXPECT_EQ(interval.direction, GetParam().direction);
    EXPECT_EQ(interval.octaves, GetParam().octaves);
}

// Larger counts lose whole octaves first: 16 is 12 + 4, a major third with one octave, and -19 is
// 12 + 7 downwards, a fifth with one octave. The count 15 is the exception, kept as number 8 with
// no octave taken off.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalFromSemitones,
    ::testing::Values(SemitoneCase{"Unison", 0, 0, 0, Direction::None, 0},
                      SemitoneCase{"FifthUp", 7, 4, 0, Direction::Up, 0},
                      SemitoneCase{"MinorThirdDown", -3, 2, 1, Direction::Down, 0},
                      SemitoneCase{"Octave", 12, 7, 0, Direction::Up, 0},
                      SemitoneCase{"TwoOctaves", 24, 7, 0, Direction::Up, 1},
                      SemitoneCase{"MajorTenth", 16, 2, 2, Direction::Up, 1},
                      SemitoneCase{"TwelfthDown", -19, 4, 0, Direction::Down, 1},
                      SemitoneCase{"AugmentedNinth", 15, 8, 6, Direction::Up, 0}),
    CaseName());

// Covers more than three octaves both ways, including 0, which has no direction to carry a sign,
// and 15, whose number already exceeds the octave.
TEST(Interval, SignedSemitonesRoundTripFromMinusFortyToForty) {
    for (std::int32_t s = -40; s <= 40; ++s) {
        Interval interval;
        interval.SetFromSemitones(s);
        EXPECT_EQ(interval.GetSignedSemitones(), s);
    }
}

TEST(Interval, SpelledIntervalsBetweenPitches) {
    PitchName gFlat;
    // Sounds the same as Pitch(54) once placed in octave 4, but has another letter. From C, F
    // sharp is three letters up and G flat four, so number and quality differ while the simple
    // size stays 6.
    gFlat.Set(6, Spelling::Flats);
    const struct {
        const char* name;
        Pitch from, to;
        std::int32_t number, quality, simple;
        Direction direction;
    } cases[] = {
        {"AugmentedFourth", Pitch(48), Pitch(54), 3, 4, 6, Direction::Up},
        {"DiminishedFifth", Pitch(48), Pitch(gFlat, 4), 4, 8, 6, Direction::Up},
        {"MinorSecond", Pitch(48), Pitch(49), 1, 1, 1, Direction::Up},
        {"PerfectFourth", Pitch(48), Pitch(53), 3, 0, 5, Direction::Up},
        {"PerfectFifth", Pitch(48), Pitch(55), 4, 0, 7, Direction::Up},
        // Downwards the letters are still counted up from the first name: F# down to C is
        // five letters, G flat down to C four.
        {"FSharpDownToC", Pitch(54), Pitch(48), 4, 8, 6, Direction::Down},
        {"GFlatDownToC", Pitch(gFlat, 4), Pitch(48), 3, 4, 6, Direction::Down},
        {"PerfectFourthDown", Pitch(53), Pitch(48), 3, 0, 5, Direction::Down},
    };
    for (const auto& c : cases) {
        Interval interval;
        interval.FromPitches(c.from, c.to);
        EXPECT_EQ(interval.number, c.number) << c.name;
        EXPECT_EQ(interval.quality, c.quality) << c.name;
        EXPECT_EQ(interval.GetSimpleSemitones(), c.simple) << c.name;
        EXPECT_EQ(interval.direction, c.direction) << c.name;
    }
    // Starts with an undefined name and gets its pitch from SetAbsolute. The sharp spelling does
    // not decide here: C up to D sharp is expected as the minor third, not as a kind of second.
    Pitch dSharp(PitchName(), 0);
    dSharp.SetAbsolute(51, Spelling::Sharps);
    Interval third;
    third.FromPitches(Pitch(48), dSharp);
    EXPECT_EQ(third.number, 2);
    EXPECT_EQ(third.quality, Interval::kMinor);
    EXPECT_EQ(third.direction, Direction::Up);
}

TEST(Interval, ToAnUndefinedPitchIsThePerfectUnisonWithoutDirection) {
    Interval interval;
    // Fills the interval with a fifth upwards first, so the checks show that FromPitches clears
    // old values instead of leaving them.
    interval.Set(7, Direction::Up);
    interval.FromPitches(Pitch(60), Pitch());
    EXPECT_EQ(interval.number, 0);
    EXPECT_EQ(interval.quality, 0);
    EXPECT_EQ(interval.direction, Direction::None);
    interval.FromPitches(Pitch(), Pitch(60));
    EXPECT_EQ(interval.direction, Direction::None);
}

TEST(Interval, SetOfZeroHasNoDirection) {
    Interval interval;
    interval.Set(0, Direction::Up);
    EXPECT_EQ(interval.direction, Direction::None);
    // The direction argument wins over the sign of the count: five semitones are a fourth, number
    // 3, and it points up. The same -5 given to SetFromSemitones points down, which makes the two
    // opposite.
    interval.Set(-5, Direction::Up);
    EXPECT_EQ(interval.direction, Direction::Up);
    EXPECT_EQ(interval.GetSignedNumber(), 3);
    Interval down;
    down.SetFromSemitones(-5);
    EXPECT_TRUE(interval.IsOppositeTo(down));
    EXPECT_EQ(MU::OppositeDirection(Direction::Up), Direction::Down);
    EXPECT_EQ(MU::OppositeDirection(Direction::None), Direction::None);
}

TEST(PitchPair, SpanDirectionAndRange) {
    const PitchPair level(60, 60);
    EXPECT_EQ(level.GetDirection(), Direction::None);
    EXPECT_EQ(level.GetSpan(), 0);
    // The span is the second pitch minus the first, 57 - 64 = -7, and the distance drops the sign.
    const PitchPair down(64, 57);
    EXPECT_EQ(down.GetSpan(), -7);
    EXPECT_EQ(down.GetDistance(), 7);
    EXPECT_TRUE(down.IsDescending());
    EXPECT_FALSE(level.IsDescending());
    EXPECT_FALSE(PitchPair(57, 64).IsDescending());
    // The first pitch is the lower bound of the range, so a descending pair contains nothing: no
    // pitch is both at least 64 and at most 57.
    for (std::int32_t p = 50; p < 70; ++p)
        EXPECT_FALSE(down.Contains(Pitch(p))) << p;
    // Both ends belong to the range, the pitches just outside do not.
    const PitchPair range(57, 64);
    for (const auto& [p, inside] : {std::pair{56, false}, std::pair{57, true}, std::pair{60, true},
                                    std::pair{64, true}, std::pair{65, false}})
        EXPECT_EQ(range.Contains(Pitch(p)), inside) << p;
    Pitch a(60), b(62);
    PitchPair::SwapPitches(a, b);
    EXPECT_EQ(a.GetAbsolute(), 62);
    EXPECT_EQ(b.GetAbsolute(), 60);
}

// A turn needs two real moves in opposite directions: up 4 then down 2 is one. A repeated pitch
// has no direction and an undefined one cannot be compared, so neither makes a turn.
TEST(PitchTriple, TurnsOfDirection) {
    EXPECT_TRUE(PitchTriple(Pitch(48), Pitch(52), Pitch(50)).IsTurn());
    EXPECT_FALSE(PitchTriple(Pitch(48), Pitch(50), Pitch(52)).IsTurn());
    EXPECT_FALSE(PitchTriple(Pitch(48), Pitch(48), Pitch(50)).IsTurn());
    EXPECT_FALSE(PitchTriple(Pitch(48), Pitch(), Pitch(50)).IsTurn());
    EXPECT_FALSE(PitchTriple().IsValid());
}

// A triple is valid when each of its three pitches is: a defined name, below the silent value
// 126 and in octave 0 or above. C0 and 125 are the lowest and highest valid pitches.
TEST(PitchTriple, IsValidOnlyWhenEachPitchIs) {
    const Pitch c4(48);
    // A defined octave does not make up for the undefined name.
    const Pitch noName(PitchName(), 4);
    const Pitch belowOctaveZero(PitchName(0), -1);
    const struct {
        const char* name;
        Pitch pitch;
        bool valid;
    } cases[] = {
        {"LowestC0", Pitch(0), true},
        {"Highest125", Pitch(125), true},
        {"Silent126", Pitch(126), false},
        {"NoName", noName, false},
        {"OctaveMinusOne", belowOctaveZero, false},
    };
    // The tested pitch takes each position in turn beside two valid ones, so a check that skipped
    // a position would fail here.
    for (const auto& c : cases) {
        EXPECT_EQ(PitchTriple(c.pitch, c4, c4).IsValid(), c.valid) << c.name << " first";
        EXPECT_EQ(PitchTriple(c4, c.pitch, c4).IsValid(), c.valid) << c.name << " second";
        EXPECT_EQ(PitchTriple(c4, c4, c.pitch).IsValid(), c.valid) << c.name << " third";
    }
}

} // namespace
