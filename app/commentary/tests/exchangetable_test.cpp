// The exchange table: move values by index and square values from the mover's view.
#include "app/chess/movelist.h"
#include "app/commentary/exchangetable.h"
#include "app/commentary/tests/commentarytesthelpers.h"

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

} // namespace
