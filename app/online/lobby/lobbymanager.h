#pragma once
// LobbyManager: the centre of the online client while the user is connected to the playing
// server. It owns the one server connection, the model of the current room, the queue of
// received messages, the keep-alive and reconnection timers and its helpers. Every received
// message reaches the user-interface thread through the lobby's message window and is dispatched
// there in arrival order; every sent message goes the same way, size-checked. It talks to the
// lobby window only through its LobbyManagerWinLink and to the rest of the program through
// LobbyEvent broadcasts and LobbyInquiry questions; the windows that show a family's state (the
// room's games and rooms, the players, the photos) hear its news through typed listeners.
#include "app/core/events/appeventbus.h"
#include "app/engines/socketaddress.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/connection/accountlimits.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/groupitem.h"
#include "app/online/lobby/geodatamanager.h"
#include "app/online/lobby/lobbyadministrationhandler.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbychallengehandler.h"
#include "app/online/lobby/lobbychathost.h"
#include "app/online/lobby/lobbyconnectionhandler.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbyeventhandler.h"
#include "app/online/lobby/lobbygameshandler.h"
#include "app/online/lobby/lobbymailhandler.h"
#include "app/online/lobby/lobbymediahandler.h"
#include "app/online/lobby/lobbyowndatarequest.h"
#include "app/online/lobby/lobbyplayerlistener.h"
#include "app/online/lobby/lobbyroomlistener.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbyroomshandler.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/rztraceroute.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/startgamedata.h"
#include "app/online/records/geoplaces.h"
#include "app/online/roomlistdata.h"
#include "common/pointerlist.h"
#include "framework/base/link.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

class LobbyClientConnection;
class LobbyPlayerListKernel;
class ChallengeItem;
class ChessClientData;
class ClientChatData;
class RZChatStreamData;
class LobbyManagerWinLink;
class StringList;
class PlayerStatusRecord;
struct LogonAnswer;
struct RZStartGameData;
struct ConductVote;
struct RZGameStatusChange;
class PlayGameSession;
class PeerSessionLinker;
class LobbySessionHost;
class RankRequirements;
class RatingHistory;
class UserListsRecord;
class RZGame;
struct TacticResults;

// A server of the server list: host, port and the seconds a log-on may take.
struct LobbyServerEntry {
    SString host;
    std::uint16_t port = 0;
    std::uint32_t logonTimeout = 10;
};

// A message that reached a handler: the handler's name, the message's type and sub-type and its
// payload length.
struct HandledMessage {
    std::string handler;
    std::uint16_t type = 0;
    std::uint16_t subType = 0;
    std::int32_t payloadLength = 0;
};

class LobbyManager : public AppEventBusDevice, public LinkHdl {
public:
    // Output colours and weights.
    static constexpr std::int16_t kColourSystem = 10;
    static constexpr std::int16_t kColourAlert = 12;
    static constexpr std::int16_t kColourConnect = 14;
    static constexpr std::int16_t kBold = 700;
    static constexpr std::int16_t kNormal = 400;
    // Catalog texts of the connection lines.
    static constexpr std::int32_t kMsgNextServer = 1911;
    static constexpr std::int32_t kMsgServerDown = 1912;
    static constexpr std::int32_t kMsgSocketConnected = 1913;
    static constexpr std::int32_t kMsgConnectionLost = 1914;
    static constexpr std::int32_t kMsgLoggedOn = 1925;
    static constexpr std::int32_t kMsgConnecting = 1976;
    static constexpr std::int32_t kMsgConnectError = 50795;
    static constexpr std::int32_t kMsgServerClosed = LobbyConnectionHandler::kMsgServerClosed;
    // What the connection tells of redirects and of frames it cannot read.
    static constexpr std::int32_t kMsgTooManyRedirects =
        LobbyConnectionHandler::kMsgTooManyRedirects;
    static constexpr std::int32_t kMsgUnreadableFrame = 3736;
    // What a played game's window is told of the connection: lost, and its game resumed.
    static constexpr std::int32_t kMsgGameConnectionLost =
        LobbyGamesHandler::kMsgGameConnectionLost;
    static constexpr std::int32_t kMsgGameResumed = LobbyGamesHandler::kMsgGameResumed;
    // ... or, instead of resuming it, the server adjourned or ended the game.
    static constexpr std::int32_t kMsgGameAdjournedByServer =
        LobbyGamesHandler::kMsgGameAdjournedByServer;
    static constexpr std::int32_t kMsgGameDecidedByServer =
        LobbyGamesHandler::kMsgGameDecidedByServer;
    static constexpr std::int32_t kMaxRedirectsInARow = LobbyConnectionHandler::kMaxRedirectsInARow;
    static constexpr std::int32_t kMsgNameRefused = 1374;
    static constexpr std::int32_t kMsgDataRefused = 1920;
    // Limits and periods.
    static constexpr std::int32_t kMaxPayload = 184320;
    static constexpr std::uint32_t kKeepAlivePeriod = 10000;
    static constexpr std::uint32_t kRetryDelay = 6000;
    static constexpr std::uint32_t kTimeLinePeriod = 1800000;
    static constexpr std::uint32_t kReconnectLogonTimeout = 10;
    static constexpr std::int32_t kMaxReconnectAttempts = 6;
    static constexpr std::uint32_t kDisconnectWait = 3999;
    static constexpr std::uint32_t kDropWait = 50;
    static constexpr std::int32_t kReceiveQueueCapacity = 16;
    // Read messages at the queue's head are removed in runs of this many.
    static constexpr std::int32_t kQueueCompaction = 256;
    static constexpr std::int32_t kUserIdleForLongLimit = 120;
    // How many handled messages GetHandled keeps at most.
    static constexpr std::size_t kHandledKept = 4096;

    // Copies the identity; keeps the window link (not owned).
    LobbyManager(const LogonIdentity& identity, LobbyManagerWinLink* winLink);
    ~LobbyManager() override;
    LobbyManager(const LobbyManager&) = delete;
    LobbyManager& operator=(const LobbyManager&) = delete;

    // --- events and inquiries ---
    // Kind 36 for the own id while logged on sets the away state; everything else is ignored.
    void OnAppEvent(AppEvent& event) override;
    // Broadcasts the event with this manager as its sender.
    void Broadcast(class LobbyEvent& event);
    // The window is told of the room's players until it is removed (not owned); a window added
    // twice is told once.
    void AddPlayerListener(LobbyPlayerListener& listener);
    void RemovePlayerListener(LobbyPlayerListener& listener);
    // Each tells the player listeners, then the bus: an arrival as lobby event 9 (no data: the
    // room tree counts its players), a changed record as event 10 and departures as event 16
    // (the record and the ids as the data, for the observer lists of the sessions).
    void TellPlayerAdded(const PlayerItem& player);
    void TellPlayerRefreshed(const PlayerItem& player);
    void TellPlayersLeft(const std::vector<std::int32_t>& userIds);
    // The handler of the rooms, whom the windows ask to tell them of the server's rooms.
    LobbyRoomsHandler& GetRoomsHandler() { return rooms_; }
    // The handler of the media, whom the windows that show players' photos ask to tell them
    // of settled photo questions.
    LobbyMediaHandler& GetMediaHandler() { return media_; }
    // The handler of the connection's messages: it counts the unanswered keep-alives and runs
    // the server's upgrade offers through the upgrade host it is given.
    LobbyConnectionHandler& GetConnectionHandler() { return connectionHandler_; }
    // The handler of the challenges, which keeps the one open rematch dialog.
    LobbyChallengeHandler& GetChallengeHandler() { return challengeHandler_; }

