// The premove queue: plausibility, alternatives and the skipping setting.
#include <gtest/gtest.h>

#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"
#include "app/chess/premovequeue.h"

namespace {

// Squares are numbered file by file, eight to a file: file * 8 + rank, both counted from 0. So e2
// is 4 * 8 + 1 = 33 and g1 is 6 * 8 + 0 = 48.
constexpr int kE2 = 33, kE4 = 35, kD2 = 25, kD4 = 27, kG1 = 48, kF3 = 42, kB1 = 8, kC4 = 19;

// A move list holding exactly the given moves.
class FixedMoves : public ClassicalMoveList {
public:
    // Fills the inherited array directly, so a test decides which moves count as legal without
    // setting up a position.
    FixedMoves(std::initializer_list<CompactMove> moves) {
        for (const CompactMove& move : moves)
            entries[count++] = move;
    }
};

TEST(PremoveQueue, SettingOffRefusesEverything) {
    PremoveQueue queue;
    EXPECT_FALSE(queue.Add(kE2, kE4, 0));
    // Written straight into the array because Add has just refused it; TakeNext is then tested on
    // a queue that does hold a playable move.
    queue.entries[0] = {kE2, kE4, 0, 2};
    queue.count = 1;
    EXPECT_EQ(queue.TakeNext(FixedMoves{{kE2, kE4, 0x20, 0}}), CompactMove());
}

TEST(PremoveQueue, AcceptsOnlyPlausibleStepsAndThirtyTwoEntries) {
    PremoveQueue queue;
    queue.setting = 1;
    // One file and three ranks is no chess piece's step. The long diagonal a1-h8 below passes, as
    // Add is given squares but no position that could show what stands between them.
    EXPECT_FALSE(queue.Add(kB1, kC4, 0));
    EXPECT_TRUE(queue.Add(0, 63, 1));
    EXPECT_EQ(queue.entries[0].alternative, 0); // the first entry is never an alternative
    EXPECT_TRUE(queue.Add(kG1, kF3, 0));
    EXPECT_TRUE(queue.Add(kE2, kE4, 0));
    EXPECT_EQ(queue.entries[2].promotion, 2);
    // ASSERT, since a refused Add would leave count as it is and the loop would never end.
    while (queue.count < PremoveQueue::kCapacity)
        ASSERT_TRUE(queue.Add(kE2, kE4, 0));
    EXPECT_FALSE(queue.Add(kE2, kE4, 0));
}

TEST(PremoveQueue, AlternativeIsPlayedWhenTheFirstIsIllegal) {
    PremoveQueue queue;
    queue.setting = 1;
    queue.Add(kE2, kE4, 0);
    queue.Add(kD2, kD4, 1);
    queue.Add(kG1, kF3, 0);
    // Only d2-d4 is legal, so the alternative stands in for e2-e4. Both entries leave the queue
    // together and the knight move slides to index 0.
    const CompactMove move = queue.TakeNext(FixedMoves{{kD2, kD4, 0x20, 0}});
    EXPECT_EQ(move, CompactMove(kD2, kD4, 0x20, 0));
    ASSERT_EQ(queue.count, 1);
    EXPECT_EQ(queue.entries[0].from, kG1);
}

TEST(PremoveQueue, SettingDecidesWhetherUnplayableMovesAreSkipped) {
    const FixedMoves none{{kB1, 16, 0, 0}};
    PremoveQueue strict;
    strict.setting = 1;
    strict.Add(kE2, kE4, 0);
    strict.Add(kG1, kF3, 0);
    // With setting 1 the unplayable first entry costs the whole queue: g1-f3 is dropped too.
    EXPECT_EQ(strict.TakeNext(none), CompactMove());
    EXPECT_EQ(strict.count, 0);

    PremoveQueue skipping;
    skipping.setting = 2;
    skipping.Add(kE2, kE4, 0);
    skipping.Add(kG1, kF3, 0);
    EXPECT_EQ(skipping.TakeNext(none), CompactMove());
    EXPECT_EQ(skipping.count, 0);

    skipping.Add(kE2, kE4, 0);
    skipping.Add(kG1, kF3, 0);
    // With setting 2 the unplayable e2-e4 is passed over and g1-f3 is played from behind it.
    EXPECT_EQ(skipping.TakeNext(FixedMoves{{kG1, kF3, 0, 0}}), CompactMove(kG1, kF3, 0, 0));
    EXPECT_EQ(skipping.count, 0);
    EXPECT_FALSE(skipping.Clear());
}

TEST(PremoveQueue, PlaysTheListedMoveWithItsFlags) {
    ClassicalPosition start;
    std::unique_ptr<MoveList> legal(start.NewMoveList(true, true));
    PremoveQueue queue;
    queue.setting = 1;
    queue.Add(kE2, kE4, 0);
    // The queued entry was added without flags; the 0x20 of the double step comes from the
    // matching move in the legal list.
    EXPECT_EQ(queue.TakeNext(*legal), CompactMove(kE2, kE4, 0x20, 0));
}

} // namespace
