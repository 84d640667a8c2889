// The server's three move bytes as the program's move: a plain move, a promotion, and the
// extra byte that names no piece.
#include "app/chess/packedmove.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedMoveTest, SquaresAndThePromotionTheExtraByteNames) {
    const Move plain = PackedMove::ToMove(12, 28, 0);
    EXPECT_EQ(plain.from, 12);
    EXPECT_EQ(plain.to, 28);
    EXPECT_EQ(plain.promotion, 0);
    EXPECT_EQ(plain.completed, 0);

    const Move promotion = PackedMove::ToMove(52, 60, 2);
    EXPECT_EQ(promotion.promotion, 2);
    EXPECT_EQ(promotion, Move(52, 60, 2));

    // No piece given: the same as a plain move, so that it matches an engine's plain move.
    EXPECT_EQ(PackedMove::ToMove(12, 28, PackedMove::kNotGiven), plain);
    EXPECT_EQ(PackedMove::ToMove(12, 28, PackedMove::kNotGiven).promotion, 0);
}

} // namespace
