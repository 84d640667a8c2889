// The table of proven positions: what one search tells it is what it answers, for the plies
// asked; two plies before the mate the verdicts go to the table's part for that depth.
#include "mateplugin/provenpositions.h"

#include <gtest/gtest.h>

#include <memory>

namespace mate {
namespace {

using Verdict = ProvenPositions::Verdict;

constexpr std::uint64_t kKey = 0x0123456789ABCDEFull;
// Another key on the same places of both parts of the table (the same low 18 bits).
constexpr std::uint64_t kSameSlot = kKey ^ (std::uint64_t{1} << 40);

class ProvenPositionsTest : public ::testing::Test {
protected:
    void SetUp() override { table->NewSearch(); }
    Verdict Look(std::uint64_t key, int plies, bool growing = true) const {
        MateMove move;
        return table->Look(key, plies, growing, move);
    }
    std::unique_ptr<ProvenPositions> table = std::make_unique<ProvenPositions>();
};

TEST_F(ProvenPositionsTest, TwoPlyVerdictsAreAnsweredAsTold) {
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Unknown);
    table->StoreTwoPlies(kKey, true);
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Mates);
    table->StoreTwoPlies(kKey, false);
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Escapes);
    EXPECT_EQ(table->LookTwoPlies(kKey ^ 1), Verdict::Unknown);
}

// A position sharing the entry pushes the first out: the first is unknown again, never given
// the other's verdict.
TEST_F(ProvenPositionsTest, ATwoPlyVerdictPushedOutIsUnknown) {
    table->StoreTwoPlies(kKey, true);
    table->StoreTwoPlies(kSameSlot, false);
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Unknown);
    EXPECT_EQ(table->LookTwoPlies(kSameSlot), Verdict::Escapes);
}

TEST_F(ProvenPositionsTest, ANewSearchForgetsBothParts) {
    table->StoreTwoPlies(kKey, true);
    table->StoreMate(kKey, 3, MateMove{});
    table->NewSearch();
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Unknown);
    EXPECT_EQ(Look(kKey, 3), Verdict::Unknown);
}

// Two positions share a place: a third takes the entry of the one proven over fewer plies,
// and an entry of an earlier search counts as empty.
TEST_F(ProvenPositionsTest, ANewPositionPushesOutTheOneProvenOverFewerPlies) {
    constexpr std::uint64_t kThird = kKey ^ (std::uint64_t{1} << 41);
    table->StoreEscape(kKey, 5, MateMove{});
    table->StoreMate(kSameSlot, 3, MateMove{});
    table->StoreEscape(kThird, 4, MateMove{});
    EXPECT_EQ(Look(kKey, 5), Verdict::Escapes);
    EXPECT_EQ(Look(kSameSlot, 3), Verdict::Unknown);
    EXPECT_EQ(Look(kThird, 4), Verdict::Escapes);
    table->StoreMate(kSameSlot, 7, MateMove{});
    EXPECT_EQ(Look(kKey, 5), Verdict::Escapes);
    EXPECT_EQ(Look(kThird, 4), Verdict::Unknown);
    EXPECT_EQ(Look(kSameSlot, 7), Verdict::Mates);
    table->NewSearch();
    table->StoreMate(kThird, 3, MateMove{});
    table->StoreEscape(kSameSlot, 3, MateMove{});
    EXPECT_EQ(Look(kThird, 3), Verdict::Mates);
    EXPECT_EQ(Look(kSameSlot, 3), Verdict::Escapes);
}

// The two parts do not answer for each other: a mate two plies before the mate told to one
// part is unknown to the other.
TEST_F(ProvenPositionsTest, TheTwoPartsAreApart) {
    table->StoreTwoPlies(kKey, true);
    EXPECT_EQ(Look(kKey, 2), Verdict::Unknown);
    table->StoreEscape(kSameSlot, 4, MateMove{});
    EXPECT_EQ(table->LookTwoPlies(kSameSlot), Verdict::Unknown);
    EXPECT_EQ(table->LookTwoPlies(kKey), Verdict::Mates);
}

// With growing depth a mate within fewer plies and an escape over more plies answer too;
// without it only the plies told.
TEST_F(ProvenPositionsTest, GrowingDepthAnswersFewerPliesOfMateAndMorePliesOfEscape) {
    table->StoreMate(kKey, 5, MateMove{});
    table->StoreEscape(kKey, 3, MateMove{});
    EXPECT_EQ(Look(kKey, 7), Verdict::Mates);
    EXPECT_EQ(Look(kKey, 5), Verdict::Mates);
    EXPECT_EQ(Look(kKey, 3), Verdict::Escapes);
    EXPECT_EQ(Look(kKey, 1), Verdict::Escapes);
    EXPECT_EQ(Look(kKey, 4), Verdict::Unknown);
    EXPECT_EQ(Look(kKey, 7, false), Verdict::Unknown);
    EXPECT_EQ(Look(kKey, 5, false), Verdict::Mates);
    EXPECT_EQ(Look(kKey, 1, false), Verdict::Unknown);
}

} // namespace
} // namespace mate
