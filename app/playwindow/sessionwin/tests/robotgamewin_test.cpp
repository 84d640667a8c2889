// The robot's game window: a session of the robot gets the robot's kernel, bound to the robot,
// on which the user moves no piece; a plain played session keeps the played game's kernel.
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/playserverrobotgamekernel.h"
#include "app/online/robot/robotgamesession.h"
#include "app/online/robot/tests/robotlobbyfake.h"
#include "app/playwindow/sessionwin/robotgamewin.h"
#include "app/shell/frames/playserverframewnd.h"

#include <memory>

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
        PumpFor(250);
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

} // namespace robot_window_test
