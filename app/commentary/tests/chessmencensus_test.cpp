// The piece census: the ending tests on known positions, each uneven case with its mirror,
// and the bishop colours per side.
#include "app/chess/board.h"
#include "app/commentary/chessmencensus.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

using commentarytest::FromFen;
using commentarytest::Sq;
namespace {

// One position with the expected answer of each ending test. The flags are not exclusive: two bare
// bishops, one a side, set both bishop and minor.
struct EndingCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    const char* fen;
    bool pawn;
    bool queen;
    bool rook;
    bool bishop;
    bool knight;
    bool minor;
};

class PieceCensusEndings : public testing::TestWithParam<EndingCase> {};

TEST_P(PieceCensusEndings, NameTheEndingOfThePosition) {
    const EndingCase& c = GetParam();
    PieceCensus census;
    census.Fill(*FromFen(c.fen));
    EXPECT_EQ(census.IsPawnEnding(), c.pawn);
    // Expected to be the exact opposite of the pawn ending test. Bare kings show why the name has
    // two halves: there are no pieces, but no pawns either, so it is true there.
    EXPECT_EQ(census.HasPiecesOrNoPawns(), !c.pawn);
    EXPECT_EQ(census.IsQueenEnding(), c.queen);
    EXPECT_EQ(census.IsRookEnding(), c.rook);
    EXPECT_EQ(census.IsBishopEnding(), c.bishop);
    EXPECT_EQ(census.IsKnightEnding(), c.knight);
    EXPECT_EQ(census.IsMinorPieceEnding(), c.minor);
}

// A queen, rook, bishop or knight ending is expected only where both sides have that piece and no
// other kind stands beside it, pawns aside. Queens with pawns still count, while rooks with
// knights name no ending. The minor piece test is wider: bishop against knight passes, as does
// bishop and knight against the same pair, but two minor pieces against one fail. WhiteRookAlone
// and BlackRookAlone belong together: a test that looked at one side only would pass one of them
// and fail the other.
INSTANTIATE_TEST_SUITE_P(
    Positions, PieceCensusEndings,
    testing::Values(EndingCase{"BareKings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false, false,
                               false, false, false},
                    EndingCase{"Pawns", "4k3/p7/8/8/8/8/P7/4K3 w - - 0 1", true, false, false,
                               false, false, false},
                    EndingCase{"QueensWithPawns", "3qk3/p7/8/8/8/8/P7/3QK3 w - - 0 1", false, true,
                               false, false, false, false},
                    EndingCase{"WhiteQueenAgainstPawn", "4k3/p7/8/8/8/8/8/3QK3 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"BlackQueenAgainstPawn", "3qk3/8/8/8/8/8/P7/4K3 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"Rooks", "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, false, true,
                               false, false, false},
                    EndingCase{"WhiteRookAlone", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, false,
                               false, false, false, false},
                    EndingCase{"BlackRookAlone", "r3k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false,
                               false, false, false, false},
                    EndingCase{"RooksAndKnights", "r3k1n1/8/8/8/8/8/8/R3K1N1 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"Bishops", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false,
                               true, false, true},
                    EndingCase{"BishopsAndQueens", "2bqk3/8/8/8/8/8/8/2BQK3 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"Knights", "1n2k3/8/8/8/8/8/8/1N2K3 w - - 0 1", false, false, false,
                               false, true, true},
                    EndingCase{"KnightsAndBishops", "1nb1k3/8/8/8/8/8/8/1NB1K3 w - - 0 1", false,
                               false, false, false, false, true},
                    EndingCase{"WhiteBishopBlackKnight", "1n2k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false,
                               false, false, false, false, true},
                    EndingCase{"WhiteBishopAndKnightBlackBishop",
                               "2b1k3/8/8/8/8/8/8/1NB1K3 w - - 0 1", false, false, false, false,
                               false, false},
                    EndingCase{"BlackBishopAndKnightWhiteBishop",
                               "1nb1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false, false, false,
                               false, false},
                    EndingCase{"WhiteBishopAgainstPawn", "4k3/p7/8/8/8/8/8/2B1K3 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"BlackBishopAgainstPawn", "2b1k3/8/8/8/8/8/P7/4K3 w - - 0 1", false,
                               false, false, false, false, false},
                    EndingCase{"RooksAndBishops", "r1b1k3/8/8/8/8/8/8/R1B1K3 w - - 0 1", false,
                               false, false, false, false, false}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(PieceCensusTest, CountsSquaresAndBishopColoursPerSide) {
    // The same census is filled twice on purpose, to show that Fill starts afresh and does not add
    // to the earlier counts.
    PieceCensus census;
    // White's bishops on c1 (dark) and f1 (light), Black's on c8 (light) and f8 (dark); then
    // one each: White's dark, Black's light.
    census.Fill(*FromFen("2b1kb2/pp6/8/8/8/8/8/2B1KB2 w - - 0 1"));
    // Side 0 is White and side 1 is Black; a side with bishops on both colours gives the two bits
    // joined.
    EXPECT_EQ(census.BishopColours(0), PieceCensus::kDarkBishop | PieceCensus::kLightBishop);
    EXPECT_EQ(census.BishopColours(1), PieceCensus::kDarkBishop | PieceCensus::kLightBishop);
    census.Fill(*FromFen("2b1k3/pp6/8/8/8/8/8/2B1K3 w - - 0 1"));
    // The bits of the first position must be gone: White has lost the f1 bishop, so only the dark
    // bit may remain.
    EXPECT_EQ(census.BishopColours(0), PieceCensus::kDarkBishop);
    EXPECT_EQ(census.BishopColours(1), PieceCensus::kLightBishop);
    // A piece code without kBlack means White's men only, so the black bishop on c8 is not
    // counted. Had the first position's two white bishops been kept, this would be 3 instead of 1.
    EXPECT_EQ(census.Count(Piece::kBishop), 1);
    EXPECT_EQ(census.Count(Piece::kPawn | Piece::kBlack), 2);
    // White has no pawns here, and the two black ones must not show up under the white code.
    EXPECT_EQ(census.Count(Piece::kPawn), 0);
    // The set has one bit per occupied square, at the square's own number. Shifting a Bitboard
    // rather than a plain int matters, as square numbers go up to 63.
    EXPECT_EQ(census.Squares(Piece::kPawn | Piece::kBlack),
              (Bitboard{1} << Sq("a7")) | (Bitboard{1} << Sq("b7")));
    // Kings are recorded like the other men, each under the code of its own colour.
    EXPECT_EQ(census.Squares(Piece::kKing), Bitboard{1} << Sq("e1"));
    EXPECT_EQ(census.Squares(Piece::kKing | Piece::kBlack), Bitboard{1} << Sq("e8"));
}

} // namespace
