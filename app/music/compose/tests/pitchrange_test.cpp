// Pitch ranges with their register bands, and the melodic contours with their step measures.
#include "app/music/compose/melodiccontour.h"
#include "app/music/compose/pitchrange.h"
#include "app/music/model/notevector.h"
#include "app/music/model/pitchvector.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using MU::MelodicContour;
using MU::Pitch;
using MU::PitchPair;
using MU::PitchRange;

MU::NoteVector Phrase(std::initializer_list<std::int32_t> keys) {
    MU::NoteVector line;
    for (std::int32_t key : keys)
        line.Add(MU::Note(Pitch(key), MU::Duration(1, 8)));
    return line;
}

TEST(PitchRange, DefaultRangeHoldsEveryPitch) {
    // Kind 4 sets no register, so that no key is marked down for its place in the range.
    const PitchRange all;
    EXPECT_EQ(all.kind, 4);
    for (std::int32_t key = 0; key <= 126; ++key)
        EXPECT_EQ(all.ScorePitch(Pitch(key)), 0.0f) << key;
}

TEST(PitchRange, RegisterBandsAndScores) {
    // The ends are given in reverse and put in order by the constructor, which is why this range
    // equals the one built from 60 and 72 further down.
    const PitchRange upper(PitchPair(72, 60), 1);
    EXPECT_EQ(upper.range.first.GetAbsolute(), 60);
    // For 60 to 72 with kind 1 the band is the upper half, from the middle 66 to the top 72, while
    // the target is 63, below the band.
    const auto [band, target] = upper.GetBand();
    EXPECT_EQ(band.first.GetAbsolute(), 66);
    EXPECT_EQ(band.second.GetAbsolute(), 72);
    EXPECT_EQ(target.GetAbsolute(), 63);
    // Three grades of fit: 64 is in the range but under the band and costs 0.05, 59 is outside the
    // range and costs 1, and 70 is in the band and costs nothing.
    EXPECT_FLOAT_EQ(upper.ScorePitch(Pitch(64)), -0.05f);
    EXPECT_FLOAT_EQ(upper.ScorePitch(Pitch(59)), -1.0f);
    EXPECT_FLOAT_EQ(upper.ScorePitch(Pitch(70)), 0.0f);
    EXPECT_EQ(upper.GetMiddle().GetAbsolute(), 66);
    PitchRange wide = upper;
    // Widening moves both ends outwards by the full amount, 60 - 3 = 57 and 72 + 3 = 75, so the
    // span grows by six.
    wide.Widen(3);
    EXPECT_EQ(wide.range.first.GetAbsolute(), 57);
    EXPECT_EQ(wide.range.second.GetAbsolute(), 75);
    EXPECT_FALSE(wide == upper);
    EXPECT_TRUE(PitchRange(PitchPair(60, 72), 1) == upper);
    // The pair holds the semitones below the range and those above it: 60 - 55 = 5 below, and 75 -
    // 72 = 3 above. A default pitch has no excess on either side.
    EXPECT_EQ(upper.GetExcess(Pitch(55)), std::make_pair(5, 0));
    EXPECT_EQ(upper.GetExcess(Pitch(75)), std::make_pair(0, 3));
    EXPECT_EQ(upper.GetExcess(Pitch()), std::make_pair(0, 0));
    MU::PitchVector chord;
    for (std::int32_t key : {57, 64, 74, 76})
        chord.Add(Pitch(key));
    // The two maxima are taken separately and may come from different notes: 57 is 3 below, and of
    // 74 and 76 the higher is 4 above.
    EXPECT_EQ(upper.GetMaxExcess(chord), std::make_pair(3, 4));
}

TEST(PitchRange, MergesRegisterKinds) {
    // The order of the kinds counts: 1 with 3 gives 2, but 3 with 1 gives 3. A 4 on either side
    // wins, and in the other pairs here the first kind is kept.
    EXPECT_EQ(MU::MergeRegisterKinds(1, 3), 2);
    EXPECT_EQ(MU::MergeRegisterKinds(3, 1), 3);
    EXPECT_EQ(MU::MergeRegisterKinds(2, 1), 2);
    EXPECT_EQ(MU::MergeRegisterKinds(1, 2), 1);
    EXPECT_EQ(MU::MergeRegisterKinds(2, 4), 4);
    EXPECT_EQ(MU::MergeRegisterKinds(4, 1), 4);
}

TEST(MelodicContour, StepQualitiesAndDirections) {
    // Direction matters as well as size: five semitones up cost 0.05, the same five down 0.7. An
    // octave costs 2, anything as wide as 14 semitones here 4, and a whole tone up earns 0.3.
    EXPECT_NEAR(MU::IntervalQuality(PitchPair(60, 65), 0.1), -0.05, 1e-12);
    EXPECT_DOUBLE_EQ(MU::IntervalQuality(PitchPair(65, 60), 0.1), -0.7);
    EXPECT_DOUBLE_EQ(MU::IntervalQuality(PitchPair(60, 72), 0.1), -2);
    EXPECT_DOUBLE_EQ(MU::IntervalQuality(PitchPair(60, 74), 0.1), -4);
    EXPECT_DOUBLE_EQ(MU::IntervalQuality(PitchPair(60, 62), 0.1), 0.3);
    // The line goes up twice, down twice and up once, so it turns at 64 and at 60. A single note
    // has no step and hence no turn.
    EXPECT_EQ(MU::CountDirectionChanges(Phrase({60, 62, 64, 62, 60, 62})), 2);
    EXPECT_EQ(MU::CountDirectionChanges(Phrase({60})), 0);
    EXPECT_DOUBLE_EQ(MU::DirectionFraction(Phrase({60, 62, 64}), 0, 2, MU::Direction::Up), 0.3);
    // Without notes the result is -1, which cannot be mistaken for a fraction.
    EXPECT_DOUBLE_EQ(MU::DirectionFraction(Phrase({}), 0, 2, MU::Direction::Up), -1);
    EXPECT_EQ(MelodicContour(1, 8).GetSign(), 1);
    EXPECT_EQ(MelodicContour(4, 8).GetDirection(), MU::Direction::Down);
    EXPECT_EQ(MelodicContour(6, 8).GetSign(), 0);
    EXPECT_TRUE(MelodicContour(3, 8).IsOpposite(MelodicContour(4, 8)));
    EXPECT_FALSE(MelodicContour(1, 8).IsOpposite(MelodicContour(3, 8)));
}

