// The drums of the name tunes: their keys, the key variant of a stroke, the events they play
// and their loudness.
#include "app/music/rhythm/drum.h"

#include "app/music/rhythm/percussomvector.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using MU::BeatIndex;
using MU::Duration;
using MU::Meter;

// Keys by variant: the variant's key below the key count, else the first; 69 without keys.
TEST(Drum, KeysByVariant) {
    const MU::Drum kit({36, 38, 42}, MU::VelocityProfile());
    for (const auto& [variant, key] : {std::pair{-1, 36}, std::pair{0, 36}, std::pair{1, 38},
                                       std::pair{2, 42}, std::pair{3, 36}})
        EXPECT_EQ(kit.GetKey(variant), key) << "variant " << variant;
    EXPECT_EQ(MU::Drum({}, MU::VelocityProfile()).GetKey(1), MU::Drum::kDefaultKey);
    EXPECT_EQ(kit.GetVariant(BeatIndex(1, Duration(1, 2)), Meter(), Duration(1, 8)), 0);
    EXPECT_EQ(kit.GetSwing(), Duration(0, 3));
}

// The pulse plays its first key on the beat, its second between the beats and its third from
// the middle of the bar's last beat on.
TEST(Drum, PulseVariantsThroughTheBar) {
    const MU::PulseDrum pulse({42, 44, 46}, MU::VelocityProfile());
    const struct {
        const char* name;
        BeatIndex position;
        std::int32_t variant;
    } cases[] = {
        {"OnTheFirstBeat", BeatIndex(0, Duration(0, 1)), 0},
        {"OnTheLastBeat", BeatIndex(3, Duration(0, 1)), 0},
        {"BetweenTheFirstBeats", BeatIndex(0, Duration(1, 2)), 1},
        {"MiddleOfTheThirdBeat", BeatIndex(2, Duration(1, 2)), 1},
        {"EarlyInTheLastBeat", BeatIndex(3, Duration(1, 4)), 1},
        {"MiddleOfTheLastBeat", BeatIndex(3, Duration(1, 2)), 2},
        {"LateInTheLastBeat", BeatIndex(3, Duration(3, 4)), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pulse.GetVariant(c.position, Meter(), Duration(1, 8)), c.variant) << c.name;
}

// A stroke at least the minimum gap after the one before takes the first key, a closer one the
// second; the weak-beat drum swings by 7/4.
TEST(Drum, OnBeatVariantsByTheGapAndSwing) {
    const MU::OnBeatDrum snare({38, 40}, 2, Duration(1, 4), MU::VelocityProfile());
    EXPECT_EQ(snare.GetVariant(BeatIndex(), Meter(), Duration(1, 2)), 0);
    EXPECT_EQ(snare.GetVariant(BeatIndex(), Meter(), Duration(1, 4)), 0);
    EXPECT_EQ(snare.GetVariant(BeatIndex(), Meter(), Duration(1, 8)), 1);
    EXPECT_EQ(snare.GetSwing(), Duration(7, 4));
    const MU::OnBeatDrum kick({36}, 1, Duration(1, 4), MU::VelocityProfile());
    EXPECT_EQ(kick.GetSwing(), Duration(0, 2));
}

// Which events of a rhythm each drum plays, event by event over 4/4.
std::vector<bool> Played(const MU::Drum& drum, const MU::PercussomVector& rhythm) {
    const Meter meter;
    std::vector<bool> played;
    BeatIndex position = meter.GetStart();
    for (std::int32_t i = 0; i < rhythm.GetCount(); ++i) {
        played.push_back(drum.ShouldPlay(rhythm, i, position, meter));
        position.Advance(rhythm[i].playedLength, meter);
    }
    return played;
}

// An on-beat drum plays the events on beats of its kind; an event off the beat that sounds on
// into the next beat counts for that beat, unless it ends right on it or is the last.
TEST(Drum, OnBeatDrumsPlayTheirBeats) {
    const MU::PercussomVector quarters(SString("1/4, 1/4, 1/4, 1/4"), 1);
    const MU::PercussomVector syncopated(SString("1/4, 1/8, 1/4, 1/8, 1/8, 1/8"), 1);
    const MU::OnBeatDrum strong({36}, 1, Duration(1, 4), MU::VelocityProfile());
    const MU::OnBeatDrum weak({38}, 2, Duration(1, 4), MU::VelocityProfile());
    const MU::OnBeatDrum every({42}, 0, Duration(1, 4), MU::VelocityProfile());
    EXPECT_EQ(Played(strong, quarters), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Played(weak, quarters), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Played(every, syncopated), std::vector<bool>(6, true));
    // The 1/4 at beat 1½ sounds into beat 2 and plays with the strong beats; the 1/8 at 2½
    // ends on beat 3, the last 1/8 is the last event: both count for their own beat.
    EXPECT_EQ(Played(strong, syncopated),
              (std::vector<bool>{true, false, true, true, false, false}));
    EXPECT_EQ(Played(weak, syncopated), (std::vector<bool>{false, true, false, false, true, true}));
    // The sixteenths at beats 1½ and 2¼ end inside their beats and count for them, although the
    // eighths after them sound past the next beat.
    const MU::PercussomVector inside(SString("1/4, 1/8, 1/16, 1/8, 1/16, 3/8"), 1);
    EXPECT_EQ(Played(weak, inside), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(Played(MU::Drum({36}, MU::VelocityProfile()), inside), std::vector<bool>(6, true))
        << "the plain drum plays every event";
    EXPECT_TRUE(strong.ShouldPlay(quarters, 4, BeatIndex(1, Duration(0, 1)), Meter()))
        << "an index past the rhythm";
    EXPECT_TRUE(strong.ShouldPlay(quarters, -1, BeatIndex(1, Duration(0, 1)), Meter()));
}

// The beat's velocity moved by the accent: the downbeat loudest, the last beat of 4/4 softest.
TEST(Drum, VelocityOfTheBeatAndTheAccent) {
    const MU::Drum kit({36}, MU::VelocityProfile(60, 32, 20, 15, 10));
    EXPECT_EQ(kit.GetVelocity(Meter(), BeatIndex(0, Duration(0, 1)), 0), 72);
    EXPECT_EQ(kit.GetVelocity(Meter(), BeatIndex(1, Duration(0, 1)), 0), 60);
    EXPECT_EQ(kit.GetVelocity(Meter(), BeatIndex(3, Duration(0, 1)), 0), 52);
    EXPECT_EQ(kit.GetVelocity(Meter(), BeatIndex(1, Duration(0, 1)), 8), 73);
    EXPECT_EQ(kit.GetVelocity(Meter(), BeatIndex(1, Duration(0, 1)), 1), 0) << "a rest";
}

} // namespace