    // --- life cycle ---
    virtual void Disconnect();
    // False while a blocking operation runs or operations are pending.
    virtual bool CanClose();
    virtual void ResetHelpers();
    virtual void SendStatusRecord(std::uint32_t state);
    virtual void SetAway(bool away);
    // A hook of the product layer; nothing here.
    virtual void OnProductHook(std::int32_t) {}
    virtual void OpenWatchSession(std::int32_t sessionId);
    // A spectator's watch session of another user's broadcast (a copy of its record), its
    // window opened, asking for the game and joining; appended to the session list. Null while
    // sessions are not allowed.
    virtual WatchSession* OpenWatchSessionFor(const RZStartBroadcastData& record);
    // A watch session of the start record with its window opened (a game put on many boards
    // goes to the many-boards window, which opens the session itself); null when none opened.
    virtual std::unique_ptr<WatchSession> OpenWatchSessionFromStart(const RZStartGameData& start,
                                                                    bool multiBoard);
    // OpenWatchSessionFromStart, and the session that came back appended to the session list.
    virtual WatchSession* OpenWatchSessionAndAdd(const RZStartGameData& start, bool multiBoard);
    virtual LobbySession* FindSession(std::int32_t sessionId);

    // --- receive and send paths ---
    // Posts a copy of the received message to the lobby's message window, except a message the
    // program ignores, which goes at once; true. What was received and is not yet handled is
    // bounded: past kMaxUnhandledReceiveBytes the connection stops reading from its socket
    // until the handling has brought it below kResumeReceiveBytes and the window has handled
    // what is queued before it and drawn itself, so that a flood leaves keys and paints their
    // turn.
    bool OnReceive(const SocketsMessage& message);
    static constexpr std::size_t kMaxUnhandledReceiveBytes = 256 * 1024;
    static constexpr std::size_t kResumeReceiveBytes = kMaxUnhandledReceiveBytes / 2;
    // The messages dispatch would do nothing with (type 800).
    static bool IsIgnoredMessage(const SocketsMessage& message);
    // The bytes a received message takes while it waits to be handled.
    static std::size_t UnhandledBytesOf(const SocketsMessage& message);
    std::size_t GetUnhandledReceiveBytes() const { return unhandledReceiveBytes_; }
    bool IsReceivePaused() const { return receivePaused_; }
    // Posts a copy to be written; 0 when it could not be posted. Send flag 0 plain, -1 a ping,
    // above 0 the session id told about the write result.
    virtual int Send(const SocketsMessage& message, std::int32_t sendFlag = 0);
    // Writes at once, then pumps the writes that wait.
    void SendNow(const SocketsMessage& message, std::int32_t sendFlag = 0);
    // The last message of a session that goes away: written at once, the waiting writes pumped.
    void SendAndPump(const SocketsMessage& message) { SendNow(message, 0); }
    // The receive runner: dispatches in arrival order, queues while busy or held.
    void RunReceiveQueue(const SocketsMessage& message);
    // The writer: size check, write, error reaction; the pending count falls by one.
    int WriteMessage(const SocketsMessage& message, std::int32_t sendFlag);
    // The window procedure of the lobby's message window: 1 when it took the message.
    static int HookCallback(void* window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);
    // Holds incoming messages in the queue (a room change waits).
    void SetHold(bool hold) { hold_ = hold; }
    // A yes/no question over the active frame under the modal guard; true for Yes.
    bool AskYesNo(const SString& question);
    // The same with No as the default answer (Enter answers No).
    bool AskYesNoDefaultNo(const SString& question);
    // The text-input dialog with the prompt under the modal guard; true when confirmed.
    bool AskText(const SString& prompt, SString& text);
    // Runs the dialog under the modal guard and answers its answer.
    bool RunModal(const std::function<bool()>& dialog);

    // --- dispatch ---
    virtual bool Dispatch(SocketsMessage& message);
    virtual bool DispatchUserData(SocketsMessage& message);
    virtual void HandleChat(SocketsMessage& message);
    // The server's restart record of a game (routed 11).
    void RestartGame(SocketsMessage& message) { gamesHandler_.RestartGame(message); }
    virtual bool MayEnterRoom(const GroupItem& room);
    virtual void OnRoomEntered(const GroupItem& room);

    // --- connecting, log-on outcomes, keep-alive ---
    int Connect(std::uint32_t logonTimeout);
    void ConnectCurrentServer();
    void ConnectNextServer();
    void ShowServerDown();
    void OnLogonAccepted(const LogonAnswer& answer);
    void RequestAccountData();
    bool CompleteNewMemberData();
    bool RetryLogon();
    // Shows the log-on dialog again; a cancel closes the connection and ends the attempt.
    void RetryOrGiveUp();
    void KeepAlive();
    // The keep-alive answer (type 13), as the connection handler takes it.
    void HandleKeepAliveAnswer(SocketsMessage& message) { connectionHandler_.Handle(message); }
    // The user's ping of the server (the connection handler's).
    void SendPing() { connectionHandler_.SendPing(); }
    void OnLostConnection();
    // The connection's socket closed: after a frame that could not be read the manager says
    // so and reconnects as after any lost connection; an orderly close is left to the
    // keep-alive, which finds it.
    long OnConnectionClosed(void* connection);
    int Reconnect();
    // The connection the user's Connect command asks for: a connected one whose own id the
    // server has not told yet; else null, after a ping and a reconnection in the retry delay
    // while logged on, or, once offline (the attempts given up, the server's end, a stopped
    // log-on), after starting a new log-on at the first server of the list.
    LobbyClientConnection* GetConnectionOrRetry();
    // Follows the server's redirect (type 26) to the server it names: at most
    // kMaxRedirectsInARow in a row, and to a server that is not among the configured ones only
    // when the user agrees (the log-on, with the password, goes there only then). 0, or the
    // count of open sessions that keep the connection (nothing is done then).
    std::int32_t HandleRedirect(SocketsMessage& message) {
        return connectionHandler_.FollowRedirect(message);
    }
    void DropConnection();
    void DeleteConnection();
    void OnSocketConnected();
    void ShowLocalTime();
    void ReenterRoom();
    virtual void OnLogonRefusal17();
    virtual void OnLogonRefusal23();
    void OnLogonRefusal24();
    virtual void OnLogonRefusal30();
    virtual void OnAccountCreateFailed();
    virtual void OnAccountCreated();
    virtual void OnPasswordRejected();
    virtual void OnAccountNameRefused();
    virtual void OnAccountDataRefused();
    // The connection's notifications: the log-on timed out or the connect failed; both end
    // the attempt on the next turn of the message loop, outside the connection's own call.
    void OnConnectAttemptEnded();
    // Any message received on the connection: the keep-alive counts from here.
    void NoteTraffic();

    // --- handlers of the connection's notifications ---
    void HandleClientsEntered(SocketsMessage& message);
    void HandleRoomClients(SocketsMessage& message);
    void HandleClientsLeft(SocketsMessage& message);
    // The room list (113), which the rooms handler keeps and tells; the room to enter is
    // entered when the list holds it, else asked for once.
    void HandleRoomList(SocketsMessage& message) { rooms_.HandleRoomList(message); }

