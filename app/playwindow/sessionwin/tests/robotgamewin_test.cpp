// The robot's game window: a session of the robot gets the robot's kernel, bound to the robot,
// on which the user moves no piece; a plain played session keeps the played game's kernel; a
// robot whose engine did not load gets no engine pane, and its frame opens only in the chess
// frame manager while it takes frames. On Debian's stockfish: the engine pane shows the robot's
// engine while it plays for its own side only, and the engine stays loaded and moving after the
// window closed.
#include "app/chess/gamecursor.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionhost.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/playserverrobotgamekernel.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/robot/tests/robotlobbyfake.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/playwindow/sessionwin/playserverrobotframewnd.h"
#include "app/playwindow/sessionwin/robotgamewin.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/playserverframewnd.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace robot_window_test {

constexpr std::int32_t kRobotGame = 3801;

class RobotWindowFrame : public PlayServerFrameWnd {
public:
    explicit RobotWindowFrame(GameSession* session) : PlayServerFrameWnd(session) {}
    PlayServerGameWin& Show(Window* host) {
        ReplaceGameWin(std::make_unique<PlayServerRobotGameWin>(host, this, GetSession()));
        return *dynamic_cast<PlayServerGameWin*>(GetGameWin());
    }
};

class RobotWindowTest : public GameWinTest {
protected:
    void TearDown() override {
        frame.reset();
        Pump();
        session.reset();
        GameWinTest::TearDown();
    }
    PlayServerGameWin& Open(std::unique_ptr<PlayGameSession> made) {
        session = std::move(made);
        frame = std::make_unique<RobotWindowFrame>(session.get());
        PlayServerGameWin& window = frame->Show(host.get());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
    static RZStartGameData Start() {
        RZStartGameData start;
        start.sessionId = kRobotGame;
        start.firstPlayerId = robottest::kOwnId;
        start.secondPlayerId = robottest::kOwnId + 1;
        start.ownId = robottest::kOwnId;
        start.flags = RZStartGameData::kTimed;
        return start;
    }

    robottest::FakeRobotLobby lobby;
    EngineRobot robot{lobby};
    std::unique_ptr<PlayGameSession> session;
    std::unique_ptr<RobotWindowFrame> frame;
};

TEST_F(RobotWindowTest, ARobotsSessionGetsTheRobotsKernel) {
    PlayServerGameWin& window = Open(std::make_unique<RobotGameSession>(robot, lobby, Start()));
    auto* kernel = dynamic_cast<PlayServerRobotGameKernel*>(window.GetKernel());
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(robot.GetKernel(), kernel);
    EXPECT_FALSE(kernel->AcceptsMoveInput()) << "the robot moves, not the user";
    frame.reset();
    Pump();
    EXPECT_EQ(robot.GetKernel(), nullptr) << "the window's end frees the robot";
}

TEST_F(RobotWindowTest, APlainPlayedSessionKeepsThePlayedGamesKernel) {
    PlayServerGameWin& window = Open(std::make_unique<PlayGameSession>(Start()));
    EXPECT_EQ(dynamic_cast<PlayServerRobotGameKernel*>(window.GetKernel()), nullptr);
    EXPECT_NE(window.GetServerKernel(), nullptr);
}

// A robot whose engine did not load plays without an engine pane: the window's engine panes
// stay empty.
TEST_F(RobotWindowTest, ARobotWhoseEngineDidNotLoadGetsNoEnginePane) {
    const SString missing("/nonexistent/ardenix-robot-engine");
    ASSERT_FALSE(robot.LoadEngine(ChessEngine64::EngineSpec(missing, missing, 16 * 1024)));
    ASSERT_NE(robot.GetWrapper(), nullptr);
    ASSERT_EQ(robot.GetWrapper()->GetEngine(), nullptr);
    auto& window = dynamic_cast<PlayServerRobotGameWin&>(
        Open(std::make_unique<RobotGameSession>(robot, lobby, Start())));
    EXPECT_EQ(window.GetRobotEnginePane(), nullptr);
    ASSERT_NE(window.GetEnginePaneSet(), nullptr);
    EXPECT_EQ(window.GetEnginePaneSet()->GetPaneCount(), 0);
}

// The robot's frame opens in the chess program's frame manager only, while the manager takes
// frames: the 50th opens, a 51st does not.
TEST_F(RobotWindowTest, TheRobotsFrameOpensInTheChessFrameManagerWhileItTakesFrames) {
    ASSERT_EQ(GetChessFrameWinMgr(), nullptr);
    session = std::make_unique<RobotGameSession>(robot, lobby, Start());
    EXPECT_EQ(PlayServerRobotFrameWnd::Create(session.get()), nullptr) << "no frame manager";
    ChessFrameWinMgr frames;
    std::vector<std::unique_ptr<CGameFrameWnd>> others;
    while (frames.frameCount() < RZFrameWinMgr::kMaxFrames - 1) {
        others.push_back(std::make_unique<CGameFrameWnd>());
        frames.AddFrame(others.back().get());
    }
    PlayServerRobotFrameWnd* opened = PlayServerRobotFrameWnd::Create(session.get());
    ASSERT_NE(opened, nullptr) << "the 50th frame";
    EXPECT_NE(opened->GetHwnd(), nullptr);
    EXPECT_EQ(frames.GetActiveFrame(), opened);
    EXPECT_EQ(opened->GetSession(), session.get());
    EXPECT_EQ(PlayServerRobotFrameWnd::Create(session.get()), nullptr) << "a 51st frame";
    plat::DestroyWindow(opened->GetHwnd());
    Pump();
    EXPECT_EQ(frames.frameCount(), RZFrameWinMgr::kMaxFrames - 1) << "gone with its window";
    for (const auto& other : others)
        frames.RemoveFrame(other.get());
}

// The lobby side of the robot's session: it keeps what the session sends.
class RobotWindowHost : public SessionHost {
public:
    int Send(const SocketsMessage&, std::int32_t) override { return ++sent; }
    std::int32_t GetOwnId() const override { return robottest::kOwnId; }
    SString GetOwnName() const override { return "Walda"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 100000; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    int sent = 0;
};

// Takes the moves the robot hands on once its window is gone.
class RobotMoveTaker : public LinkHdl {
public:
    long OnMove(void*) {
        ++moves;
        return 0;
    }
    int moves = 0;
};

class RobotEngineWindowTest : public RobotWindowTest {
protected:
    static constexpr const char* kStockfishProgram = "/usr/games/stockfish";

