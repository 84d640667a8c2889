/*
 * Forwards the challenge handler's questions and requests to the LobbyManager it holds by
 * reference, so the handler needs none of the manager's members. Most of the work is a single call
 * to the manager or to its own player, chat or friends and foes. The rematch and stakes dialogs
 * are looked up in LobbyDialogs at the time of the call and may be absent, which each method
 * answers in its own way. The adapter keeps no state besides the reference, so the manager must
 * outlive it.
 */
#include "app/online/lobby/lobbychallengehostadapter.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"

void LobbyManager::ChallengeHostAdapter::NoteChallengeHandled(const char* handler,
                                                              SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::ChallengeHostAdapter::ReportDamagedChallenge(const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::ChallengeHostAdapter::GetChallengeUserId() const {
    return manager_.GetOwnId();
}

SString LobbyManager::ChallengeHostAdapter::GetOwnChallengeName() const {
    return manager_.ownPlayer_->GetName();
}

bool LobbyManager::ChallengeHostAdapter::IsChallengeGuest() const {
    return manager_.IsGuest();
}

const PlayingModeSettings& LobbyManager::ChallengeHostAdapter::GetChallengeModeSettings() const {
    // The result refers into the own player and stays good only while that object lives;
    // ownPlayer_ must be set here.
    return manager_.ownPlayer_->modeSettings;
}

const PlayerItem*
LobbyManager::ChallengeHostAdapter::FindChallengePlayer(std::int32_t userId) const {
    return manager_.FindPlayer(userId);
}

SString LobbyManager::ChallengeHostAdapter::GetChallengeUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

bool LobbyManager::ChallengeHostAdapter::IsChallengeFoe(const SString& name) const {
    return manager_.friendsFoes_->IsFoe(name);
}

bool LobbyManager::ChallengeHostAdapter::PassesOwnFormula(const ChallengeItem& challenge) const {
    return manager_.IsChallengeAcceptable(challenge);
}

LobbyRematchDialog*
LobbyManager::ChallengeHostAdapter::OpenChallengeRematch(const ChallengeItem& challenge) {
    // The opponent of an open played game offers the next one; without the program's dialog the
    // challenge goes the ordinary way.
    const auto& open = LobbyDialogs::Get().rematch;
    // The dialog is tested first, so the session list is asked only when there is a dialog to
    // open.
    if (!open || !manager_.GetSessionList().HasPlaySessionForChallenge(challenge))
        return nullptr;
    SString challenger = manager_.GetUserName(challenge.challengerId);
    // A challenger the manager has no name for is shown under the name the challenge itself
    // carries.
    if (challenger.Len() == 0)
        challenger = challenge.GetName();
    return open(manager_, challenge, challenger);
}

std::uint32_t LobbyManager::ChallengeHostAdapter::GetChallengeRoomCategory() const {
    return manager_.GetRoomCategoryFlag();
}

bool LobbyManager::ChallengeHostAdapter::ConfirmChallengeStakes(const ChallengeItem& challenge,
                                                                const SString& challenger) {
    const auto& confirm = LobbyDialogs::Get().confirmStakes;
    // The guard lives until the return, so it covers the whole dialog call.
    ModalGuard guard(manager_);
    // Without a stakes dialog the answer is false, the same as a refusal by the user.
    return confirm && confirm(challenge, challenger);
}

void LobbyManager::ChallengeHostAdapter::AddChallengeLine(const SString& text, std::int16_t colour,
                                                          std::int16_t weight,
                                                          std::int32_t replyTarget) {
    manager_.AddOutputLine(text, colour, weight, replyTarget);
}

void LobbyManager::ChallengeHostAdapter::SendChallengeChat(std::int32_t userId,
                                                           const SString& text) {
    manager_.chat_->SendPrivateChat(userId, text, 1, 0);
}

void LobbyManager::ChallengeHostAdapter::TellChallengesChanged() {
    // This is the same notice, with the own id, that CreateSeek and ChallengePlayer broadcast
    // after their changes.
    LobbyEvent event(LobbyEvent::kChallengesChanged, manager_.GetOwnId());
    manager_.Broadcast(event);
}

void LobbyManager::ChallengeHostAdapter::RefreshChallengePlayer(std::int32_t userId) {
    manager_.RefreshPlayer(userId);
}

int LobbyManager::ChallengeHostAdapter::SendChallengeMessage(const SocketsMessage& message) {
    return manager_.Send(message);
}

void LobbyManager::ChallengeHostAdapter::SendChallengeOwnStatus() {
    manager_.SendOwnStatus();
}

bool LobbyManager::ChallengeHostAdapter::HasChallengeFriends() const {
    return manager_.friendsFoes_->GetFriendCount() > 0;
}

void LobbyManager::ChallengeHostAdapter::SendChallengeFriends() {
    manager_.SendFriendsList();
}
