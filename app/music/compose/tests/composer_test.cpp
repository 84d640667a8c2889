// The melody composer: the melody twice, two comping voices over the same chords, the bass.
#include "app/music/compose/chordprogressionfactory.h"
#include "app/music/compose/composer.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/search/searchclock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using MU::Duration;

TEST(MelodyComposer, VoicesOfATune) {
    // The seeded generator must be in place before the progression, the plan and the composer are
    // made, so that draws from the program's generator repeat from run to run.
    const compose_testing::SeededGenerator seeded(4711);
    const MU::ManualClock clock;
    MU::FormPickCounter counter;
    const MU::ComposeSetting setting{clock, counter, {}};
    const auto chords = MU::ChordProgressionFactory::CreateFourBarProgression(MU::Meter(), 5);
    const MU::MelodyPlan plan(4, MU::Timing(), *chords, 3, 1, 2, 1, 4, setting);
    MU::MelodyComposer composer(plan, clock);
    // Created after the plan and the composer, so the check below covers what is logged from here
    // on, during Compose.
    music_testing::LogRecorder log;
    const auto system = composer.Compose();
    // Every phrase the melody takes is one of the plan's.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{});
    ASSERT_EQ(system->GetCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ((*system)[i].channel, i);
    EXPECT_EQ((*system)[0].GetCount(), (*system)[1].GetCount());
    EXPECT_GT((*system)[0].GetCount(), 0);
    // Parts 2 and 3 are the comping voices and part 4 the bass; each must fill all four bars of
    // one whole note.
    for (std::int32_t i = 2; i < 5; ++i)
        EXPECT_EQ((*system)[i].GetTotalPlayedLength(), Duration(4, 1)) << i;
    // Both comping voices sound the chords' pitches only.
    std::set<std::int32_t> keys[2];
    for (std::int32_t k = 0; k < 2; ++k)
        for (const MU::TimeAtom* atom : (*system)[2 + k])
            if (const auto* chord = dynamic_cast<const MU::SimulNote*>(atom))
                for (const MU::Pitch& pitch : chord->chord)
                    keys[k].insert(pitch.GetAbsolute());
    EXPECT_FALSE(keys[1].empty());
    // The check runs one way: each key of the first comping voice must occur in the second, which
    // may sound more.
    for (std::int32_t key : keys[0])
        EXPECT_TRUE(keys[1].count(key)) << key;
}

} // namespace
