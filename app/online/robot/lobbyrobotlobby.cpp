/*
 * Forwards the robot's questions and orders to the lobby manager and drives the robot from a
 * timer. StartSteps stores the robot and starts the timer on OnStep, which runs one step and
 * starts the timer again; StopSteps stops it and forgets the robot. Where the manager has no own
 * player, player list or chat, the answer is default settings, an empty list or a line that is not
 * sent.
 */
#include "app/online/robot/lobbyrobotlobby.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/robot/robot.h"

void LobbyRobotLobby::StartSteps(Robot& robot) {
    robot_ = &robot;
    stepTimer_.Start(Link(this, static_cast<Link::Function>(&LobbyRobotLobby::OnStep)),
                     Robot::kStepPeriod);
}

void LobbyRobotLobby::StopSteps() {
    stepTimer_.Stop();
    robot_ = nullptr;
}

long LobbyRobotLobby::OnStep(void*) {
    // A tick without a robot returns before the restart, so the chain of ticks ends here.
    if (!robot_)
        return 0;
    robot_->Step();
    stepTimer_.Start();
    return 0;
}

bool LobbyRobotLobby::IsConnected() const {
    return manager_.IsConnected();
}

std::int32_t LobbyRobotLobby::GetOwnId() const {
    return manager_.GetOwnId();
}

bool LobbyRobotLobby::IsPlaying() const {
    return manager_.HasPlaySession();
}

PlayingModeSettings& LobbyRobotLobby::GetModeSettings() {
    LocalPlayerItem* own = manager_.GetLocalPlayer();
    if (!own) {
        // The fallback is reset on each call because callers get a writable reference: a game that
        // Robot::RecordGame notes in it is gone by the next call.
        noSettings_ = PlayingModeSettings();
        return noSettings_;
    }
    return own->modeSettings;
}

void LobbyRobotLobby::CopyChallenges(ChallengeItemList& target) const {
    manager_.CopyChallengeList(target);
}

std::vector<const PlayerItem*> LobbyRobotLobby::GetPlayers() const {
    std::vector<const PlayerItem*> players;
    const PlayerItemList* list = manager_.GetPlayerList();
    if (!list)
        return players;
    for (std::int32_t row = 0; row < list->GetCount(); ++row) {
        const PlayerItem* player = (*list)[row];
        // Entries marked as left may still be in the list; skipping them keeps the robot's random
        // pick from falling on them.
        if (player && (player->state & PlayerItem::kLeft) == 0)
            players.push_back(player);
    }
    return players;
}

const PlayerItem* LobbyRobotLobby::FindPlayer(std::int32_t userId) const {
    return manager_.FindPlayer(userId);
}

void LobbyRobotLobby::AcceptChallenge(const ChallengeItem& challenge) {
    manager_.AcceptChallenge(challenge);
}

void LobbyRobotLobby::DeclineChallenge(const ChallengeItem& challenge) {
    manager_.DeclineChallenge(challenge);
}

void LobbyRobotLobby::WithdrawChallenge(const ChallengeItem& challenge) {
    manager_.WithdrawChallenge(challenge);
}

void LobbyRobotLobby::IssueChallenge(const ChallengeItem& challenge) {
    manager_.AddOwnChallenge(challenge);
}

void LobbyRobotLobby::SendPrivateChat(std::int32_t userId, const SString& text) {
    if (ChatAssistant* chat = manager_.GetChatAssistant())
        chat->SendPrivateChat(userId, text, 1, 0);
}

void LobbyRobotLobby::AddOutputLine(const SString& text, std::int16_t colour, bool bold) {
    manager_.AddOutputLine(text, colour, bold ? LobbyManager::kBold : LobbyManager::kNormal);
}

bool LobbyRobotLobby::IsMarkedMachineAccount() const {
    return manager_.IsMarkedMachineAccount();
}

void LobbyRobotLobby::ApplaudPlayer(std::int32_t userId) {
    manager_.ApplaudPlayer(userId);
}
