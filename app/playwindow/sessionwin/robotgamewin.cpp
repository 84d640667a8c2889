/*
 * Ties the robot of a RobotGameSession to a played-game window. The constructor looks the robot up
 * once by casting the session; CreatePanes then pairs its engine with a new engine pane, and
 * SaveLayout or the destructor undoes the pairing. robotAttached_ records which state holds, so a
 * second attach or release does nothing. Without a robot no pane is attached and the kernel is the
 * played game's.
 */
#include "app/playwindow/sessionwin/robotgamewin.h"

#include "app/clocks/windows/windowclocktimer.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/playserverrobotgamekernel.h"
#include "app/online/robot/robotgamesession.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"

namespace {

EngineRobot* RobotOfSession(GameSession* session) {
    auto* robotSession = dynamic_cast<RobotGameSession*>(session);
    return robotSession ? &robotSession->GetRobot() : nullptr;
}

} // namespace

PlayServerRobotGameWin::PlayServerRobotGameWin(Window* parent, CGameFrameWnd* frame,
                                               GameSession* session)
    : PlayServerGameWin(parent, frame, session), robot_(RobotOfSession(session)) {}

PlayServerRobotGameWin::~PlayServerRobotGameWin() {
    // Covers a window that goes without SaveLayout having run. An attached robot must still exist
    // here, because robot_ is a plain pointer.
    ReleaseRobotEngine();
}

BookInGameWindow* PlayServerRobotGameWin::CreateBookPane() {
    // Names SessionGameWin directly, so the call passes by the direct base class
    // PlayServerGameWin.
    return SessionGameWin::CreateBookPane();
}

void PlayServerRobotGameWin::CreatePanes() {
    PlayServerGameWin::CreatePanes();
    AttachRobotEngine();
}

void PlayServerRobotGameWin::AfterPanesCreated() {
    PlayServerGameWin::AfterPanesCreated();
    if (GetRobotEnginePane() && dynamic_cast<PlayServerRobotGameKernel*>(GetKernel()))
        ShowPane(kFirstEngineSlot, true);
}

void PlayServerRobotGameWin::SaveLayout(const DirEntry& path) {
    ReleaseRobotEngine();
    PlayServerGameWin::SaveLayout(path);
}

EngineOutputWindow* PlayServerRobotGameWin::GetRobotEnginePane() const {
    EnginePaneSet* panes = GetEnginePaneSet();
    if (!robotAttached_ || !panes)
        return nullptr;
    // Looked up through the manager instead of kept as a pointer, so a pane the window has removed
    // is not handed out.
    return panes->GetEngineManager().GetEngineWindow(robot_->GetWrapper());
}

void PlayServerRobotGameWin::AttachRobotEngine() {
    ChessEngine64::EngineWrapper* wrapper = robot_ ? robot_->GetWrapper() : nullptr;
    EnginePaneSet* panes = GetEnginePaneSet();
    // The set must be empty: AfterPanesCreated shows kFirstEngineSlot, so the robot's pane has to
    // be the first one.
    if (robotAttached_ || !wrapper || !wrapper->GetEngine() || !panes || panes->GetPaneCount() != 0)
        return;
    EngineOutputWindow* pane = panes->CreatePane();
    if (!pane)
        return;
    // Paired but not listed: the manager's engine steps (following the game, closing and
    // unloading the engines) go over the listed engines only. Frozen: it takes no position
    // from the window.
    // The pane set's own display shows the engine's output.
    LocalEngineManager& engines = panes->GetEngineManager();
    engines.AddPair(wrapper, pane);
    engines.SetOutputFrozen(wrapper, true);
    pane->SetEngineName(wrapper->GetDisplayName());
    pane->SetMultiLine(true);
    // Set last, so the early returns above leave the flag false and a later call can try again.
    robotAttached_ = true;
}

void PlayServerRobotGameWin::ReleaseRobotEngine() {
    if (!robotAttached_)
        return;
    // Cleared first, so a nested call returns at once. robot_ needs no null test below, since the
    // flag is set only after robot_ gave a wrapper.
    robotAttached_ = false;
    robot_->Detach();
    if (EnginePaneSet* panes = GetEnginePaneSet())
        panes->GetEngineManager().DetachPair(robot_->GetWrapper());
}

std::unique_ptr<PlayServerGameKernel>
PlayServerRobotGameWin::MakeServerKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    if (!robot_)
        return PlayServerGameWin::MakeServerKernel(game, ownsGame, link);
    return std::make_unique<PlayServerRobotGameKernel>(*robot_, game, ownsGame, &link, ClockTicks(),
                                                       GetPlaySession(),
                                                       std::make_unique<WindowClockTimer>());
}
