// Chess960 and shuffled start positions made from their numbers and read back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/chess/chess960position.h"
#include "app/chess/chess960start.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/classicalposition.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace chess960starttest {

using ardenix_testing::operator<<;

// The white pieces of rank 1 (rank 0) or the black ones of rank 8 (rank 7) as letters, a to h.
std::string RankText(const ChessPosition& position, int rank) {
    std::string text;
    // An empty square comes out as a space, so the text always has eight characters and a file is
    // also an index into it.
    for (int file = 0; file < 8; ++file)
        text += kFenPieceLetters[position.board[MakeSquare(file, rank)]];
    return text;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The FEN the program's own set-up writer makes of the position.
std::string Fen(const ChessPosition& position) {
    SetupPosition setup;
    setup.Set(position, 1);
    // The text is copied into a std::string within this statement, so it outlives both the
    // temporary returned by ToFen and the Free call below.
    const std::string fen = setup.ToFen(kFenPieceLetters).GetStr();
    setup.Free();
    return fen;
}

struct NumberCase {
    const char* name;
    int number;
    const char* rank; // White's back rank, a to h
    int reduced;      // the number the position records
};

class Chess960StartNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Chess960StartNumberTest, SetsUpTheArrayAndReadsItBack) {
    const NumberCase& c = GetParam();
    Chess960Position position;
    // The null move gives the position a history, so the later checks of side to move and ply
    // count show that the set-up resets them.
    position.DoNullMove(); // anything the set-up must undo
    SetChess960Start(position, c.number);
    EXPECT_EQ(RankText(position, 0), c.rank);
    EXPECT_EQ(RankText(position, 7), Lower(c.rank));
    EXPECT_EQ(position.GetSideToMove(), 0);
    EXPECT_EQ(position.plyCount, 0);
    EXPECT_EQ(position.castlingRights, Castling::kAll);
    EXPECT_EQ(position.GetChess960Number(), c.reduced) << "the recorded start number";
    EXPECT_EQ(GetChess960Number(position), c.reduced) << "the number read from the back ranks";
}

