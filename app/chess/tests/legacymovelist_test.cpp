// The older format's move list: its order decides the stored move numbers; and the
// plausibility test of stored set-up boards.
#include "app/chess/legacymovelist.h"

#include <gtest/gtest.h>

#include "app/chess/tests/chesstesthelpers.h"

namespace {

using namespace chesstest;

TEST(LegacyMoveList, StartPositionMovesRunByOriginThenTarget) {
    const auto position = SetupFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    LegacyMoveList list;
    // Twenty is sixteen pawn moves and four knight moves; Generate returns the number it listed.
    ASSERT_EQ(list.Generate(*position->AsChessPosition()), 20);
    // Squares run a1, a2, ..., a8, b1: the a2 pawn's moves come first, then the b1 knight's.
    EXPECT_EQ(SquareName(list.At(0).from) + SquareName(list.At(0).to), "a2a3");
    EXPECT_EQ(SquareName(list.At(1).from) + SquareName(list.At(1).to), "a2a4");
    EXPECT_EQ(SquareName(list.At(2).from) + SquareName(list.At(2).to), "b1a3");
    EXPECT_EQ(SquareName(list.At(3).from) + SquareName(list.At(3).to), "b1c3");
    for (int i = 1; i < list.GetCount(); ++i) {
        const CompactMove& a = list.At(i - 1);
        const CompactMove& b = list.At(i);
        // The order is strict here because no two moves share both squares. Promotions do share
        // them, so this check would not hold for a position that has some.
        EXPECT_TRUE(a.from < b.from || (a.from == b.from && a.to < b.to)) << i;
    }
    // A square's number is file * 8 + rank, both from 0: e2 is 4 * 8 + 1 = 33 and e4 is 35.
    EXPECT_GE(list.IndexOf(/*e2*/ 33, /*e4*/ 35, 0), 0);
    // 36 is e5, which the pawn cannot reach; a move that is not listed gives -1, not an error.
    EXPECT_EQ(list.IndexOf(33, 36, 0), -1);
}

TEST(LegacyMoveList, OutsideTheListAnswersTheInvalidEntry) {
    const auto position = SetupFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    LegacyMoveList list;
    // The second argument limits the list: it stops at 5 of the 20 moves, which makes index 5 the
    // first one outside.
    list.Generate(*position->AsChessPosition(), 5);
    EXPECT_EQ(list.GetCount(), 5);
    for (int i : {-1, 5, 126, 200}) {
        EXPECT_EQ(list.At(i).from, MoveList::InvalidEntry().from) << i;
        EXPECT_EQ(list.At(i).to, MoveList::InvalidEntry().to) << i;
    }
}

TEST(LegacyMoveList, PromotionsAreSeparateEntries) {
    const auto position = SetupFromFen("8/P6k/8/8/8/8/8/K7 w - - 0 1");
    LegacyMoveList list;
    list.Generate(*position->AsChessPosition());
    int promotions = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        promotions += (list.At(i).special & MoveFlag::kPromotion) != 0;
    // The single step a7-a8 yields one entry for each of queen, rook, bishop and knight, so the
    // squares alone do not identify a promotion and IndexOf needs the kind as well.
    EXPECT_EQ(promotions, 4);
    EXPECT_GE(list.IndexOf(/*a7*/ 6, /*a8*/ 7, Piece::kKnight), 0);
    EXPECT_NE(list.IndexOf(6, 7, Piece::kKnight), list.IndexOf(6, 7, Piece::kQueen));
}

struct PlausibleCase {
    const char* name;
    const char* fen;
    bool plausible;
};

class PlausibleBoard : public ::testing::TestWithParam<PlausibleCase> {};

TEST_P(PlausibleBoard, Answers) {
    const PlausibleCase& c = GetParam();
    std::uint8_t squares[64];
    BoardFromFen(c.fen, kFenPieceLetters, squares);
    // The FENs here have just two fields, the board and the side to move; the side is passed as 1
    // for Black and 0 for White.
    EXPECT_EQ(IsPlausibleBoard(squares, FenField(c.fen, 1) == "b" ? 1 : 0), c.plausible);
}

// Three queens with five pawns pass because the two extra queens need only two of the three
// missing pawns. The last two cases share one board, with the rook on h1 attacking the king on e1:
// it is plausible with White to move, but not with Black to move, since White would have left the
// king in check.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlausibleBoard,
    ::testing::Values(PlausibleCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", true},
                      PlausibleCase{"KingsOnly", "4k3/8/8/8/8/8/8/4K3 w", true},
                      PlausibleCase{"NoBlackKing", "8/8/8/8/8/8/8/4K3 w", false},
                      PlausibleCase{"TwoWhiteKings", "4k3/8/8/8/8/8/8/3KK3 w", false},
                      PlausibleCase{"PawnOnFirstRank", "4k3/8/8/8/8/8/8/P3K3 w", false},
                      PlausibleCase{"PawnOnLastRank", "P3k3/8/8/8/8/8/8/4K3 w", false},
                      PlausibleCase{"NinePawns", "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w", false},
                      PlausibleCase{"TenQueens", "QQQQk3/QQQQ4/QQ6/8/8/8/8/4K3 w", false},
                      PlausibleCase{"ThreeQueensFromPromotions", "4k3/8/8/8/8/8/QQQPPPPP/4K3 w",
                                    true},
                      PlausibleCase{"SideNotToMoveInCheck", "4k3/8/8/8/8/8/8/4K2r b", false},
                      PlausibleCase{"SideToMoveInCheck", "4k3/8/8/8/8/8/8/4K2r w", true}),
    [](const ::testing::TestParamInfo<PlausibleCase>& info) { return info.param.name; });

} // namespace