    // --- rooms ---
    // Enters the room: the own challenges go, the room's lists are emptied, its welcome page
    // shown, message 111 sent; 1 when entered, 0 when refused.
    int EnterRoom(const GroupItem& room);
    // A user's room change: at least 3 s after the last one, with arriving messages held.
    void ChangeRoom(const GroupItem& room);
    void ChangeRoomById(std::int32_t roomId);
    // The calendar's and the event lists' name of the same room change: a room the lobby knows
    // is entered at once, any other is asked from the server and entered when it arrives.
    void EnterRoomById(std::int32_t roomId) { ChangeRoomById(roomId); }
    void EnterCurrentOrFirstRoom();
    static bool IsRoomChangeInProgress();
    // The room a room list named, kept until the next list; null before the first.
    const RoomListData* GetRoomList() const { return rooms_.GetRoomList(); }

    // --- the room's players and challenges ---
    std::int32_t CountPlayers();
    // Copies the players who did not leave into the target; answers the count of the list.
    std::int32_t CopyPlayerList(PlayerItemList& target) const;
    void CopyChallengeList(ChallengeItemList& target) const;
    // A challenge of a listed challenger the own seeks or an open rematch take up; true when
    // taken.
    bool OnIncomingChallenge(const ChallengeItem& challenge);
    // The user's own challenge: rating stakes, category and room set, sent to its opponent.
    void AddOwnChallenge(const ChallengeItem& challenge);
    void AcceptChallenge(const ChallengeItem& challenge);
    void CreateSeek();
    void WithdrawChallenge(const ChallengeItem& challenge);
    // The user's counter-offer to a challenge addressed to him: the edited copy goes back to the
    // challenger as the own reply (state 5) and replaces the challenge.
    void CounterChallenge(const ChallengeItem& challenge, const ChallengeItem& edited);
    void PurgeOwnChallenges();
    int ChallengePlayer(PlayerItem* player);
    // The challenge being accepted (a copy), null when none.
    const ChallengeItem* GetAccepting() const { return challengeHandler_.GetAccepting(); }
    // --- the rematch dialog ---
    // Sends the challenge, its status set by the caller, back to its challenger.
    void AnswerChallenge(const ChallengeItem& challenge);
    // The open rematch dialog is gone; the next rematch offer may open one again.
    void ForgetRematchDialog() { challengeHandler_.ForgetRematchDialog(); }

    // --- own status, own data and event registration ---
    std::uint32_t ComputeOwnStatus() const;
    bool SendOwnStatus();
    void ApplyOwnStatusLocally();
    void UpdateAutoAway();
    bool EditOwnData();
    void ShowOwnDataDialog();
    void OnOwnDataWaitExpired();
    int EditChallengeFilter();
    void RegisterForEvent();
    void ToggleEventRegistration();
    void UpdateOwnRatings(std::int32_t category, std::int32_t rating);
    bool HasAdminRight() const;
    bool HasRoomPrivilege() const;
    std::int32_t GetChatAllowance() const;
    void SendPlainRequest40();
    // The registration rooms, which the event handler keeps: asked to join, asked to leave,
    // registered.
    std::int32_t GetRegistrationRoom(int which) const {
        return eventHandler_.GetRegistrationRoom(which);
    }
    void SetRegistrationRooms(std::int32_t join, std::int32_t leave, std::int32_t registered) {
        eventHandler_.SetRegistrationRooms(join, leave, registered);
    }

    // --- further messages, player queries ---
    void QueryPlayer(const SString& name, void* context = nullptr);
    bool QueryPlayerDialog();
    PlayerItem* QueryPlayerById(std::int32_t userId);
    // The search for a player, which the rooms handler runs and which offers the name searched
    // last.
    bool FindPlayerDialog() { return rooms_.FindPlayerDialog(); }
    // The player's rating results, which the administration handler shows or asks for.
    void ShowPlayerRatings(std::int32_t userId, const SString& name) {
        administration_.ShowPlayerRatings(userId, name);
    }
    // Shows a member's rating results from a rating data answer (the message, his user id and
    // name, the names of known players) and answers what the lobby does next: 99 queries the
    // member, -id the opponent of user id id. The program's rating dialogs install it; without one
    // nothing shows.
    using RatingResultsRunner = std::function<int(const SocketsMessage&, std::int32_t,
                                                  const SString&, const PlayerIdCache&)>;
    static void SetRatingResultsRunner(RatingResultsRunner runner);
    // Asks the server for the top rating list of the list word (routed 1000/502 with the word
    // and the count); the list it sends back shows.
    void RequestTopRatingList(std::int32_t listWord, std::int32_t count);
    PlayerItem* ShowOpponentInfo(std::int32_t userId);
    void MessageTwoPlayers(const SString& first, const SString& second, StringList* history);
    void SendChatToUsers(const std::vector<std::int32_t>& userIds, const SString& text,
                         std::int16_t weight);
    void RequestPlayerEvaluation(std::int32_t userId);
    void RequestQuickEvaluation(std::int32_t userId);
    void WriteMailTo(std::int32_t userId);
    void EndTournamentView();
    void OpenTournamentWindow();
    // The outage notice the page pane shows when no server can be reached: the program's own
    // page (a text of its catalog), never a page of another site.
    SString GetOutagePageAddress() const;
    // Whether the players' evaluations may be asked for: the first allowance counter and no
    // guest.
    bool MayEvaluatePlayers() const;
    bool HasRatingData() const { return administration_.GetOwnRatingData() != nullptr; }

    // --- requests ---
    void RequestRoomData(bool force);
    void RequestRoomInfo(std::int32_t roomId);
    void RequestRoomTree(std::int32_t rootId);
    void SendEditionNotice();
    void SendRoomEntryNotice();
    void SendRoomText(const SString& a, const SString& b);
    void SendRoomValue(std::int32_t value);
    void SendTacticsRoomRecord(const SocketsMessage& record);
    void SendRequest27();
    void SendRequest40(std::int32_t value);
    void SendRequest177();
    void SendEventRequest(std::int32_t a, std::int32_t b);
    void SendEventRequest505(std::int32_t value);
    void SendEventRequest507(std::int32_t value);
    void SendEventRequest509(std::int32_t value);
    void SendValue921(std::int32_t value);
    void SendPlayerQuery(const SString& name);
    void QueryElo(std::int32_t userId, const SString& name);
    bool AskEloQuery();
    // Following a player, which the rooms handler does and keeps.
    void FollowPlayer(std::int32_t userId) { rooms_.FollowPlayer(userId); }
    static bool IsNotFollowingText(const SString& text);
    void SendFriendsFoes();
    void SendGeoRequest(const GeoPosition& cornerA, const GeoPosition& cornerB);
    void SendGeoRecord(GeoPlaceRecord record);
    void SendOwnName21();
    void SendOwnName700();
    void SendOwnProfile();
    bool SendNewMemberRequest();
    // The password change: the password dialog over the log-on identity, asking for the
    // current password first; when confirmed the identity goes to the server as message 20,
    // the new password becomes the lobby's, and the program stops remembering the old one.
    // Guarded against re-entry; false when cancelled or without a dialog.
    bool ChangePassword();
    void SendSystemChat(const SString& text, std::int32_t value);
    void SendTacticsNext();
    // The tactics exercises of a room without category word: started with the request's
    // three values while no game or exercise runs, stopped while one runs; false when not sent.
    bool SendTacticsStart(std::int32_t a, std::int32_t b, std::int32_t c);
    bool SendTacticsStop();
    void SendTacticsAction(const SessionAction& action, std::int32_t sendFlag);
    // The server tactics' requests under the names of the tactics run: the next task (802),
    // the run given up (801, while a run exists outside a variant room) and an answer (803).
    void RequestNextTactic();
    bool SendTacticsGiveUp();
    void SendTacticAnswer(const SessionAction& answer, std::int32_t sendFlag);
    // A finished run's results (the server's) go into the own tactics rating.
    void StoreTacticsResults(const TacticResults& results);
    // The broadcast's start from the user in the current room (routed 150).
    void SendBroadcastStart(RZStartBroadcastData start);
    // The user's own broadcasts of the files' last games on a many-boards window of their
    // own; false when none was announced.
    bool StartMultiBroadcast(const std::vector<SString>& files);
    void SendItemOffer(std::int32_t amount0, std::int32_t amount1, const SocketsMessage& offer);

