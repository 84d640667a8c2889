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

// The position with the files turned over (a to h) and no castling rights: every term but the
// castling ones, the king's first-rank table and the queen's and rooks' home files reads the
// files alike, so positions without those give the same value.
std::string FileMirroredFen(const std::string& fen) {
    std::istringstream in(fen);
    std::string placement, side, castling, enPassant;
    in >> placement >> side >> castling >> enPassant;
    std::string out, rank;
    for (char c : placement + "/") {
        if (c != '/') {
            rank += c;
            continue;
        }
        out += std::string(rank.rbegin(), rank.rend()) + "/";
        rank.clear();
    }
    out.pop_back();
    std::string ep = enPassant;
    if (ep != "-")
        ep[0] = static_cast<char>('h' - (ep[0] - 'a'));
    return out + " " + side + " - " + ep;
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
    {"KingInTheOpponentsCamp", "8/p7/8/8/8/2k5/P7/1B4K1 w - -"},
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

// Positions whose value reads every file term alike (no castling, kings off the c- to f-files,
// no minor piece at home, one rook a side): the file-turned board has the same value.
class EngineEvaluatorFileMirror : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(EngineEvaluatorFileMirror, TurnedFilesKeepTheValue) {
    const std::string fen = GetParam().fen;
    EXPECT_EQ(EvaluateFen(fen), EvaluateFen(FileMirroredFen(fen))) << fen;
}

// The king's shelter lacks the pawn on one side of it, a pawn is defended from one side only,
// a knight stands on an edge file.
const SymmetryCase kFileMirrorCases[] = {
    {"ShelterAndDefendedPawn", "1k1r4/pp3pp1/2n1q2p/3p4/3P1b2/2P1BN1P/PP3PP1/3Q1RK1 w - -"},
    {"ShelterBlackToMove", "1k1r4/pp3pp1/2n1q2p/3p4/3P1b2/2P1BN1P/PP3PP1/3Q1RK1 b - -"},
    {"PawnsAndMinorPieces", "8/1p3k2/p1p5/2P1p3/1P2P1n1/5K2/3B4/8 w - -"},
    {"KnightEndgame", "6k1/5ppp/1p6/3Pp3/2P5/1P2N3/5PPP/6K1 b - -"},
    {"KnightOnTheEdge", "6k1/p4p1p/8/7N/8/8/PP3PPP/6K1 w - -"},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineEvaluatorFileMirror,
                         ::testing::ValuesIn(kFileMirrorCases),
                         [](const ::testing::TestParamInfo<SymmetryCase>& info) {
                             return std::string(info.param.name);
                         });

// Ten pieces besides kings and pawns, so the value is the plain sum of its terms. A king left
// on the d-file instead of c1 loses the first rank's 12 - (-18) and the 22 of a king in the
// centre; a king that lost its right to castle short keeps its 22, loses the 3 * 4 of the
// pawns before the short side and the 20 of the rook it shuts in on h1. Each with the colours
// swapped.
TEST(EngineEvaluator, AKingLeftInTheCentreAndTheRookItShutsIn) {
    struct Case {
        const char* fen;
        const char* other;
        int difference;
    };
    const Case cases[] = {
        {"rb3rkn/1pppp3/4b3/8/8/5BBN/1PPPP3/R2K3Q w - -",
         "rb3rkn/1pppp3/4b3/8/8/5BBN/1PPPP3/R1K4Q w - -", -30 - 22},
        {"rb3rkn/1pppp3/4b3/8/2B5/1QN5/3PPPPP/R3K2R w - -",
         "rb3rkn/1pppp3/4b3/8/2B5/1QN5/3PPPPP/R3K2R w K -", -22 - 12 - 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateFen(c.fen) - EvaluateFen(c.other), c.difference) << c.fen;
        EXPECT_EQ(EvaluateFen(MirroredFen(c.fen)) - EvaluateFen(MirroredFen(c.other)),
                  -c.difference)
            << MirroredFen(c.fen);
    }
}

// The material record: a drawn set of pieces (no pawns, no rook or queen, the stronger side
// unable to mate) and the factor of each side's pieces (2 a rook or queen, 1 a minor piece;
// 5 for none down to 1 for 7 and 8, 0 beyond), checked with the colours swapped too.
struct MaterialCase {
    const char* name;
    const char* fen;
    bool drawn;
    int whiteFactor;
    int blackFactor;
};

std::ostream& operator<<(std::ostream& out, const MaterialCase& c) {
    return out << c.name;
}

class EngineEvaluatorMaterial : public ::testing::TestWithParam<MaterialCase> {};

MaterialRecord MaterialOf(const std::string& fen) {
    EngineBoard board;
    EXPECT_TRUE(board.SetUpFen(fen.c_str())) << fen;
    EngineEvaluator evaluator(1024, 256);
    return evaluator.Material(board);
}

TEST_P(EngineEvaluatorMaterial, DrawAndFactors) {
    const MaterialCase& c = GetParam();
    const MaterialRecord record = MaterialOf(c.fen);
    EXPECT_EQ((record.flags & 2) != 0, c.drawn);
    EXPECT_EQ(record.factor[0], c.whiteFactor);
    EXPECT_EQ(record.factor[1], c.blackFactor);
    const MaterialRecord mirrored = MaterialOf(MirroredFen(c.fen));
    EXPECT_EQ((mirrored.flags & 2) != 0, c.drawn);
    EXPECT_EQ(mirrored.factor[0], c.blackFactor);
    EXPECT_EQ(mirrored.factor[1], c.whiteFactor);
}

const MaterialCase kMaterialCases[] = {
    {"Kings", "4k3/8/8/8/8/8/8/4K3 w - -", true, 5, 5},
    {"Knight", "4k3/8/8/8/8/8/8/4KN2 w - -", true, 4, 5},
    {"TwoKnights", "4k3/8/8/8/8/8/8/4KNN1 w - -", true, 4, 5},
    {"ThreeKnights", "4k3/8/8/8/8/8/8/3NKNN1 w - -", false, 3, 5},
    {"Bishop", "4k3/8/8/8/8/8/8/4KB2 w - -", true, 4, 5},
    {"TwoBishops", "4k3/8/8/8/8/8/8/2B1KB2 w - -", false, 4, 5},
    {"BishopAndKnight", "4k3/8/8/8/8/8/8/4KBN1 w - -", false, 4, 5},
    {"KnightAgainstKnight", "4k1n1/8/8/8/8/8/8/4KN2 w - -", false, 4, 4},
    {"SevenPoints", "4k3/8/8/8/8/8/8/QRRBK3 w - -", false, 1, 5},
    {"EightPoints", "4k3/8/8/8/8/8/8/QRRBKN2 w - -", false, 1, 5},
    {"NinePoints", "4k3/8/8/8/8/8/8/QRRBKNN1 w - -", false, 0, 5},
};

INSTANTIATE_TEST_SUITE_P(Positions, EngineEvaluatorMaterial, ::testing::ValuesIn(kMaterialCases),
                         [](const ::testing::TestParamInfo<MaterialCase>& info) {
                             return std::string(info.param.name);
                         });

// Rooks on a file without own pawns, measured by moving the enemy king or the own king only
// (their tables give both squares the same value), each with the colours swapped.
TEST(EngineEvaluator, RookFileTermsForTheKingsFileAndAWeakPawnUpTheFile) {
    struct Case {
        const char* fen;
        const char* other;
        int difference;
    };
    const Case cases[] = {
        // Rooks doubled on the enemy king's file (c8, behind a knight) earn 26 for the front one
        // and 20 for the back one; one file beside (d8), 13 and 10.
        {"2k5/8/8/2n5/8/8/2R5/2R4K w - -", "3k4/8/8/2n5/8/8/2R5/2R4K w - -", 26 + 20 - 13 - 10},
        // The weak d6 pawn up the rook's file: 6, or 3 with the own king between; the rook that
        // sees past d2 also holds d4 (1, and 3 as its only holder) and d5 (1).
        {"k7/8/3p4/8/4P3/8/4K3/3R4 w - -", "k7/8/3p4/8/4P3/8/3K4/3R4 w - -", 6 - 3 + 1 + 3 + 1},
        // The same with the own bishop between, which on d2 also earns an outpost's 4 (no
        // enemy pawn ahead on the files beside it).
        {"k7/8/3p4/8/4P3/8/4B3/3R2K1 w - -", "k7/8/3p4/8/4P3/8/3B4/3R2K1 w - -",
         6 - 3 + 1 + 3 + 1 - 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateFen(c.fen) - EvaluateFen(c.other), c.difference) << c.fen;
        EXPECT_EQ(EvaluateFen(MirroredFen(c.fen)) - EvaluateFen(MirroredFen(c.other)),
                  -c.difference)
            << MirroredFen(c.fen);
    }
}

// The king attack when one side is left with a rook and pawns: only its opponent's king stays
// in the middlegame tables. The queen on h5 and the knight on g5 against f7 and h7 still count
// their attack on Black's king (94 of the value); the rook on the second rank and the pawns on
// f3 and g3 count none against White's king (57 if they did), which is in its endgame. Each value
// and its mirror.
TEST(EngineEvaluator, OnlyTheKingOfTheSideWithMiddlegameMaterialIsAttacked) {
    struct Case {
        const char* fen;
        int value;
    };
    const Case cases[] = {
        {"r5k1/5ppp/8/6NQ/8/8/5PPP/3R2K1 w - -", 1509},
        {"6k1/5ppp/8/8/8/2N2pp1/r4PPP/3QR1K1 w - -", 1219},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateFen(c.fen), c.value) << c.fen;
        EXPECT_EQ(EvaluateFen(MirroredFen(c.fen)), -c.value) << MirroredFen(c.fen);
    }
}

} // namespace
