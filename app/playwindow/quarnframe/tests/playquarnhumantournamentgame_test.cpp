// The user's own game of an engine tournament, played as a serious game: the tools start the
// kernel's session for it after the serious layout and before the controller starts the game;
// every end of the game (its result, the user's stop, the controller's refusal) leaves the
// serious mode and drops the controller, only a game ended by its result is stored with the
// tournament's games (before the serious mode ends), and only a forced end cancels a session
// still running.
// On the real window the session runs as a tournament game, whose result counts nothing, owns
// the long operation's cancel, and a later rated game counts again.
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/ratedgamestart.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/playwindow/quarnframe/tests/recordingtoolhost.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "framework/window/tests/pumpandpaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(HumanTournamentGameTest, TheSessionStartsBetweenTheSeriousLayoutAndTheUsersGame) {
    RecordingToolHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.NextHumanGame());
    const std::vector<std::string> expected = {
        "Begin " + std::to_string(PlayQuarnWinTools::kMsgSeriousGame) + " serious",
        "Flags " + std::to_string(PlayQuarnWinTools::kSeriousFlags),
        "StartSerious",
        "StartSession",
        "StartUsersGame",
    };
    EXPECT_EQ(host.log, expected);
    EXPECT_TRUE(host.session);
    EXPECT_TRUE(tools.IsSeriousMode());
    EXPECT_NE(tools.GetTournamentController(), nullptr);
    EXPECT_EQ(host.longOperation, PlayQuarnWinTools::kMsgSeriousGame);
}

// Each way the game ends: what the host sees, and whether the tools cancel the session.
struct GameEndCase {
    const char* name;
    bool usersGame;
    std::function<void(RecordingToolHost&)> end;
    bool cancelsSession;
    bool storesResult;
};

class HumanTournamentGameEndTest : public ::testing::TestWithParam<GameEndCase> {};

TEST_P(HumanTournamentGameEndTest, EveryEndLeavesTheSeriousModeAndDropsTheController) {
    const GameEndCase& end = GetParam();
    RecordingToolHost host;
    host.usersGame = end.usersGame;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.NextHumanGame());
    ASSERT_TRUE(host.ended && host.stopped);
    end.end(host);
    EXPECT_FALSE(tools.IsSeriousMode());
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    EXPECT_FALSE(host.seriousGame);
    EXPECT_FALSE(host.session);
    EXPECT_EQ(Logged(host.log, "CancelSession"), end.cancelsSession);
    EXPECT_TRUE(Logged(host.log, "FinishSerious"));
    const auto stored = std::find(host.log.begin(), host.log.end(), "StoreUsersGameResult");
    EXPECT_EQ(stored != host.log.end(), end.storesResult);
    if (end.storesResult)
        EXPECT_LT(stored - host.log.begin(),
                  std::find(host.log.begin(), host.log.end(), "FinishSerious") - host.log.begin())
            << "the result is stored while the tournament game is still on the board";
    host.ExpectRestored(end.name);

    // A second end (a late callback) finds nothing left to undo.
    host.log.clear();
    host.ended->SeriousGameEnded();
    EXPECT_TRUE(host.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HumanTournamentGameEndTest,
    ::testing::Values(
        // The result is set while the session still runs; the session then counts it itself.
        GameEndCase{"ResultSet", true,
                    [](RecordingToolHost& h) {
                        h.ended->SeriousGameEnded();
                        h.session = false;
                    },
                    false, true},
        // The user stopped the operation: the session cancelled itself before.
        GameEndCase{"UserStopped", true,
                    [](RecordingToolHost& h) {
                        h.session = false;
                        h.stopped();
                    },
                    false, false},
        // The tournament has no game for the user: the session that started counts nothing.
        GameEndCase{"ControllerRefused", false, [](RecordingToolHost&) {}, true, false}),
    [](const ::testing::TestParamInfo<GameEndCase>& info) { return std::string(info.param.name); });

// The controller's start of the user's game throws after the session started.
class ThrowingControllerHost : public RecordingToolHost {
public:
    std::unique_ptr<PlayQuarnMatchController> CreateMatchController() override {
        struct Throwing : PlayQuarnMatchController {
            int RunMatch(Run) override { return 0; }
            bool StartUsersGame() override { throw std::runtime_error("no game"); }
            bool StoreUsersGameResult() override { return false; }
        };
        return std::make_unique<Throwing>();
    }
};

TEST(HumanTournamentGameTest, AFailedStartCancelsTheSession) {
    ThrowingControllerHost throwing;
    PlayQuarnWinTools failing(throwing);
    EXPECT_FALSE(failing.NextHumanGame());
    EXPECT_FALSE(throwing.session);
    EXPECT_TRUE(Logged(throwing.log, "CancelSession"));
    EXPECT_FALSE(failing.IsSeriousMode());
    EXPECT_EQ(failing.GetTournamentController(), nullptr);
    throwing.ExpectRestored("failed start");
}

// A window's end of the game that counts how often it was told.
class CountedEnd final : public SeriousGameEnd {
public:
    void SeriousGameEnded() override { ++count; }
    int count = 0;
};

// The session on the real play window and its product kernel.
class HumanTournamentSessionTest : public QuarnFrameTest {
protected:
    PlayQuarnGameWin& MakeWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
};

TEST_F(HumanTournamentSessionTest, TheSessionRunsAsATournamentGameAndOwnsTheCancel) {
    PlayQuarnGameWin& window = MakeWindow();
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    PlayQuarnWinToolHost toolHost(*quarnFrame, window);
    RatedGame& session = kernel->GetSeriousGameSession();

    // The user stops the long operation: the session is cancelled, then the window's stop runs.
    ASSERT_TRUE(toolHost.BeginLongOperation(PlayQuarnWinTools::kMsgSeriousGame));
    CountedEnd ended;
    int stopped = 0;
    toolHost.StartTournamentSession(ended, [&stopped, &session] {
        EXPECT_FALSE(session.IsRunning());
        ++stopped;
    });
    EXPECT_TRUE(toolHost.IsSessionRunning());
    EXPECT_TRUE(session.IsTournamentGame());
    EXPECT_EQ(session.GetState(), RatedGame::kCancellable);
    feedback->RequestAbort();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(ended.count, 0);
    EXPECT_FALSE(toolHost.IsSessionRunning());
    toolHost.EndLongOperation();

    // A forced end cancels the session; the game's end callback goes with it.
    toolHost.StartTournamentSession(ended, nullptr);
    toolHost.CancelSession();
    EXPECT_FALSE(toolHost.IsSessionRunning());
    EXPECT_EQ(kernel->GetSeriousGameEnd(), nullptr);
    toolHost.CancelSession();
    EXPECT_EQ(ended.count, 0);

    // A tournament game's result is not counted; a rated game after it counts again.
    RatedResultStore record;
    toolHost.StartTournamentSession(ended, nullptr);
    EXPECT_TRUE(session.GameOver(2, true));
    EXPECT_EQ(record.GetCount(), 0u);
    StartRatedGameSession(*kernel, record, 2000, false, nullptr, nullptr);
    EXPECT_FALSE(session.IsTournamentGame());
    EXPECT_TRUE(session.GameOver(2, true));
    ASSERT_EQ(record.GetCount(), 1u) << "only the rated game is stored";
    ASSERT_EQ(record.GetRecord(0).count, 1);
    EXPECT_EQ(record.GetRecord(0).entries[0].result, 2);
}

} // namespace
