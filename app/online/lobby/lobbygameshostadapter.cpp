/*
 * Passes the games handler's requests on to the lobby manager and stores nothing but the manager
 * reference, so each answer reflects the manager's state at the moment of the call. The manager
 * makes this adapter in its initializer list, before its constructor body fills in the own player,
 * the sessions, the peer linker and the friends and foes; calls that reach those need a finished
 * manager. Pointers handed out are borrowed: the objects stay with the manager.
 */
#include "app/online/lobby/lobbygameshostadapter.h"

#include "app/online/chat/chatassistant.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/peer/peersessionlinker.h"

void LobbyManager::GamesHostAdapter::NoteGameHandled(const char* handler, SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::GamesHostAdapter::ReportDamagedGame(const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::GamesHostAdapter::GetGamesOwnId() const {
    return manager_.GetOwnId();
}

SString LobbyManager::GamesHostAdapter::GetGamesUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

// Send only posts the message to the lobby's window: 0 means it could not be posted, any other
// value that it waits to be written, not that it has gone out.
int LobbyManager::GamesHostAdapter::SendGameMessage(const SocketsMessage& message) {
    return manager_.Send(message);
}

void LobbyManager::GamesHostAdapter::TellGameChallengesChanged() {
    LobbyEvent event(LobbyEvent::kChallengesChanged, manager_.GetOwnId());
    manager_.Broadcast(event);
}

void LobbyManager::GamesHostAdapter::AddGameLine(const SString& text) {
    manager_.AddOutputLine(text, kColourSystem, kBold);
}

bool LobbyManager::GamesHostAdapter::AskGameQuestion(const SString& question) {
    return manager_.AskYesNo(question);
}

LobbySessionAssistant* LobbyManager::GamesHostAdapter::GetGameSessions() {
    return manager_.sessions_.get();
}

TournamentAssistant* LobbyManager::GamesHostAdapter::GetGameTournament() {
    return manager_.tournament_.get();
}

bool LobbyManager::GamesHostAdapter::IsGamesSysop() const {
    return manager_.IsSysop();
}

std::uint32_t LobbyManager::GamesHostAdapter::GetGamesRoomFlags() const {
    return manager_.currentRoom_.flags;
}

bool LobbyManager::GamesHostAdapter::IsGameFoe(const SString& name) const {
    return manager_.friendsFoes_->IsFoe(name);
}

// Tests one bit, whatever others are set: a state of 0x5 gives 0x4 and true, 0x3 gives 0 and
// false.
bool LobbyManager::GamesHostAdapter::IsOwnPlayerPlaying() const {
    return (manager_.ownPlayer_->state & kPlayingState) != 0;
}

bool LobbyManager::GamesHostAdapter::HasRunningGame() const {
    return manager_.HasRunningPlaySession();
}

void LobbyManager::GamesHostAdapter::SendOwnGameStatus() {
    manager_.SendOwnStatus();
}

void LobbyManager::GamesHostAdapter::SendGameFriendsList() {
    manager_.SendFriendsList();
}

void LobbyManager::GamesHostAdapter::SendGameChat(std::int32_t userId, const SString& text) {
    if (ChatAssistant* chat = manager_.GetChatAssistant())
        chat->SendPrivateChat(userId, text, 1, 0);
}

// The linker is absent until late in the manager's constructor and again during its destruction;
// the request then does nothing.
void LobbyManager::GamesHostAdapter::AwaitGamePeerLink(PlayGameSession& session) {
    if (manager_.peerLinker_)
        manager_.peerLinker_->Await(session);
}

void LobbyManager::GamesHostAdapter::UpdateGameSessionPlayer(std::int32_t sessionId,
                                                             std::int32_t userId) {
    manager_.UpdateSessionPlayer(sessionId, userId);
}

void LobbyManager::GamesHostAdapter::RequestRoomGames() {
    manager_.RequestRoomData(false);
}

void LobbyManager::GamesHostAdapter::JoinGameSession(std::int32_t sessionId) {
    manager_.JoinSession(sessionId);
}

// Null when the connection handler allows no sessions. Otherwise the session already has its
// window, is open and belongs to the session assistant, so the caller must not delete it.
WatchSession*
LobbyManager::GamesHostAdapter::OpenBroadcastWatch(const RZStartBroadcastData& record) {
    return manager_.OpenWatchSessionFor(record);
}

LobbySessionHost* LobbyManager::GamesHostAdapter::GetWatchSessionHost() {
    return manager_.watchHost_.get();
}

// winLink_ needs no test here: the manager's constructor puts a plain link in place of a null one.
void LobbyManager::GamesHostAdapter::OpenGameWindow(WatchSession& session) {
    manager_.winLink_->OpenSessionWindow(session);
}
