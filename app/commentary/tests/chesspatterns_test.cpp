// The chess pattern tests of the commentary: development, pawn shields, outposts and
// blockades, open files, distance to the enemy king, castling taken away, new attacks and the
// endgame and line helpers beside them.
#include "app/commentary/chessmencensus.h"
#include "app/commentary/chesspatterns.h"
#include "app/commentary/linesegment.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

using commentarytest::After;
using commentarytest::FromFen;
using commentarytest::Sq;
using commentarytest::Start;

namespace {

Move Completed(const ChessPosition& position, const char* text) {
    Move move = commentarytest::Moves(text).front();
    ChessPosition::CompleteMove(position, move);
    return move;
}

TEST(ChessPatternsTest, DevelopmentScoreCountsPiecesOffTheirHomeSquares) {
    const auto start = Start();
    EXPECT_EQ(ChessPatterns::DevelopmentScore(*start, 0), 0);
    EXPECT_EQ(ChessPatterns::DevelopmentScore(*start, 1), 0);
    EXPECT_EQ(ChessPatterns::DevelopmentScore(*After(*start, "e2e4"), 0), 1);
    const auto castled = After(*start, "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1");
    EXPECT_EQ(ChessPatterns::DevelopmentScore(*castled, 0), 8);
    EXPECT_EQ(ChessPatterns::DevelopmentScore(*castled, 1), 5);
}

TEST(ChessPatternsTest, PawnShieldCountsPawnsInFrontOfTheKing) {
    const auto start = Start();
    EXPECT_EQ(ChessPatterns::PawnShield(*start, ChessPatterns::kKingSide, 0), 15);
    EXPECT_EQ(ChessPatterns::PawnShield(*After(*start, "g2g3"), ChessPatterns::kKingSide, 0), 13);
    EXPECT_EQ(ChessPatterns::PawnShield(*After(*start, "e2e4 g7g6"), ChessPatterns::kKingSide, 1),
              13);
    EXPECT_EQ(ChessPatterns::PawnShield(*start, ChessPatterns::kQueenSide, 1), 15);
}

struct SquareCase {
    const char* name;
    const char* fen;
    bool expected;
};

class OutpostTest : public ::testing::TestWithParam<SquareCase> {};

TEST_P(OutpostTest, KnightOnD5) {
    const auto position = FromFen(GetParam().fen);
    EXPECT_EQ(ChessPatterns::IsOutpost(Sq("d5"), 0, position->board), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutpostTest,
    ::testing::Values(
        SquareCase{"GuardedByC4", "4k3/pp3pp1/8/3N4/2P5/8/8/4K3 w - - 0 1", true},
        SquareCase{"GuardedByE4", "4k3/pp3pp1/8/3N4/4P3/8/8/4K3 w - - 0 1", true},
        SquareCase{"BlackPawnOnC6", "4k3/pp3pp1/2p5/3N4/2P5/8/8/4K3 w - - 0 1", false},
        SquareCase{"BlackPawnOnE6", "4k3/pp3pp1/4p3/3N4/2P5/8/8/4K3 w - - 0 1", false},
        SquareCase{"Unguarded", "4k3/pp3pp1/8/3N4/8/8/8/4K3 w - - 0 1", false}),
    [](const ::testing::TestParamInfo<SquareCase>& info) { return std::string(info.param.name); });

TEST(ChessPatternsTest, BlockadeSquareInFrontOfAnUnsupportedPawn) {
    const auto position = FromFen("4k3/8/8/8/3p4/3N4/8/4K3 w - - 0 1");
    int pawn = 0;
    EXPECT_TRUE(ChessPatterns::IsBlockadeSquare(Sq("d3"), 0, position->board, pawn));
    EXPECT_EQ(pawn, Sq("d4"));
    const auto supported = FromFen("4k3/8/8/4p3/3p4/3N4/8/4K3 w - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsBlockadeSquare(Sq("d3"), 0, supported->board, pawn));
}

TEST(ChessPatternsTest, OpenAndHalfOpenFiles) {
    const auto position = FromFen("4k3/8/8/8/8/8/1p6/4K3 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsOpenFile(position->board, 3));
    EXPECT_FALSE(ChessPatterns::IsOpenFile(position->board, 1));
    // Black's pawn on its own second rank does not close the file for Black.
    EXPECT_TRUE(ChessPatterns::IsHalfOpenFile(position->board, 1, 1));
    EXPECT_TRUE(ChessPatterns::IsHalfOpenFile(position->board, 0, 1));
    const auto white = FromFen("4k3/8/8/8/8/8/1P6/4K3 w - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsHalfOpenFile(white->board, 0, 1));
}

TEST(ChessPatternsTest, FarFromTheEnemyKingNeedsSevenRanks) {
    const auto position = FromFen("8/8/8/8/8/8/8/R3K1k1 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsFarFromEnemyKing(*position, Completed(*position, "a1a8")));
    EXPECT_FALSE(ChessPatterns::IsFarFromEnemyKing(*position, Completed(*position, "a1a7")));
    const auto near = FromFen("8/8/8/8/8/8/8/RNk1K3 w - - 0 1");
    EXPECT_EQ(near->blackKingSquare, Sq("c1"));
    EXPECT_FALSE(ChessPatterns::IsFarFromEnemyKing(*near, Completed(*near, "a1a8")));
}

TEST(ChessPatternsTest, CastlingTakenAwayAndNewAttacks) {
    const auto position = FromFen("r3k2r/8/8/8/8/8/8/4K1B1 w kq - 0 1");
    bool shortLost = false;
    bool longLost = false;
    EXPECT_TRUE(
        ChessPatterns::StopsCastling(*position, Completed(*position, "g1c5"), shortLost, longLost));
    EXPECT_TRUE(shortLost);
    EXPECT_FALSE(longLost);
    const auto fork = FromFen("4k3/8/2r3q1/8/8/3N4/8/4K3 w - - 0 1");
    int piece = 0;
    int square = 0;
    EXPECT_TRUE(
        ChessPatterns::FindNewAttack(*fork, Completed(*fork, "d3e5"), piece, square, false));
    EXPECT_EQ(square, Sq("c6"));
    EXPECT_EQ(piece, Piece::kRook | Piece::kBlack);
    EXPECT_GE(ChessPatterns::MobilityGain(*fork, Completed(*fork, "d3e5")), 1);
}

TEST(ChessPatternsTest, KingMarchAndSupportedAdvance) {
    const auto ending = FromFen("6k1/8/8/8/4K3/8/8/8 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsKingMarch(*ending, Completed(*ending, "e4e5")));
    EXPECT_FALSE(ChessPatterns::IsKingMarch(*ending, Completed(*ending, "e4d4")));
    const auto pawns = FromFen("4k3/8/8/8/3P4/8/8/4K3 w - - 0 1");
    const auto chain = FromFen("4k3/8/8/8/3P4/4P3/8/4K3 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsSupportedAdvance(*chain, Completed(*chain, "e3e4")) == false);
    EXPECT_FALSE(ChessPatterns::IsSupportedAdvance(*pawns, Completed(*pawns, "d4d5")));
    const auto supported = FromFen("4k3/8/8/8/2PP4/8/8/4K3 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsSupportedAdvance(*supported, Completed(*supported, "d4d5")));
}

// A king marches when it steps forward onto the fifth rank (Black: fourth) while the enemy
// king stands on the sixth rank or beyond (Black: the third or below). Both sides of the
// bound, each colour.
TEST(ChessPatternsTest, AKingMarchNeedsTheEnemyKingFarEnough) {
    for (const auto& [fen, move, march] :
         {std::tuple{"8/8/6k1/8/4K3/8/8/8 w - - 0 1", "e4e5", true},
          std::tuple{"8/8/8/6k1/4K3/8/8/8 w - - 0 1", "e4e5", false},
          std::tuple{"8/8/8/4k3/8/6K1/8/8 b - - 0 1", "e5e4", true},
          std::tuple{"8/8/8/4k3/6K1/8/8/8 b - - 0 1", "e5e4", false}}) {
        const auto position = FromFen(fen);
        EXPECT_EQ(ChessPatterns::IsKingMarch(*position, Completed(*position, move)), march) << fen;
    }
}

// Files with a pawn of the side on the seventh rank are not half-open for it; an open file
// has no pawn on ranks 2 to 7.
TEST(ChessPatternsTest, PawnsOnTheSeventhRankCloseTheFile) {
    const auto white = FromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsHalfOpenFile(white->board, 0, 1));
    EXPECT_TRUE(ChessPatterns::IsHalfOpenFile(white->board, 1, 1));
    EXPECT_FALSE(ChessPatterns::IsOpenFile(white->board, 1));
    const auto black = FromFen("4k3/1p6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsHalfOpenFile(black->board, 1, 1));
    EXPECT_TRUE(ChessPatterns::IsHalfOpenFile(black->board, 0, 1));
    EXPECT_FALSE(ChessPatterns::IsOpenFile(black->board, 1));
}

// A blockade square lies in the side's own half or on the rank beyond it (White up to the
// fifth rank, Black down to the fourth), right in front of an enemy pawn.
TEST(ChessPatternsTest, ABlockadeSquareMayLieOnTheFifthRank) {
    int pawn = 0;
    const auto white = FromFen("4k3/8/3p4/3N4/8/8/8/4K3 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsBlockadeSquare(Sq("d5"), 0, white->board, pawn));
    EXPECT_EQ(pawn, Sq("d6"));
    const auto whiteBeyond = FromFen("4k3/3p4/3N4/8/8/8/8/4K3 w - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsBlockadeSquare(Sq("d6"), 0, whiteBeyond->board, pawn));
    const auto black = FromFen("4k3/8/8/8/3n4/3P4/8/4K3 b - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsBlockadeSquare(Sq("d4"), 1, black->board, pawn));
    EXPECT_EQ(pawn, Sq("d3"));
    const auto blackBeyond = FromFen("4k3/8/8/8/8/3n4/3P4/4K3 b - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsBlockadeSquare(Sq("d3"), 1, blackBeyond->board, pawn));
}

// No outpost where an enemy pawn on a file beside it can still come: on the h-file as on the
// a-file.
TEST(ChessPatternsTest, AnEnemyPawnOnAnEdgeFileSpoilsTheOutpost) {
    for (const auto& [fen, square, outpost] :
         {std::tuple{"4k3/7p/8/6N1/5P2/8/8/4K3 w - - 0 1", "g5", false},
          std::tuple{"4k3/8/8/6N1/5P2/8/8/4K3 w - - 0 1", "g5", true},
          std::tuple{"4k3/p7/8/1N6/2P5/8/8/4K3 w - - 0 1", "b5", false},
          std::tuple{"4k3/8/8/1N6/2P5/8/8/4K3 w - - 0 1", "b5", true}}) {
        const auto position = FromFen(fen);
        EXPECT_EQ(ChessPatterns::IsOutpost(Sq(square), 0, position->board), outpost) << fen;
    }
}

// The board of the FEN seen from the other side: the ranks in reverse order, each man of the
// other colour.
std::string Mirrored(const std::string& fen) {
    const std::size_t end = fen.find(' ');
    std::string ranks[8];
    std::size_t start = 0;
    for (int rank = 0; rank < 8; ++rank) {
        const std::size_t slash = std::min(fen.find('/', start), end);
        ranks[rank] = fen.substr(start, slash - start);
        start = slash + 1;
    }
    std::string mirrored;
    for (int rank = 7; rank >= 0; --rank) {
        for (const char c : ranks[rank])
            mirrored += std::isupper(static_cast<unsigned char>(c))
                            ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                            : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        mirrored += rank > 0 ? "/" : "";
    }
    return mirrored + fen.substr(end);
}

// Only an enemy pawn ahead of the square on a file beside it spoils the outpost: not one that
// an own pawn stands before, nor one beside the square, which can no longer attack it. Each
// case for White and, mirrored, for Black.
TEST(ChessPatternsTest, OnlyAnEnemyPawnAheadOnAFileBesideSpoilsTheOutpostForEitherSide) {
    for (const auto& [fen, square, outpost] :
         {std::tuple{"4k3/pp2ppp1/4P3/3N4/2P5/8/8/4K3 w - - 0 1", "d5", true},
          std::tuple{"4k3/pp3pp1/8/3Np3/2P5/8/8/4K3 w - - 0 1", "d5", true},
          std::tuple{"4k3/pp3pp1/4p3/3N4/2P5/8/8/4K3 w - - 0 1", "d5", false},
          std::tuple{"4k3/pp3pp1/8/3N4/4P3/8/8/4K3 w - - 0 1", "d5", true},
          std::tuple{"4k3/pp3pp1/8/3N4/8/8/8/4K3 w - - 0 1", "d5", false}}) {
        const auto white = FromFen(fen);
        EXPECT_EQ(ChessPatterns::IsOutpost(Sq(square), 0, white->board), outpost) << fen;
        const std::string mirroredSquare{square[0], static_cast<char>('9' - (square[1] - '0'))};
        const auto black = FromFen(Mirrored(fen).c_str());
        EXPECT_EQ(ChessPatterns::IsOutpost(Sq(mirroredSquare.c_str()), 1, black->board), outpost)
            << Mirrored(fen);
    }
}

// A pawn's advance to the fifth rank (Black: the fourth) is supported by a pawn beside it one
// rank behind; Black's mirror of White's cases.
TEST(ChessPatternsTest, BlacksSupportedAdvanceMirrorsWhites) {
    const auto supported = FromFen("4k3/8/8/2pp4/8/8/8/4K3 b - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsSupportedAdvance(*supported, Completed(*supported, "d5d4")));
    const auto alone = FromFen("4k3/8/8/3p4/8/8/8/4K3 b - - 0 1");
    EXPECT_FALSE(ChessPatterns::IsSupportedAdvance(*alone, Completed(*alone, "d5d4")));
}

// Only the king's own steps march: another piece's move is no king march.
TEST(ChessPatternsTest, AMoveOfAnotherPieceIsNoKingMarch) {
    const auto ending = FromFen("6k1/8/8/8/4K3/8/8/1N6 w - - 0 1");
    EXPECT_TRUE(ChessPatterns::IsKingMarch(*ending, Completed(*ending, "e4e5")));
    EXPECT_FALSE(ChessPatterns::IsKingMarch(*ending, Completed(*ending, "b1c3")));
}

// A pawn's move attacks a piece diagonally ahead of it, not behind. White and Black each.
TEST(ChessPatternsTest, APawnAttacksDiagonallyForward) {
    for (const auto& [fen, move, target] :
         {std::tuple{"4k3/8/3n4/8/4P3/8/8/4K3 w - - 0 1", "e4e5", "d6"},
          std::tuple{"4k3/8/8/4p3/8/3N4/8/4K3 b - - 0 1", "e5e4", "d3"}}) {
        const auto position = FromFen(fen);
        int piece = 0;
        int square = 0;
        ASSERT_TRUE(ChessPatterns::FindNewAttack(*position, Completed(*position, move), piece,
                                                 square, false))
            << fen;
        EXPECT_EQ(square, Sq(target)) << fen;
        EXPECT_EQ(Piece::KindOf(piece), Piece::kKnight) << fen;
    }
    const auto behind = FromFen("4k3/8/8/8/4P3/3n4/8/4K3 w - - 0 1");
    int piece = 0;
    int square = 0;
    EXPECT_FALSE(
        ChessPatterns::FindNewAttack(*behind, Completed(*behind, "e4e5"), piece, square, false));
}

// The bishop on the king's file is pinned by the rook: the king's step off the file and the
// knight that comes between unpin it (the king's step also when only king moves count), a pawn
// move does not. White and Black each.
TEST(ChessPatternsTest, MovesThatUnpinAPiece) {
    struct Case {
        const char* fen;
        const char* move;
        bool kingOnly;
        const char* pinned; // "" none
        const char* pinner;
    };
    const char* white = "4r1k1/8/2N5/8/8/8/P3B3/4K3 w - - 0 1";
    const char* black = "4k3/p3b3/8/8/8/2n5/8/4R1K1 b - - 0 1";
    for (const Case& c :
         {Case{white, "e1f1", false, "e2", "e8"}, Case{white, "e1f1", true, "e2", "e8"},
          Case{white, "c6e7", false, "e2", "e8"}, Case{white, "c6e7", true, "", ""},
          Case{white, "a2a3", false, "", ""}, Case{black, "e8f8", true, "e7", "e1"},
          Case{black, "c3e4", false, "e7", "e1"}, Case{black, "a7a6", false, "", ""}}) {
        const auto position = FromFen(c.fen);
        int piece = 0;
        int square = 0;
        int attacker = 0;
        const bool found = ChessPatterns::FindUnpinningMove(*position, Completed(*position, c.move),
                                                            piece, square, attacker, c.kingOnly);
        EXPECT_EQ(found, *c.pinned != 0) << c.fen << " " << c.move;
        if (found && *c.pinned) {
            EXPECT_EQ(square, Sq(c.pinned)) << c.move;
            EXPECT_EQ(Piece::KindOf(piece), Piece::kBishop) << c.move;
            EXPECT_EQ(attacker, Sq(c.pinner)) << c.move;
        }
    }
}

// A pawn lever: the pawn steps beside an own pawn that meets an enemy pawn, next to an own
// pawn that an enemy pawn meets in turn. White and Black each.
TEST(ChessPatternsTest, APawnLeverIsFound) {
    for (const auto& [fen, move, direction] :
         {std::tuple{"4k3/8/8/1p6/1Pp5/2P5/3P4/4K3 w - - 0 1", "d2d4", 1},
          std::tuple{"4k3/3p4/2p5/1pP5/1P6/8/8/4K3 b - - 0 1", "d7d5", -1}}) {
        const auto position = FromFen(fen);
        PawnLeverContext lever;
        ASSERT_TRUE(ChessPatterns::FindPawnLever(*position, Completed(*position, move), lever))
            << fen;
        EXPECT_EQ(lever.file, 3) << fen;
        EXPECT_EQ(lever.square, Sq(std::string(move).substr(2, 2))) << fen;
        EXPECT_EQ(lever.direction, direction) << fen;
    }
    const auto none = FromFen("4k3/8/8/1p6/1P6/2P5/3P4/4K3 w - - 0 1");
    PawnLeverContext lever;
    EXPECT_FALSE(ChessPatterns::FindPawnLever(*none, Completed(*none, "d2d4"), lever));
}

TEST(PieceCensusTest, EndingTests) {
    PieceCensus census;
    census.Fill(*FromFen("3qk3/3r4/8/8/8/8/3R4/3QK3 w - - 0 1"));
    EXPECT_FALSE(census.IsQueenEnding());
    EXPECT_TRUE(census.HasQueenOrRook());
    census.Fill(*FromFen("4k3/pp2n3/8/8/8/8/PP2B3/4K3 w - - 0 1"));
    EXPECT_TRUE(census.IsMinorPieceEnding());
    EXPECT_FALSE(census.IsBishopEnding());
    EXPECT_FALSE(census.IsPawnEnding());
    EXPECT_TRUE(census.HasPiecesOrNoPawns());
    EXPECT_EQ(census.BishopColours(0), PieceCensus::kLightBishop);
    census.Fill(*FromFen("4k3/pp6/8/8/8/8/PP6/4K3 w - - 0 1"));
    EXPECT_TRUE(census.IsPawnEnding());
    census.Fill(*FromFen("4k3/3qp3/8/8/8/8/3QP3/4K3 w - - 0 1"));
    EXPECT_TRUE(census.IsQueenEnding());
}

TEST(LineSegmentTest, IsBetweenOnFilesRanksAndDiagonals) {
    const LineSegment diagonal(Sq("c3"), Sq("e5"));
    EXPECT_TRUE(diagonal.IsBetween(Sq("d4")));
    EXPECT_FALSE(diagonal.IsBetween(Sq("d2")));
    EXPECT_FALSE(diagonal.IsBetween(Sq("e5")));
    EXPECT_TRUE(LineSegment(Sq("a1"), Sq("a8")).IsBetween(Sq("a4")));
    EXPECT_TRUE(LineSegment(Sq("h2"), Sq("b2")).IsBetween(Sq("c2")));
    EXPECT_FALSE(LineSegment(Sq("a1"), Sq("b3")).IsBetween(Sq("a2")));
}

} // namespace