    // --- player photos ---
    // The photo question of a listed player, which the media handler asks the server unless
    // its cache holds a fresh photo or knows he has none.
    void RequestPhoto(std::int32_t userId);

    // --- ping and trace route ---
    // Pings the player through the server; the connection handler times his reply.
    void PingPlayer(std::int32_t userId, std::int32_t sendFlag) {
        connectionHandler_.PingPlayer(userId, sendFlag);
    }
    void PingPlayerByName(const SString& name);
    void SendTraceHop(const SString& address);
    // Traces the route to the host on a worker thread; false while a trace runs.
    bool StartTraceRoute(const SString& host);
    bool IsTraceRunning() const;
    void DeliverRoutePoint(const GeoPosition& position);
    bool IsConnectionGivenUp() const { return connectionGivenUp_; }
    // Asks the server for the names of the users the name cache does not know.
    void RequestUserNames(const std::vector<std::int32_t>& userIds);
    // Asks the server for the names of the history's opponents the name cache lacks.
    void RequestOpponentNames(const RatingHistory& history);
    // The own rating data (message 501) as last received; none before.
    const SocketsMessage* GetRatingData() const { return administration_.GetOwnRatingData(); }
    // A member list of message 151 (mode 0), 147 (1) or 155 (2): the names the cache lacks
    // are asked for, then its dialog opens; an empty list only tells so.
    void ShowMemberList(const UserListsRecord& record, std::int32_t mode);
    // Shows what the member lacks for the next rank, from message 153, in its dialog; false
    // without a dialog.
    bool OpenRankInformation(const RankRequirements& requirements);
    // Empties the user-name cache and the marks on its entries.
    void ResetUserNameCache();
    // Empties the password the program stored for the log-on.
    void ForgetStoredPassword();

