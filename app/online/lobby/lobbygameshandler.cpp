/*
 * Turns the lobby's game messages into changes of the open sessions, the room's game list and the
 * challenge list. Handle picks a handler by message type and routed sub-type; that handler reads
 * its record and then acts on the host's sessions, on games_ and on the listeners. Played games
 * cut off by a lost connection stay in gamesAwaitingServer_ until a restart record or a deciding
 * status of the server takes them out, and pendingGameId_ carries a game from an open-game message
 * to the next game list. A status change runs in a fixed order: watcher count, session membership,
 * the notice on a lost game, the open sessions, and last the listed row with the tournament.
 */
#include "app/online/lobby/lobbygameshandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbychallengekeeper.h"
#include "app/online/lobby/lobbygamelistener.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/lobbysessiongate.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/models/watchsession.h"

#include <algorithm>
#include <vector>

namespace {

// Start flags of games that are never refused: a tournament's and a simultaneous game.
constexpr std::uint32_t kNeverRefused = RZSessionData::kTournament | RZSessionData::kSimul;
// A bit of the room's flags, not of a game's: in a room that has it, RefuseFoeGame lets the game
// of a foe through.
constexpr std::uint32_t kEventRoom = 0x2000;
// The session requests of a refused game.
constexpr std::int32_t kRefuseCode = 3;
// Used in both directions: sent as the second request of a refusal, and on arrival it lowers a
// row's watcher count and ends a membership in an open session.
constexpr std::int32_t kLeaveCode = 405;
// The invitation to the user's own private session.
constexpr std::int32_t kInvitationCode = 520;
constexpr std::int32_t kMsgInvitedToSession = 50745;
// The server's words on a game: its adjournment, the results and its finish of a game.
constexpr std::int32_t kServerUserId = 1;
constexpr std::int32_t kServerAdjourned = 406;
// The range 0 to 3 takes in the three results and the finish code 3, so any of them from the
// server counts as a decision.
constexpr std::int32_t kLastResultCode = 3;
constexpr std::int32_t kServerFinished = 285;
constexpr std::int32_t kServerFinishedToo = 301;
// Lobby events of the room's games.
constexpr std::int32_t kMsgFeatured = 2824;
constexpr std::int32_t kMsgNotFeatured = 2825;
// Game status codes.
constexpr std::int32_t kFirstSessionOnlyCode = 260;
constexpr std::int32_t kFinishedCode = 3;
constexpr std::int32_t kAdjournedCode = 406;
// The results of a game's status: Black won, a draw, White won.
constexpr std::int32_t kBlackWonCode = 0;
constexpr std::int32_t kWhiteWonCode = 2;
// This code and the next lie above kFirstSessionOnlyCode, so they switch the row's highlight bit
// and leave its status code as it was.
constexpr std::int32_t kFeaturedCode = 550;
constexpr std::int32_t kNotFeaturedCode = 551;
constexpr std::int32_t kSessionPlayerCode = 500;
constexpr std::int32_t kPlayerGoneCode = 501;
// A value for the state of a listed game, next to ClientGameItem::kStateFinished; it is not a
// status code like those above.
constexpr std::int32_t kAdjournedState = 4;
// The most watchers a game's row counts (the list's record keeps 16 bits).
constexpr std::int32_t kMostViewers = 0xFFFF;
// A broadcast record's flag: the spectator follows the game.
constexpr std::uint32_t kFollowBroadcastFlag = 0x200000;

} // namespace

