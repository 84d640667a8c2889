// The statistics of a book built from real games against pgn-extract's view of the same games:
// the table below is what pgnextract_counts.py (beside this test) prints from pgn-extract's
// FEN comments of the first 20 plies, independent of the program's PGN reader and book.
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a game file, a position and its expected totals. The FEN stops after its
// en passant field, without the two move counters, and in each row the three results add up to the
// games, as in 16 + 5 + 13 = 34.
struct PeerRow {
    const char* file;
    const char* fen;
    std::uint32_t games, whiteWins, blackWins, draws;
};

// GoogleTest picks this up by its name and parameter types, so a failing case shows the file and
// position instead of raw bytes.
void PrintTo(const PeerRow& row, std::ostream* out) {
    *out << row.file << ": " << row.fen;
}

class PgnExtractPeerTest : public ::testing::TestWithParam<PeerRow> {};

TEST_P(PgnExtractPeerTest, BookCountsTheGamesAndResultsOfThePosition) {
    booktest::ScratchFolder folder;
    PositionTree tree{SString(folder.File("peer.rtg").c_str())};
    // This must match the 20 plies the table was counted over, or the book and the table would
    // count different stretches of the games.
    tree.maxPly = 20;
    // ASSERT_EQ returns only from the lambda, so a failed AddGame is recorded but does not by
    // itself end the test.
    booktest::ForEachGame(booktest::RealGames(GetParam().file), 1000, [&tree](RZGame& game) {
        ASSERT_EQ(tree.AddGame(game, PositionTree::kAddGames), 0);
    });
    StatisticItem statistics;
    // The row's FEN has four fields; the added " 0 1" supplies the halfmove clock and move number
    // of a full FEN.
    ASSERT_TRUE(tree.Lookup(*booktest::FromFen((std::string(GetParam().fen) + " 0 1").c_str()),
                            &statistics));
    EXPECT_EQ(statistics.games, GetParam().games);
    EXPECT_EQ(statistics.whiteWins, GetParam().whiteWins);
    EXPECT_EQ(statistics.blackWins, GetParam().blackWins);
    EXPECT_EQ(statistics.draws, GetParam().draws);
}

constexpr const char* kFischer = "pgn-extract_test_fischer.pgn";
constexpr const char* kPetrosian = "pgn-extract_test_petrosian.pgn";

INSTANTIATE_TEST_SUITE_P(
    Positions, PgnExtractPeerTest,
    ::testing::Values(
        PeerRow{kFischer, "rnbqkbnr/pp1ppppp/2p5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -", 34, 16, 5,
                13},
        PeerRow{kFischer, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", 34, 16, 5, 13},
        PeerRow{kFischer, "rnbqkbnr/pp1ppppp/2p5/8/4P3/2N5/PPPP1PPP/R1BQKBNR b KQkq -", 18, 9, 4,
                5},
        PeerRow{kFischer, "rnbqkbnr/pp2pppp/2p5/3p4/4P3/2N2N2/PPPP1PPP/R1BQKB1R b KQkq -", 18, 8, 4,
                6},
        PeerRow{kFischer, "rnbqkbnr/pp2pppp/2p5/3p4/4P3/2N5/PPPP1PPP/R1BQKBNR w KQkq d6", 17, 8, 4,
                5},
        PeerRow{kFischer, "rn1qkbnr/pp2pppp/2p5/3p4/4P1b1/2N2N1P/PPPP1PP1/R1BQKB1R b KQkq -", 12, 2,
                4, 6},
        PeerRow{kFischer, "rn1qkbnr/pp2pppp/2p5/3p4/4P3/2N2b1P/PPPP1PP1/R1BQKB1R w KQkq -", 11, 2,
                4, 5},
        PeerRow{kFischer, "rnbqkbnr/pp1ppppp/2p5/8/3PP3/8/PPP2PPP/RNBQKBNR b KQkq d3", 11, 5, 1, 5},
        PeerRow{kPetrosian, "rnbqkbnr/pp2pppp/2p5/3p4/3PP3/8/PPP2PPP/RNBQKBNR w KQkq d6", 16, 5, 2,
                9},
        PeerRow{kPetrosian, "rnbqkb1r/pppp1ppp/4pn2/8/2PP4/8/PP2PPPP/RNBQKBNR w KQkq -", 11, 3, 2,
                6},
        PeerRow{kPetrosian, "rnbqkb1r/pppppppp/5n2/8/3P4/8/PPP1PPPP/RNBQKBNR w KQkq -", 11, 3, 3,
                5}));

} // namespace
