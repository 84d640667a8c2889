// Drum grooves: the patterns of names, the bars with their fills, the drum channel.
#include "app/music/compose/drumgroove.h"
#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/model/drumnote.h"
#include "app/music/rhythm/velocityprofile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MU::DrumGroove;
using MU::Duration;

// Follows a groove from a name or explicit numbers to three drum voices and on to tracks.
// DynamicsOf derives from a groove the dynamics that BuildDrumVoices takes beside it, so both
// arguments agree on the meter and the pulse. BarStrokes then flattens the voices into one line of
// text a bar, which lets whole bars be compared at once, while Numbers does the same for the leaf
// counts of a pattern.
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
    // Comes to 455 + 53 - 503 = 5.
    EXPECT_EQ(anna.FormIndex, 'A' * 7 + '5' - 503);
    EXPECT_EQ(anna.PatternIndex, 0);
    EXPECT_EQ(anna.PulsePattern, 0);
    // First characters that are not letters: a digit, punctuation, the terminator of an empty
    // string, and a byte above 0x7F, which is negative where char is signed. None may push the
    // form index below 0.
    for (const char* name : {"7of9", "!bang", "", "\xE9lise"})
        EXPECT_GE(DrumGroove::FromName(SString(name), 0, 2).FormIndex, 0) << name;
}

// The meter comes from the groove's own timing and the count from its pulse pattern; dynamics
// taken from another groove would not match its bars.
MU::DrumDynamics DynamicsOf(const DrumGroove& groove) {
    MU::DrumDynamics dynamics(groove.Timing.meter);
    dynamics.count = DrumGroove::PulseBeatPattern(groove.PulsePattern);
    return dynamics;
}

TEST(DrumGroove, BarsFillsAndEndings) {
    // The last constructor argument is the number of bars, and a voice's total length follows it
    // in whole notes: 2, 1 and 4 for the grooves here.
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
    // Only the first two voices are counted. Rests are atoms too, so the kind decides what sounds.
    for (std::int32_t i = 0; i < 2; ++i)
        for (const MU::TimeAtom* atom : (*strokes)[i])
            sounding += atom->kind == MU::TimeAtom::kDrumNote ? 1 : 0;
    EXPECT_EQ(sounding, 4);
}

// Each bar's strokes of every voice as "key:velocity@start" (the start within the bar, in
// 16ths), voices parted by " | ".
std::vector<std::string> BarStrokes(const MU::PartSystem& voices, std::int32_t bars) {
    // One string a bar. Every voice appends its separator to every bar, even one where it is
    // silent, so the columns stay in step.
    std::vector<std::string> text(static_cast<std::size_t>(bars));
    for (const MU::Part& voice : voices) {
        // Starts again at 0 for each voice, as the voices sound together and not one after
        // another.
        Duration at(0, 1);
        for (const MU::TimeAtom* atom : voice) {
            const auto* stroke = dynamic_cast<const MU::DrumNote*>(atom);
            // Adding 0.5 before the cast rounds to the nearest 16th. A start of 5/4 gives 20,
            // which is bar 1, 16th 4.
            const auto sixteenths = static_cast<std::int32_t>(at.Quotient() * 16 + 0.5);
            const auto bar = static_cast<std::size_t>(sixteenths / 16);
            // The cast yields null for atoms that are not drum notes, so it is tested first, and
            // the bar is checked before it is used as an index. Strokes beyond the requested bars
            // are left out of the text.
            if (stroke && stroke->velocity > 0 && bar < text.size())
                text[bar] += std::to_string(stroke->drumKey) + ":" +
                             std::to_string(stroke->velocity) + "@" +
                             std::to_string(sixteenths % 16) + " ";
            // Advances for rests and silent strokes as well; otherwise everything after them would
            // be reported too early.
            at = at + atom->playedLength;
        }
        for (std::string& bar : text)
            bar += "| ";
    }
    return text;
}

// Kick, snare and hi-hat of a groove in 4/4 with the accents of beats 1 and 3. The second of
// two bars varies the kick's second stroke; the last of four or more bars ends without the
// snare's last stroke; a third bar of three stays plain.
TEST(DrumGroove, LaterBarsRepeatTheFirstButTheSecondOfTwoAndTheLastOfFour) {
    // Key 36 at velocity 52 on the bar line reads 36:52@0; @4 is the second quarter.
    const std::string plain = "36:52@0 36:48@2 36:47@10 | 40:44@4 40:40@6 40:39@14 | "
                              "42:48@0 42:40@4 42:43@8 42:35@12 | ";
    // Differs from the plain bar in one stroke: key 36 at 16th 2 becomes key 40 at 16th 1, with
    // velocity 48 kept.
    const std::string varied = "36:52@0 40:48@1 36:47@10 | 40:44@4 40:40@6 40:39@14 | "
                               "42:48@0 42:40@4 42:43@8 42:35@12 | ";
    // The plain bar without 40:39@14.
    const std::string ended = "36:52@0 36:48@2 36:47@10 | 40:44@4 40:40@6 | "
                              "42:48@0 42:40@4 42:43@8 42:35@12 | ";
    // Row n - 1 holds the n bars of an n-bar groove. Comparing whole rows also shows that the bars
    // before the changed one stay plain.
    const std::vector<std::vector<std::string>> expected = {
        {plain}, {plain, varied}, {plain, plain, plain}, {plain, plain, plain, ended}};
    for (std::int32_t bars = 1; bars <= 4; ++bars) {
        const DrumGroove groove(MU::Timing(), 55, 60, 0, 3, 5, 0, bars);
        const auto voices = MU::BuildDrumVoices(groove, DynamicsOf(groove));
        EXPECT_EQ(BarStrokes(*voices, bars), expected[static_cast<std::size_t>(bars - 1)])
            << bars << " bars";
    }
}

TEST(DrumGroove, TracksPlayOnTheDrumChannel) {
    const DrumGroove groove = DrumGroove::FromName(SString("Kasparov"), 2, 2);
    const auto tracks = MU::BuildTrackSystem(groove);
    ASSERT_EQ(tracks->GetCount(), 3);
    for (const MU::Track& track : *tracks)
        EXPECT_EQ(track.channel, DrumGroove::kDrumChannel);
    // Patterns is reached through a pointer, so a copied groove must still lead to its one
    // pattern.
    const DrumGroove copy = groove;
    EXPECT_EQ(copy.Patterns->GetCount(), 1);
}

} // namespace
