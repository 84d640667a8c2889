// Deeper perft counts against stockfish: minutes rather than seconds, so they run only when
// asked for (`make deep`, ctest label "deep").
#include <gtest/gtest.h>

#include <string>

#include "app/chess/tests/chesstesthelpers.h"

namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) {
    return out << c.name;
}

class ChessPositionDeepPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPositionDeepPerft, MatchesStockfish) {
    EXPECT_EQ(chesstest::DifferenceFromStockfish(GetParam().fen, GetParam().depth), "");
}

// The same walk with its last two plies counted by the two-ply counter.
TEST_P(ChessPositionDeepPerft, TwoPlyCountsMatchStockfish) {
    EXPECT_EQ(chesstest::DifferenceFromStockfish(GetParam().fen, GetParam().depth,
                                                 chesstest::PerftWalk::kTwoPlyCounts),
              "");
}

const PerftCase kDeepPerftCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5},
    {"Middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 5},
    {"Chess960KingOntoRook", "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", 5},
    {"Chess960Middlegame", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 5},
};

INSTANTIATE_TEST_SUITE_P(Positions, ChessPositionDeepPerft, ::testing::ValuesIn(kDeepPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
