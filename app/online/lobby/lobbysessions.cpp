// The lobby manager's game sessions: the server's start and restart records open and resume
// play sessions by id (a foe's game is refused), and the questions about the open sessions,
// answered by the session assistant.
#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/watchsession.h"
#include "app/online/peer/peersessionlinker.h"

#include <algorithm>

namespace {

// Start flags of games that are never refused: a tournament's and a simultaneous game.
constexpr std::uint32_t kNeverRefused = RZSessionData::kTournament | RZSessionData::kSimul;
constexpr std::uint32_t kEventRoom = 0x2000;
// The session requests of a refused game.
constexpr std::int32_t kRefuseCode = 3;
constexpr std::int32_t kLeaveCode = 405;
// The invitation to the user's own private session.
constexpr std::int32_t kInviteCode = 520;

} // namespace

void LobbyManager::StartGame(SocketsMessage& message) {
    Pass("StartGame", message);
    RZStartGameData start;
    if (!start.Read(message)) {
        ReportDamaged(message);
        return;
    }
    OpenPlaySession(start);
    PurgeOwnChallenges();
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
}

void LobbyManager::RestartGame(SocketsMessage& message) {
    Pass("RestartGame", message);
    RZStartGameData start;
    if (!start.Read(message)) {
        ReportDamaged(message);
        return;
    }
    AddOutputLine(SString("Restart Game: ") + start.firstPlayerName + SString(" - ") +
                      start.secondPlayerName,
                  kColourSystem, kBold);
    gamesAwaitingServer_.erase(start.sessionId);
    if (auto* open = dynamic_cast<PlayGameSession*>(FindSession(start.sessionId))) {
        open->Resume(start);
        open->ShowText(GetMessageText(kMsgGameResumed));
        return;
    }
    // A game the server continues after this client lost its connection.
    if (PlayGameSession* opened = OpenPlaySession(start))
        opened->MarkContinued();
}

void LobbyManager::TellPlayedGamesConnectionLost() {
    if (!sessions_)
        return;
    for (const auto& session : sessions_->GetSessionList().GetSessions()) {
        auto* play = dynamic_cast<PlayGameSession*>(session.get());
        if (!play || play->IsFinished())
            continue;
        // The clocks stand while nobody can move; the server's restart record resumes them.
        if (PlaySessionKernelLink* kernel = play->GetPlayKernel())
            kernel->StopClock();
        play->ShowText(GetMessageText(kMsgGameConnectionLost));
        gamesAwaitingServer_.insert(play->GetId());
    }
}

namespace {

// The server's words on a game: its adjournment, the results and its finish of a game.
constexpr std::int32_t kServerUserId = 1;
constexpr std::int32_t kServerAdjourned = 406;
constexpr std::int32_t kLastResultCode = 3;
constexpr std::int32_t kServerFinished = 285;
constexpr std::int32_t kServerFinishedToo = 301;

} // namespace

void LobbyManager::TellServersWordOnLostGame(const RZGameStatusChange& change) {
    if (change.userId != kServerUserId || gamesAwaitingServer_.count(change.value) == 0)
        return;
    const bool adjourned = change.code == kServerAdjourned;
    const bool decided = (change.code >= 0 && change.code <= kLastResultCode) ||
                         change.code == kServerFinished || change.code == kServerFinishedToo;
    if (!adjourned && !decided)
        return;
    gamesAwaitingServer_.erase(change.value);
    if (auto* play = dynamic_cast<PlayGameSession*>(FindSession(change.value)))
        play->ShowText(
            GetMessageText(adjourned ? kMsgGameAdjournedByServer : kMsgGameDecidedByServer));
}

