#pragma once
// PlayServerRobotGameWin: the window of a server game that the engine account's robot plays
// for the user: its kernel is the robot's, which lets the engine move on the robot's turn and
// ponder on the opponent's. The first engine pane shows the robot engine's lines; it only
// watches the engine: the window's own analysis, stops and closing pass it by, so that the
// engine keeps moving for the robot alone and stays loaded for the robot's next game. The
// engine's output reaches the pane through the window's engine manager, so that a pane the
// window removes (a layout preset) is no longer told.
#include "app/playwindow/sessionwin/playservergamewin.h"

class EngineOutputWindow;
class EngineRobot;

class PlayServerRobotGameWin : public PlayServerGameWin {
public:
    PlayServerRobotGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);
    ~PlayServerRobotGameWin() override;

    // The robot of the window's session; none outside a robot's session.
    EngineRobot* GetRobot() const { return robot_; }
    // The robot's game always has its opening book pane, whatever the playing mode.
    BookInGameWindow* CreateBookPane() override;
    // The played game's panes, then the engine pane of the robot's engine.
    void CreatePanes() override;
    // The played game's step; the robot's engine pane is shown.
    void AfterPanesCreated() override;
    // The pane that shows the robot's engine; none without a robot or its engine, or once the
    // window removed it.
    EngineOutputWindow* GetRobotEnginePane() const;
    // The robot leaves the window and the engine pane lets its engine go.
    void SaveLayout(const DirEntry& path) override;

protected:
    // The robot's kernel; the played game's kernel without a robot.
    std::unique_ptr<PlayServerGameKernel> MakeServerKernel(RZGame* game, bool ownsGame,
                                                           GameKernelGameWinLink& link) override;

private:
    // The first engine pane shows the robot's engine, which the window's engine manager pairs
    // with it without listing it among the window's own engines.
    void AttachRobotEngine();
    void ReleaseRobotEngine();

    EngineRobot* robot_ = nullptr;
    bool robotAttached_ = false;
};
