// The pawn structure tracker: isolated and backward pawns, passed pawns, pawn runs and the
// files they open, and games longer than the per-ply tables.
#include "app/commentary/pawnstructuretracker.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

using commentarytest::FromFen;
using commentarytest::Game;
using commentarytest::Sq;

namespace {

struct PawnCase {
    const char* name;
    const char* fen;
    const char* square;
    bool isolated;
    bool backward;
};

class PawnTestsTest : public ::testing::TestWithParam<PawnCase> {};

TEST_P(PawnTestsTest, TrackerAnswersAtPlyZero) {
    const PawnCase& c = GetParam();
    const auto position = FromFen(c.fen);
    const ReplayedLine line(*position, std::vector<Move>{});
    const PawnStructureTracker tracker(line);
    EXPECT_EQ(tracker.IsIsolated(0, Sq(c.square)), c.isolated);
    EXPECT_EQ(tracker.IsBackward(0, Sq(c.square)), c.backward);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PawnTestsTest,
    ::testing::Values(
        PawnCase{"APawnWithBNeighbour", "4k3/8/8/8/8/8/PP6/4K3 w - - 0 1", "a2", false, false},
        PawnCase{"HPawnWithoutG", "4k3/8/8/8/8/8/5P1P/4K3 w - - 0 1", "h2", true, false},
        PawnCase{"D3Backward", "4k3/8/8/4p3/2P1P3/3P4/8/4K3 w - - 0 1", "d3", false, true},
        PawnCase{"D3WithC3Support", "4k3/8/8/4p3/2P1P3/2PP4/8/4K3 w - - 0 1", "d3", false, false},
        PawnCase{"B2BehindA3", "4k3/8/8/8/p7/P7/1P6/4K3 w - - 0 1", "b2", false, true},
        PawnCase{"G2BehindH3", "4k3/8/8/8/7p/7P/6P1/4K3 w - - 0 1", "g2", false, true},
        PawnCase{"BlackD6Backward", "4k3/8/3p4/2p1p3/4P3/8/8/4K3 w - - 0 1", "d6", false, true}),
    [](const ::testing::TestParamInfo<PawnCase>& info) { return std::string(info.param.name); });

TEST(PawnMapsTest, PassedPawnsNeedNoEnemyPawnAheadOnThreeFiles) {
    const auto position = FromFen("4k3/8/1p6/8/P6P/8/6p1/4K3 w - - 0 1");
    const PawnMaps maps(position->board);
    const PawnMap white = PassedPawns(0, maps.white, maps.black);
    EXPECT_EQ(white[0], 0);      // a4 meets b6
    EXPECT_EQ(white[7], 1 << 3); // h4 is free
    EXPECT_EQ(PassedPawns(1, maps.black, maps.white)[6], 1 << 1);
    EXPECT_TRUE(HasPassedPawnOnFile(position->board, Sq("h4")));
    EXPECT_FALSE(HasPassedPawnOnFile(position->board, Sq("a4")));
    EXPECT_FALSE(HasPassedPawnOnFile(position->board, Sq("d4")));
}

TEST(PawnRunTest, NeighbouringPawnMovesFormOneRunAndAFarOneEndsIt) {
    // c4, ...d5, cxd5: one run (c, d, d); ...f6 ends it and belongs to no run.
    const ReplayedLine line = Game("c2c4 d7d5 c4d5 f7f6 g1f3");
    int lastFile = -1;
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(0)));
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(1)));
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(2)));
    EXPECT_FALSE(IsPawnStep(lastFile, line.MoveAt(3)));
    EXPECT_EQ(lastFile, 5);
    EXPECT_FALSE(IsPawnStep(lastFile, line.MoveAt(4)));
    EXPECT_EQ(lastFile, 5);
    const PawnStructureTracker tracker(line);
    // The c-file opens for neither side (Black's c7 stays); no file opens.
    EXPECT_EQ(tracker.GetEvents().GetCount(), 0);
}

TEST(PawnRunTest, ExchangingTheLastPawnsOfAFileOpensIt) {
    const auto start = FromFen("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    const ReplayedLine line = Game("e4d5 e8d7 e1e2", start.get());
    const PawnStructureTracker tracker(line);
    ASSERT_GE(tracker.GetEvents().GetCount(), 1);
    const PawnStructureEvent& event = tracker.GetEvents().At(0);
    EXPECT_EQ(event.kind, PawnStructureEvent::kFilesOpened);
    EXPECT_EQ(event.file, 4);
    EXPECT_EQ(event.firstPly, 0);
    EXPECT_EQ(event.endPly, 1);
    EXPECT_EQ(tracker.OpenFiles(1) & (1 << 4), 1 << 4);
}

TEST(PawnRunTest, ACaptureRunCreatesAPassedPawn) {
    const auto start = FromFen("4k3/8/8/2p5/1P6/8/8/4K3 w - - 0 1");
    const ReplayedLine line = Game("b4c5 e8d7", start.get());
    const PawnStructureTracker tracker(line);
    PawnStructureEventList passed;
    tracker.GetEventsInRange(0, 2, passed);
    bool found = false;
    for (int i = 0; i < passed.GetCount(); ++i)
        if (passed.At(i).kind == PawnStructureEvent::kPassedPawn) {
            EXPECT_EQ(passed.At(i).square, Sq("c5"));
            EXPECT_EQ(passed.At(i).side, 0);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(PawnRunTest, GamesBeyondTheTablesAreFollowedUpToTheirEnd) {
    std::string moves;
    for (int i = 0; i < 175; ++i)
        moves += "g1f3 g8f6 f3g1 f6g8 ";
    const ReplayedLine line = Game(moves);
    EXPECT_EQ(line.GetCount(), ReplayedLine::kMaxPlies);
    const PawnStructureTracker tracker(line);
    EXPECT_FALSE(tracker.IsIsolated(700, Sq("e2")));
    EXPECT_EQ(tracker.OpenFiles(650), 0);
}

} // namespace
