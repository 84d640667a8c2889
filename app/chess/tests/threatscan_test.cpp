// Move tests for commentary and training, loss estimates and the material watch.
#include <gtest/gtest.h>

#include <memory>

#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"
#include "app/chess/scoredmovelist.h"
#include "app/chess/tests/varianttesting.h"
#include "app/chess/threatscan.h"

namespace {

using namespace varianttesting;

std::unique_ptr<ChessPosition> Classical(const char* fen) {
    return PositionFromFen(Variant::kClassical, fen, " KQNBRP  kqnbrp ", ChessRights);
}

TEST(ThreatScan, GivesCheckAndOnlyMove) {
    const auto position = Classical("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const ThreatScan scan(*position);
    EXPECT_TRUE(scan.GivesCheck(Move(0, 7, 0)));
    EXPECT_FALSE(scan.GivesCheck(Move(0, 6, 0)));
    EXPECT_FALSE(scan.IsOnlyMove(Move(0, 7, 0)));

    const auto forced = Classical("7k/8/8/8/8/8/6q1/7K w - - 0 1");
    const ThreatScan only(*forced);
    EXPECT_TRUE(only.IsOnlyMove(Move(56, 49, 0)));  // the king must take the queen on g2
    EXPECT_FALSE(only.IsOnlyMove(Move(56, 57, 0)));
}

TEST(ThreatScan, LeavesStartSquareDependsOnTheSideToMove) {
    ClassicalPosition start;
    EXPECT_TRUE(ThreatScan(start).LeavesStartSquare(Move(8, 18, 0)));
    EXPECT_FALSE(ThreatScan(start).LeavesStartSquare(Move(33, 35, 0)));
    ClassicalPosition blackToMove;
    blackToMove.SetBlackToMove(true);
    EXPECT_FALSE(ThreatScan(blackToMove).LeavesStartSquare(Move(8, 18, 0)));
}

TEST(ThreatScan, IsRecaptureNeedsACaptureOnTheSameSquare) {
    const auto position = Classical("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    const ThreatScan scan(*position);
    Move earlier(36, 35, 0);
    earlier.captured = 6;
    EXPECT_TRUE(scan.IsRecapture(earlier, Move(28, 35, 0)));
    Move quiet(36, 35, 0);
    EXPECT_FALSE(scan.IsRecapture(quiet, Move(28, 35, 0)));
}

TEST(MoveThreatClass, CaptureAndKingMoveComeFirst) {
    const auto position = Classical("4k3/8/8/8/8/8/3r4/4K2R w - - 0 1");
    MoveThreatClass threat;
    EXPECT_EQ(threat.Classify(25, 32, Move(32, 25, 0), *position), 6);  // the king takes the checker
    EXPECT_EQ(threat.Classify(25, 32, Move(32, 40, 0), *position), 5);  // the king steps away
    EXPECT_EQ(threat.GetCode(), 5);
}

TEST(MoveThreatClass, SkewerBehindTheTarget) {
    const auto position = Classical("8/8/8/3k4/8/3r4/8/3RK3 w - - 0 1");
    // Rd1-d2 attacks the rook on d3, with the black king on d5 behind it.
    EXPECT_EQ(FindPieceBehind(26, Move(24, 25, 0), *position, false), 9);
    MoveThreatClass threat;
    EXPECT_EQ(threat.Classify(26, 63, Move(24, 25, 0), *position), 3);
    EXPECT_EQ(threat.GetPiece(), 9);
}

TEST(EstimateMoveLoss, TakingAQueenAndHangingOne) {
    const auto capture = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(EstimateMoveLoss(*capture, Move(35, 28, 0)), -800);
    const auto hanging = Classical("4k3/8/4p3/8/8/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(EstimateMoveLoss(*hanging, Move(24, 28, 0)), 800);  // Qd1-d5, attacked by the pawn on e6
}

TEST(MaterialWatch, CountsOnlyAfterTwoPlies) {
    ClassicalPosition start;
    MaterialWatch watch;
    EXPECT_EQ(watch.plyStamp, -99);
    watch.Update(start.board, 10, true);
    EXPECT_EQ(watch.plyStamp, 10);
    watch.Update(start.board, 12, false);
    EXPECT_EQ(watch.white, 0);
    EXPECT_EQ(watch.changed, 0);
    watch.Update(start.board, 13, false);
    EXPECT_EQ(watch.changed, 1);
    EXPECT_EQ(watch.white, 90 + 80 + 2 * 31 + 2 * 34 + 2 * 44 + 8 * 11);
    EXPECT_EQ(watch.black, watch.white);
}

}  // namespace

namespace {

TEST(EstimateMoveLoss, ScoresAndTheDistanceToTheBestMove) {
    const auto position = Classical("4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");
    ScoredMoveList scored;
    ScoreAllMoves(*position, scored);
    std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
    EXPECT_EQ(scored.count, legal->GetCount());
    int score = 0;
    EXPECT_EQ(MoveLossBehindBest(*position, Move(35, 28, 0), score), 0);  // taking the queen is best
    EXPECT_EQ(score, -800);
    EXPECT_EQ(MoveLossBehindBest(*position, Move(35, 36, 0), score), 910);  // e4-e5 hangs the pawn
    EXPECT_EQ(score, 110);
    EXPECT_EQ(MoveLossBehindBest(*position, Move(0, 63, 0), score), 0);
    EXPECT_EQ(score, 0);
}

}  // namespace
