// The user stops a running rated game through its long operation (the status bar's stop): the
// session ends uncounted, the window's stop runs, and the game's clock stands; a program that
// closes leaves the stopped game counted as lost.
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/ratedgamestart.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/playwindow/window/playquarngamewin.h"

#include <gtest/gtest.h>

namespace {

class RatedGameStopTest : public QuarnFrameTest {};

TEST_F(RatedGameStopTest, TheStoppedGamesClockStands) {
    MakeQuarnWindow(true);
    auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    PlayQuarnWinToolHost toolHost(*quarnFrame, window);
    RatedResultStore record;

    ASSERT_TRUE(toolHost.BeginLongOperation(PlayQuarnWinTools::kMsgSeriousGame));
    int stopped = 0;
    StartRatedGameSession(*kernel, record, 1800, false, nullptr, [&stopped] { ++stopped; });
    kernel->StartClock(false);
    ASSERT_FALSE(kernel->IsClockStopped()) << "the user's turn is timed";

    feedback->RequestAbort();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    EXPECT_TRUE(kernel->IsClockStopped()) << "the clock ran on after the stop";
    toolHost.EndLongOperation();
}

// Stopped before the user's second ply the game is taken back and counts nothing; a program that
// closes meanwhile leaves it counted as lost.
TEST_F(RatedGameStopTest, AStopBeforeTheSecondPlyCountsNothingUnlessTheProgramCloses) {
    MakeQuarnWindow(true);
    auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    PlayQuarnWinToolHost toolHost(*quarnFrame, window);
    const SString user = chess.GetUserPlayer().GetShortName();
    struct Case {
        const char* name;
        bool closing;
        std::size_t counted;
    };
    for (const Case& c : {Case{"UserStops", false, 0u}, Case{"ProgramCloses", true, 1u}}) {
        SCOPED_TRACE(c.name);
        RatedResultStore record;
        kernel->NewGame();
        ASSERT_TRUE(toolHost.BeginLongOperation(PlayQuarnWinTools::kMsgSeriousGame));
        StartRatedGameSession(*kernel, record, 1800, false, nullptr, nullptr);
        ASSERT_TRUE(kernel->IsSeriousGameRunning());
        feedback->SetClosing(c.closing);
        feedback->RequestAbort();
        feedback->SetClosing(false);
        EXPECT_FALSE(kernel->IsSeriousGameRunning());
        EXPECT_EQ(record.GetResultList(user).size(), c.counted);
        toolHost.EndLongOperation();
    }
}

} // namespace
