// The exact mate test of final positions: mate on the board, and mates within a number of
// plies for either side, each checked against stockfish's mate distance for the position.
#include "app/db/search/matewithinplies.h"

#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include <gtest/gtest.h>

namespace {

struct MateCase {
    const char* name;
    const char* fen;
    int plies;
    bool holds;
};

// Stockfish's scores: mate 1 (the side to move mates in one move, one ply), mate -1 (it is
// mated in one, two plies), mate 2 (three plies).
const MateCase kMateCases[] = {
    {"MateOnTheBoard", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 0, true},
    {"MateInOneForWhite", "4k3/8/4K3/8/8/8/8/R7 w - - 0 1", 2, true},
    {"MateInOneForBlack", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", 2, true},
    {"WhiteMatedWhateverItPlays", "6r1/8/8/8/8/8/5k2/7K w - - 0 1", 2, true},
    {"BlackMatedWhateverItPlays", "k7/8/1K6/8/8/8/8/7R b - - 0 1", 2, true},
    {"MatedInOneIsBeyondOnePly", "6r1/8/8/8/8/8/5k2/7K w - - 0 1", 1, false},
    {"MateInOneWithinOnePly", "4k3/8/4K3/8/8/8/8/R7 w - - 0 1", 1, true},
    {"MateInTwoMovesIsBeyondTwoPlies", "k7/8/2K5/8/8/8/8/7R w - - 0 1", 2, false},
    {"MateInTwoMovesWithinThreePlies", "k7/8/2K5/8/8/8/8/7R w - - 0 1", 3, true},
    {"RookLadderBeyondTwoPlies", "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2, false},
    {"RookLadderWithinThreePlies", "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 3, true},
    {"StalemateIsNoMate", "7k/5K2/6Q1/8/8/8/8/8 b - - 0 1", 2, false},
    // Mates of every kind of move: a piece that gives no check itself opens its rook's line
    // (White, then the same for Black), an en passant capture opens a file, a promotion.
    {"DiscoveredMateForWhite", "RN5k/6pp/8/8/8/8/8/K7 w - - 0 1", 2, true},
    {"DiscoveredMateForBlack", "k7/8/8/8/8/8/6PP/rn5K b - - 0 1", 2, true},
    {"EnPassantMate", "3rkr2/5p2/1N6/3pP3/8/8/8/K3R3 w - d6 0 2", 2, true},
    {"EnPassantMateNeedsItsSquare", "3rkr2/5p2/1N6/3pP3/8/8/8/K3R3 w - - 0 2", 2, false},
    {"PromotionMate", "k7/2P5/1K6/8/8/8/8/8 w - - 0 1", 2, true},
    {"CastlingMate", "2rkr3/2p1p3/8/8/8/8/8/R3K3 w Q - 0 1", 2, true},
    {"StartIsNoMate", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, false},
};

class MateWithinPliesCases : public testing::TestWithParam<MateCase> {};

TEST_P(MateWithinPliesCases, AgreesWithTheMateDistance) {
    const MateCase& c = GetParam();
    SetupPosition setup(SString(c.fen), kFenPieceLetters);
    ASSERT_NE(setup.position, nullptr);
    const ChessPosition* position = setup.position->AsChessPosition();
    ASSERT_NE(position, nullptr);
    MateWithinPlies test(c.plies);
    EXPECT_EQ(test.Holds(*position), c.holds);
    // A second test with the same object answers the same.
    EXPECT_EQ(test.Holds(*position), c.holds);
    setup.Free();
}

INSTANTIATE_TEST_SUITE_P(Cases, MateWithinPliesCases, testing::ValuesIn(kMateCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
