// The drums of a bar: which events each drum plays, with which key and how loud.
#include "app/music/compose/drums.h"
#include "app/music/midi/partsystem.h"
#include "app/music/model/drumnote.h"
#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MU::Duration;
using MU::Meter;
using MU::PercussomVector;

// The grid as "beat+offset:key" for each stroke of a drum over a rhythm.
std::string Strokes(const MU::Drum& drum, const PercussomVector& rhythm) {
    // FillGrid gets the same default meter as the grid, as positions are counted in its beats. The
    // key is looked up by handing each stroke's variant back to the drum, so the text shows final
    // keys and not indexes.
    MU::RhythmicGrid grid{Meter()};
    MU::FillGrid(rhythm, Meter(), drum, grid);
    std::string text;
    for (const MU::RhythmicGridIndex& stroke : grid)
        text += std::to_string(stroke.beat) + "+" + std::string(stroke.offset.ToText().GetStr()) +
                ":" + std::to_string(drum.GetKey(stroke.variant)) + " ";
    return text;
}

// The second argument picks the drum: 0 takes beats 0 and 2 with key 36, 1 takes beats 1 and 3
// with key 40. Together they cover four quarters without overlap.
TEST(Drums, OnBeatDrumsShareTheQuarters) {
    const MU::VelocityProfile profile(40, 20, 20, 15, 10);
    const PercussomVector quarters(SString("1/4"), 4);
    EXPECT_EQ(Strokes(*MU::MakeOnBeatDrum(0, 0, profile), quarters), "0+0/1:36 2+0/1:36 ");
    EXPECT_EQ(Strokes(*MU::MakeOnBeatDrum(0, 1, profile), quarters), "1+0/1:40 3+0/1:40 ");
    // Strokes closer than 1/12 take the snare.
    const PercussomVector close(SString("1/4, 1/4, 1/16, 1/16, 3/8"), 1);
    // The onsets fall on beats 0, 1, 2, 2+1/4 and 2+1/2. The last two follow their predecessor by
    // 1/16 and get key 40, beat 2 follows by 1/4 and keeps 36, and beat 1 is absent because the
    // other drum has it.
    EXPECT_EQ(Strokes(*MU::MakeOnBeatDrum(0, 0, profile), close),
              "0+0/1:36 2+0/1:36 2+1/4:40 2+1/2:40 ");
}

TEST(Drums, OffBeatEventsAnticipateTheNextBeat) {
    const MU::VelocityProfile profile(40, 20, 20, 15, 10);
    // The second onset, 3/8 into the bar, is beat 1+1/2 and lasts past beat 2, so drum 0 plays it
    // ahead of its own beat.
    const PercussomVector quarter(SString("3/8, 1/4, 3/8"), 1);
    EXPECT_NE(Strokes(*MU::MakeOnBeatDrum(0, 0, profile), quarter).find("1+1/2"),
              std::string::npos);
    // The same onset now lasts only 1/8, up to a new onset on beat 2. It goes to drum 1 and must
    // be missing from drum 0.
    const PercussomVector eighth(SString("3/8, 1/8, 1/2"), 1);
    EXPECT_NE(Strokes(*MU::MakeOnBeatDrum(0, 1, profile), eighth).find("1+1/2"), std::string::npos);
    EXPECT_EQ(Strokes(*MU::MakeOnBeatDrum(0, 0, profile), eighth).find("1+1/2"), std::string::npos);
}

TEST(Drums, PulseDrumKeysByPosition) {
    const MU::VelocityProfile profile(40, 20, 20, 15, 10);
    const PercussomVector eighths(SString("1/8"), 8);
    // Key 70 on the beats and 69 between them, except for the last stroke of the bar, which gets
    // 75.
    EXPECT_EQ(Strokes(*MU::MakePulseDrum(2, profile), eighths),
              "0+0/1:70 0+1/2:69 1+0/1:70 1+1/2:69 2+0/1:70 2+1/2:69 3+0/1:70 3+1/2:75 ");
    const MU::Drum bare({}, profile);
    // Key lookup has to survive bad variants: a drum without keys answers 69, and variant 7 of the
    // on-beat drum answers 36.
    EXPECT_EQ(bare.GetKey(0), 69);
    EXPECT_EQ(MU::MakeOnBeatDrum(0, 0, profile)->GetKey(7), 36);
}

TEST(Drums, BuildsThreeVoicesOfOneBar) {
    MU::DrumDynamics dynamics{Meter()};
    // Two strokes a beat over four beats make the eight hi-hat atoms expected below.
    dynamics.count = 2;
    const auto system = MU::BuildDrumBar(PercussomVector(SString("1/4, r1/4, 1/2"), 1), dynamics);
    ASSERT_EQ(system->GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*system)[i].GetTotalPlayedLength(), Duration(1, 1)) << i;
    // The rest on beat 1 becomes a rest in on-beat drum 1's bar.
    const MU::Part& weak = (*system)[1];
    ASSERT_GE(weak.GetCount(), 1);
    EXPECT_EQ(weak[0]->kind, MU::TimeAtom::kRest);
    // Pattern 2 per beat: eight strokes of the hi-hat.
    EXPECT_EQ((*system)[2].GetCount(), 8);
    const auto* hat = dynamic_cast<const MU::DrumNote*>((*system)[2][0]);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->drumKey, 42);
}

} // namespace