PlayGameSession* LobbyManager::OpenPlaySession(const RZStartGameData& start) {
    if (!sessionsAllowed_ || RefuseFoeGame(start))
        return nullptr;
    PlayGameSession* session = sessions_->OpenPlaySession(start);
    // A new session opens its frame; the next game of the same players keeps its window.
    if (session && !session->GetWinLink())
        session->CreateFrame();
    // The others see that the user plays now.
    if (session) {
        session->privateChat = [this](std::int32_t userId, const SString& text) {
            if (ChatAssistant* chat = GetChatAssistant())
                chat->SendPrivateChat(userId, text, 1, 0);
        };
        // A rematch goes out unless a challenge to the opponent stands already.
        session->rematchSender = [this](const PlayGameSession& game) {
            if (GetChallengeList()->FindByTargetId(game.GetOpponentId()))
                return false;
            ChallengeItem challenge;
            game.MakeRematchChallenge(challenge);
            AddOwnChallenge(challenge);
            return true;
        };
        // The game's moves also go over a direct link to the opponent once one stands.
        if (peerLinker_)
            peerLinker_->Await(*session);
        SendOwnStatus();
    }
    return session;
}

bool LobbyManager::RefuseFoeGame(const RZStartGameData& start) {
    if ((start.flags & kNeverRefused) != 0)
        return false;
    const bool ownFirst = start.firstPlayerId == GetOwnId();
    const std::int32_t opponent = ownFirst ? start.secondPlayerId : start.firstPlayerId;
    const SString name = ownFirst ? start.secondPlayerName : start.firstPlayerName;
    const SString listed = GetUserName(opponent);
    const bool foe = friendsFoes_->IsFoe(listed.Len() > 0 ? listed : name);
    if (!foe || (currentRoom_.flags & kEventRoom) != 0)
        return false;
    for (const std::int32_t code : {kRefuseCode, kLeaveCode}) {
        SocketsMessage request = RZGameStatusChange(code, start.sessionId, GetOwnId()).ToMessage();
        request.userId = GetOwnId();
        request.value = opponent;
        Send(request);
    }
    SendFriendsList();
    return true;
}

bool LobbyManager::HasPlaySession() const {
    return sessions_ && sessions_->CountPlaySessions() > 0;
}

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
    const std::uint32_t state = player->GetState();
    // Playing, idle or no word: the user follows him; watching: his games are asked for.
    if ((state & 0x4) != 0 || (state & 0x2) != 0 || state == 0)
        FollowPlayer(userId);
    else if ((state & (0x8 | 0x20)) != 0)
        SendRoomValue(userId);
}

// ---- Forwards to the session assistant ----

