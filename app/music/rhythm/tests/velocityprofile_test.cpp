// Velocities shaped by beat, accent, group and chance.
#include "app/core/numbers/randomgenerator.h"
#include "app/music/model/notevector.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/velocityprofile.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using MU::Duration;
using MU::Meter;
using MU::NoteVector;
using MU::PercussomVector;
using MU::VelocityProfile;

// A voice of one note per event of the rhythm, at C5.
NoteVector VoiceOf(const PercussomVector& rhythm) {
    NoteVector voice;
    for (const MU::Percussom& event : rhythm)
        voice.Add(MU::Note(MU::Pitch(72), event.playedLength));
    return voice;
}

// Installs a seeded generator for the test's lifetime.
class SeededGenerator {
public:
    explicit SeededGenerator(std::int32_t seed) : generator(seed) {
        RandomGenerator::SetGlobal(&generator);
    }
    ~SeededGenerator() { RandomGenerator::SetGlobal(nullptr); }

private:
    RandomGenerator generator;
};

TEST(VelocityProfile, BeatAndAccentVelocities) {
    const VelocityProfile profile(60, 32, 20, 15, 10);
    EXPECT_EQ(profile.GetBeatVelocity(0), 52);
    EXPECT_EQ(profile.GetBeatVelocity(1), 60);
    EXPECT_EQ(profile.GetBeatVelocity(2), 65);
    EXPECT_EQ(profile.GetBeatVelocity(3), 72);
    EXPECT_EQ(VelocityProfile(200, 10, 0, 0, 0).GetBeatVelocity(1), 200);
    EXPECT_EQ(VelocityProfile(-5, 10, 0, 0, 0).GetBeatVelocity(1), -5);
    EXPECT_EQ(VelocityProfile(200, 10, 0, 0, 0).GetBeatVelocity(3), 127);
    EXPECT_EQ(profile.ApplyAccent(60, 1), 0);
    EXPECT_EQ(profile.ApplyAccent(60, 8), 73);
    EXPECT_EQ(profile.ApplyAccent(60, 2), 50);
    EXPECT_EQ(profile.ApplyAccent(60, 40), 60);
    EXPECT_EQ(profile.ApplyGroupWeight(0, 11), 0);
    EXPECT_EQ(profile.ApplyGroupWeight(50, -9), 47);
}

// A spread of 10 moves 100 by -5 to +4: over 200 draws every one of those ten values comes.
TEST(VelocityProfile, RandomSpreadStaysInItsBand) {
    const SeededGenerator seeded(4711);
    const VelocityProfile profile(50, 15, 20, 15, 10);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(profile.ApplyRandomSpread(100));
    EXPECT_EQ(seen, (std::set<std::int32_t>{95, 96, 97, 98, 99, 100, 101, 102, 103, 104}));
    EXPECT_EQ(VelocityProfile(50, 15, 20, 15, 0).ApplyRandomSpread(100), 100) << "no spread";
    EXPECT_EQ(VelocityProfile(50, 15, 20, 15, 0).ApplyRandomSpread(140), 127);
}

TEST(VelocityProfile, GroupAccentsOfRuns) {
    using Weights = std::vector<std::int32_t>;
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 8), 8),
              (Weights{11, -5, 4, -9, 11, -5, 4, -9}));
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 8), 3), Weights{});
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 8), 5), (Weights{11, -5, 4, -9}));
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 16), 12).front(), 13);
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 16), 4), (Weights{11, -5, 0, -9}));
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 12), 3), (Weights{11, -5, -7}));
    EXPECT_EQ(VelocityProfile::GetGroupAccents(Duration(1, 4), 8), Weights{});
}

// With no bad access of the voice entered into the program log.
TEST(VelocityProfile, VoicePassesGroupOnlyRunsOnTheBeat) {
    music_testing::LogRecorder recorder;
    const VelocityProfile profile(60, 0, 0, 15, 0);
    // Eight eighths on the beat: changes 4, -1, 1, -3 twice.
    const PercussomVector eighths(SString("1/8"), 8);
    NoteVector voice = VoiceOf(eighths);
    EXPECT_EQ(profile.ApplyVelocities(voice, eighths, Meter()), 8);
    const std::int32_t expected[] = {64, 59, 61, 57, 64, 59, 61, 57};
    for (std::int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(voice[i].velocity, expected[i]) << i;

    // A group of sixteenths right after a group of eighths is a group of its own.
    const PercussomVector mixed(SString("1/8, 1/8, 1/8, 1/8, 1/16, 1/16, 1/16, 1/16"), 1);
    NoteVector mixedVoice = VoiceOf(mixed);
    profile.ApplyVelocities(mixedVoice, mixed, Meter());
    const std::int32_t mixedExpected[] = {64, 59, 61, 57, 64, 59, 60, 57};
    for (std::int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(mixedVoice[i].velocity, mixedExpected[i]) << i;

    // Five eighths: one group, the fifth keeps its velocity; three: none.
    const PercussomVector five(SString("1/8"), 5);
    NoteVector fiveVoice = VoiceOf(five);
    profile.ApplyVelocities(fiveVoice, five, Meter());
    EXPECT_EQ(fiveVoice[4].velocity, 60);
    const PercussomVector three(SString("1/8, 1/8, 1/8, 5/8"), 1);
    NoteVector threeVoice = VoiceOf(three);
    profile.ApplyVelocities(threeVoice, three, Meter());
    EXPECT_EQ(threeVoice[0].velocity, 60);

    // Off the beat the run is not grouped; at the next beat it is examined again.
    const PercussomVector late(SString("1/16, 1/16, 1/8, 1/8, 1/8, 1/8, 1/4"), 1);
    NoteVector lateVoice = VoiceOf(late);
    profile.ApplyVelocities(lateVoice, late, Meter());
    EXPECT_EQ(lateVoice[2].velocity, 60);

    // A rest gives 0 and stays 0; articulations come from the rhythm.
    const PercussomVector rests(SString("r1/8, 1/8, 1/8, 1/8, 1/8."), 1);
    NoteVector restVoice = VoiceOf(rests);
    profile.ApplyVelocities(restVoice, rests, Meter());
    EXPECT_EQ(restVoice[0].velocity, 0);
    EXPECT_EQ(restVoice[4].articulation, 8);
    EXPECT_EQ(VelocityProfile::GetEqualRunLength(restVoice, 0), 0);
    EXPECT_EQ(VelocityProfile::GetEqualRunLength(restVoice, 1), 4);
    EXPECT_EQ(VelocityProfile::GetEqualRunLength(restVoice, -1), 0) << "before the first note";
    EXPECT_EQ(VelocityProfile::GetEqualRunLength(restVoice, 5), 0) << "past the last note";
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(DrumDynamics, StartsWithTheDrumProfile) {
    const MU::DrumDynamics dynamics{Meter()};
    EXPECT_EQ(dynamics.GetVelocityProfile(), VelocityProfile(40, 20, 20, 15, 10));
    EXPECT_EQ(dynamics.count, 1);
    EXPECT_EQ(dynamics.GetStyle(), 0);
}

} // namespace
