/*
 * Loads a chess engine as a robot that plays the user's server games, and takes it away again.
 * Start hands the local player a plain pointer to the robot and a session factory, then starts the
 * timed steps. Drop undoes these before it destroys the robot, and Stop adds the output line. Both
 * do nothing without a robot, so Start and the destructor call Stop unconditionally.
 */
#include "app/online/robot/lobbyenginerobot.h"

#include "app/engines/configuredengine.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/robotgamesession.h"

namespace {

constexpr std::int16_t kRobotLineColour = 10;

} // namespace

LobbyEngineRobot::LobbyEngineRobot(LobbyManager& manager)
    : manager_(manager), lobby_(manager), spec_(std::make_unique<ChessEngine64::EngineSpec>()) {}

LobbyEngineRobot::~LobbyEngineRobot() {
    Stop();
}

bool LobbyEngineRobot::DefineEngine() {
    const auto& choose = LobbyDialogs::Get().robotEngine;
    return choose && choose(*spec_);
}

bool LobbyEngineRobot::Start() {
    Stop();
    auto robot = std::make_unique<EngineRobot>(lobby_);
    if (!robot->LoadEngine(*spec_)) {
        manager_.AddOutputLine(SString("Engine could not be loaded: ") + spec_->Name,
                               kRobotLineColour, LobbyManager::kBold);
        return false;
    }
    // Ownership moves only here, so after a failed load robot_ stays null and IsRunning answers
    // false; the earlier robot is already gone by then.
    robot_ = std::move(robot);
    if (auto* own = dynamic_cast<QuarnPlayerItem*>(manager_.GetLocalPlayer())) {
        own->robot = robot_.get();
        // The factory ends up in MakeSession, which dereferences robot_, so Drop has to clear it
        // before the robot goes.
        own->robotSessions = [this](LobbyManager* manager, const RZStartGameData& start) {
            return MakeSession(manager, start);
        };
    }
    lobby_.StartSteps(*robot_);
    manager_.AddOutputLine(SString("Loaded: ") + robot_->GetName(), kRobotLineColour,
                           LobbyManager::kNormal);
    return true;
}

void LobbyEngineRobot::Stop() {
    if (!robot_)
        return;
    // The name is copied first because Drop destroys the robot that answers it.
    const SString name = robot_->GetName();
    Drop();
    manager_.AddOutputLine(SString("Unloaded: ") + name, kRobotLineColour, LobbyManager::kNormal);
}

void LobbyEngineRobot::Drop() {
    if (!robot_)
        return;
    // The steps end first, since lobby_ holds a plain pointer to the robot that is unloaded below.
    lobby_.StopSteps();
    if (auto* own = dynamic_cast<QuarnPlayerItem*>(manager_.GetLocalPlayer())) {
        own->robot = nullptr;
        own->robotSessions = nullptr;
    }
    robot_->Unload();
    robot_.reset();
}

SString LobbyEngineRobot::GetEngineName() const {
    return robot_ ? robot_->GetName() : spec_->Name;
}

bool LobbyEngineRobot::IsComputerAccount() const {
    const PlayerItem* listed = manager_.FindPlayer(manager_.GetOwnId());
    return listed && listed->data.computerAccount;
}

void LobbyEngineRobot::FillHost(PlayingModeHost& host) {
    host.computerAllowed = host.computerAllowed || IsComputerAccount();
    host.robotRunning = IsRunning();
    host.defineEngine = [this](plat::CWnd*) { return DefineEngine(); };
    host.startEngineRobot = [this] { Start(); };
    host.stopEngineRobot = [this] { Stop(); };
    host.engineName = [this] { return GetEngineName(); };
}

std::unique_ptr<PlayGameSession> LobbyEngineRobot::MakeSession(LobbyManager* manager,
                                                               const RZStartGameData& start) {
    auto session = std::make_unique<RobotGameSession>(*robot_, lobby_, start);
    session->manager = manager;
    return session;
}