GameSession* LobbyManager::FindOwnPrivateSession() const {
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

bool LobbyManager::MayOpenGame(const ClientGameItem& entry) const {
    return sessionsAllowed_ && sessions_->MayOpenGame(&entry);
}

void LobbyManager::OpenGameFromList(const ClientGameItem& entry) {
    sessions_->OpenGameOrSayPrivate(entry, false);
}

WatchSession* LobbyManager::OpenGameEntry(const ClientGameItem& entry) {
    return sessions_->OpenGameEntry(entry, false);
}

TacticGameSession* LobbyManager::OpenTacticsSession(const TacticsRecord& record) {
    return sessionsAllowed_ ? sessions_->OpenTacticsSession(record) : nullptr;
}

GameSession* LobbyManager::AddSession(std::unique_ptr<GameSession> session) {
    return sessions_->AddSession(std::move(session));
}

void LobbyManager::PlaySessionMedia(std::int32_t sessionId,
                                    const std::vector<std::uint8_t>& media) {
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
    if ((currentRoom_.flags & LobbySessionAssistant::kRoomAutoWatch) != 0)
        sessions_->StartAutoWatch(mode, games);
}

std::unique_ptr<GameSession> LobbyManager::OnSessionClosed(const GameSession* session) {
    std::unique_ptr<GameSession> closed = sessions_->DetachSession(session);
    SendOwnStatus();
    return closed;
}

void LobbyManager::SendSessionInvite(std::int32_t userId) {
    const GameSession* own = sessions_->FindOwnPrivateSession();
    if (!own || userId == GetOwnId())
        return;
    RZGameStatusChange invite(kInviteCode, own->GetId(), GetOwnId());
    invite.extra = userId;
    SocketsMessage message = invite.ToMessage();
    message.userId = GetOwnId();
    message.value = 1;
    Send(message);
    chat_->AddUnfiltered(GetUserName(userId));
}

// ---- Messages of a session ----

void LobbyManager::HandleSessionAction(SocketsMessage& message) {
    Pass("HandleSessionAction", message);
    for (const auto& session : GetSessionList().GetSessions())
        if (session->GetId() == message.aux2)
            session->HandleSessionAction(message);
}

void LobbyManager::HandleSessionRecordA(SocketsMessage& message) {
    Pass("HandleSessionRecordA", message);
    ClockStateRecord record;
    record.Read(message);
    if (GameSession* session = FindSession(message.aux2))
        session->ApplyClockState(record);
}

void LobbyManager::HandleSessionRecordB(SocketsMessage& message) {
    Pass("HandleSessionRecordB", message);
    ClockCorrectionRecord record;
    record.Read(message);
    if (GameSession* session = FindSession(message.aux2))
        session->ApplyClockCorrection(record);
}

// ---- Joining, leaving and the observers ----

namespace {

constexpr std::int32_t kJoinCode = 3;
constexpr std::int32_t kMsgInvitedToSession = 50745;

} // namespace

WatchSession* LobbyManager::JoinSession(std::int32_t sessionId) {
    if (!sessionsAllowed_)
        return nullptr;
    if (FindSession(sessionId))
        return dynamic_cast<WatchSession*>(FindSession(sessionId));
    auto* session = static_cast<WatchSession*>(
        sessions_->AddSession(std::make_unique<WatchSession>(sessionId)));
    SocketsMessage join = RZGameStatusChange(kJoinCode, sessionId, GetOwnId()).ToMessage();
    join.userId = GetOwnId();
    join.value = 1;
    Send(join);
    if (winLink_)
        winLink_->OpenSessionWindow(*session);
    session->Open();
    SendOwnStatus();
    return session;
}

bool LobbyManager::ApplySessionMembership(const RZGameStatusChange& change) {
    if (change.code == kInviteCode && change.extra == GetOwnId() && !HasSession(change.value)) {
        const SString question =
            GetUserName(change.userId) + SString(" ") + GetMessageText(kMsgInvitedToSession);
        if (AskYesNo(question))
            JoinSession(change.value);
        return true;
    }
    GameSession* session = FindSession(change.value);
    if (change.code != kLeaveCode || !session)
        return false;
    // The user was sent out of the session (a kick or a dismissal of the session).
    if (change.userId == GetOwnId()) {
        session->OnGameGone();
        if (std::unique_ptr<GameSession> closed = OnSessionClosed(session))
            closed.reset();
        return true;
    }
    session->MarkObserverLeft(change.userId);
    return true;
}

void LobbyManager::HandleSessionObservers(SocketsMessage& message) {
    Pass("HandleSessionObservers", message);
    GameSession* session = FindSession(message.aux2);
    if (!session)
        return;
    std::vector<std::int32_t> ids;
    if (!message.GetReadStream().ReadIntVector(ids)) {
        ReportDamaged(message);
        return;
    }
    // The observers shown as present; one shown as gone who is back is added again.
    std::vector<std::int32_t> listed;
    const PlayerItemList& observers = session->GetObservers();
    for (std::int32_t row = 0; row < observers.GetCount(); ++row)
        if (const PlayerItem* observer = observers.GetItem(row);
            observer && (observer->state & PlayerItem::kLeft) == 0)
            listed.push_back(observer->userId);
    for (const std::int32_t userId : listed)
        if (std::find(ids.begin(), ids.end(), userId) == ids.end())
            session->MarkObserverLeft(userId);
    // Each observer added is announced by the session (lobby event 25).
    for (const std::int32_t userId : ids)
        if (std::find(listed.begin(), listed.end(), userId) == listed.end())
            session->AddObserver(userId);
}
