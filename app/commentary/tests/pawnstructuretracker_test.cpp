// The pawn structure tracker: isolated and backward pawns, passed pawns, pawn runs and the
// files they open, and games longer than the per-ply tables.
#include "app/commentary/pawnstructuretracker.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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
        PawnCase{"BlackD6Backward", "4k3/8/3p4/2p1p3/4P3/8/8/4K3 w - - 0 1", "d6", false, true},
        // The ranks a pawn may be backward on: White's second to sixth, Black's seventh to
        // third (each with an own pawn ahead beside it and an enemy pawn ahead beside it).
        PawnCase{"E6Backward", "4k3/3P1p2/4P3/8/8/8/8/4K3 w - - 0 1", "e6", false, true},
        PawnCase{"E2Backward", "4k3/8/8/8/8/3P1p2/4P3/4K3 w - - 0 1", "e2", false, true},
        PawnCase{"BlackE3Backward", "4k3/8/8/8/8/4p3/3p1P2/4K3 w - - 0 1", "e3", false, true},
        PawnCase{"BlackE7Backward", "4k3/4p3/3p1P2/8/8/8/8/4K3 w - - 0 1", "e7", false, true},
        // A pawn with another pawn right in front on its file is not backward.
        PawnCase{"E6Blocked", "4k3/3Pp3/4P3/5p2/8/8/8/4K3 w - - 0 1", "e6", false, false}),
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

// Pawns on the rank before promotion are passed: White's on its seventh, Black's on its
// second.
TEST(PawnMapsTest, PawnsOnTheRankBeforePromotionArePassed) {
    const auto position = FromFen("4k3/P6P/8/8/8/8/p1p4p/4K3 w - - 0 1");
    const PawnMaps maps(position->board);
    const PawnMap white = PassedPawns(0, maps.white, maps.black);
    const PawnMap black = PassedPawns(1, maps.black, maps.white);
    EXPECT_EQ(white[0], 1 << 6);
    EXPECT_EQ(white[7], 1 << 6);
    EXPECT_EQ(black[0], 1 << 1);
    EXPECT_EQ(black[2], 1 << 1);
    EXPECT_EQ(black[7], 1 << 1);
}

// The maps read the 64 squares only. A board compared with another keeps the square of the
// difference as a hint beside its squares; a hint of 6 (a7) reads like a White pawn's code.
TEST(PawnMapsTest, TheBoardsComparisonHintIsNoPawn) {
    const auto empty = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    const auto withPawn = FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    const Board& board = empty->board;
    ASSERT_TRUE(board.FindDifference(withPawn->board));
    ASSERT_EQ(board.hint, static_cast<std::uint32_t>(Sq("a7")));
    const PawnMaps maps(board);
    EXPECT_EQ(maps.white, PawnMap{});
    EXPECT_EQ(maps.black, PawnMap{});
}

TEST(PawnRunTest, PawnMovesFormOneRunOnNeighbouringFilesEitherWay) {
    // e-file, then d (to the left), then e again: one run; then the b-file ends it.
    const ReplayedLine line = Game("e2e4 d7d5 e4d5 b7b6");
    int lastFile = -1;
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(0)));
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(1)));
    EXPECT_EQ(lastFile, 3);
    EXPECT_TRUE(IsPawnStep(lastFile, line.MoveAt(2)));
    EXPECT_EQ(lastFile, 3);
    EXPECT_FALSE(IsPawnStep(lastFile, line.MoveAt(3)));
    EXPECT_EQ(lastFile, 1);
}

// The events of a range are those lying wholly inside it.
TEST(PawnRunTest, ARangeHoldsTheEventsWhollyInsideIt) {
    const auto start = FromFen("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    const ReplayedLine line = Game("e4d5 e8d7 e1e2", start.get());
    const PawnStructureTracker tracker(line);
    ASSERT_GE(tracker.GetEvents().GetCount(), 1);
    const PawnStructureEvent& opened = tracker.GetEvents().At(0);
    ASSERT_EQ(opened.firstPly, 0);
    ASSERT_EQ(opened.endPly, 1);
    for (const auto& [from, to, inside] : {std::tuple{0, 1, true}, std::tuple{0, 3, true},
                                           std::tuple{1, 3, false}, std::tuple{0, 0, false}}) {
        PawnStructureEventList range;
        tracker.GetEventsInRange(from, to, range);
        bool found = false;
        for (int i = 0; i < range.GetCount(); ++i)
            found = found || range.At(i).kind == PawnStructureEvent::kFilesOpened;
        EXPECT_EQ(found, inside) << from << " " << to;
    }
}

// When a run makes two pawns passed on the same rank, the event names the one on the first
// file: the knight takes the pawn that stopped both. White and Black each.
TEST(PawnRunTest, OfTwoNewPassedPawnsAsFarTheFirstFileIsNamed) {
    for (const auto& [fen, move, square] :
         {std::tuple{"4k3/3N4/1p6/P1P5/8/8/8/4K3 w - - 0 1", "d7b6", "a5"},
          std::tuple{"4k3/8/8/p1p5/1P6/3n4/8/7K b - - 0 1", "d3b4", "a5"}}) {
        const auto start = FromFen(fen);
        const ReplayedLine line = Game(move, start.get());
        const PawnStructureTracker tracker(line);
        std::vector<int> passed;
        for (int i = 0; i < tracker.GetEvents().GetCount(); ++i)
            if (tracker.GetEvents().At(i).kind == PawnStructureEvent::kPassedPawn)
                passed.push_back(tracker.GetEvents().At(i).square);
        EXPECT_EQ(passed, std::vector<int>{Sq(square)}) << fen;
    }
}

// A list takes events up to its capacity and refuses the next.
TEST(PawnRunTest, AnEventListTakesUpToItsCapacity) {
    PawnStructureEventList list;
    PawnStructureEvent event;
    for (int i = 0; i < PawnStructureEventList::kCapacity; ++i)
        ASSERT_TRUE(list.Add(event)) << i;
    EXPECT_FALSE(list.Add(event));
    EXPECT_EQ(list.GetCount(), PawnStructureEventList::kCapacity);
}

} // namespace
