#pragma once
// LobbyEngineRobot: the engine robot over the program's lobby. The playing-mode dialog's engine
// choice picks its engine; its start loads that engine, gives the own player the robot and
// steps it on the lobby's timer, so that a game the server starts for the user becomes a
// RobotGameSession the robot's kernel plays; its stop unloads the engine and the user plays in
// person again.
#include "app/online/lobby/playingmodehost.h"
#include "app/online/robot/lobbyrobotlobby.h"

#include <memory>

class EngineRobot;
class LobbyManager;
class PlayGameSession;
struct RZStartGameData;
namespace ChessEngine64 {
class EngineSpec;
}

class LobbyEngineRobot {
public:
    explicit LobbyEngineRobot(LobbyManager& manager);
    ~LobbyEngineRobot();
    LobbyEngineRobot(const LobbyEngineRobot&) = delete;
    LobbyEngineRobot& operator=(const LobbyEngineRobot&) = delete;

    // The engine the next start loads.
    ChessEngine64::EngineSpec& GetEngineSpec() { return *spec_; }
    // Runs the installed engine choice over the engine spec; true when one was chosen.
    bool DefineEngine();
    // Stops a running robot and starts one with the chosen engine; false (with the lobby's
    // output line) when the engine does not load.
    bool Start();
    // Unloads the engine and takes the robot from the own player, naming the engine in the
    // lobby's output; nothing when none runs.
    void Stop();
    // The same without a word in the output.
    void Drop();
    bool IsRunning() const { return robot_ != nullptr; }
    EngineRobot* GetRobot() const { return robot_.get(); }
    // The running robot's engine name, else the chosen engine's.
    SString GetEngineName() const;
    // Whether the room lists the own user with the computer-account mark of his rank.
    bool IsComputerAccount() const;
    // The host's robot state and operations for the playing-mode dialog; a computer account
    // may choose the computer mode.
    void FillHost(PlayingModeHost& host);

    // The session of a game the server starts while the robot plays for the user.
    std::unique_ptr<PlayGameSession> MakeSession(LobbyManager* manager,
                                                 const RZStartGameData& start);

private:
    LobbyManager& manager_;
    LobbyRobotLobby lobby_;
    std::unique_ptr<ChessEngine64::EngineSpec> spec_;
    std::unique_ptr<EngineRobot> robot_;
};
