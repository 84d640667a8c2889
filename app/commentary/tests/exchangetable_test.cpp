// The exchange table: move values by index and square values from the mover's view. The program
// runs under the hang watch, so a walk over a move list that never ends fails within seconds.
#include "app/chess/movelist.h"
#include "app/commentary/exchangetable.h"
#include "app/commentary/tests/commentarytesthelpers.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

using commentarytest::FromFen;
using commentarytest::Sq;
namespace {

TEST(ExchangeTableTest, MovesAndSquaresFromTheMoversView) {
    // White's queen and Black's rook attack each other undefended; White's knight on f3
    // hangs to the bishop on h5.
    const auto position = FromFen("4k3/8/8/Q2r3b/8/5N2/8/4K3 w - - 0 1");
    const std::unique_ptr<MoveList> moves(position->NewMoveList(true, true));
    ExchangeTable table;
    table.Fill(*position, *moves);
    EXPECT_GT(table.SquareValue(Sq("d5")), 0);
    EXPECT_LT(table.SquareValue(Sq("f3")), 0);
    EXPECT_EQ(table.SquareValue(Sq("a5")), -900);
    EXPECT_EQ(table.Attackers(Sq("d5")), 1);
    EXPECT_EQ(table.SquareValue(Sq("a1")), 0);
    bool captureFound = false;
    for (int i = 0; i < moves->GetCount(); ++i)
        if (moves->At(i).from == Sq("a5") && moves->At(i).to == Sq("d5")) {
            EXPECT_GT(table.MoveValue(i), 0);
            captureFound = true;
        }
    EXPECT_TRUE(captureFound);
}

// White's king in check can only take the queen: one legal move worth a queen. White attacks
// a1 and a2 (the rook, and the king a2), so reading beyond the move values would meet those
// counts.
TEST(ExchangeTableTest, MoveValuesStopAtTheListAndAtTheTablesEnd) {
    const auto position = FromFen("7k/8/8/R7/8/8/1q6/K7 w - - 0 1");
    const std::unique_ptr<MoveList> moves(position->NewMoveList(true, true));
    ASSERT_EQ(moves->GetCount(), 1);
    ExchangeTable table;
    table.Fill(*position, *moves);
    EXPECT_EQ(table.MoveValue(0), 900);
    EXPECT_EQ(table.MoveValue(1), 0);
    EXPECT_EQ(table.MoveValue(-1), 0);
    EXPECT_EQ(table.Attackers(Sq("a1")), 1);
    EXPECT_EQ(table.Attackers(Sq("a2")), 2);
    EXPECT_EQ(table.MoveValue(ExchangeTable::kMaxMoves - 1), 0);
    EXPECT_EQ(table.MoveValue(ExchangeTable::kMaxMoves), 0);
}

// A square's value counts only the captures on that square: White wins the rook on d5, while
// the knight taking the bishop on b5 is taken back by the rook (no gain); Black's rook takes
// the queen on d1 and is taken back by the king.
TEST(ExchangeTableTest, ASquaresValueIsTheBestCaptureOnItAlone) {
    const auto position = FromFen("4k3/8/8/1b1r4/8/2N5/8/3QK3 w - - 0 1");
    const std::unique_ptr<MoveList> moves(position->NewMoveList(true, true));
    ExchangeTable table;
    table.Fill(*position, *moves);
    EXPECT_EQ(table.SquareValue(Sq("d5")), 500);
    EXPECT_EQ(table.SquareValue(Sq("b5")), 0);
    EXPECT_EQ(table.SquareValue(Sq("d1")), -400);
    EXPECT_EQ(table.SquareValue(Sq("c3")), 0);
    EXPECT_EQ(table.SquareValue(Sq("a1")), 0);
}

} // namespace