// The result says whether the message belongs here, not whether its payload could be read: a
// damaged one is still answered with true. The routed sub-type is looked at only for UserData; a
// status list has a message type of its own.
bool LobbyGamesHandler::Handle(SocketsMessage& message) {
    if (message.Type() == MessageType::GameStatusList) {
        HandleGameStatusList(message);
        return true;
    }
    if (message.Type() != MessageType::UserData)
        return false;
    switch (message.Routed()) {
    case RoutedType::StartGame:
        StartGame(message);
        return true;
    case RoutedType::RestartGame:
        RestartGame(message);
        return true;
    case RoutedType::NewGame:
        HandleNewGame(message);
        return true;
    case RoutedType::GameRemoved:
        HandleGameRemoved(message);
        return true;
    case RoutedType::GameList:
        HandleGameList(message);
        return true;
    case RoutedType::OpenGame:
        HandleOpenGame(message);
        return true;
    case RoutedType::SessionRecordA:
        HandleSessionRecordA(message);
        return true;
    case RoutedType::SessionRecordB:
        HandleSessionRecordB(message);
        return true;
    case RoutedType::SessionObservers:
        HandleSessionObservers(message);
        return true;
    // Nothing but the note is made of this message; true still marks it as taken.
    case RoutedType::ManualRestart:
        host_.NoteGameHandled("HandleManualRestart", message);
        return true;
    // Both handlers get the message and the broadcaster's id decides between them: the first
    // returns when it is the user's own, the second when it is not.
    case RoutedType::BroadcastStart:
        HandleBroadcastStart(message);
        OpenBroadcastSession(message);
        return true;
    case RoutedType::SessionAction:
        HandleSessionAction(message);
        return true;
    case RoutedType::GameStatus:
        TakeGameStatus(message);
        return true;
    // The handler name passed on serves only the host's note. TacticGameSession::Route gets the
    // message without it, so both sub-types can share one name.
    case RoutedType::TacticsStart:
    case RoutedType::TacticsOffered:
        RouteTactics("OpenTacticsGame", message);
        return true;
    case RoutedType::TacticsGame:
        RouteTactics("HandleTacticsGame", message);
        return true;
    case RoutedType::TacticsResult:
        RouteTactics("HandleTacticsResult", message);
        return true;
    default:
        return false;
    }
}

// Null means either that there are no sessions any more or that none has the id, so callers need a
// single test.
GameSession* LobbyGamesHandler::FindSession(std::int32_t sessionId) {
    LobbySessionAssistant* sessions = host_.GetGameSessions();
    return sessions ? sessions->Find(sessionId) : nullptr;
}

// ---- Starting and restarting played games ----

void LobbyGamesHandler::StartGame(SocketsMessage& message) {
    host_.NoteGameHandled("StartGame", message);
    RZStartGameData start;
    if (!start.Read(message)) {
        host_.ReportDamagedGame(message);
        return;
    }
    // The result is not looked at: the own challenges are purged and the windows told even when no
    // session opened, for example after a refusal.
    OpenPlaySession(start);
    challenges_.PurgeOwn();
    host_.TellGameChallengesChanged();
}

void LobbyGamesHandler::RestartGame(SocketsMessage& message) {
    host_.NoteGameHandled("RestartGame", message);
    RZStartGameData start;
    if (!start.Read(message)) {
        host_.ReportDamagedGame(message);
        return;
    }
    host_.AddGameLine(SString("Restart Game: ") + start.firstPlayerName + SString(" - ") +
                      start.secondPlayerName);
    // The record is the server's word that the game goes on, so the wait ends on both paths below.
    // Were the id left in, a later normal result would be announced as the server's decision on a
    // lost game.
    gamesAwaitingServer_.erase(start.sessionId);
    // The cast gives null for a missing session and for one that is not a play session; in both
    // cases a session is opened from the record instead.
    if (auto* open = dynamic_cast<PlayGameSession*>(FindSession(start.sessionId))) {
        open->Resume(start);
        open->ShowText(GetMessageText(kMsgGameResumed));
        return;
    }
    // A game the server continues after this client lost its connection.
    if (PlayGameSession* opened = OpenPlaySession(start))
        opened->MarkContinued();
}

void LobbyGamesHandler::TellPlayedGamesConnectionLost() {
    LobbySessionAssistant* sessions = host_.GetGameSessions();
    if (!sessions)
        return;
    for (const auto& session : sessions->GetSessionList().GetSessions()) {
        auto* play = dynamic_cast<PlayGameSession*>(session.get());
        // Sessions of other kinds and finished games are passed over, so their ids never enter the
        // waiting set.
        if (!play || play->IsFinished())
            continue;
        // The clocks stand while nobody can move; the server's restart record resumes them.
        if (PlaySessionKernelLink* kernel = play->GetPlayKernel())
            kernel->StopClock();
        play->ShowText(GetMessageText(kMsgGameConnectionLost));
        // A set, so a second loss before the server has answered leaves one entry for the game.
        gamesAwaitingServer_.insert(play->GetId());
    }
}

