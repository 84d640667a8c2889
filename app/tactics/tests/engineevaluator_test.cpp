// The engine's static evaluation: colour symmetry over positions that exercise every term,
// drawn material, the reversible-move scaling and single terms measured by a one-piece change.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "app/tactics/engineboard.h"
#include "app/tactics/engineevaluator.h"

using namespace engine;

namespace {

// The position with colours swapped and the board turned over: its value is the negation.
std::string MirroredFen(const std::string& fen) {
    std::istringstream in(fen);
    std::string placement, side, castling, enPassant;
    in >> placement >> side >> castling >> enPassant;
    std::string ranks[8];
    int rank = 0;
    for (char c : placement) {
        if (c == '/')
            ++rank;
        else
            ranks[rank] += c;
    }
    auto swapCase = [](std::string text) {
        for (char& c : text)
            c = std::isupper(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    std::string out;
    for (int r = 7; r >= 0; --r)
        out += swapCase(ranks[r]) + (r > 0 ? "/" : "");
    std::string ep = enPassant;
    if (ep != "-")
        ep[1] = ep[1] == '3' ? '6' : '3';
    return out + (side == "w" ? " b " : " w ") + swapCase(castling) + " " + ep;
}

int EvaluateFen(const std::string& fen, int reversible = 0) {
    EngineBoard board;
    EXPECT_TRUE(board.SetUpFen(fen.c_str())) << fen;
    board.SetReversible(reversible);
    EngineEvaluator evaluator(1024, 256);
    return evaluator.Evaluate(board);
}

struct SymmetryCase {
    const char* name;
    const char* fen;
};

std::ostream& operator<<(std::ostream& out, const SymmetryCase& c) {
    return out << c.name;
}

// Each position leans on some of the terms: outposts, pins and x-rays, rooks on open and
// half-open files, doubled heavies, the seventh rank, queens near the king, the king attack
// with slider and knight-check squares, development and the castling shelter.
const SymmetryCase kSymmetryCases[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"},
    {"OutpostsAndPins", "r2qk2r/ppp2ppp/2np1n2/2b1p1B1/2B1P3/2NP1N2/PPP2PPP/R2QK2R w KQkq -"},
    {"RooksOnFiles", "2r2rk1/pp3ppp/2n1b3/3p4/3P4/2N1B3/PP3PPP/2RR2K1 w - -"},
    {"SeventhRank", "6k1/1R3ppp/8/8/8/8/r4PPP/Q5K1 w - -"},
    {"KingAttack", "r1b2rk1/ppq2ppp/2n5/3Np1N1/2B5/8/PPP2PPP/R2QK2R b KQ -"},
    {"EndgameRace", "8/5k2/8/1P6/8/8/5pK1/8 w - -"},
    {"RookBehindPasser", "8/8/4k3/8/1P6/8/1R4K1/1r6 b - -"},
};

class EngineEvaluatorSymmetry : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(EngineEvaluatorSymmetry, MirroredPositionNegatesTheValue) {
    const std::string fen = GetParam().fen;
    EXPECT_EQ(EvaluateFen(fen), -EvaluateFen(MirroredFen(fen))) << fen;
}

INSTANTIATE_TEST_SUITE_P(Positions, EngineEvaluatorSymmetry, ::testing::ValuesIn(kSymmetryCases),
                         [](const ::testing::TestParamInfo<SymmetryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EngineEvaluator, LoneMinorPieceIsADraw) {
    EXPECT_EQ(EvaluateFen("8/8/4k3/8/8/3NK3/8/8 w - -"), 0);
    EXPECT_EQ(EvaluateFen("8/8/4k3/8/8/3BK3/8/8 b - -"), 0);
}

TEST(EngineEvaluator, ReversibleCounterScalesTowardsZero) {
    const std::string fen = "4k3/8/8/8/8/8/PPP5/4K2R w - -";
    const int full = EvaluateFen(fen);
    ASSERT_GT(full, 0);
    EXPECT_EQ(EvaluateFen(fen, 90), full * 10 / 20);
    EXPECT_EQ(EvaluateFen(fen, 100), 0);
}

TEST(EngineEvaluator, KnightTrappedInTheCornerCostsItsPenalty) {
    // The same knight on a8 with and without the black pawn on a7 beside an equal pawn elsewhere.
    const int trapped = EvaluateFen("N3k3/p7/8/8/8/8/7p/4K3 w - -");
    const int free = EvaluateFen("N3k3/8/p7/8/8/8/7p/4K3 w - -");
    EXPECT_LT(trapped, free - 100);
}

TEST(EngineEvaluator, BishopPinOfAnUndefendedKnightToTheKing) {
    // The bishop on b5 pins the loose knight on c6 to the king on e8: the knight can be won
    // for 330, so the pin is worth 330 / 4 + 14. With the king on f8 nothing stands behind.
    const int pin = EvaluateFen("4k3/8/2n5/1B6/8/8/8/4K3 w - -");
    const int none = EvaluateFen("5k2/8/2n5/1B6/8/8/8/4K3 w - -");
    EXPECT_EQ(pin - none, 330 / 4 + 14);
}

} // namespace
