// A child process adds positions to a book and is stopped before one of the writes of a page
// split. Reopened, the book must be usable and consistent: it finds every position added before
// the split except, when the stop fell between the old page's write and the node's bit, the
// records that split moved to its new page; and it takes and finds positions again afterwards.
#include "app/books/positiontree.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/movelist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// A named namespace: the test programs compile in batches that share file-local names.
namespace splitcrash {

// Positions in the book before the child starts, and the most the child adds.
constexpr int kBasePositions = 400;
constexpr int kChildPositions = 400;
// Positions added after reopening.
constexpr int kLaterPositions = 600;
// The child's exit code when it was stopped at its step, and when no split came.
constexpr int kStopped = 42;
constexpr int kNoSplit = 3;
// More records than one page of 4096 bytes can hold.
constexpr int kMoreThanAPage = 4096 / 9;

// Distinct positions: random walks of 1 to 14 plies from the start, by a fixed seed.
std::vector<std::unique_ptr<ChessPosition>> Positions(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<ChessPosition>> positions;
    while (static_cast<int>(positions.size()) < count) {
        auto position = booktest::StartPosition();
        const int plies = 1 + static_cast<int>(random() % 14);
        for (int ply = 0; ply < plies; ++ply) {
            std::unique_ptr<MoveList> moves(position->NewMoveList(true, true));
            if (moves->GetCount() == 0)
                break;
            position->DoMove(moves->At(static_cast<int>(random() % moves->GetCount())));
        }
        positions.push_back(std::move(position));
    }
    return positions;
}

// The step the child stops at, and the pipe it reports the position in flight through.
int stopStep = -1;
int reportPipe = -1;
int inFlight = -1;

void StopAtStep(int step) {
    if (step != stopStep)
        return;
    const ssize_t written = write(reportPipe, &inFlight, sizeof inFlight);
    _exit(written == sizeof inFlight ? kStopped : 1);
}

class SplitCrashTest : public ::testing::TestWithParam<int> {
protected:
    std::string Book() const { return folder.File("crash.rtg"); }

    // Runs the child; answers the index of the position it was adding when stopped.
    int RunChild(const std::vector<std::unique_ptr<ChessPosition>>& positions) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            stopStep = GetParam();
            reportPipe = fds[1];
            PositionTree tree{SString(Book().c_str())};
            PositionTree::SetSplitWriteHook(StopAtStep);
            for (inFlight = kBasePositions; inFlight < kBasePositions + kChildPositions; ++inFlight)
                tree.AddPosition(*positions[static_cast<std::size_t>(inFlight)]);
            _exit(kNoSplit);
        }
        close(fds[1]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kStopped);
        int index = -1;
        EXPECT_EQ(read(fds[0], &index, sizeof index), static_cast<ssize_t>(sizeof index));
        close(fds[0]);
        return index;
    }

    booktest::ScratchFolder folder;
};

TEST_P(SplitCrashTest, TheBookReopensConsistentLosingAtMostThatSplitsRecords) {
    const auto positions = Positions(kBasePositions + kChildPositions + kLaterPositions, 20261216);
    {
        PositionTree tree{SString(Book().c_str())};
        for (int i = 0; i < kBasePositions; ++i)
            ASSERT_EQ(tree.AddPosition(*positions[static_cast<std::size_t>(i)]), 0);
    }
    const int stoppedAt = RunChild(positions);
    ASSERT_GE(stoppedAt, kBasePositions);

    PositionTree tree{SString(Book().c_str())};
    ASSERT_EQ(tree.GetOpenError(), 0);
    std::vector<bool> found(positions.size(), false);
    int lost = 0;
    for (int i = 0; i < stoppedAt; ++i) {
        StatisticItem statistics;
        found[static_cast<std::size_t>(i)] =
            tree.Lookup(*positions[static_cast<std::size_t>(i)], &statistics);
        lost += !found[static_cast<std::size_t>(i)];
    }
    const int step = GetParam();
    const bool movedRecordsCut = step == PositionTree::kSplitMovedEntry ||
                                 step == PositionTree::kSplitKeptEntry ||
                                 step == PositionTree::kSplitBit;
    if (movedRecordsCut) {
        EXPECT_LT(lost, kMoreThanAPage) << "at most the records of one page";
    } else {
        EXPECT_EQ(lost, 0) << "the old node is whole, or the split is complete";
    }

    const int later = static_cast<int>(positions.size());
    for (int i = kBasePositions + kChildPositions; i < later; ++i) {
        ASSERT_EQ(tree.AddPosition(*positions[static_cast<std::size_t>(i)]), 0) << i;
        found[static_cast<std::size_t>(i)] = true;
    }
    for (int i = 0; i < later; ++i)
        if (found[static_cast<std::size_t>(i)])
            EXPECT_TRUE(tree.Lookup(*positions[static_cast<std::size_t>(i)])) << "position " << i;
}

// The test name of a step.
std::string StepName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"BeforeTheNewPage",    "BeforeTheOldPage",
                                        "BeforeTheMovedEntry", "BeforeTheKeptEntry",
                                        "BeforeTheBit",        "BeforeTheNodeEntry"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, SplitCrashTest,
                         ::testing::Range(0, static_cast<int>(PositionTree::kSplitStepCount)),
                         StepName);

} // namespace splitcrash