// Speaks only when the change comes from the server's user id and the game is waiting; a game that
// was resumed ends without these words. Example: game 70 waits and code 2 arrives from user 1. It
// counts as decided, 70 is erased and the window shows kMsgGameDecidedByServer. The finish code 3
// that follows finds no waiting game and is not announced a second time.
void LobbyGamesHandler::TellServersWordOnLostGame(const RZGameStatusChange& change) {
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

PlayGameSession* LobbyGamesHandler::OpenPlaySession(const RZStartGameData& start) {
    // The gate is asked first because RefuseFoeGame sends requests: while sessions are not allowed
    // it is not called, and the server gets no refusal.
    if (!sessions_.AreSessionsAllowed() || RefuseFoeGame(start))
        return nullptr;
    PlayGameSession* session = host_.GetGameSessions()->OpenPlaySession(start);
    if (!session)
        return nullptr;
    // A new session opens its frame; the next game of the same players keeps its window.
    if (!session->GetWinLink())
        session->CreateFrame();
    ConnectPlaySession(*session);
    // The game's moves also go over a direct link to the opponent once one stands.
    host_.AwaitGamePeerLink(*session);
    // The others see that the user plays now.
    host_.SendOwnGameStatus();
    return session;
}

// Both callbacks keep a plain pointer to this handler, so the session must not call them once the
// handler is gone. They are set on every successful OpenPlaySession, also when the session already
// has its window.
void LobbyGamesHandler::ConnectPlaySession(PlayGameSession& session) {
    session.privateChat = [this](std::int32_t userId, const SString& text) {
        host_.SendGameChat(userId, text);
    };
    session.rematchSender = [this](const PlayGameSession& game) { return SendRematch(game); };
}

bool LobbyGamesHandler::SendRematch(const PlayGameSession& game) {
    // A rematch goes out unless a challenge to the opponent stands already.
    if (challenges_.GetChallenges().FindByTargetId(game.GetOpponentId()))
        return false;
    ChallengeItem challenge;
    game.MakeRematchChallenge(challenge);
    challenges_.AddOwn(challenge);
    return true;
}

// Tournament and simultaneous games pass before any name is looked up. A refusal sends its
// requests at once, so a call is more than a question and should be made once per start record.
bool LobbyGamesHandler::RefuseFoeGame(const RZStartGameData& start) {
    if ((start.flags & kNeverRefused) != 0)
        return false;
    const std::int32_t ownId = host_.GetGamesOwnId();
    const bool ownFirst = start.firstPlayerId == ownId;
    // Example: the own id is 12. With players 12 and 40 the opponent is the second, 40; with
    // players 40 and 12 it is the first, again 40, and the name is taken from the same side.
    const std::int32_t opponent = ownFirst ? start.secondPlayerId : start.firstPlayerId;
    const SString name = ownFirst ? start.secondPlayerName : start.firstPlayerName;
    // The lobby's own name for the user goes before the one in the record; the record's name
    // serves when the lobby's is empty.
    const SString listed = host_.GetGamesUserName(opponent);
    const bool foe = host_.IsGameFoe(listed.Len() > 0 ? listed : name);
    if (!foe || (host_.GetGamesRoomFlags() & kEventRoom) != 0)
        return false;
    // Two requests go out in this order, 3 and then 405, both naming the game's session. The own
    // id stands as the sender and the opponent's id in value.
    for (const std::int32_t code : {kRefuseCode, kLeaveCode}) {
        SocketsMessage request = RZGameStatusChange(code, start.sessionId, ownId).ToMessage();
        request.userId = ownId;
        request.value = opponent;
        host_.SendGameMessage(request);
    }
    host_.SendGameFriendsList();
    return true;
}

// ---- The room's game list ----

void LobbyGamesHandler::AddListener(LobbyGameListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

// A listener that was not added is ignored. Later rounds no longer tell a removed one.
void LobbyGamesHandler::RemoveListener(LobbyGameListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

template <typename Call> void LobbyGamesHandler::TellListeners(Call call) {
    // The calls run over a copy, because a listener may add or remove listeners while it is told,
    // which would invalidate a walk over listeners_. One removed during the round is still called
    // in it and must exist until the round ends; one added is first told in the next round.
    const std::vector<LobbyGameListener*> listeners = listeners_;
    for (LobbyGameListener* listener : listeners)
        call(*listener);
}

// pendingGameId_ is left alone here, so a game that waits for its entry is still looked for in the
// list that comes next.
void LobbyGamesHandler::ClearGames() {
    games_.Clear();
    TellListeners([](LobbyGameListener& listener) { listener.OnGamesCleared(); });
}

void LobbyGamesHandler::HandleGameList(SocketsMessage& message) {
    host_.NoteGameHandled("HandleGameList", message);
    games_.Clear();
    // A failed read is reported but does not stop the handler: the steps below work with what
    // games_ holds then, and the listeners get the new state in place of the old.
    if (!games_.Read(message.GetReadStream()))
        host_.ReportDamagedGame(message);
    if (games_.GetLeftOut() > 0)
        SayGameLimit();
    TellListeners([this](LobbyGameListener& listener) { listener.OnGameListRead(games_); });
    // A hosted tournament takes the results of its games from the refreshed list.
    TournamentAssistant* tournament = host_.GetGameTournament();
    // The rows are walked only when the tournament has an event.
    if (tournament && tournament->HasAnyEvent())
        for (const ClientGameItem& game : games_.items)
            tournament->OnGameResult(game, game.result);
    LobbySessionAssistant& sessions = *host_.GetGameSessions();
    if (pendingGameId_ != 0) {
        const ClientGameItem* pending = games_.Find(pendingGameId_);
        // Cleared whether or not the game was found: the wish to open it holds for one list, and a
        // game missing there is not opened by a later one.
        pendingGameId_ = 0;
        if (pending && MayOpenGame(*pending))
            sessions.WatchGame(*pending);
    }
    sessions.OnGameListArrived(games_.items);
}

void LobbyGamesHandler::HandleNewGame(SocketsMessage& message) {
    host_.NoteGameHandled("HandleNewGame", message);
    ClientGameItem game;
    if (!game.Read(message.GetReadStream())) {
        host_.ReportDamagedGame(message);
        return;
    }
    AddGame(game);
}

void LobbyGamesHandler::SayGameLimit() {
    if (gameLimitSaid_)
        return;
    // Nothing sets this back, not even ClearGames, so the line appears once in the handler's
    // lifetime and not once per room.
    gameLimitSaid_ = true;
    SString text = "The game list holds at most ";
    text += static_cast<std::int32_t>(GameItemList::kMostGames);
    text += " games; the server's further games are not listed.";
    host_.AddGameLine(text);
}

void LobbyGamesHandler::AddGame(const ClientGameItem& game) {
    // Null means the list is full; the players' challenges then stay and the listeners hear
    // nothing. Otherwise this points to the entry kept in games_, which is what the listeners are
    // handed, not the caller's record.
    ClientGameItem* listed = games_.Add(game);
    if (!listed) {
        SayGameLimit();
        return;
    }
    ChallengeItemList& challenges = challenges_.GetChallenges();
    bool removed = false;
    // Each player may stand in the list as challenger and as target, so two players make four
    // removals. Every one of them runs, since |= does not skip its right side after a hit, and the
    // windows are told at most once, after the loop.
    for (const std::int32_t player : {game.whiteId, game.blackId}) {
        removed |= challenges.RemoveByChallenger(player);
        removed |= challenges.RemoveByTargetId(player);
    }
    if (removed)
        host_.TellGameChallengesChanged();
    TellListeners([listed](LobbyGameListener& listener) { listener.OnGameAdded(*listed); });
}

void LobbyGamesHandler::HandleGameRemoved(SocketsMessage& message) {
    host_.NoteGameHandled("HandleGameRemoved", message);
    RemoveGame(message.GetReadStream().ReadInt());
}

void LobbyGamesHandler::RemoveGame(std::int32_t gameId) {
    if (!games_.Find(gameId))
        return;
    // The watch sessions close while the game is still listed. After the removal there is no row
    // left to hand out, so the listeners get just the id.
    host_.GetGameSessions()->CloseWatchSessionsOfGame(gameId);
    games_.Remove(gameId);
    TellListeners([gameId](LobbyGameListener& listener) { listener.OnGameRemoved(gameId); });
}

// The payload holds a count, that many game ids and possibly the entry of the game. Only the first
// id is used; a count or first id of zero or less ends the handling.
void LobbyGamesHandler::HandleOpenGame(SocketsMessage& message) {
    host_.NoteGameHandled("HandleOpenGame", message);
    DataBuffer& payload = message.GetReadStream();
    const std::int32_t count = payload.ReadInt();
    if (count <= 0)
        return;
    const std::int32_t gameId = payload.ReadInt();
    if (gameId <= 0)
        return;
    // Reads past the other ids so that the entry is read from its own start: with count 3 and ids
    // 70, 71, 72, the loop consumes 71 and 72. The check for 4 remaining bytes ends it early when
    // the count promises more ids than the payload has.
    for (std::int32_t k = 1; k < count && payload.Available() >= 4; ++k)
        payload.ReadInt();
    ClientGameItem entry;
    // A failed read is no damage here: it means that the entry has to come from the game list. One
    // that reads also cancels an older waiting game, even if this game may not be opened.
    if (entry.Read(payload)) {
        pendingGameId_ = 0;
        if (MayOpenGame(entry))
            host_.GetGameSessions()->WatchGame(entry);
        return;
    }
    // The entry comes with the next game list.
    host_.RequestRoomGames();
    // One game waits at a time; a later open-game message replaces it.
    pendingGameId_ = gameId;
}

bool LobbyGamesHandler::MayOpenGame(const ClientGameItem& entry) const {
    return sessions_.AreSessionsAllowed() && host_.GetGameSessions()->MayOpenGame(&entry);
}

// ---- The status changes of games ----

void LobbyGamesHandler::TakeGameStatus(SocketsMessage& message) {
    RZGameStatusChange change;
    // A message that does not convert is dropped without a note or a damage report.
    if (!change.FromMessage(message))
        return;
    host_.NoteGameHandled("HandleGameStatus", message);
    ApplyGameStatus(change);
}

void LobbyGamesHandler::HandleGameStatusList(SocketsMessage& message) {
    host_.NoteGameHandled("HandleGameStatusList", message);
    RZGameStatusChangeList list;
    if (!list.FromMessage(message))
        host_.ReportDamagedGame(message);
    // Runs after a failed read too, over the changes the list holds at that point, in their order.
    for (const RZGameStatusChange& change : list.changes)
        ApplyGameStatus(change);
}

void LobbyGamesHandler::CountWatchers(const RZGameStatusChange& change) {
    ClientGameItem* game = games_.Find(change.value);
    if (!game || (change.code != kSessionPlayerCode && change.code != kLeaveCode) ||
        change.userId == game->whiteId || change.userId == game->blackId)
        return;
    // The count stays within 0 and 65535: a join at 65535 keeps 65535, and a leave at 0 keeps 0.
    // The listeners are told in these cases as well.
    if (change.code == kSessionPlayerCode)
        game->viewerCount = std::min(game->viewerCount + 1, kMostViewers);
    else if (game->viewerCount > 0)
        --game->viewerCount;
    TellListeners([game](LobbyGameListener& listener) { listener.OnGameChanged(*game); });
}

int LobbyGamesHandler::ApplyGameStatus(const RZGameStatusChange& change) {
    // A spectator who joins or leaves a listed game: the room's list counts its watchers.
    CountWatchers(change);
    // A change taken as a membership ends here, so neither the sessions' OnGameStatus nor the
    // listed row sees it. The watchers are counted before this, or a spectator leaving an open
    // session would stay in the row's count. A leave for a game without an open session is not
    // taken and goes on.
    if (ApplySessionMembership(change))
        return 0;
    TellServersWordOnLostGame(change);
    LobbySessionAssistant& sessions = *host_.GetGameSessions();
    for (const auto& session : sessions.GetSessionList().GetSessions())
        session->OnGameStatus(change);
    // The own game decided, the room learns that the user is free again.
    if (host_.IsOwnPlayerPlaying() && !host_.HasRunningGame())
        host_.SendOwnGameStatus();
    // Code 500 concerns the one session named in value; 501 goes to the watch sessions with the
    // user's id alone.
    if (change.code == kSessionPlayerCode)
        host_.UpdateGameSessionPlayer(change.value, change.userId);
    else if (change.code == kPlayerGoneCode)
        sessions.MarkPlayerInWatchSessions(change.userId);
    ClientGameItem* game = games_.Find(change.value);
    return game ? ApplyToListedGame(change, *game) : 0;
}

// Codes below 260 are stored in the row. Example: code 2 sets code and result to 2 and reports a
// change. The finish 3 then sets the code to 3, keeps the result 2, reports a change and, in the
// second step, sets the finished state and reports the end.
int LobbyGamesHandler::ApplyToListedGame(const RZGameStatusChange& change, ClientGameItem& game) {
    TournamentAssistant* tournament = host_.GetGameTournament();
    // The tournament is told before the row is touched, so it sees the game with its former code,
    // result and state.
    if (tournament)
        tournament->OnGameEvent(game, change.code);
    if (change.code < kFirstSessionOnlyCode) {
        game.code = change.code;
        // A decided game's row shows its result (code 3 is the finish that follows it).
        if (change.code >= kBlackWonCode && change.code <= kWhiteWonCode)
            game.SetResult(change.code);
        TellListeners([&game](LobbyGameListener& listener) { listener.OnGameChanged(game); });
    }
    if (change.code == kFinishedCode || change.code == kAdjournedCode) {
        game.state =
            change.code == kFinishedCode ? ClientGameItem::kStateFinished : kAdjournedState;
        // Code 406 is not below 260 and was not stored above, so the row would keep the code from
        // before the adjournment; -1 takes its place.
        if (change.code == kAdjournedCode)
            game.code = -1;
        TellListeners([&game](LobbyGameListener& listener) { listener.OnGameEnded(game); });
    } else if (change.code == kFeaturedCode || change.code == kNotFeaturedCode) {
        if (change.code == kFeaturedCode)
            game.gameFlags |= ClientGameItem::kHighlighted;
        else
            game.gameFlags &= ~ClientGameItem::kHighlighted;
        host_.AddGameLine(
            GetMessageText(change.code == kFeaturedCode ? kMsgFeatured : kMsgNotFeatured));
        TellListeners([&game](LobbyGameListener& listener) { listener.OnGameChanged(game); });
    }
    return tournament && tournament->HasAnyEvent() ? 1 : 0;
}

// Takes two kinds of change: an invitation whose extra is the own id, for a session that is not
// open yet, and a leave from an open session. True tells ApplyGameStatus to stop there.
bool LobbyGamesHandler::ApplySessionMembership(const RZGameStatusChange& change) {
    const std::int32_t ownId = host_.GetGamesOwnId();
    if (change.code == kInvitationCode && change.extra == ownId &&
        !host_.GetGameSessions()->HasSession(change.value)) {
        const SString question = host_.GetGamesUserName(change.userId) + SString(" ") +
                                 GetMessageText(kMsgInvitedToSession);
        if (host_.AskGameQuestion(question))
            host_.JoinGameSession(change.value);
        // A No is an answer too: the invitation counts as handled and goes no further.
        return true;
    }
    GameSession* session = FindSession(change.value);
    if (change.code != kLeaveCode || !session)
        return false;
    // The user was sent out of the session (a kick or a dismissal of the session).
    if (change.userId == ownId) {
        session->OnGameGone();
        // The session leaves the list (its window keeps it) and goes; the own status follows.
        const std::unique_ptr<GameSession> closed = host_.GetGameSessions()->DetachSession(session);
        // The session is already off the list when the status goes out; closed still owns it and
        // destroys it when this block is left.
        host_.SendOwnGameStatus();
        return true;
    }
    session->MarkObserverLeft(change.userId);
    return true;
}

// ---- Messages of a session ----

void LobbyGamesHandler::HandleSessionAction(SocketsMessage& message) {
    host_.NoteGameHandled("HandleSessionAction", message);
    // Walks all sessions instead of using FindSession, so several sessions with the same id would
    // each get the action.
    for (const auto& session : host_.GetGameSessions()->GetSessionList().GetSessions())
        if (session->GetId() == message.aux2)
            session->HandleSessionAction(message);
}

void LobbyGamesHandler::HandleSessionRecordA(SocketsMessage& message) {
    host_.NoteGameHandled("HandleSessionRecordA", message);
    ClockStateRecord record;
    record.Read(message);
    // The record is read before the lookup; when no session has the id it is dropped without a
    // report.
    if (GameSession* session = FindSession(message.aux2))
        session->ApplyClockState(record);
}

void LobbyGamesHandler::HandleSessionRecordB(SocketsMessage& message) {
    host_.NoteGameHandled("HandleSessionRecordB", message);
    ClockCorrectionRecord record;
    record.Read(message);
    if (GameSession* session = FindSession(message.aux2))
        session->ApplyClockCorrection(record);
}

// Brings the observers shown in line with the server's full list by way of the differences.
// Example: 5 and 7 are shown as present and 9 as gone, and the message names 7 and 9. Then 5 is
// marked as left, 9 is added again and 7 is not touched, so it is not announced anew.
void LobbyGamesHandler::HandleSessionObservers(SocketsMessage& message) {
    host_.NoteGameHandled("HandleSessionObservers", message);
    GameSession* session = FindSession(message.aux2);
    if (!session)
        return;
    std::vector<std::int32_t> ids;
    if (!message.GetReadStream().ReadIntVector(ids)) {
        host_.ReportDamagedGame(message);
        return;
    }
    // The observers shown as present; one shown as gone who is back is added again.
    std::vector<std::int32_t> listed;
    // The ids are copied out first because MarkObserverLeft and AddObserver, called below, change
    // the observers. Both loops therefore compare with the state before the message.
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

// ---- Broadcasts ----

void LobbyGamesHandler::HandleBroadcastStart(SocketsMessage& message) {
    host_.NoteGameHandled("HandleBroadcastStart", message);
    RZStartBroadcastData record;
    // Four cases end here: an unreadable record, one without a session id, the user's own
    // broadcast, which OpenBroadcastSession takes, and a session id that is already open.
    if (!record.Read(message) || record.sessionId == 0 ||
        record.broadcasterId == host_.GetGamesOwnId() || FindSession(record.sessionId))
        return;
    // No open session has the record's id at this point, so the search goes by Equals on the
    // broadcast records; a match is updated instead of getting a second window.
    if (host_.IsGamesSysop())
        for (const auto& each : host_.GetGameSessions()->GetSessionList().GetSessions())
            if (auto* shown = dynamic_cast<WatchSession*>(each.get());
                shown && shown->IsBroadcast() && shown->GetBroadcastRecord().Equals(record)) {
                shown->UpdateBroadcastData(record);
                return;
            }
    WatchSession* session = host_.OpenBroadcastWatch(record);
    if (session && (record.flags & kFollowBroadcastFlag) != 0)
        session->ResumeFollowing();
}

void LobbyGamesHandler::OpenBroadcastSession(SocketsMessage& message) {
    RZStartBroadcastData broadcast;
    if (!broadcast.Read(message) || broadcast.sessionId == 0 ||
        broadcast.broadcasterId != host_.GetGamesOwnId())
        return;
    // An open watch session of this id ends the handling for everyone; only a system operator's
    // takes the new record.
    if (auto* open = dynamic_cast<WatchSession*>(FindSession(broadcast.sessionId))) {
        if (host_.IsGamesSysop())
            open->UpdateBroadcastData(broadcast);
        return;
    }
    // The callback opens the window when the session asks for it and answers whether the session
    // has a window link afterwards. It captures this handler, which must still exist when it is
    // called.
    std::unique_ptr<WatchSession> made = WatchSession::CreateForBroadcast(
        host_.GetWatchSessionHost(), broadcast, [this](WatchSession& session, bool) {
            host_.OpenGameWindow(session);
            return session.GetWinLink() != nullptr;
        });
    if (!made)
        return;
    // The plain pointer is taken before the move, which leaves made empty. The session is in the
    // list before Open runs, so a lookup by its id finds it during the opening.
    WatchSession* session = made.get();
    host_.GetGameSessions()->AddSession(std::move(made));
    session->Open();
}

// ---- Tactics ----

void LobbyGamesHandler::RouteTactics(const char* handler, SocketsMessage& message) {
    // The gate's answer is passed to Route and not tested here, so tactics messages reach Route
    // while sessions are not allowed too. tacticsSamples_ goes along as the store for the server's
    // results; a false answer is reported as a damaged message.
    host_.NoteGameHandled(handler, message);
    if (!TacticGameSession::Route(host_.GetGameSessions()->GetSessionList(), message,
                                  sessions_.AreSessionsAllowed(), tacticsSamples_))
        host_.ReportDamagedGame(message);
}