TEST(MelodicContour, PrunesAndScoresPhrases) {
    const MelodicContour rising(1, 8);
    // The arguments are the reference pitch, the candidate's index and the candidate. A rising
    // line may dip two semitones under the reference, to 58, but not three, to 57. At index 0 the
    // dip is not checked, so 50 passes, yet 73 is more than an octave away and fails.
    EXPECT_FALSE(rising.AllowsPitch(Pitch(60), 3, Pitch(57)));
    EXPECT_TRUE(rising.AllowsPitch(Pitch(60), 3, Pitch(58)));
    EXPECT_TRUE(rising.AllowsPitch(Pitch(60), 0, Pitch(50)));
    EXPECT_FALSE(rising.AllowsPitch(Pitch(60), 0, Pitch(73)));
    // A falling line mirrors this: 63, three semitones above the reference, is refused.
    EXPECT_FALSE(MelodicContour(2, 8).AllowsPitch(Pitch(60), 2, Pitch(63)));
    EXPECT_TRUE(rising.IsPlausible(Phrase({60, 62, 64, 65})));
    EXPECT_FALSE(rising.IsPlausible(Phrase({64, 62, 60, 59})));
    // The same five notes in reverse, so only their direction can make the difference.
    EXPECT_GT(rising.Score(Phrase({60, 62, 64, 65, 67})),
              rising.Score(Phrase({67, 65, 64, 62, 60})));
    const MelodicContour arch(3, 8);
    // This line has its highest note first and so does not rise to a peak, which costs a fixed 4.
    EXPECT_DOUBLE_EQ(arch.Score(Phrase({72, 64, 62, 60})), -4);
    // Both lines start on 60, peak at 69 and end on 62. The second zigzags on its way, and that
    // must cost it.
    EXPECT_GT(arch.Score(Phrase({60, 64, 67, 69, 67, 64, 62})),
              arch.Score(Phrase({60, 59, 67, 57, 69, 56, 62})));
    EXPECT_DOUBLE_EQ(MelodicContour(5, 8).Score(Phrase({60, 62})), 0);
}

TEST(MelodicContour, LimitsOfTheAllowedPitchesAndThePlausiblePhrases) {
    // A candidate an octave from the reference is allowed, a semitone more is not.
    const MelodicContour none(0, 8);
    EXPECT_TRUE(none.AllowsPitch(Pitch(60), 1, Pitch(72)));
    EXPECT_FALSE(none.AllowsPitch(Pitch(60), 1, Pitch(73)));
    EXPECT_TRUE(none.AllowsPitch(Pitch(60), 1, Pitch(48)));
    EXPECT_FALSE(none.AllowsPitch(Pitch(60), 1, Pitch(47)));

    // An arch, rising or falling, keeps its notes within its span of the reference; the first
    // note is free.
    for (const std::int32_t type : {3, 4}) {
        SCOPED_TRACE(type);
        MelodicContour arch(type, 8);
        // The constructor takes no span, so it is set afterwards. With 7, the limits around 60 are
        // 67 and 53, both allowed, and 68 and 52 are just beyond.
        arch.maxSpan = 7;
        EXPECT_TRUE(arch.AllowsPitch(Pitch(60), 1, Pitch(67)));
        EXPECT_FALSE(arch.AllowsPitch(Pitch(60), 1, Pitch(68)));
        EXPECT_TRUE(arch.AllowsPitch(Pitch(60), 1, Pitch(53)));
        EXPECT_FALSE(arch.AllowsPitch(Pitch(60), 1, Pitch(52)));
        EXPECT_TRUE(arch.AllowsPitch(Pitch(60), 0, Pitch(68)));
    }

    // Two notes are always plausible; from three, the line must go its way.
    const MelodicContour rising(1, 8);
    EXPECT_TRUE(rising.IsPlausible(Phrase({60, 55})));
    EXPECT_FALSE(rising.IsPlausible(Phrase({60, 55, 53})));
    const MelodicContour falling(2, 8);
    EXPECT_TRUE(falling.IsPlausible(Phrase({55, 60})));
    EXPECT_FALSE(falling.IsPlausible(Phrase({53, 55, 60})));

    // The falling arch starts falling and the rising one rising, in their first half.
    EXPECT_FALSE(MelodicContour(4, 8).IsPlausible(Phrase({60, 62, 64})));
    EXPECT_TRUE(MelodicContour(4, 8).IsPlausible(Phrase({64, 62, 60})));
    EXPECT_FALSE(MelodicContour(3, 8).IsPlausible(Phrase({64, 62, 60})));

    // An arch turns more than half its notes' count from five notes on.
    const MelodicContour shortArch(3, 4);
    // This line goes up, down and up, two turns in four notes. The next one adds a fifth note and
    // a third turn, and three is more than half of five.
    EXPECT_TRUE(shortArch.IsPlausible(Phrase({60, 64, 62, 65})));
    EXPECT_FALSE(shortArch.IsPlausible(Phrase({60, 64, 62, 65, 63})));
}

} // namespace
