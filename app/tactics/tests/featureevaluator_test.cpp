// The position features: the cases of rooks on open files, knights in the corner, checks
// while in check, the wing indicator, pawn properties and repeatability.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/tactics/featureevaluator.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

std::unique_ptr<FeatureEvaluator> Evaluated(const char* fen) {
    auto evaluator = std::make_unique<FeatureEvaluator>();
    evaluator->Evaluate(*FromFen(fen));
    return evaluator;
}

TEST(FeatureEvaluator, RookOnAFileWithoutPawns) {
    // The rook on the open d-file: 4 + 1 + 3 while Black has pawns elsewhere, 4 without.
    const int withPawns = [] {
        FeatureEvaluator e;
        e.Evaluate(*FromFen("7k/7p/8/8/8/8/P7/3R3K w - - 0 1"));
        FeatureEvaluator bare;
        bare.Evaluate(*FromFen("7k/7p/8/8/8/8/P7/7K w - - 0 1"));
        return e.piecePlacement.white - bare.piecePlacement.white;
    }();
    EXPECT_EQ(withPawns, 8);
    FeatureEvaluator e;
    e.Evaluate(*FromFen("7k/8/8/8/8/8/P7/3R3K w - - 0 1"));
    FeatureEvaluator bare;
    bare.Evaluate(*FromFen("7k/8/8/8/8/8/P7/7K w - - 0 1"));
    EXPECT_EQ(e.piecePlacement.white - bare.piecePlacement.white, 4);
}

TEST(FeatureEvaluator, KnightInTheCornerLosesEleven) {
    FeatureEvaluator corner;
    corner.Evaluate(*FromFen("7k/8/8/8/8/8/8/N6K w - - 0 1"));
    FeatureEvaluator none;
    none.Evaluate(*FromFen("7k/8/8/8/8/8/8/7K w - - 0 1"));
    EXPECT_EQ(corner.piecePlacement.white - none.piecePlacement.white, -11);
}