    void SetUp() override {
        RobotWindowTest::SetUp();
        if (!std::filesystem::exists(kStockfishProgram))
            FAIL() << "install the package stockfish (the robot's engine)";
        root = std::filesystem::temp_directory_path() /
               ("ardenix-robot-window-" + std::to_string(getpid()));
        previousUi = plat::SetUiService(&ui);
        engines = enginetest::ScratchEngineManager(root.string());
        const std::string descriptor = enginetest::WriteUciDescriptor(
            root.string(), "Stockfish", kStockfishProgram, "Threads=1\n");
        ChessEngine64::EngineSpec spec(SString(kStockfishProgram), SString(descriptor.c_str()),
                                       16 * 1024);
        spec.Name = SString("Stockfish");
        ASSERT_TRUE(robot.LoadEngine(spec));
        robot.GetSearchSettings().NodeLimit = 20000;
        robot.GetSearchSettings().Kind = ChessEngine64::kLevelNodes;
    }
    void TearDown() override {
        frame.reset();
        Pump();
        session.reset();
        robot.Unload();
        engines.reset();
        if (previousUi)
            plat::SetUiService(previousUi);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        RobotWindowTest::TearDown();
    }
    // The robot's game with the robot as White, running after the opponent's answer.
    PlayServerGameWin& OpenRunning() {
        RZStartGameData start = Start();
        start.clock = ClockParams(5, 0, 0);
        auto made = std::make_unique<RobotGameSession>(robot, lobby, start);
        made->SetHost(&sessionHost);
        PlayServerGameWin& window = Open(std::move(made));
        session->TakeRequest(RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer, kRobotGame,
                                                robottest::kOwnId + 1));
        return window;
    }

    std::filesystem::path root;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<LoadedEngineManager> engines;
    RobotWindowHost sessionHost;
};

TEST_F(RobotEngineWindowTest, TheEnginePaneShowsTheRobotsEngineWhichMovesForTheRobotOnly) {
    auto& window = dynamic_cast<PlayServerRobotGameWin&>(OpenRunning());
    EngineOutputWindow* pane = window.GetRobotEnginePane();
    ASSERT_NE(pane, nullptr);
    LocalEngineManager& manager = window.GetEnginePaneSet()->GetEngineManager();
    EXPECT_EQ(manager.GetWindowEngine(pane), robot.GetWrapper()) << "the pane shows the robot's";
    EXPECT_EQ(manager.GetEngineCount(), 0) << "the window's own engine steps pass it by";
    EXPECT_TRUE(pane->IsVisible());
    auto* kernel = dynamic_cast<PlayServerRobotGameKernel*>(window.GetKernel());
    ASSERT_NE(kernel, nullptr);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return kernel->GetCurrentPly() >= 1; }))
        << "the robot's first move";
    // The robot ponders now on the opponent's turn; once the pane has shown that search's
    // output (its node count blanked at the start, or changed), the opponent's side is still
    // his.
    const SString nodesOfTheMove = pane->GetNodeText();
    bool blanked = false;
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        const SString& nodes = pane->GetNodeText();
        blanked = blanked || nodes == SString(" ");
        return nodes != SString(" ") && (blanked || nodes != nodesOfTheMove);
    })) << "the engine's output while the robot ponders";
    ardenix_testing::PumpAndPaint();
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
    SaveScreenshot(window, "robot-window-engine-pane.png");
    // A layout preset removes the engine panes: the robot's engine goes on without its pane.
    window.RemoveAllEnginePanes();
    EXPECT_EQ(window.GetRobotEnginePane(), nullptr);
    ardenix_testing::PumpAndPaint();

    // The window goes: the engine stays loaded and its moves reach the robot again.
    frame.reset();
    Pump();
    ASSERT_NE(robot.GetWrapper(), nullptr);
    EXPECT_NE(robot.GetWrapper()->GetEngine(), nullptr) << "the engine stays loaded";
    RobotMoveTaker taker;
    robot.SetMoveLink(Link(&taker, static_cast<Link::Function>(&RobotMoveTaker::OnMove)));
    RZGame game;
    GameCursor cursor(&game);
    ASSERT_TRUE(robot.Think(cursor));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return taker.moves > 0; }))
        << "the engine's search still ends in a move for the robot";
    robot.SetMoveLink(Link());
}

} // namespace robot_window_test
