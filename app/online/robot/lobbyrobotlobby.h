#pragma once
// LobbyRobotLobby: the engine account robot's hook into the program's lobby manager. It answers
// the robot's questions from the manager (the connection, the own player and his playing-mode
// settings, the challenge and player lists), runs the challenge operations and private lines
// through it, and steps the robot every 2 s on a lobby timer of the manager's clock.
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/robot/robotlobby.h"
#include "framework/base/link.h"

class LobbyManager;
class Robot;

class LobbyRobotLobby : public RobotLobby, public LinkHdl {
public:
    explicit LobbyRobotLobby(LobbyManager& manager) : manager_(manager) {}
    ~LobbyRobotLobby() override { StopSteps(); }

    // Steps the robot every Robot::kStepPeriod until StopSteps (the robot is not owned).
    void StartSteps(Robot& robot);
    void StopSteps();
    bool IsStepping() const { return stepTimer_.IsActive(); }

    bool IsConnected() const override;
    std::int32_t GetOwnId() const override;
    bool IsPlaying() const override;
    PlayingModeSettings& GetModeSettings() override;
    void CopyChallenges(ChallengeItemList& target) const override;
    std::vector<const PlayerItem*> GetPlayers() const override;
    const PlayerItem* FindPlayer(std::int32_t userId) const override;
    void AcceptChallenge(const ChallengeItem& challenge) override;
    void DeclineChallenge(const ChallengeItem& challenge) override;
    void WithdrawChallenge(const ChallengeItem& challenge) override;
    void IssueChallenge(const ChallengeItem& challenge) override;
    void SendPrivateChat(std::int32_t userId, const SString& text) override;
    void AddOutputLine(const SString& text, std::int16_t colour, bool bold) override;
    // The manager's answer, and its applause vote for the player.
    bool IsMarkedMachineAccount() const override;
    void ApplaudPlayer(std::int32_t userId) override;
    std::uint32_t Now() const override { return LobbyClock::Get().Now(); }

private:
    long OnStep(void* timer);

    LobbyManager& manager_;
    Robot* robot_ = nullptr;
    LobbyTimer stepTimer_;
    // The settings a manager without an own player answers (none is ever on).
    PlayingModeSettings noSettings_;
};
