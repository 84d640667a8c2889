#include "app/playwindow/sessionwin/robotgamewin.h"

#include "app/clocks/windows/windowclocktimer.h"
#include "app/online/robot/playserverrobotgamekernel.h"
#include "app/online/robot/robotgamesession.h"

PlayServerRobotGameWin::PlayServerRobotGameWin(Window* parent, CGameFrameWnd* frame,
                                               GameSession* session)
    : PlayServerGameWin(parent, frame, session) {}

EngineRobot* PlayServerRobotGameWin::GetRobot() const {
    auto* robotSession = dynamic_cast<RobotGameSession*>(GetSession());
    return robotSession ? &robotSession->GetRobot() : nullptr;
}

BookInGameWindow* PlayServerRobotGameWin::CreateBookPane() {
    return SessionGameWin::CreateBookPane();
}

std::unique_ptr<PlayServerGameKernel>
PlayServerRobotGameWin::MakeServerKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    EngineRobot* robot = GetRobot();
    if (!robot)
        return PlayServerGameWin::MakeServerKernel(game, ownsGame, link);
    return std::make_unique<PlayServerRobotGameKernel>(*robot, game, ownsGame, &link, ClockTicks(),
                                                       GetPlaySession(),
                                                       std::make_unique<WindowClockTimer>());
}
