// The lobby manager's game sessions: the questions about the open sessions, answered by the
// session assistant, and joining a session and inviting to the own one.
#include "app/online/chat/chatassistant.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/watchsession.h"

#include <algorithm>

namespace {

// The invitation to the user's own private session.
constexpr std::int32_t kInviteCode = 520;

} // namespace

bool LobbyManager::HasPlaySession() const {
    return sessions_ && sessions_->CountPlaySessions() > 0;
}

// Counts a play session only until it is finished, so a finished game still open on screen gives
// false here.
bool LobbyManager::HasRunningPlaySession() const {
    if (!sessions_)
        return false;
    const auto& all = sessions_->GetSessionList().GetSessions();
    return std::any_of(all.begin(), all.end(), [](const auto& session) {
        const auto* play = dynamic_cast<const PlayGameSession*>(session.get());
        return play && !play->IsFinished();
    });
}

bool LobbyManager::HasTacticsSession() const {
    return sessions_ && sessions_->CountTacticsSessions() > 0;
}

bool LobbyManager::HasWatchSession() const {
    return sessions_ && sessions_->CountWatchSessions() > 0;
}

bool LobbyManager::HasWatchSessions() const {
    return HasWatchSession();
}

// Without an assistant there are no watch sessions to object, so the answer is true, unlike the
// questions around it, which then say false.
bool LobbyManager::WatchSessionsMayClose() const {
    return !sessions_ || sessions_->CanCloseWatchSessions();
}

bool LobbyManager::HasOwnWatchSession() const {
    return sessions_ && sessions_->HasOwnWatchSession();
}

bool LobbyManager::HasNoSession() const {
    return !HasPlaySession() && !HasTacticsSession() && !HasWatchSession();
}

void LobbyManager::WatchPlayer(std::int32_t userId) {
    const PlayerItem* player = FindPlayer(userId);
    if (!player)
        return;
    // The first test wins when several bits are set: state 0xA (0x8 and 0x2) follows the player
    // and asks for no games. A state with none of the tested bits, such as 0x10, does nothing.
    const std::uint32_t state = player->GetState();
    // Playing, idle or no word: the user follows him; watching: his games are asked for.
    if ((state & 0x4) != 0 || (state & 0x2) != 0 || state == 0)
        FollowPlayer(userId);
    else if ((state & (0x8 | 0x20)) != 0)
        SendRoomValue(userId);
}

// ---- Forwards to the session assistant ----

GameSession* LobbyManager::FindOwnPrivateSession() const {
    // The forwards from here on use sessions_ without testing it, so they need the assistant to
    // exist; the questions above can be asked before that.
    return sessions_->FindOwnPrivateSession();
}

bool LobbyManager::HasSession(std::int32_t sessionId) const {
    return sessions_->HasSession(sessionId);
}

SessionList& LobbyManager::GetSessionList() {
    return sessions_->GetSessionList();
}

bool LobbyManager::CloseWatchSessions() {
    return sessions_->CloseWatchSessions();
}

bool LobbyManager::AreWatchSessionsIdle() const {
    return sessions_->CanCloseWatchSessions();
}

std::int32_t LobbyManager::GetPlayOpponent() const {
    return sessions_->GetOpponentId();
}

// The gate is asked first: while it is closed, the assistant isn't consulted at all.
bool LobbyManager::MayOpenGame(const ClientGameItem& entry) const {
    return connectionHandler_.AreSessionsAllowed() && sessions_->MayOpenGame(&entry);
}

void LobbyManager::OpenGameFromList(const ClientGameItem& entry) {
    sessions_->OpenGameOrSayPrivate(entry, false);
}

WatchSession* LobbyManager::OpenGameEntry(const ClientGameItem& entry) {
    return sessions_->OpenGameEntry(entry, false);
}

// Null while the gate is closed, so callers must test the result.
TacticGameSession* LobbyManager::OpenTacticsSession(const TacticsRecord& record) {
    return connectionHandler_.AreSessionsAllowed() ? sessions_->OpenTacticsSession(record)
                                                   : nullptr;
}

GameSession* LobbyManager::AddSession(std::unique_ptr<GameSession> session) {
    return sessions_->AddSession(std::move(session));
}

void LobbyManager::PlaySessionMedia(std::int32_t sessionId,
                                    const std::vector<std::uint8_t>& media) {
    // Media for a session that isn't open is dropped, with a line in the output pane as the only
    // trace.
    if (!sessions_->HasSession(sessionId)) {
        AddOutputLine("Session not found", kColourSystem, kBold);
        return;
    }
    sessions_->PlaySessionMedia(sessionId, media);
}

void LobbyManager::MarkPlayerInWatchSessions(std::int32_t userId) {
    sessions_->MarkPlayerInWatchSessions(userId);
}

void LobbyManager::StartAutoWatch(std::int32_t mode, const ClientGameItems& games) {
    // The flag is read from the room the user is in now; in a room without it the games are
    // ignored.
    if ((currentRoom_.flags & LobbySessionAssistant::kRoomAutoWatch) != 0)
        sessions_->StartAutoWatch(mode, games);
}

// The session leaves the assistant before the own status is sent. The caller receives ownership
// and decides when the object dies, which matters because the session may still be running its own
// Close.
std::unique_ptr<GameSession> LobbyManager::OnSessionClosed(const GameSession* session) {
    std::unique_ptr<GameSession> closed = sessions_->DetachSession(session);
    SendOwnStatus();
    return closed;
}

// Does nothing without an own private session or when the user would invite himself.
void LobbyManager::SendSessionInvite(std::int32_t userId) {
    const GameSession* own = sessions_->FindOwnPrivateSession();
    if (!own || userId == GetOwnId())
        return;
    // The own id goes into both the status change and the message's user field; the invited player
    // travels in extra, which must be set before ToMessage builds the message.
    RZGameStatusChange invite(kInviteCode, own->GetId(), GetOwnId());
    invite.extra = userId;
    SocketsMessage message = invite.ToMessage();
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
    chat_->AddUnfiltered(GetUserName(userId));
}

// ---- Joining ----

namespace {

constexpr std::int32_t kJoinCode = 3;

} // namespace

// Opens a watch session for the id, or returns the one already open. The result is null while the
// gate is closed, and also when the id belongs to an open session of another kind, because the
// dynamic cast then fails.
WatchSession* LobbyManager::JoinSession(std::int32_t sessionId) {
    if (!connectionHandler_.AreSessionsAllowed())
        return nullptr;
    if (FindSession(sessionId))
        return dynamic_cast<WatchSession*>(FindSession(sessionId));
    // The static cast relies on AddSession handing back the object just made. The list owns it
    // from here; the pointer is borrowed.
    auto* session = static_cast<WatchSession*>(
        sessions_->AddSession(std::make_unique<WatchSession>(sessionId)));
    SocketsMessage join = RZGameStatusChange(kJoinCode, sessionId, GetOwnId()).ToMessage();
    join.userId = GetOwnId();
    join.value = 1;
    // The join goes out after the session is in the list, so an answer from the server can already
    // find it by its id.
    Send(join);
    // The window is optional, but where there is a link it is opened before the session itself
    // opens. The own status follows last, once the session is listed and open.
    if (winLink_)
        winLink_->OpenSessionWindow(*session);
    session->Open();
    SendOwnStatus();
    return session;
}
