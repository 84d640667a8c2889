// Rhythm trees, composite vectors and drum grids.
#include "app/music/model/drumnote.h"
#include "app/music/model/tests/musictesthelpers.h"
#include "app/music/rhythm/drum.h"
#include "app/music/rhythm/percussomvector.h"
#include "app/music/rhythm/rhythmiccomponent.h"
#include "app/music/rhythm/rhythmicgrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MU::Duration;
using MU::PercussomVector;
using MU::RhythmicComposite;
using MU::RhythmicLeaf;

// Realise writes its events into the target it is given. Starting with an empty vector makes the
// counts in the tests those of the one component.
PercussomVector Realised(const MU::RhythmicComponent& component, const Duration& length) {
    PercussomVector target;
    component.Realise(target, length);
    return target;
}

TEST(RhythmicComponent, PatternsRealiseTheirShares) {
    // The pattern divides the given length in the shares 3/8, 1/8 and 1/2: of 1/4 these are 3/32,
    // 1/32 and 1/8, which add up to 1/4 again.
    const PercussomVector eighteen = Realised(RhythmicComposite(18, 1, 0), Duration(1, 4));
    ASSERT_EQ(eighteen.GetCount(), 3);
    EXPECT_EQ(eighteen[0].playedLength, Duration(3, 32));
    EXPECT_EQ(eighteen[1].playedLength, Duration(1, 32));
    EXPECT_EQ(eighteen[2].playedLength, Duration(1, 8));
    EXPECT_EQ(eighteen[0].accent, 6);
    EXPECT_EQ(eighteen[0].articulation, 1);
    const PercussomVector one = Realised(RhythmicComposite(1, 1, 0), Duration(1, 2));
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_EQ(one[0].playedLength, Duration(1, 2));
    EXPECT_EQ(RhythmicComposite(20, 1, 0).CountLeaves(), 3) << "the last pattern";
    // Patterns run from 1 to 20. A number outside gives a composite without children, which makes
    // no events and whose text has the head alone.
    for (std::int32_t empty : {0, 21, -3}) {
        const RhythmicComposite composite(empty, 1, 0);
        EXPECT_EQ(composite.CountLeaves(), 0);
        EXPECT_EQ(Realised(composite, Duration(1, 4)).GetCount(), 0);
        EXPECT_EQ(music_testing::Text(composite.ToText()), "size=0): Units=1/acc= : ");
    }
    // A bar of four beats: one pattern composite per beat.
    RhythmicComposite bar(0, 1, 0);
    // The composite takes over each child through the unique_ptr. The four children have one unit
    // each and share the bar equally, 1/4 for each beat.
    for (std::int32_t pattern : {2, 4, 1, 7})
        bar.AddChild(std::make_unique<RhythmicComposite>(pattern, 1, 0));
    const PercussomVector events = Realised(bar, Duration(1, 1));
    EXPECT_EQ(events.GetCount(), 8);
    EXPECT_EQ(events.GetTotalLength(), Duration(1, 1));
    // Pattern 2 gives the events 0 and 1, so event 2 is the first of pattern 4, a third of its
    // beat: 1/4 / 3 = 1/12.
    EXPECT_EQ(events[2].playedLength, Duration(1, 12));
}

TEST(RhythmicComponent, TextsAndComparisons) {
    EXPECT_EQ(music_testing::Text(RhythmicComposite(2, 1, 0).ToText()),
              "size=2): Units=1/acc= : Leaf: Units=1/acc=' Leaf: Units=1/acc=  ");
    // Units and accent of the composites themselves (1, 0 against 3, 7) don't count in the
    // comparison; their contents do.
    EXPECT_FALSE(RhythmicComposite(5, 1, 0).Differs(RhythmicComposite(5, 3, 7)));
    EXPECT_TRUE(RhythmicComposite(5, 1, 0).Differs(RhythmicComposite(6, 1, 0)));
    EXPECT_TRUE(RhythmicComposite(2, 1, 0).Differs(RhythmicComposite(3, 1, 0)));
    const RhythmicLeaf leaf(0, 1);
    const RhythmicComposite single(1, 1, 0);
    // A leaf and a composite with a single leaf differ although both come to one leaf, and the
    // answer must be the same from either side.
    EXPECT_TRUE(leaf.Differs(single));
    EXPECT_TRUE(single.Differs(leaf));
    EXPECT_FALSE(leaf.Differs(RhythmicLeaf(0, 1)));
    EXPECT_TRUE(leaf.Differs(RhythmicLeaf(0, 2)));
    EXPECT_TRUE(MU::LessByLeafCount(single, RhythmicComposite(5, 1, 0)));
    EXPECT_TRUE(MU::GreaterByLeafCount(RhythmicComposite(5, 1, 0), single));
    // Equal leaf counts are neither less nor greater, so that sorting by them is well-defined.
    EXPECT_FALSE(MU::LessByLeafCount(single, RhythmicComposite(1, 3, 6)));
    EXPECT_FALSE(MU::GreaterByLeafCount(single, RhythmicComposite(1, 3, 6)));
}

