// The position features: the cases of rooks on open files, knights in the corner, checks
// while in check, the wing indicator, pawn properties and repeatability.
#include <gtest/gtest.h>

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