// Numbers wrap modulo 960, also below zero: 1478 - 960 = 518 and -442 + 960 = 518, where a bare
// C++ % would leave -442 negative. Number 518 itself splits up as follows: 518 % 4 = 2 puts a
// bishop on f, the third light file; 129 % 4 = 1 puts the other on c; 32 % 6 = 2 puts the queen on
// d, the third free file; 32 / 6 = 5 picks the knight pair b and g. King and rooks fill the rest,
// with the king in the middle.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Chess960StartNumberTest,
    ::testing::Values(NumberCase{"StandardArray", 518, "RNBQKBNR", 518},
                      NumberCase{"First", 0, "BBQNNRKR", 0},
                      NumberCase{"Last", 959, "RKRNNQBB", 959},
                      NumberCase{"AboveTheRangeWraps", 1478, "RNBQKBNR", 518},
                      NumberCase{"MinusOneIsTheLast", -1, "RKRNNQBB", 959},
                      NumberCase{"FarBelowWraps", -442, "RNBQKBNR", 518},
                      NumberCase{"MinusNineSixtyIsTheFirst", -960, "BBQNNRKR", 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// Every number sets up a distinct position whose back ranks read back as that number, and
// chessops reads the program's FEN of it as the start position it builds for the number.
TEST(Chess960Start, AllNumbersReadBackAndAgreeWithChessops) {
    chesstest::ChessopsPeer& chessops = chesstest::SharedChessops();
    // Without a working chessops the test fails here, rather than passing with nothing compared.
    ASSERT_TRUE(chessops.Missing().empty()) << chessops.Missing();
    std::set<std::string> fens;
    for (int n = 0; n < kChess960StartCount; ++n) {
        Chess960Position position;
        SetChess960Start(position, n);
        ASSERT_EQ(GetChess960Number(position), n);
        const std::string fen = Fen(position);
        fens.insert(fen);
        const std::string expected = chessops.Ask("start960 " + std::to_string(n));
        // The answer for the number is checked before it is used, since two identical error
        // replies would otherwise count as agreement in the next comparison.
        ASSERT_TRUE(!expected.empty() && !expected.starts_with("error")) << n << ": " << expected;
        ASSERT_EQ(chessops.Ask("fen " + fen), expected) << "number " << n << ", our FEN " << fen;
    }
    // 960 different FENs mean that no two numbers share a position.
    EXPECT_EQ(fens.size(), 960u);
}

TEST(Chess960Start, StandardStartPositionIs518) {
    // A default ClassicalPosition already stands in the normal start array, and its number can be
    // read without any Chess960 set-up.
    ClassicalPosition start;
    EXPECT_EQ(GetChess960Number(start), 518);
}

struct BackRankCase {
    const char* name;
    const char* fen;
    int number;
};

class Chess960BackRankTest : public ::testing::TestWithParam<BackRankCase> {};

TEST_P(Chess960BackRankTest, GivesTheNumberOrMinusOne) {
    // The position is built as a classical one, so the number must come from the pieces on the
    // back ranks and not from a recorded start number.
    const auto position = chesstest::PositionFromFen(Variant::kClassical, GetParam().fen,
                                                     kFenPieceLetters, chesstest::ChessRights);
    EXPECT_EQ(GetChess960Number(*position), GetParam().number);
}

// The number depends on bishops, queen and knights alone, so "KNBQRBNR", with king and a rook
// exchanged, still reads as 518. The result is -1 when the bishops share a square colour (files b
// and d are both light on rank 1), when the piece counts are wrong, when a square is empty, or
// when rank 8 is not the black mirror of rank 1.
INSTANTIATE_TEST_SUITE_P(
    BackRanks, Chess960BackRankTest,
    ::testing::Values(
        BackRankCase{"StandardArray", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", 518},
        BackRankCase{"OnlyTheBackRanksCount", "rnbqkbnr/8/8/3p4/4P3/8/8/RNBQKBNR w - - 0 1", 518},
        BackRankCase{"KingAndRookPlacesPlayNoPart",
                     "knbqrbnr/pppppppp/8/8/8/8/PPPPPPPP/KNBQRBNR w - - 0 1", 518},
        BackRankCase{"TwoLightBishops", "rbnbknqr/pppppppp/8/8/8/8/PPPPPPPP/RBNBKNQR w - - 0 1",
                     -1},
        BackRankCase{"TwoDarkBishops", "bnbrknqr/pppppppp/8/8/8/8/PPPPPPPP/BNBRKNQR w - - 0 1", -1},
        BackRankCase{"PawnOnTheBackRank", "pnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/PNBQKBNR w - - 0 1",
                     -1},
        BackRankCase{"BlackDoesNotMirrorWhite",
                     "rnbkqbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", -1},
        BackRankCase{"ThreeKnights", "rnbnkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBNKBNR w - - 0 1", -1},
        BackRankCase{"TwoQueens", "rqbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RQBQKBNR w - - 0 1", -1},
        BackRankCase{"EmptySquare", "r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR w - - 0 1", -1},
        BackRankCase{"ColoursSwapped", "RNBQKBNR/pppppppp/8/8/8/8/PPPPPPPP/rnbqkbnr w - - 0 1",
                     -1}),
    [](const ::testing::TestParamInfo<BackRankCase>& info) {
        return std::string(info.param.name);
    });

TEST(Chess960Start, PlaceOnFreeFileCountsOnlyEmptyFiles) {
    ClassicalPosition position;
    PlaceOnFreeFile(position, Piece::kQueen, 0);
    EXPECT_EQ(RankText(position, 0), "RNBQKBNR") << "no free file: nothing happens";
    // Files a, b and d are emptied on both back ranks, because each placement sets a white piece
    // on rank 1 and its black twin on rank 8.
    for (const int file : {0, 1, 3})
        position.board[MakeSquare(file, 0)] = position.board[MakeSquare(file, 7)] = 0;
    // The index counts free files from 0, so 3 asks for a fourth free file when there are only
    // three.
    PlaceOnFreeFile(position, Piece::kKnight, 3);
    EXPECT_EQ(RankText(position, 0), "  B KBNR") << "fewer than k + 1 free files: nothing happens";
    PlaceOnFreeFile(position, Piece::kKnight, 2);
    EXPECT_EQ(RankText(position, 0), "  BNKBNR") << "the third free file is d";
    EXPECT_EQ(RankText(position, 7), "  bnkbnr");
    // The knight has taken d, so the free files are now a and b, and index 1 means b.
    PlaceOnFreeFile(position, Piece::kRook, 1);
    EXPECT_EQ(RankText(position, 0), " RBNKBNR");
}

// Unlike the Chess960 cases, each case states its castling rights, since they depend on the
// arrangement.
struct ShuffleCase {
    const char* name;
    int number;
    const char* rank;
    int castlingRights;
};

class ShuffleStartTest : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ShuffleStartTest, SetsUpTheArrangement) {
    const ShuffleCase& c = GetParam();
    ClassicalPosition position;
    // As above, the null move makes sure that the set-up has a side to move to reset.
    position.DoNullMove();
    SetShuffleStart2880(position, c.number);
    EXPECT_EQ(RankText(position, 0), c.rank);
    EXPECT_EQ(RankText(position, 7), Lower(c.rank));
    EXPECT_EQ(position.GetSideToMove(), 0);
    EXPECT_EQ(position.castlingRights, c.castlingRights);
}

// Of these cases only the normal array keeps castling rights; the others expect 0. Numbers wrap
// modulo 2880, so 2880 + 1318 gives the same array as 1318. This numbering is separate from the
// Chess960 one, where the same array is 518.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ShuffleStartTest,
    ::testing::Values(ShuffleCase{"First", 0, "BBNNQKRR", 0},
                      ShuffleCase{"StandardArrayCastles", 1318, "RNBQKBNR", Castling::kAll},
                      ShuffleCase{"Last", 2879, "RRKQNNBB", 0},
                      ShuffleCase{"MinusOneIsTheLast", -1, "RRKQNNBB", 0},
                      ShuffleCase{"AboveTheRangeWraps", 2880 + 1318, "RNBQKBNR", Castling::kAll}),
    [](const ::testing::TestParamInfo<ShuffleCase>& info) { return std::string(info.param.name); });

// The 2880 numbers give 2880 different positions, each with bishops on both square colours,
// Black mirroring White and the pawns in place.
TEST(ShuffleStart, FamilyHas2880DistinctPositions) {
    std::set<std::string> ranks;
    // The count follows from the pieces: 4 * 4 placings of the bishops on opposite colours, times
    // 6! / (2! * 2!) = 180 orders of king, queen, two rooks and two knights, makes 2880.
    for (int n = 0; n < kShuffleStartCount; ++n) {
        ClassicalPosition position;
        SetShuffleStart2880(position, n);
        const std::string rank = RankText(position, 0);
        ranks.insert(rank);
        ASSERT_EQ(RankText(position, 7), Lower(rank)) << n;
        ASSERT_EQ(RankText(position, 1), "PPPPPPPP") << n;
        const std::size_t first = rank.find('B');
        // Squares of one rank differ in colour when their file indices differ in parity, which
        // makes the sum odd: bishops on c and f give 2 + 5 = 7.
        ASSERT_NE((first + rank.find('B', first + 1)) % 2, 0u) << n << " " << rank;
    }
    EXPECT_EQ(ranks.size(), 2880u);
}

// The aliases must give the same results as the functions they stand for, so known numbers from
// the tests above are used again.
TEST(Chess960StartAliases, ForwardToTheStartOperations) {
    Chess960Position chess960;
    SetupChess960Start(chess960, 959);
    EXPECT_EQ(RankText(chess960, 0), "RKRNNQBB");
    EXPECT_EQ(Chess960StartNumber(chess960), 959);
    ClassicalPosition shuffled;
    SetupShuffleStart(shuffled, 1318);
    EXPECT_EQ(RankText(shuffled, 0), "RNBQKBNR");
    // The shuffle number 1318 gives the normal array, which reads back under the Chess960
    // numbering as 518.
    EXPECT_EQ(Chess960StartNumber(shuffled), 518);
}

} // namespace chess960starttest