// Assignment takes copies of the other's children; to itself it keeps its own.
TEST(RhythmicComponent, AssignmentCopiesTheChildren) {
    RhythmicComposite target(1, 1, 0);
    const RhythmicComposite source(18, 1, 0);
    // The target's one child has to go before or while the three copies come in; otherwise it
    // would count 4 leaves.
    target = source;
    EXPECT_EQ(target.CountLeaves(), 3);
    EXPECT_FALSE(target.Differs(source));
    RhythmicComposite& same = target;
    // If the assignment deleted its own children before copying, a composite assigned to itself
    // would end up with 0 leaves.
    target = same;
    EXPECT_EQ(target.CountLeaves(), 3);
}

TEST(RhythmicCompositeVector, OwnsDeepCopies) {
    MU::VectorTemplate<MU::RhythmicCompositeVector> patterns;
    {
        auto composite = std::make_unique<RhythmicComposite>(4, 1, 0);
        MU::RhythmicCompositeVector pattern;
        pattern.Add(*composite);
        // Deleting the children and then the composite would break a vector that had stored
        // pointers to them. The count of 3 after the block shows that Add made copies of the whole
        // tree.
        composite->DeleteChildren();
        composite.reset();
        patterns.Add(pattern);
        // Clearing the inner vector checks the same one level up: the outer vector holds its own
        // copy of the row.
        pattern.Clear();
    }
    ASSERT_EQ(patterns.GetCount(), 1);
    ASSERT_EQ(patterns[0].GetCount(), 1);
    EXPECT_EQ(patterns[0][0].CountLeaves(), 3);
    // The copy has to own its trees as well, since the source is cleared before it is read.
    MU::RhythmicCompositeVector copy = patterns[0];
    patterns.Clear();
    EXPECT_EQ(copy[0].CountLeaves(), 3);
}

TEST(RhythmicGrid, BecomesABarOfDrumNotes) {
    const MU::Meter meter;
    const MU::Drum kit({36, 40}, MU::VelocityProfile());
    // A grid without strokes gives a bar with no atoms at all, not a bar filled with a rest.
    EXPECT_EQ(MU::RhythmicGrid(meter).ToBar(kit).GetCount(), 0);

    MU::RhythmicGrid late(meter);
    // The first stroke comes on beat 1, so a rest of 1/4 has to fill the time before it. The note
    // then lasts to the end of the bar, 3/4.
    late.Append(MU::RhythmicGridIndex(MU::BeatIndex(1, Duration(0, 1)), 80, 0));
    const MU::Bar lateBar = late.ToBar(kit);
    ASSERT_EQ(lateBar.GetCount(), 2);
    EXPECT_TRUE(lateBar.atoms[0]->kind == MU::TimeAtom::kRest);
    EXPECT_EQ(lateBar.atoms[0]->playedLength, Duration(1, 4));
    EXPECT_EQ(lateBar.atoms[1]->playedLength, Duration(3, 4));

    MU::RhythmicGrid two(meter);
    two.Append(MU::RhythmicGridIndex(MU::BeatIndex(0, Duration(0, 1)), 90, 1));
    // An entry with velocity 0 becomes a rest, but it still ends the note before it: that note
    // lasts from beat 0 to beat 2, 1/2, and the rest takes the other half.
    two.Append(MU::RhythmicGridIndex(MU::BeatIndex(2, Duration(0, 1)), 0, 0));
    const MU::Bar bar = two.ToBar(kit);
    ASSERT_EQ(bar.GetCount(), 2);
    // The bar holds its atoms through the base type, and the cast gives null for an atom that is
    // no drum note. The pointer is valid as long as the bar.
    const auto* note = dynamic_cast<const MU::DrumNote*>(bar.atoms[0]);
    ASSERT_NE(note, nullptr);
    // The last number of a grid entry is an index into the kit's keys: 1 picks 40 from {36, 40}.
    EXPECT_EQ(note->drumKey, 40);
    EXPECT_EQ(note->velocity, 90);
    EXPECT_EQ(note->playedLength, Duration(1, 2));
    EXPECT_EQ(bar.atoms[1]->kind, MU::TimeAtom::kRest);
    EXPECT_EQ(bar.atoms[1]->playedLength, Duration(1, 2));

    const MU::Drum keyless({}, MU::VelocityProfile());
    const auto* plain = dynamic_cast<const MU::DrumNote*>(two.ToBar(keyless).atoms[0]);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->drumKey, 69);
    // An index beyond the two keys gives the first one. It does not wrap around, since 5 modulo 2
    // is 1 and would give 40.
    EXPECT_EQ(kit.GetKey(5), 36);
}

} // namespace
