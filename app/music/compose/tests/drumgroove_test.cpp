// Drum grooves: the patterns of names, the bars with their fills, the drum channel.
#include "app/music/compose/drumgroove.h"
#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/rhythm/velocityprofile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MU::DrumGroove;
using MU::Duration;

std::string Numbers(const MU::RhythmicCompositeVector& pattern) {
    std::string text;
    for (const MU::RhythmicComposite& beat : pattern)
        text += std::to_string(beat.CountLeaves()) + " ";
    return text;
}

TEST(DrumGroove, PatternsOfNames) {
    EXPECT_EQ(DrumGroove::PatternOfName(SString("Anna")).GetCount(), 2);
    // Louise: 1, then O 3, U 7, I 11, E 8 (leaf counts 1, 2, 2, 3, 2).
    EXPECT_EQ(Numbers(DrumGroove::PatternOfName(SString("Louise"))), "1 2 2 3 2 ");
    EXPECT_EQ(DrumGroove::PatternOfName(SString("Brr")).GetCount(), 1);
    const DrumGroove anna = DrumGroove::FromName(SString("Anna"), 0, 2);
    EXPECT_EQ(anna.Timing.tempo, 100);
    EXPECT_EQ(anna.FormIndex, 'A' * 7 + '5' - 503);
    EXPECT_EQ(anna.PatternIndex, 0);
    EXPECT_EQ(anna.PulsePattern, 0);
    for (const char* name : {"7of9", "!bang", "", "\xE9lise"})
        EXPECT_GE(DrumGroove::FromName(SString(name), 0, 2).FormIndex, 0) << name;
}

MU::DrumDynamics DynamicsOf(const DrumGroove& groove) {
    MU::DrumDynamics dynamics(groove.Timing.meter);
    dynamics.count = DrumGroove::PulseBeatPattern(groove.PulsePattern);
    return dynamics;
}

TEST(DrumGroove, BarsFillsAndEndings) {
    const DrumGroove leadIn(MU::Timing(120, MU::Meter()), 48, 18, 0, 1, 1, 0, 2);
    const auto two = MU::BuildDrumVoices(leadIn, DynamicsOf(leadIn));
    ASSERT_EQ(two->GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*two)[i].GetTotalPlayedLength(), Duration(2, 1)) << i;
    const DrumGroove single(MU::Timing(), 55, 60, 0, 0, 0, 0, 1);
    const auto one = MU::BuildDrumVoices(single, DynamicsOf(single));
    EXPECT_EQ((*one)[0].GetTotalPlayedLength(), Duration(1, 1));
    const DrumGroove four(MU::Timing(), 55, 60, 0, 3, 5, 0, 4);
    const auto bars = MU::BuildDrumVoices(four, DynamicsOf(four));
    EXPECT_EQ((*bars)[2].GetTotalPlayedLength(), Duration(4, 1));
    const DrumGroove plain = DrumGroove::FromName(SString("Brr"), 0, 1);
    const auto strokes = MU::BuildDrumVoices(plain, DynamicsOf(plain));
    std::int32_t sounding = 0;
    for (std::int32_t i = 0; i < 2; ++i)
        for (const MU::TimeAtom* atom : (*strokes)[i])
            sounding += atom->kind == MU::TimeAtom::kDrumNote ? 1 : 0;
    EXPECT_EQ(sounding, 4);
}

TEST(DrumGroove, TracksPlayOnTheDrumChannel) {
    const DrumGroove groove = DrumGroove::FromName(SString("Kasparov"), 2, 2);
    const auto tracks = MU::BuildTrackSystem(groove);
    ASSERT_EQ(tracks->GetCount(), 3);
    for (const MU::Track& track : *tracks)
        EXPECT_EQ(track.channel, DrumGroove::kDrumChannel);
    const DrumGroove copy = groove;
    EXPECT_EQ(copy.Patterns->GetCount(), 1);
}

} // namespace