TEST(FeatureEvaluator, NoCheckPenaltiesWhileInCheck) {
    // In check from the rook on a1 the king pays only for the attacked squares around it; with
    // the rook on a2 it also pays for the checks the rook has (Ra1+, Re2+).
    const auto inCheck = Evaluated("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    const auto threatened = Evaluated("4k3/8/8/8/8/8/r7/4K3 w - - 0 1");
    EXPECT_GT(inCheck->kingSafety.white, threatened->kingSafety.white);
    const auto far = Evaluated("4k3/r7/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_LT(far->kingSafety.white, 0) << "checks along the e-file and the first rank cost";
}

TEST(FeatureEvaluator, WingIndicatorNeedsPawnsOnTheDAndEFiles) {
    const auto e = Evaluated("4k3/pp4pp/8/8/8/8/PP4PP/4K3 w - - 0 1");
    EXPECT_EQ(e->wing.white, 0);
    EXPECT_EQ(e->wing.black, 0);
    const auto f = Evaluated("4k3/pp1p2pp/8/5P2/4P3/8/PP4PP/4K3 w - - 0 1");
    EXPECT_NE(f->wing.white + f->wing.black, 0);
}

TEST(FeatureEvaluator, TwoEvaluationsGiveIdenticalResults) {
    const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";
    FeatureEvaluator e;
    e.Evaluate(*FromFen(fen));
    const auto first = Evaluated(fen);
    e.Evaluate(*FromFen(fen));
    EXPECT_EQ(e.kingSafety.white, first->kingSafety.white);
    EXPECT_EQ(e.kingSafety.black, first->kingSafety.black);
    EXPECT_EQ(e.mobility.white, first->mobility.white);
    EXPECT_EQ(e.pins.black, first->pins.black);
    EXPECT_EQ(e.pawnScore.white, first->pawnScore.white);
    EXPECT_EQ(e.centreControl.black, first->centreControl.black);
}

TEST(FeatureEvaluator, KingsAndPawnsEarnNoMobility) {
    const auto e = Evaluated("4k3/p7/8/8/8/8/P7/4K3 w - - 0 1");
    EXPECT_EQ(e->mobility.white, 0) << "no pieces: only the line terms, all 0";
    const auto none = Evaluated("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(none->pawnScore.white, 0);
}

// Small material: neither two queens, nor a queen with two more pieces, nor two rooks with two
// minor pieces and four pawns, nor a rook with three minor pieces and four pawns; each at its
// limit and one short, for White and for Black (the board turned over).
struct SmallMaterialCase {
    const char* name;
    const char* whiteFen;
    const char* blackFen;
    bool small;
};

class FeatureEvaluatorSmallMaterial : public ::testing::TestWithParam<SmallMaterialCase> {};

TEST_P(FeatureEvaluatorSmallMaterial, NamesTheSidesThatCannotAttack) {
    const SmallMaterialCase& c = GetParam();
    const auto white = Evaluated(c.whiteFen);
    EXPECT_EQ(white->HasSmallMaterial(0), c.small);
    EXPECT_EQ(white->whiteSmall, c.small);
    EXPECT_TRUE(white->blackSmall) << "the lone king";
    const bool queen = std::strchr(c.whiteFen, 'Q') != nullptr;
    EXPECT_EQ(white->whiteQueen, queen && !c.small) << "a queen counts only beside enough";
    EXPECT_FALSE(white->blackQueen);
    const auto black = Evaluated(c.blackFen);
    EXPECT_EQ(black->HasSmallMaterial(1), c.small);
    EXPECT_EQ(black->blackSmall, c.small);
    EXPECT_TRUE(black->whiteSmall);
    EXPECT_EQ(black->blackQueen, queen && !c.small);
    EXPECT_FALSE(black->whiteQueen);
}

const SmallMaterialCase kSmallMaterialCases[] = {
    {"TwoQueens", "4k3/8/8/8/8/8/8/QQ2K3 w - - 0 1", "qq2k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    {"QueenAndTwo", "4k3/8/8/8/8/8/8/QRN1K3 w - - 0 1", "qrn1k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    {"QueenAndOne", "4k3/8/8/8/8/8/8/QR2K3 w - - 0 1", "qr2k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
    {"TwoRooksTwoMinorsFourPawns", "4k3/8/8/8/8/8/PPPP4/RRNBK3 w - - 0 1",
     "rrnbk3/pppp4/8/8/8/8/8/4K3 w - - 0 1", false},
    {"TwoRooksTwoMinorsThreePawns", "4k3/8/8/8/8/8/PPP5/RRNBK3 w - - 0 1",
     "rrnbk3/ppp5/8/8/8/8/8/4K3 w - - 0 1", true},
    {"TwoRooksOneMinorFourPawns", "4k3/8/8/8/8/8/PPPP4/RRN1K3 w - - 0 1",
     "rrn1k3/pppp4/8/8/8/8/8/4K3 w - - 0 1", true},
    {"RookThreeMinorsFourPawns", "4k3/8/8/8/8/8/PPPP4/RNBNK3 w - - 0 1",
     "rnbnk3/pppp4/8/8/8/8/8/4K3 w - - 0 1", false},
    {"RookThreeMinorsThreePawns", "4k3/8/8/8/8/8/PPP5/RNBNK3 w - - 0 1",
     "rnbnk3/ppp5/8/8/8/8/8/4K3 w - - 0 1", true},
    {"RookTwoMinorsFourPawns", "4k3/8/8/8/8/8/PPPP4/RNB1K3 w - - 0 1",
     "rnb1k3/pppp4/8/8/8/8/8/4K3 w - - 0 1", true},
};

INSTANTIATE_TEST_SUITE_P(Positions, FeatureEvaluatorSmallMaterial,
                         ::testing::ValuesIn(kSmallMaterialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line piece of the side to move scores a piece it pins: to the king the piece's value / 4
// + 10, to a rook the piece's value / 8 + 5; nothing behind an own piece or a pawn, for White
// and, on the board turned over, for Black.
TEST(FeatureEvaluator, ALinePieceScoresWhatItPins) {
    struct Case {
        const char* fen;
        const char* square;
        int score;
    };
    const Case cases[] = {
        {"4k3/8/2n5/1B6/8/8/8/4K3 w - - 0 1", "b5", 325 / 4 + 10},
        {"4k3/8/8/8/1b6/2N5/8/4K3 b - - 0 1", "b4", 325 / 4 + 10},
        {"7k/3r4/2n5/1B6/8/8/8/4K3 w - - 0 1", "b5", 325 / 8 + 5},
        {"4k3/8/8/8/1b6/2N5/3R4/7K b - - 0 1", "b4", 325 / 8 + 5},
        {"7k/3R4/2n5/1B6/8/8/8/4K3 w - - 0 1", "b5", 0},
        {"4k3/8/8/8/1b6/2N5/3r4/7K b - - 0 1", "b4", 0},
        {"4k3/8/2p5/1B6/8/8/8/4K3 w - - 0 1", "b5", 0},
        {"4k3/8/2n5/8/4R3/8/8/4K3 w - - 0 1", "e4", 0},
        {"4k3/8/4n3/8/4R3/8/8/4K3 w - - 0 1", "e4", 325 / 4 + 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureEvaluator::ScoreLinePiece(*FromFen(c.fen), chesstest::Square(c.square)),
                  c.score)
            << c.fen;
}

// The placement with the colours swapped and the board turned over.
std::string ColourMirrored(const std::string& placement) {
    std::vector<std::string> ranks(1);
    for (char c : placement) {
        if (c == '/') {
            ranks.emplace_back();
            continue;
        }
        ranks.back() += std::isupper(static_cast<unsigned char>(c))
                            ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                            : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string out;
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank)
        out += *rank + (rank + 1 != ranks.rend() ? "/" : "");
    return out;
}

// The shelter of a king on a wing (a1-c1 and a2, f1-h1 and h2): the three pawns before it
// against none; a king on c2 or f2 stands on no wing and its pawns change nothing. For White
// and, on the board turned over, for Black.
struct ShelterCase {
    const char* name;
    const char* sheltered; // White's third to first ranks: the king and its pawns
    const char* bare;
    int difference;
};

class FeatureEvaluatorShelter : public ::testing::TestWithParam<ShelterCase> {};

int KingSafetyOf(const std::string& lowRanks, int colour) {
    // Enough for White not to count as small material, far from the kings.
    std::string placement = "4k3/8/8/7Q/6RR/" + lowRanks;
    if (colour == 1)
        placement = ColourMirrored(placement);
    return Evaluated((placement + " w - - 0 1").c_str())->kingSafety.Of(colour);
}

TEST_P(FeatureEvaluatorShelter, CountsThePawnsBeforeAWingKing) {
    const ShelterCase& c = GetParam();
    for (int colour : {0, 1})
        EXPECT_EQ(KingSafetyOf(c.sheltered, colour) - KingSafetyOf(c.bare, colour), c.difference)
            << (colour ? "Black" : "White");
}

const ShelterCase kShelterCases[] = {
    {"A1", "8/PPP5/K7", "8/8/K7", 16},   {"B1", "8/PPP5/1K6", "8/8/1K6", 16},
    {"C1", "8/PPP5/2K5", "8/8/2K5", 16}, {"A2", "P7/KPP5/8", "8/K7/8", 14},
    {"C2", "1PPP4/2K5/8", "8/2K5/8", 0}, {"H1", "8/5PPP/7K", "8/8/7K", 16},
    {"G1", "8/5PPP/6K1", "8/8/6K1", 16}, {"F1", "8/5PPP/5K2", "8/8/5K2", 16},
    {"H2", "7P/5PPK/8", "8/7K/8", 14},   {"F2", "4PPP1/5K2/8", "8/5K2/8", 0},
};

INSTANTIATE_TEST_SUITE_P(Positions, FeatureEvaluatorShelter, ::testing::ValuesIn(kShelterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A knight's safe move earns 5, an unsafe one 1: the knight on e4 has eight safe moves, on a1
// two, and with a black pawn on d6 the step to c5 is unsafe. For White and for Black.
TEST(FeatureEvaluator, AKnightEarnsFiveASafeMoveAndOneAnUnsafe) {
    struct Case {
        const char* placement;
        const char* cornered;
        int difference;
    };
    const Case cases[] = {
        {"4k3/8/8/8/4N3/8/8/4K3", "4k3/8/8/8/8/8/8/N3K3", 8 * 5 - 2 * 5},
        {"4k3/8/3p4/8/4N3/8/8/4K3", "4k3/8/3p4/8/8/8/8/N3K3", 7 * 5 + 1 - 2 * 5},
    };
    auto mobility = [](const std::string& placement, int colour) {
        const std::string fen = placement + (colour ? " b - - 0 1" : " w - - 0 1");
        return Evaluated(fen.c_str())->mobility.Of(colour);
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobility(c.placement, 0) - mobility(c.cornered, 0), c.difference) << c.placement;
        EXPECT_EQ(mobility(ColourMirrored(c.placement), 1) -
                      mobility(ColourMirrored(c.cornered), 1),
                  c.difference)
            << c.placement;
    }
}

// The lines through the centre a minor piece may use: 3 while no own pawn stands on d2, d3, e2
// or e3 and no enemy pawn on c4 to f4, 4 more while c3 and f3 are free of own pawns and b4, d4,
// e4 and g4 of enemy ones, 2 more while b3 and g3 and a4, c4, f4 and h4 are free too. The
// knight on a1 adds its two safe moves (10). For White and for Black.
TEST(FeatureEvaluator, AMinorPieceCountsTheLinesThroughTheCentre) {
    struct Case {
        const char* placement;
        int mobility;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/N3K3", 10 + 3 + 4 + 2}, {"4k3/8/8/8/8/8/3P4/N3K3", 10},
        {"4k3/8/8/8/8/2P5/8/N3K3", 10 + 3},       {"4k3/8/8/8/8/6P1/8/N3K3", 10 + 3 + 4},
        {"4k3/8/8/8/4p3/8/8/N3K3", 10 + 2},       {"4k3/8/8/8/7p/8/8/N3K3", 10 + 3 + 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluated((std::string(c.placement) + " w - - 0 1").c_str())->mobility.white,
                  c.mobility)
            << c.placement;
        EXPECT_EQ(Evaluated((ColourMirrored(c.placement) + " b - - 0 1").c_str())->mobility.black,
                  c.mobility)
            << c.placement;
    }
}

// The placement of a knight on e5 (2 for the wider centre, 3 for the centre) and of a bishop
// shut in on a2 or h2 by its own pawn (15). The knight's outpost: 3 with no enemy pawn ahead
// on the files beside and no attacker, 4 more defended by a pawn from either side, 5 more
// with no enemy pawn ahead on its own file. For White and for Black.
TEST(FeatureEvaluator, AKnightsOutpostAndABishopShutInByItsPawn) {
    struct Case {
        const char* placement;
        int value;
    };
    const Case cases[] = {
        {"4k3/8/8/4N3/8/8/8/4K3", 2 + 3 + 3},
        {"4k3/8/8/4N3/3P4/8/8/4K3", 2 + 3 + 3 + 4 + 5},
        {"4k3/8/8/4N3/5P2/8/8/4K3", 2 + 3 + 3 + 4 + 5},
        {"4k3/8/8/4N3/7P/8/8/4K3", 2 + 3 + 3},
        {"4k3/3p4/8/4N3/5P2/8/8/4K3", 2 + 3},
        {"4k3/5p2/8/4N3/3P4/8/8/4K3", 2 + 3},
        {"4k3/4p3/8/4N3/5P2/8/8/4K3", 2 + 3 + 3 + 4},
        {"4k3/8/8/8/8/1P6/B7/4K3", -15},
        {"4k3/8/8/8/8/6P1/7B/4K3", -15},
        {"4k3/8/8/8/8/8/B7/4K3", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Evaluated((std::string(c.placement) + " w - - 0 1").c_str())->piecePlacement.white,
            c.value)
            << c.placement;
        EXPECT_EQ(
            Evaluated((ColourMirrored(c.placement) + " b - - 0 1").c_str())->piecePlacement.black,
            c.value)
            << c.placement;
    }
}

TEST(PawnStructure, Properties) {
    PawnStructure s;
    s.FromPosition(*FromFen("4k3/8/8/3p4/8/8/P1P1P3/4K3 w - - 0 1"));
    const auto bit = [](int file, int rank) { return Bitboard(1) << (file * 8 + rank); };
    EXPECT_TRUE(s.isolated & bit(0, 1));
    EXPECT_TRUE(s.unmoved & bit(4, 1));
    EXPECT_TRUE(s.passed & bit(0, 1));
    EXPECT_FALSE(s.passed & bit(2, 1)) << "the d5 pawn guards c-file";
    EXPECT_FALSE(s.passed & bit(3, 4)) << "the c2 and e2 pawns stand ahead of it";
    EXPECT_EQ(s.islands[0], 3);
    EXPECT_EQ(
        PawnStructure::PawnControl(*FromFen("4k3/8/8/3p4/8/8/P1P1P3/4K3 w - - 0 1"), 3 * 8 + 2), 2);
}

} // namespace