    // --- services ---
    void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight,
                       std::int32_t replyTarget = 0);
    // Sends the line to the output pane as a system line (sender "LOG", id 1) addressed to
    // the own player: the chat assistant publishes it to the chat windows that listen.
    void PostChatData(ClientChatData& line);
    // Sends a chat line a chat window or another part built, through the chat assistant.
    void SendChatRecord(RZChatStreamData& record);
    void PostOutputFromThread(const SString& text);
    // Runs the call on the user-interface thread, from any thread; dropped when the manager
    // is gone by then.
    void PostToUiThread(std::function<void(LobbyManager&)> call);
    // A line of the route trace, from the tracing thread, for the output pane.
    void PostTraceLine(const SString& line);
    // The place of a hop of the route trace, for the world map's route.
    void PostRoutePoint(const GeoPosition& position);
    SString GetUserName(std::int32_t userId) const;
    PlayerItem* FindPlayer(std::int32_t userId) const;
    std::int32_t FindUserIdByName(const SString& name) const;
    PlayerItem* FindPlayerByName(const SString& name) const;
    std::int32_t GetLocalPlayerId() const;
    std::int32_t GetOwnId() const;
    bool IsConnected() const;
    bool HasOwnId() const;
    // A connection whose logon the server has answered (it assigned the own user id).
    bool HasConnection() const;
    bool IsOnline() const;
    bool IsGuest() const;
    // Whether the user may write to the whole room: in a room with flag 0x2 unless a guest, in
    // any room from member rank 7 on.
    bool MayBroadcastChat() const;
    // Whether an incoming challenge passes the own formula: always with flag 0x40 or as a guest;
    // never from a challenger missing from the player list; else the formula's challenge test,
    // its player test (or instead the stakes test), then the connection test.
    bool AcceptsChallenge(const ChallengeItem& challenge) const;
    // The challenge formula's name of the same test.
    bool PassesChallengeFormula(const ChallengeItem& c) const { return AcceptsChallenge(c); }
    bool IsSysop() const;
    bool IsAway() const;
    std::int32_t GetIdleLimit() const;
    bool MayUseCounter0Feature() const;
    // --- the lobby commands' permissions and calls ---
    // The broadcast starts (plain and media): a member logged on.
    bool MayBroadcast() const;
    bool MayMediaBroadcast() const;
    // The streaming pane: a member in a room with media (flag kMediaRoomFlag); the encoder
    // pane: the same room and a member rank above kLeastEncoderRank.
    static constexpr std::uint32_t kMediaRoomFlag = 0x80000;
    static constexpr std::int16_t kLeastEncoderRank = 3;
    bool MayStream() const;
    bool MayEncode() const;
    // The thalers account and purchases: not a guest, with the payments at hand.
    bool MayUsePayments() const;
    // The payments manager asks for the own account (450).
    bool ShowAccount();
    // The payments manager's purchase exchange (453).
    bool BuyWithThalers();
    // The friends dialog; when confirmed the listed players are marked again and the friends
    // go to the server. Guarded against re-entry; false without a dialog or when cancelled.
    bool EditFriends();
    // A server tactics run with the default parameters, unless a game or a run is going on or
    // the user answers No to the question; true when asked for.
    bool StartServerTactics();
    // The menu commands' requests and dialogs: the own data dialog, the room page upload, the
    // user and rating information dialogs, the server statistics (40), the friends search (150
    // with the friends list), the player search dialog, the own rank information (153/1 with the
    // own name), the titled players (154) and the applause, manners and games top lists (routed
    // 505, 507 or 509 with the count).
    bool BeginEditUserData();
    bool UploadRoomPage();
    bool AskUserInfo();
    bool AskRatingInfo();
    void RequestServerStatistics();
    void SearchFriends();
    bool SearchPlayer();
    bool RequestRankInfo();
    void RequestTitledPlayers();
    bool RequestTopList(std::uint16_t subType, std::int32_t count);
    bool MayUseSessionFeatures() const;
    bool MayUseMessaging() const;
    // The server marked the account as a machine account (the own player's flagB), the user
    // plays as a computer or a centaur, and the room does not carry the flag 0x100.
    bool IsMarkedMachineAccount() const;
    SString GetRoomName() const;
    std::uint32_t GetRoomCategoryFlag() const;
    bool MatchesRoomCategory(std::uint32_t value) const;
    void OfferGameFromRecord(PlayerItem* player);
    // Whether the current room is the event handler's registration room that the user asked to
    // join (0), that he asked to leave (1), or that he is registered for (2).
    bool IsRememberedRoom0() const;
    bool IsRememberedRoom1() const;
    bool IsRememberedRoom2() const;
    bool IsPlainRoom() const;
    bool RoomHasFlag100() const;
    bool RoomHasFlag2000() const;
    bool MayUseRoomFlag40000() const;
    bool MayUseRoomFlag80000() const;
    bool MayUseRoomFlag80000Senior() const;
    bool MayUseRoomFlag10000() const;
    bool MayUseRoomFlag400() const;
    bool MayRunCommandWithoutEvent() const;
    bool MayRunCommandInTournament() const;
    bool MayRunCommandInPhase2() const;
    bool MayRunCommandInPhase4() const;
    bool IsOwnSeekOpen() const;
    bool IsOperatorOrEventHolder() const;
    bool CanChallengePlayer(const PlayerItem* player) const;
    void ClearOwnMarks();
    bool HasOwnMark() const;
    bool IsCachedNameMarked(const PlayerItem* player) const;
    int RequestGeoData(std::int32_t a, std::int32_t b);
    int PassGeoPosition(std::int32_t position);
    void ShowLocalPage(const SString& name);
    void ShowTimeZoneConverter();
    bool RunEventAction();
    void RefreshPlayer(std::int32_t userId);
    void RefreshRelation(std::int32_t userId);
    void RefreshAllRelations();
    void ReportFriendsLimit();
    // Sends the friends (type 150) and the foes (type 152) when there are any.
    void SendFriendsList();
    // Removes the players marked as left; answers how many went.
    std::int32_t PurgeLeftPlayers();
    // Whether a challenge may reach the user: without the formula test, for a guest, or from a
    // listed player.
    bool IsChallengeAcceptable(const ChallengeItem& challenge) const;
    // Keeps a copy of the challenge of a listed challenger, named after him (lobby event 3).
    void StoreIncomingChallenge(const ChallengeItem& challenge);
    void DeclineChallenge(const ChallengeItem& challenge);
    // The challenger's challenge is shown as declined.
    void MarkChallengeRefused(std::int32_t challengerId);
    void UpdateOwnChallenge(const ChallengeItem& challenge);
    // Removes the player's challenges as the record's state word says; true when anything
    // changed.
    bool OnPlayerLeftChallenges(const PlayerStatusRecord& record);
    // A player's status record, which the rooms handler applies.
    void ApplyPlayerStatus(const PlayerStatusRecord& record, bool notify) {
        rooms_.ApplyPlayerStatus(record, notify);
    }
    // The rooms handler marks the listed player as left (a private chat with him ends).
    void MarkPlayerLeft(std::int32_t userId) { rooms_.MarkPlayerLeft(userId); }
    void UpdateSessionPlayer(std::int32_t sessionId, std::int32_t userId);
    void FillChallengerConnectionQuality(ChallengeItem& challenge);
    // Runs the compose dialog on the mail; on OK sends it as message 175 from the own name:
    // allowance counter 2 falls by one, and at 0 the user is told; a copy goes to the mail
    // store's outbox.
    bool PostMessageItem(MessagingItem& item);
    // Tells the server that the inbox was shown (message 177, sub-type 1).
    void SendMailboxOpened();
    void NotifyWindowLink(PlayerItemList& players);
    // The list-control kernel of the lobby's player lists for this manager. The kernel is a
    // class of the lobby's windows, so this is defined with it (lobbyplayerlistkernel.cpp).
    std::unique_ptr<LobbyPlayerListKernel> CreatePlayerListKernel();
    void ForgetHelperWindow() { helperWindow_ = nullptr; }
    TournamentAssistant* GetTournamentAssistant() const { return tournament_.get(); }
    TournamentAssistant* GetServerTournament() const;
    // The tournament assistant's current event when it is a server tournament; null otherwise.
    ServerTournament* GetCurrentTournament() const;
    // New or Open Tournament: the assistant's tournament file dialog, then that tournament.
    bool OpenTournament(bool newTournament);
    // Whether a new tournament may be set up: the tournament assistant holds no event, the own
    // rank is at least 3 (9 in a room with flag 0x8000) and the room has the flag 0x2000.
    bool MayOpenTournament() const { return MayRunCommandWithoutEvent(); }
    // Whether a simultaneous exhibition may be created: the own rank is above 1 and the room
    // has the flag 0x10000.
    bool MayCreateSimul() const { return MayUseRoomFlag10000(); }
    // The tournament assistant opens the simul it holds (or the one it saved); false without.
    bool OpenSimul();
    // The shared watcher of all games, for operators only: made once, one more user each call.
    void OpenAllGamesWatch();
    // One user less; the watcher goes with the last.
    void CloseAllGamesWatch();
    AllGamesWatcher* GetAllGamesWatcher() const { return allGamesWatch_.get(); }
    // Makes sure the watcher exists and opens a watch session of the start record for it.
    WatchSession* OpenAllGamesSession(const RZStartGameData& start);
    // Operators only: the ids without an open session are watched together in session 1.
    // Answers 0.
    int WatchSelectedGames(const std::vector<std::int32_t>& gameIds);
    // The event's many-boards frame, maximised; the box "No players" when it has none.
    // Whether the frame opened.
    bool OpenEventBoards(const EventBoardList& event);
    // The result goes to the own tactics rating data.
    void AddTacticsResult(const TacticsRecord& result) { gamesHandler_.AddTacticsResult(result); }
    // Watches the listed game of the two players (found by name, playing ones first) whose
    // round and sub-number are the keys.
    void OpenGameOfPlayers(const SString& white, const SString& black, std::uint8_t round,
                           std::uint8_t subNumber);
    // The event director's look-up of the same: the two players' game of the round.
    void WatchGameOfPlayers(const SString& white, const SString& black, std::uint8_t round) {
        OpenGameOfPlayers(white, black, round, 0);
    }

    // --- game sessions ---
    // Opens the play session of the start record; null while sessions may not open or when
    // the game of a foe is refused.
    PlayGameSession* OpenPlaySession(const RZStartGameData& start) {
        return gamesHandler_.OpenPlaySession(start);
    }
    bool HasPlaySession() const;
    // Whether a play session's game is still being played (a decided game's window may stay
    // open for a look at it: its player is free again).
    bool HasRunningPlaySession() const;
    bool HasTacticsSession() const;
    bool HasWatchSession() const;
    // Whether one of the watch sessions is marked as the user's own.
    bool HasOwnWatchSession() const;
    bool HasNoSession() const;
    GameSession* FindOwnPrivateSession() const;
    bool HasSession(std::int32_t sessionId) const;
    SessionList& GetSessionList();
    // Tells every watch session that its game is gone; true when there was one.
    bool CloseWatchSessions();
    // Before the lobby closes: whether every watch session agrees to close, and whether some
    // remain after they were told to close.
    bool WatchSessionsMayClose() const;
    bool HasWatchSessions() const;
    bool AreWatchSessionsIdle() const;
    std::int32_t GetPlayOpponent() const;
    bool MayOpenGame(const ClientGameItem& entry) const;
    void OpenGameFromList(const ClientGameItem& entry);
    WatchSession* OpenGameEntry(const ClientGameItem& entry);
    TacticGameSession* OpenTacticsSession(const TacticsRecord& record);
    GameSession* AddSession(std::unique_ptr<GameSession> session);
    // Hands the media to the session; "Session not found" when there is none.
    void PlaySessionMedia(std::int32_t sessionId, const std::vector<std::uint8_t>& media);
    void MarkPlayerInWatchSessions(std::int32_t userId);
    // The automatic watching of rooms with flag 0x1000, over the room's games.
    void StartAutoWatch(std::int32_t mode, const ClientGameItems& games);
    // The session leaves the list (its window keeps it); the own status follows.
    std::unique_ptr<GameSession> OnSessionClosed(const GameSession* session);
    // Opens a watch session of the id and joins it on the server (session request 3).
    WatchSession* JoinSession(std::int32_t sessionId);
    // Invites the user to the own private session (routed 400, code 520); nothing without one.
    void SendSessionInvite(std::int32_t userId);
    // --- the room's games ---
    // Appends the game; the challenges of both its players go (lobby events 3 and 5).
    void AddGame(const ClientGameItem& game) { gamesHandler_.AddGame(game); }
    // Offers the change to the sessions and applies it to the listed game; the tournament's
    // answer, 0 without the game.
    int HandleGameStatus(const RZGameStatusChange& change) {
        return gamesHandler_.ApplyGameStatus(change);
    }
    void CopyGameList(ClientGameItems& target) const;
    // Follows a playing or idle player of the room; asks for the games of one who watches.
    void WatchPlayer(std::int32_t userId);

    // --- the player lists' commands (lobbyplayeractions.cpp) ---
    // Whether the current room takes challenges: none of its bits 0x2000, 0x8000, 0x10000 and
    // 0x20000.
    bool MayChallenge() const;
    // Whether the user may evaluate players (MayEvaluatePlayers).
    bool MayEvaluate() const { return MayEvaluatePlayers(); }
    // Watches the game of a listed player who plays or watches, else follows him.
    void WatchOrFollowPlayer(std::int32_t userId) { WatchPlayer(userId); }
    // Offers the recent game against the player again (through the room helper).
    void RepeatRecentGame(PlayerItem* player);
    // For a listed player other than the user while MayEvaluate holds: the evaluation dialog for
    // his name; a confirmed vote goes out.
    void EvaluatePlayer(std::int32_t userId);
    // For a listed player while MayUseSessionFeatures holds: an applause vote for his name.
    void ApplaudPlayer(std::int32_t userId);
    // The preset evaluation of a player, without the dialog: the applause vote.
    void SendPresetEvaluation(std::int32_t userId) { ApplaudPlayer(userId); }
    // Sends the vote from the own id (sub-type 402); the first allowance falls by its set
    // marks 1 and 3, the second by its set marks 5 to 7.
    void SendApplause(ConductVote vote);
    // The moves of a thematic room: routed 751 for the current room (aux2), value 1, payload
    // int32 0 then the game; true.
    bool SendRoomMoves(const RZGame& game);
    // Whether the user may set the current room's moves: member rank code at least 3 in a room
    // with flag 0x40000, and at least 9 when the room also has flag 0x8000.
    bool MaySetRoomMoves() const;
    // The player's friend or foe marker anew; lobby event 10 when it changed.
    void RefreshFriendMarker(std::int32_t userId) { RefreshRelation(userId); }
    // Above 50 foes an output line tells the count and the limit.
    void ReportFoeLimit();
    // Invites a player other than the user to the own running session.
    void InviteToSession(std::int32_t userId) { SendSessionInvite(userId); }
    // A new mail to a listed player.
    void MailPlayer(std::int32_t userId) { WriteMailTo(userId); }
    // The payments helper's payment to the user.
    void PaySelectedPlayer(std::int32_t userId);
    // Whether the event director may add, remove or assign the selected players; false while
    // there is no event director.
    bool CanAddEventPlayers() const;
    bool CanRemoveEventPlayers() const;
    bool CanAssignEventPlayers() const;

    // --- what the window, the tests and the later parts look at ---
    LobbyClientConnection* GetConnection() const { return connection_.get(); }
    LocalPlayerItem* GetLocalPlayer() const { return ownPlayer_.get(); }
    PlayerItemList* GetPlayerList() const { return players_.get(); }
    // The room's challenges, which the challenge handler owns.
    ChallengeItemList* GetChallengeList() { return &challengeHandler_.GetChallenges(); }
    const ChallengeItemList* GetChallengeList() const { return &challengeHandler_.GetChallenges(); }
    // The room's games, which the games handler owns.
    GameItemList* GetGameList() { return &gamesHandler_.GetGames(); }
    const GameItemList* GetGameList() const { return &gamesHandler_.GetGames(); }
    // The handler of the room's games, whom the windows ask to tell them of the games.
    LobbyGamesHandler& GetGamesHandler() { return gamesHandler_; }
    LobbySessionAssistant* GetSessionAssistant() const { return sessions_.get(); }
    PeerConnectionManager* GetPeerManager() const { return peers_.get(); }
    ChatAssistant* GetChatAssistant() const { return chat_.get(); }
    // The manager as its chat assistant and chat channels see it.
    ChatHost& GetChatHost() const { return *chatHost_; }
    LobbyManagerWinLink* GetWinLink() const { return winLink_; }
    PaymentsManager* GetPaymentsManager() const { return payments_.get(); }
    StreamingHelper* GetStreamingHelper() const { return streaming_.get(); }
    // The players' photos, which the media handler owns.
    PhotoIconManager* GetPhotoIcons() { return &media_.GetPhotoCache(); }
    GeoDataManager* GetGeoData() const { return geoData_.get(); }
    // The mailbox on the disk, which the mail handler owns.
    MailStore* GetMailStore() const { return mail_.GetStore(); }
    FriendsFoes& GetFriendsFoes() { return *friendsFoes_; }
    PlayerIdCache& GetPlayerIdCache() { return *playerIds_; }
    RZTraceRoute& GetTraceRoute() { return *traceRoute_; }
    LobbyRoomHelper& GetRoomHelper() { return roomHelper_; }
    GroupItem& GetCurrentRoom() { return currentRoom_; }
    AccountLimits& GetAccountLimits() { return accountLimits_; }
    const std::vector<HandledMessage>& GetHandled() const { return handled_; }
    void SetServerList(std::vector<LobbyServerEntry> servers) { servers_ = std::move(servers); }
    std::int32_t GetServerIndex() const { return serverIndex_; }
    const SocketAddress& GetServerAddress() const { return serverAddress_; }
    // The certificate authorities the servers are checked against (empty: the system's).
    void SetTrustFile(const SString& file) { trustFile_ = file; }
    // Peer manager and streaming helper exist or not (they are optional helpers).
    void SetPeerManager(std::unique_ptr<PeerConnectionManager> peers) { peers_ = std::move(peers); }
    bool IsLoggedOn() const { return loggedOn_; }
    bool IsReconnecting() const { return reconnecting_; }
    std::int32_t GetReconnectAttempts() const { return reconnectAttempts_; }
    std::int32_t GetPendingSends() const { return pendingSends_; }
    std::int32_t GetQueuedCount() const { return queue_.GetCount() - queueHead_; }
    // A received message is about to be dispatched: its bytes leave the unhandled ones, and
    // a paused connection reads on once they are few enough.
    void NoteReceivedHandled(const SocketsMessage& message);
    void AddPendingOperation(std::int32_t delta) { pendingOperations_ += delta; }
    bool IsKeepAliveRunning() const { return keepAliveTimer_.IsActive(); }
    void SetStopCycling(bool stop) { stopCycling_ = stop; }
    // How many received messages were dropped because their payload could not be read.
    std::int32_t GetDamagedCount() const { return damagedCount_; }

    // Scoped setters of the busy guard, as the blocking operations use it.
    class BusyGuard {
    public:
        explicit BusyGuard(LobbyManager& manager) : manager_(manager), saved_(manager.busyGuard_) {
            manager_.busyGuard_ = 1;
        }
        ~BusyGuard() { manager_.busyGuard_ = saved_; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

    private:
        LobbyManager& manager_;
        std::uint8_t saved_;
    };

protected:
    void ShowErrorBox(const SString& text);
    void ShowInfoBox(const SString& text);
    // A message of the type from the user id with the value and the last header word.
    static SocketsMessage MakeMessage(MessageType type, std::int32_t userId, std::int32_t value,
                                      std::int32_t aux2 = 0);
    // A request from the own id with value 1; a routed one is type 1000 with the sub-type.
    SocketsMessage OwnRequest(MessageType type, std::int32_t aux2 = 0) const;
    SocketsMessage OwnRouted(RoutedType kind, std::int32_t aux2 = 0) const;
    // Notes the call of a handler.
    void Pass(const char* handler, SocketsMessage& message);
    // A payload that its record could not read: logged and counted; the message is dropped.
    void ReportDamaged(const SocketsMessage& message);

    // Handlers of the dispatch table. Those of a message family hand the message to the
    // family's handler, which does the work.
    // Account and logon outcome selected by aux2 (type 18).
    void HandleLogonOutcome(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // The own player record for editing the own data (type 22).
    void HandleOwnRecord(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // The server ended the connection (type 27).
    void HandleServerClose(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // The server offers a newer client (type 29).
    void HandleUpgradeOffer(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // The result line of a ping (type 32).
    void HandlePingReply(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // A document or address the server asks to open (types 33 and 34).
    void HandleProgramRequest(SocketsMessage& m) { connectionHandler_.Handle(m); }
    // Server notices by number (types 38 and 176), the statistics window (41), the error or
    // information box (901) and the notice selected by aux2 (902).
    void HandleServerNotice(SocketsMessage& m) { administration_.Handle(m); }
    void HandleNumberedNotice(SocketsMessage& m) { administration_.Handle(m); }
    void HandleServerStatistics(SocketsMessage& m) { administration_.Handle(m); }
    void HandleServerBox(SocketsMessage& m) { administration_.Handle(m); }
    void HandleServerAlert(SocketsMessage& m) { administration_.Handle(m); }
    // The game status changes of the room's games (type 106).
    void HandleGameStatusList(SocketsMessage& m) { gamesHandler_.Handle(m); }
    // The channel-members dialog in its mode 0 (type 151).
    void HandleMemberListView(SocketsMessage& m) { rooms_.Handle(m); }
    // A mail message for the mailbox (type 175).
    void HandleMailMessage(SocketsMessage& m) { mail_.Handle(m); }
    // A trace-route hop's location (912), an address the server reports (918) and the own geo
    // position (922).
    void HandleLocatedText(SocketsMessage& m) { media_.Handle(m); }
    void HandleAddressInfo(SocketsMessage& m) { media_.Handle(m); }
    void HandleGeoPosition(SocketsMessage& m) { media_.Handle(m); }
    // The channels' member counts and the channel list go to the chat channels once opened.
    void HandleCountListEx(SocketsMessage& m);
    void HandleChannelList(SocketsMessage& m);
    // Message 201 for the played games that asked for their opponent's profile: true when one
    // took it and the lobby itself asked for no profile (no dialog follows).
    bool RoutePlayerInfoToSessions(SocketsMessage& m);
    // Handlers of the routed user-data table. Those of a message family hand the message to
    // the family's handler, which does the work.
    // The observers of the session named in aux2 (an int32 count, then their user ids).
    void HandleSessionObservers(SocketsMessage& m) { gamesHandler_.HandleSessionObservers(m); }
    // The room's games: a new game (routed 13), a removed one (14), the whole list (16), a game
    // to open now or with the next list (18), one status change (400).
    void HandleNewGame(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleGameRemoved(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleGameList(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleOpenGame(SocketsMessage& m) { gamesHandler_.Handle(m); }
    // The clock state (routed 21) and the clock correction (38) of an open session.
    void HandleSessionRecordA(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleSessionRecordB(SocketsMessage& m) { gamesHandler_.Handle(m); }
    // A game the server restarts by hand (routed 43) and a broadcast's start (151).
    void HandleManualRestart(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleBroadcastStart(SocketsMessage& m) { gamesHandler_.Handle(m); }
    // The tactics session opened (routed 800 and 806), its game (804) and its result (805).
    void OpenTacticsGame(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleTacticsGame(SocketsMessage& m) { gamesHandler_.Handle(m); }
    void HandleTacticsResult(SocketsMessage& m) { gamesHandler_.Handle(m); }
    // Streaming and pay-per-view: the offer (routed 455), its result (457), the allowance
    // request (458), the publishing point (461), the stream's query (462), check (464) and
    // stop (466).
    void HandlePaidViewOffer(SocketsMessage& m) { media_.Handle(m); }
    void HandlePaidViewResult(SocketsMessage& m) { media_.Handle(m); }
    void HandleAllowanceRequest(SocketsMessage& m) { media_.Handle(m); }
    void HandlePublishingPoint(SocketsMessage& m) { media_.Handle(m); }
    void HandleStreamQuery(SocketsMessage& m) { media_.Handle(m); }
    void HandleStreamCheck(SocketsMessage& m) { media_.Handle(m); }
    void HandleStreamStop(SocketsMessage& m) { media_.Handle(m); }
    // The players' geo places (routed 602), the own picture for editing the own data (701) and
    // a player's photo for the photo cache (703).
    void HandleGeoList(SocketsMessage& m) { media_.Handle(m); }
    void HandleOwnPicture(SocketsMessage& m) { media_.Handle(m); }
    void HandlePhotoAnswer(SocketsMessage& m) { media_.Handle(m); }
    // Rating data (routed 501), the top ratings (503) and the text lists of the top-list
    // dialog (506, 508 and 510).
    void HandleRatingData(SocketsMessage& m) { administration_.Handle(m); }
    void HandleTopRatings(SocketsMessage& m) { administration_.Handle(m); }
    void HandleTextList(SocketsMessage& m) { administration_.Handle(m); }

private:
    // The manager as its handlers and its peer session linker see it, each view an adapter of
    // its own (lobby*hostadapter.h).
    class MailHostAdapter;
    class ConnectionHostAdapter;
    class AdministrationHostAdapter;
    class MediaHostAdapter;
    class PeerLinkerHostAdapter;
    class EventHostAdapter;
    class ChallengeHostAdapter;
    class RoomsHostAdapter;
    class GamesHostAdapter;
    // The room's player of the name; one who plays comes first.
    const PlayerItem* FindPlayerForGame(const SString& name) const;
    struct PostedRecord;
    // A player leaves the room: when the user talks with him privately, the output says that
    // he went and he is no chat partner any more.
    void EndPrivateChatWith(const PlayerItem& player);
    // Sets the modal guard for a dialog and restores it afterwards.
    class ModalGuard {
    public:
        explicit ModalGuard(LobbyManager& manager)
            : manager_(manager), saved_(manager.modalGuard_) {
            manager_.modalGuard_ = true;
        }
        ~ModalGuard() { manager_.modalGuard_ = saved_; }
        ModalGuard(const ModalGuard&) = delete;
        ModalGuard& operator=(const ModalGuard&) = delete;

    private:
        LobbyManager& manager_;
        bool saved_;
    };

    void DispatchQueued();
    // Whether the manager at the address is the one with the serial number, still hooked.
    static bool IsLiving(LobbyManager* manager, std::uint64_t serial);
    // Marks the queue's head as read.
    void DropQueuedHead();
    void ReportHandlerError(std::uint16_t type);
    bool HasSocketError() const;
    void StopTimers();
    // The lobby is offline: the timers stop, the connection goes, the manager is neither
    // logged on nor reconnecting (nothing logs on again by itself), and the window is told.
    void GoOffline();
    // A new log-on at the first server of the list, as the user's Connect command asks.
    void LogOnAgain();
    // The wait before the reconnection's next attempt: the retry delay, and at least what is
    // left of the log-on time-out of the attempt that failed.
    std::uint32_t NextAttemptDelay() const;
    long OnKeepAliveTimer(void*);
    long OnRetryTimer(void*);
    long OnAttemptEndTimer(void*);
    long OnConnectedLink(void*);
    long OnStatusTimer(void*);
    long OnOwnDataTimer(void*);

    std::uint8_t busyGuard_ = 0;
    LobbyManagerWinLink* winLink_;
    SocketAddress serverAddress_;
    std::vector<LobbyServerEntry> servers_;
    std::int32_t serverIndex_ = 0;
    std::unique_ptr<LobbyClientConnection> connection_;
    std::unique_ptr<LocalPlayerItem> ownPlayer_;
    GroupItem currentRoom_;
    std::unique_ptr<PlayerItemList> players_;
    std::unique_ptr<AllGamesWatcher> allGamesWatch_;
    // The connection handler is the challenge and games handlers' session gate: it comes first.
    std::unique_ptr<ConnectionHostAdapter> connectionHost_;
    LobbyConnectionHandler connectionHandler_;
    std::unique_ptr<ChallengeHostAdapter> challengeHost_;
    LobbyChallengeHandler challengeHandler_;
    PointerList<SocketsMessage> queue_{kReceiveQueueCapacity, true};
    // The first message of the queue not yet read.
    std::int32_t queueHead_ = 0;
    bool busy_ = false;
    std::size_t unhandledReceiveBytes_ = 0;
    bool receivePaused_ = false;
    // A zero-delay timer of the message window is set to resume the reading: timers come after
    // the posted messages and the paints.
    bool resumeArmed_ = false;
    void ArmResume();
    void ResumeReading();
    bool modalGuard_ = false;
    bool hold_ = false;
    bool reconnecting_ = false;
    bool loggedOn_ = false;
    bool stopCycling_ = false;
    LobbyTimer keepAliveTimer_;
    LobbyTimer retryTimer_;
    LobbyTimer attemptEndTimer_;
    std::unique_ptr<PeerConnectionManager> peers_;
    std::unique_ptr<PeerLinkerHostAdapter> peerLinkerHost_;
    std::unique_ptr<PeerSessionLinker> peerLinker_;
    std::uint32_t createdAt_ = 0;
    std::int32_t reconnectAttempts_ = 0;
    std::uint32_t lastTimeLine_ = 0;
    std::uint32_t lastTraffic_ = 0;
    std::int32_t pendingSends_ = 0;
    LogonIdentity identity_;
    std::int32_t clientKind_ = 1;
    std::unique_ptr<StreamingHelper> streaming_;
    std::int32_t pendingOperations_ = 0;
    LobbyRoomHelper roomHelper_{this};
    std::unique_ptr<TournamentAssistant> tournament_;
    std::unique_ptr<EventHostAdapter> eventHost_;
    LobbyEventHandler eventHandler_;
    std::unique_ptr<LobbyChatHost> chatHost_;
    std::unique_ptr<ChatAssistant> chat_;
    std::unique_ptr<PaymentsManager> payments_;
    // The host of the watch sessions opened with their window (they outlive none of it).
    std::unique_ptr<LobbySessionHost> watchHost_;
    std::unique_ptr<LobbySessionAssistant> sessions_;
    std::int32_t logonValue_ = 0;
    bool closing_ = false;
    AccountLimits accountLimits_;
    std::unique_ptr<PlayerIdCache> playerIds_;
    // The cached players' ids the user marked.
    std::set<std::int32_t> markedIds_;
    std::unique_ptr<MailHostAdapter> mailHost_;
    LobbyMailHandler mail_;
    std::unique_ptr<AdministrationHostAdapter> administrationHost_;
    LobbyAdministrationHandler administration_;
    std::unique_ptr<MediaHostAdapter> mediaHost_;
    LobbyMediaHandler media_;
    std::unique_ptr<RoomsHostAdapter> roomsHost_;
    LobbyRoomsHandler rooms_;
    std::unique_ptr<GamesHostAdapter> gamesHost_;
    LobbyGamesHandler gamesHandler_;
    std::unique_ptr<GeoDataManager> geoData_;
    std::unique_ptr<PremiumThalersHelper> premiumThalers_;
    std::unique_ptr<RZTraceRoute> traceRoute_;
    std::unique_ptr<FriendsFoes> friendsFoes_;
    // The user's own away flag and marks, which the own player's item does not carry.
    std::uint8_t ownAway_ = 0;
    std::uint8_t ownMarks_[2] = {0, 0};
    SString trustFile_;
    void* helperWindow_ = nullptr;
    // The lobby's message window of the user-interface thread.
    void* messageWindow_ = nullptr;
    bool sendingEvent_ = false;
    // The windows told of the room's players, in the order they came (not owned).
    std::vector<LobbyPlayerListener*> playerListeners_;
    bool refreshingRelations_ = false;
    bool ownsReservoir_ = false;
    std::vector<HandledMessage> handled_;
    std::int32_t damagedCount_ = 0;
    // Rooms.
    LobbyTimer statusTimer_;
    // Own data and status.
    LobbyTimer ownDataTimer_;
    LobbyOwnDataRequest ownDataRequest_;
    bool ownDataDialogOpen_ = false;
    // Requests and queries.
    void RunRatingResults(const SocketsMessage& message);
    bool newMemberGuard_ = false;
    bool passwordGuard_ = false;
    // Trace route.
    std::thread traceThread_;
    std::atomic<bool> traceRunning_{false};
    // The own id as the tracing thread reads it.
    std::atomic<std::int32_t> ownIdForThreads_{0};
    std::thread::id uiThread_ = std::this_thread::get_id();
    // Tells this manager from a later one at the same address, for the records posted to it.
    std::uint64_t serial_ = 0;
    bool connectionGivenUp_ = false;
    // When the reconnection's latest attempt began (the lobby clock's milliseconds).
    std::uint32_t attemptStartedAt_ = 0;
};
