// What the tactics code reads of a position: which positions it takes, the material of each
// side, the piece boards with the bishops' colours and the exchange table of the side to move,
// each on a known position and its colour-swapped twin.
#include <gtest/gtest.h>

#include <memory>

#include "app/chess/movelist.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

int Sq(const char* name) {
    return chesstest::Square(name);
}

// Castling rights alone do not rule a position out: the first check passes with all four of them
// in classical chess. They matter once the variant is Chess960.
TEST(PlainChess, StandardChessAndChess960WithoutCastlingOnly) {
    EXPECT_TRUE(IsPlainChessPosition(*FromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1")));
    const char* fen960 = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    // King and rooks stand on their usual squares, so only the variant together with the rights
    // can cause the refusal. The next check drops the rights, and the same board passes.
    EXPECT_FALSE(IsPlainChessPosition(*chesstest::PositionFromFen(
        Variant::kChess960, fen960, " KQNBRP  kqnbrp ", chesstest::ChessRights)));
    EXPECT_TRUE(IsPlainChessPosition(
        *chesstest::PositionFromFen(Variant::kChess960, "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
                                    " KQNBRP  kqnbrp ", chesstest::ChessRights)));
    std::unique_ptr<ChessPosition> giveaway(
        static_cast<ChessPosition*>(CreatePosition(Variant::kGiveaway)));
    EXPECT_FALSE(IsPlainChessPosition(*giveaway));
}

// One Compute call fills both totals, with the king at 15000, the queen 900, a rook 500, a bishop
// or knight 325 and a pawn 100. The start position gives 15000 + 900 + 1000 + 1300 + 800 = 19000 a
// side.
TEST(PlainChess, MaterialCountsEveryPieceOfEachSide) {
    MaterialCount start;
    start.Compute(*FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    EXPECT_EQ(start.white, 15000 + 900 + 2 * 500 + 4 * 325 + 8 * 100);
    EXPECT_EQ(start.black, start.white);
    MaterialCount white;
    white.Compute(*FromFen("4k3/8/8/8/8/8/P7/QRBNK3 w - - 0 1"));
    EXPECT_EQ(white.white, 15000 + 900 + 500 + 325 + 325 + 100);
    EXPECT_EQ(white.black, 15000);
    MaterialCount black;
    black.Compute(*FromFen("qrbnk3/p7/8/8/8/8/8/4K3 b - - 0 1"));
    EXPECT_EQ(black.black, white.white);
    EXPECT_EQ(black.white, 15000);
}

// The index is the piece code, the letter's place in the " KQNBRP  kqnbrp " text given with a FEN:
// king 1, bishop 4, pawn 6, and 8 more for Black.
TEST(PlainChess, PieceBoardsCountPiecesAndTheBishopsColours) {
    PieceBoards boards;
    boards.Build(*FromFen("2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1"));
    EXPECT_EQ(boards.masks[4], Bitboard(1) << Sq("c1"));
    EXPECT_EQ(boards.masks[4 | 8], Bitboard(1) << Sq("c8"));
    EXPECT_EQ(boards.counts[4], 1);
    EXPECT_EQ(boards.counts[1 | 8], 1);
    EXPECT_EQ(boards.counts[0], 0) << "empty squares are not counted";
    // Code 0 is the exception: its mask holds the empty squares, here 64 less the four occupied
    // ones, while its count stays 0.
    EXPECT_EQ(boards.masks[0], ~((Bitboard(1) << Sq("c1")) | (Bitboard(1) << Sq("c8")) |
                                 (Bitboard(1) << Sq("e1")) | (Bitboard(1) << Sq("e8"))));
    // A bit set per side, White at 0 and Black at 1: bit 1 for a bishop on light squares, bit 2
    // for one on dark, so a full pair gives 3.
    EXPECT_EQ(boards.bishopColours[0], 2) << "c1 is dark";
    EXPECT_EQ(boards.bishopColours[1], 1) << "c8 is light";
    // The same object is built again on purpose: bits left over from the first position would make
    // both values 3.
    boards.Build(*FromFen("2B1k3/8/8/8/8/8/8/2b1K3 w - - 0 1"));
    EXPECT_EQ(boards.bishopColours[0], 1);
    EXPECT_EQ(boards.bishopColours[1], 2);
    boards.Build(*FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    EXPECT_EQ(boards.counts[6], 8);
    EXPECT_EQ(boards.counts[6 | 8], 8);
    EXPECT_EQ(boards.bishopColours[0], 3);
    EXPECT_EQ(boards.bishopColours[1], 3);
}

// The pawn on e4 can take the loose pawn on d5 and is itself loose to the bishop on h7; for
// Black the same with the board turned over.
struct MoveTableCase {
    const char* name;
    const char* fen;
    const char* pawn;
    const char* target;
    const char* bishop;
};

// GoogleTest uses this to print the parameter in its messages; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const MoveTableCase& c) {
    return out << c.name;
}

class PlainChessMoveTable : public ::testing::TestWithParam<MoveTableCase> {};

TEST_P(PlainChessMoveTable, HoldsTheExchangesOfTheSideToMove) {
    const MoveTableCase& c = GetParam();
    auto position = FromFen(c.fen);
    std::unique_ptr<MoveList> moves(position->NewMoveList(false, true));
    moves->Generate(*position, true);
    MoveTable table;
    BuildMoveTable(*position, *moves, table);
    ASSERT_EQ(table.moveCount, 7) << "five king moves, the capture and the pawn's step";
    for (int i = 0; i < table.moveCount; ++i) {
        // Entry i of the table belongs to move i of the list, so the list must be generated before
        // the table is built and keep its order.
        const CompactMove& m = moves->At(i);
        const bool capture = m.from == Sq(c.pawn) && m.to == Sq(c.target);
        EXPECT_EQ(table.moveValues[i], capture ? 100 : 0) << i;
    }
    // Seven moves fill entries 0 to 6; the entry after the last one must read zero.
    EXPECT_EQ(table.moveValues[7], 0);
    // Only attacks by the side to move count: its pawn hits the target once, and nothing of its
    // own reaches the bishop.
    EXPECT_EQ(table.attackCounts[Sq(c.target)], 1);
    EXPECT_EQ(table.attackCounts[Sq(c.bishop)], 0);
    // Signs are from the mover's point of view: -100 for its own pawn that can be lost, +100 for
    // the enemy pawn it can win.
    EXPECT_EQ(table.squareValues[Sq(c.pawn)], -100) << "the loose pawn";
    EXPECT_EQ(table.squareValues[Sq(c.target)], 100) << "the pawn it wins";
    EXPECT_EQ(table.squareValues[Sq(c.bishop)], 0) << "nothing attacks the bishop";
}

const MoveTableCase kMoveTableCases[] = {
    {"White", "4k3/7b/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", "h7"},
    {"Black", "4k3/8/8/4p3/3P4/8/7B/4K3 b - - 0 1", "e5", "d4", "h2"},
};

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Positions, PlainChessMoveTable, ::testing::ValuesIn(kMoveTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
