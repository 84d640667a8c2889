/*
 * Answers the chat code's questions about users, friends, foes, the room and sessions by asking
 * the LobbyManager, and passes output lines and messages on to it. It holds nothing but a
 * reference to the manager, which must outlive it, and caches no answer, so a change in the
 * manager shows at the next call.
 */
#include "app/online/lobby/lobbychathost.h"

#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/models/friendsfoes.h"

std::int32_t LobbyChatHost::GetOwnId() const {
    return manager_.GetOwnId();
}

const LocalPlayerItem* LobbyChatHost::GetLocalPlayer() const {
    return manager_.GetLocalPlayer();
}

bool LobbyChatHost::IsGuest() const {
    return manager_.IsGuest();
}

bool LobbyChatHost::IsAway() const {
    return manager_.IsAway();
}

const PlayerItem* LobbyChatHost::FindPlayer(std::int32_t userId) const {
    return manager_.FindPlayer(userId);
}

SString LobbyChatHost::GetUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

std::int32_t LobbyChatHost::FindUserIdByName(const SString& name) const {
    return manager_.FindUserIdByName(name);
}

bool LobbyChatHost::IsFriend(const SString& name) const {
    return manager_.GetFriendsFoes().IsFriend(name);
}

bool LobbyChatHost::IsFoe(const SString& name) const {
    return manager_.GetFriendsFoes().IsFoe(name);
}

std::int32_t LobbyChatHost::GetCurrentRoomId() const {
    return manager_.GetCurrentRoom().roomId;
}

bool LobbyChatHost::HasPlayOrTacticsSession() const {
    const LobbySessionAssistant* sessions = manager_.GetSessionAssistant();
    // The manager may have no session assistant; that counts as having no session.
    return sessions != nullptr && sessions->HasPlayOrTacticsSession();
}

void LobbyChatHost::SelectChatPane() {
    manager_.GetWinLink()->SelectChat();
}

void LobbyChatHost::AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) {
    // No reply target is given here, unlike in the challenge adapter's AddChallengeLine, which
    // passes one as fourth argument.
    manager_.AddOutputLine(text, colour, weight);
}

int LobbyChatHost::Send(const SocketsMessage& message, std::int32_t sendFlag) {
    return manager_.Send(message, sendFlag);
}
