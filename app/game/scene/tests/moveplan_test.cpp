/*
 * Checks the order in which a MovePlan lists the steps of two moves, by reducing each plan to
 * from/to pairs and comparing them with a fixed list. A table of pairs runs once without and once
 * with a full board and must give the same steps both times. Separate tests cover two pieces that
 * swap squares, where a board lets one of them wait on a free square. In the board arrays 0 marks
 * a free square and 1 an occupied one.
 */
#include "app/game/scene/moveplan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Squares are file * 8 + rank.
constexpr int Sq(char file, int rank) {
    // Ranks count from 1, the result from 0: c3 gives 2 * 8 + 2 = 18. The range runs from a1 = 0
    // to h8 = 63, which fits the 64-byte boards.
    return (file - 'a') * 8 + rank - 1;
}

using Steps = std::vector<std::pair<int, int>>;

// Drops everything but the squares, so comparisons through it say nothing about a move's special
// field.
Steps StepsOf(const MovePlan& plan) {
    Steps steps;
    for (const Move& m : plan.Moves())
        steps.emplace_back(m.from, m.to);
    return steps;
}

struct PlanCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    Move first;
    Move second;
    Steps expected;
};

class MovePlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(MovePlanTest, OrdersWithoutAndWithABoard) {
    std::uint8_t board[64] = {};
    std::memset(board, 1, sizeof board); // a full board: no exchange case in this table
    EXPECT_EQ(StepsOf(MovePlan(GetParam().first, GetParam().second)), GetParam().expected);
    EXPECT_EQ(StepsOf(MovePlan(board, GetParam().first, GetParam().second)), GetParam().expected);
}

// A move from a square to itself counts as null, just like a default-made Move: the last row pairs
// the two kinds and expects an empty plan.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MovePlanTest,
    ::testing::Values(PlanCase{"CastlingKeepsItsOrder",
                               Move(Sq('e', 1), Sq('g', 1), 0),
                               Move(Sq('h', 1), Sq('f', 1), 0),
                               {{Sq('e', 1), Sq('g', 1)}, {Sq('h', 1), Sq('f', 1)}}},
                      PlanCase{"SecondLeavesTheFirstTarget",
                               Move(Sq('a', 1), Sq('b', 1), 0),
                               Move(Sq('b', 1), Sq('c', 1), 0),
                               {{Sq('b', 1), Sq('c', 1)}, {Sq('a', 1), Sq('b', 1)}}},
                      PlanCase{"OneNullMove",
                               Move(),
                               Move(Sq('d', 2), Sq('d', 4), 0),
                               {{Sq('d', 2), Sq('d', 4)}}},
                      PlanCase{"TwoNullMoves", Move(), Move(Sq('c', 3), Sq('c', 3), 0), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovePlanExchangeTest, RoutesThroughTheFreeSquareNearerToOneOfThem) {
    std::uint8_t board[64];
    std::memset(board, 1, sizeof board);
    // c3 is one diagonal step from d4, while h8 is three from e5. The first piece therefore waits
    // on c3, the second takes d4, and the first goes on to e5.
    board[Sq('c', 3)] = 0;
    board[Sq('h', 8)] = 0;
    const Move first(Sq('d', 4), Sq('e', 5), 0);
    const Move second(Sq('e', 5), Sq('d', 4), 0);
    EXPECT_EQ(
        StepsOf(MovePlan(board, first, second)),
        (Steps{{Sq('d', 4), Sq('c', 3)}, {Sq('e', 5), Sq('d', 4)}, {Sq('c', 3), Sq('e', 5)}}));
    // Without the board the two moves keep their order.
    EXPECT_EQ(StepsOf(MovePlan(first, second)),
              (Steps{{Sq('d', 4), Sq('e', 5)}, {Sq('e', 5), Sq('d', 4)}}));
}

TEST(MovePlanExchangeTest, TheNearerDetourIsTakenByTheSecondPiece) {
    std::uint8_t board[64];
    std::memset(board, 1, sizeof board);
    board[Sq('f', 6)] = 0; // next to e5, far from d4
    const Move first(Sq('d', 4), Sq('e', 5), 0);
    const Move second(Sq('e', 5), Sq('d', 4), 0);
    EXPECT_EQ(
        StepsOf(MovePlan(board, first, second)),
        (Steps{{Sq('e', 5), Sq('f', 6)}, {Sq('d', 4), Sq('e', 5)}, {Sq('f', 6), Sq('d', 4)}}));
}

TEST(MovePlanExchangeTest, EqualDetoursSendTheFirstPieceAside) {
    std::uint8_t board[64];
    std::memset(board, 1, sizeof board);
    board[Sq('c', 3)] = 0; // next to d4
    board[Sq('f', 6)] = 0; // next to e5, as near
    const Move first(Sq('d', 4), Sq('e', 5), 0);
    const Move second(Sq('e', 5), Sq('d', 4), 0);
    EXPECT_EQ(
        StepsOf(MovePlan(board, first, second)),
        (Steps{{Sq('d', 4), Sq('c', 3)}, {Sq('e', 5), Sq('d', 4)}, {Sq('c', 3), Sq('e', 5)}}));
}

TEST(MovePlanExchangeTest, OfEquallyNearFreeSquaresTheFirstIsTaken) {
    std::uint8_t board[64];
    std::memset(board, 1, sizeof board);
    board[Sq('c', 3)] = 0; // as near to d4 as e3, and first in square order
    // By Sq, c3 is 18 and e3 is 34.
    board[Sq('e', 3)] = 0;
    const Move first(Sq('d', 4), Sq('e', 5), 0);
    const Move second(Sq('e', 5), Sq('d', 4), 0);
    EXPECT_EQ(
        StepsOf(MovePlan(board, first, second)),
        (Steps{{Sq('d', 4), Sq('c', 3)}, {Sq('e', 5), Sq('d', 4)}, {Sq('c', 3), Sq('e', 5)}}));
}

TEST(MovePlanExchangeTest, KeepsTheFlagsOfTheGivenMoves) {
    Move capture(Sq('e', 4), Sq('d', 5), 0);
    capture.special = MoveFlag::kCapture;
    const MovePlan plan(capture, Move());
    // ASSERT ends the test on a wrong count, so the index below is not used on an empty list.
    ASSERT_EQ(plan.Moves().size(), 1u);
    EXPECT_EQ(plan.Moves()[0].special, MoveFlag::kCapture);
}

} // namespace
