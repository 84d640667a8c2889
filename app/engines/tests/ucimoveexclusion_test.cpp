#include "app/engines/ucimoveexclusion.h"

#include "app/chess/position.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using ChessEngine64::EngineMove;
using ChessEngineUCI::UCIMoveExclusion;

TEST(UCIMoveExclusionMarks, BestMovesOneAfterTheOtherThenStartOver) {
    std::unique_ptr<Position> start(CreatePosition(0));
    UCIMoveExclusion exclusion(*start);
    ASSERT_EQ(exclusion.Remaining().size(), 20u);
    const EngineMove e2e4{4 * 8 + 1, 4 * 8 + 3, 0, 0};
    EXPECT_TRUE(exclusion.Exclude(e2e4));
    EXPECT_FALSE(exclusion.Exclude(e2e4));
    EXPECT_FALSE(exclusion.Exclude(EngineMove{4 * 8 + 1, 4 * 8 + 4, 0, 0})); // not legal
    const auto left = exclusion.Remaining();
    EXPECT_EQ(left.size(), 19u);
    EXPECT_EQ(std::count(left.begin(), left.end(), e2e4), 0);
    for (const EngineMove& move : left)
        exclusion.Exclude(move);
    // Every move marked: the marks start over.
    EXPECT_EQ(exclusion.MarkCount(), 0);
    EXPECT_EQ(exclusion.Remaining().size(), 20u);
}

TEST(UCIMoveExclusionMarks, OneLegalMoveMarksNothing) {
    // White king a1, black rook h2, black king h8: only Kb1.
    std::unique_ptr<Position> position(CreatePosition(0));
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    ASSERT_NE(chess, nullptr);
    std::array<std::uint8_t, 64> squares{};
    squares[0 * 8 + 0] = 1;
    squares[7 * 8 + 1] = 13;
    squares[7 * 8 + 7] = 9;
    chess->SetUp(squares.data(), 0, 0, 0);
    UCIMoveExclusion exclusion(*chess);
    ASSERT_EQ(exclusion.Remaining().size(), 1u);
    EXPECT_FALSE(exclusion.Exclude(exclusion.Remaining().front()));
}
