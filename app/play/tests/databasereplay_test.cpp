// The demonstration replay of a database: the waits of the speeds, the round back to the first
// game after the last, the number stored for the next run, and an empty database.
#include "app/chess/gamecursor.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/play/databasereplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A kernel that records its replay waits instead of waiting, and stops the replay after a
// number of them; it remembers the first white player of each game it replays.
class RecordingReplayKernel : public GameDocument::MiniGameKernel {
public:
    explicit RecordingReplayKernel(GameKernelWinLink* link)
        : MiniGameKernel(new RZGame, true, link) {}
    std::vector<int> waits;
    int stopAfter = 1;

protected:
    void WaitReplayStep(int milliseconds) override {
        waits.push_back(milliseconds);
        if (static_cast<int>(waits.size()) >= stopAfter)
            SetReplayDelay(-1);
    }
};

class DatabaseReplayTest : public ::testing::Test {
protected:
    // A native database of games with the plies each.
    void MakeDatabase(int games, int plies) {
        database = std::make_unique<RzgDatabase>(dir.SPath("Demo.rzh"), true, false);
        for (int i = 0; i < games; ++i) {
            RZGame game = rzgtest::MakeGame(3 + static_cast<unsigned>(i), plies, false);
            ASSERT_EQ(database->AppendGame(&game), 0);
        }
    }

    ScratchDir dir;
    std::unique_ptr<RzgDatabase> database;
    GameKernelWinLink link;
    RecordingReplayKernel kernel{&link};
};

struct SpeedCase {
    std::string name;
    int speed;
    int wait;
};

class ReplaySpeedTest : public DatabaseReplayTest,
                        public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReplaySpeedTest, WaitsAfterEachMove) {
    MakeDatabase(1, 4);
    kernel.stopAfter = 2;
    DatabaseReplay::Run(kernel, *database, 1, GetParam().speed);
    EXPECT_EQ(kernel.waits, (std::vector<int>{GetParam().wait, GetParam().wait}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReplaySpeedTest,
                         ::testing::Values(SpeedCase{"Slowest", 1, 10000},
                                           SpeedCase{"Default", 3, 8000},
                                           SpeedCase{"Fastest", 10, 1000}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DatabaseReplayTest, AfterTheLastGameTheReplayGoesOnWithTheFirst) {
    MakeDatabase(3, 2);
    kernel.stopAfter = 5; // games 2 and 3 (two moves each), then game 1
    EXPECT_EQ(DatabaseReplay::Run(kernel, *database, 2, 10), 2) << "the next run starts at 2";
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, 1);
    EXPECT_EQ(kernel.waits.size(), 5u);
}

TEST_F(DatabaseReplayTest, ANumberOutsideTheDatabaseKeepsTheGameAndGoesOn) {
    MakeDatabase(2, 2);
    kernel.stopAfter = 3;
    EXPECT_EQ(DatabaseReplay::Run(kernel, *database, 7, 10), 1)
        << "7 leaves the kernel's empty game, then games 1 and 2 follow";
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, 2);
    EXPECT_EQ(kernel.waits.size(), 3u);
}

TEST_F(DatabaseReplayTest, AnEmptyDatabaseReplaysNothing) {
    MakeDatabase(0, 0);
    EXPECT_EQ(DatabaseReplay::Run(kernel, *database, 4, 3), 4);
    EXPECT_TRUE(kernel.waits.empty());
}

TEST(DatabaseReplaySpeed, OutOfRangeSpeedsCountAsTheNearest) {
    EXPECT_EQ(DatabaseReplay::DelayOfSpeed(0), 50);
    EXPECT_EQ(DatabaseReplay::DelayOfSpeed(11), 5);
}

} // namespace
