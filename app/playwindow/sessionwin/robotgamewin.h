#pragma once
// PlayServerRobotGameWin: the window of a server game that the engine account's robot plays
// for the user: its kernel is the robot's, which lets the engine move on the robot's turn and
// ponder on the opponent's.
#include "app/playwindow/sessionwin/playservergamewin.h"

class EngineRobot;

class PlayServerRobotGameWin : public PlayServerGameWin {
public:
    PlayServerRobotGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);

    // The robot of the window's session; none outside a robot's session.
    EngineRobot* GetRobot() const;
    // The robot's game always has its opening book pane, whatever the playing mode.
    BookInGameWindow* CreateBookPane() override;

protected:
    // The robot's kernel; the played game's kernel without a robot.
    std::unique_ptr<PlayServerGameKernel> MakeServerKernel(RZGame* game, bool ownsGame,
                                                           GameKernelGameWinLink& link) override;
};
