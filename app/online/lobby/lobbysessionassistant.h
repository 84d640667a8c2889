#pragma once
// LobbySessionAssistant: the lobby manager's open game sessions. It opens, finds, counts and
// closes them by the server's session ids, opens watched games from the room's game list,
// follows another player's games, chooses games for automatic watching, hands the server's
// session game actions and games to the sessions and stores the games the server sends to a
// system operator. It answers the chat list's question whether the room is a playing room.
// Everything runs on the user-interface thread.
#include "app/core/events/inquirylist.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/multiboardframe.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/models/watchsession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameServerParams;
struct SessionPubPointData;
class LobbyManager;

class LobbySessionAssistant : public InquiryResponder {
public:
    // Automatic-watch modes.
    static constexpr std::int32_t kAutoWatchOff = 100;
    static constexpr std::int32_t kAutoWatchShownKind = 400;
    static constexpr std::int32_t kAutoWatchTypeKind = 500;
    // The inquiry kind the chat list asks: is the room a playing room (flag 0x2).
    static constexpr std::int32_t kRoomInquiryKind = 8;
    // Room flags.
    static constexpr std::uint32_t kRoomPlaying = 0x2;
    static constexpr std::uint32_t kRoomEventMarks = 0x100;
    static constexpr std::uint32_t kRoomAutoWatch = 0x1000;
    // Lobby events.
    static constexpr std::int32_t kEventPlayStarted = 13;
    // Catalog texts.
    static constexpr std::int32_t kMsgNoGameToWatch = 616;
    // Own player state: watching.
    static constexpr std::uint32_t kStateWatching = 0x20;

    // Makes the session list; the manager is not owned and may be none (then the assistant
    // knows no room, no own player and shows nothing).
    explicit LobbySessionAssistant(LobbyManager* manager = nullptr);
    // Deletes the sessions still listed.
    ~LobbySessionAssistant() override;

    // Inquiry kind 8 of the lobby: 1 in the argument when the room has flag 0x2, else 0; final.
    std::int32_t Answer(void* query) override;

    // --- finding and counting ---
    GameSession* FindSession(std::int32_t sessionId) const;
    bool HasSession(std::int32_t sessionId) const;
    // The first own session whose start data is private (0x400), or null.
    GameSession* FindOwnPrivateSession() const;
    std::int32_t CountPlaySessions() const;
    std::int32_t CountWatchSessions() const;
    std::int32_t CountTacticsSessions() const;
    bool HasOwnWatchSession() const;
    // The opponent's user id in the first play session, or 0.
    std::int32_t GetOpponentId() const;
    // Sessions may open, the entry exists and no session has its id.
    bool MayOpenGame(const ClientGameItem* entry) const;
    // A listed watch session without start flag 0x800 that is neither own nor private.
    bool IsReplaceableWatch(const GameSession* session) const;
    // The replaceable watch session when there is exactly one, else null.
    WatchSession* FindSingleReplaceableWatch() const;
    SessionList& GetSessionList() { return *sessions_; }
    const SessionList& GetSessionList() const { return *sessions_; }

    // --- commands to sessions ---
    // Appends a session the manager made; answers it.
    GameSession* AddSession(std::unique_ptr<GameSession> session);
    // The session of the record's id shows its streaming pane and opens the stream; false when
    // no session has that id.
    bool OpenStream(const SessionPubPointData& point);
    // Takes the session out of the list without deleting it.
    std::unique_ptr<GameSession> DetachSession(const GameSession* session);
    void RefreshWatchSessions();
    // Tells every watch session that its game is gone (they close and leave the list); true when
    // there was one.
    bool CloseWatchSessions();
    // True when every watch session agrees to close.
    bool CanCloseWatchSessions() const;
    // The watch sessions of the game are told that it is gone.
    void CloseWatchSessionsOfGame(std::int32_t gameId);
    // Routed 200: the session game action goes to every session.
    void DeliverGameAction(SocketsMessage& message);
    // Routed 17 (a game for the sessions, with the event word of its game list entry) or 41 (a
    // game for the operator to store).
    void DeliverSessionGame(SocketsMessage& message, const ClientGameItems& games);
    // The first tactics session takes the request; false when there is none.
    bool ForwardToTacticsSession(const SocketsMessage& request);
    // The session of the id brings its window forward and plays the media; without one the
    // output line "Session not found".
    void PlaySessionMedia(std::int32_t sessionId, const std::vector<std::uint8_t>& media);
    // The watch sessions that show the user mark him gone (their observer lists hear him left).
    void MarkPlayerInWatchSessions(std::int32_t userId);

    // --- opening sessions ---
    // The play session of the start record: an open one of the same game restarts, else a new
    // one is made by the own player item; lobby event 13 tells the opponent's id.
    PlayGameSession* OpenPlaySession(const RZStartGameData& start);
    TacticGameSession* OpenTacticsSession(const TacticsRecord& record);
    // Opens a watch session for the entry when allowed; else brings its open session forward.
    WatchSession* OpenGameEntry(const ClientGameItem& entry, bool multiBoard);
    // "Private session" for a private entry, else OpenGameEntry.
    void OpenGameOrSayPrivate(const ClientGameItem& entry, bool multiBoard);
    // A watch session of the start record through the manager's session factory; it joins the
    // list.
    WatchSession* OpenWatchSession(const RZStartGameData& start, bool multiBoard);
    // Watches the entry, replacing a single replaceable watch session.
    void WatchGame(const ClientGameItem& entry);
    // True when the game goes to the many-boards window, or the single replaceable watch session
    // gave way to a new one.
    bool ReplaceWatchedGame();

    // --- following another player ---
    // Status 1 of routed 28: the followed player's game (game id) is opened, brought forward or
    // shown instead in the watch session of the followed user.
    void HandleFollowGame(std::int32_t gameId, std::int32_t followedUserId, DataBuffer& payload);

    // --- automatic watching ---
    // In a room with flag 0x1000: sets the mode and watches at once when the list has games,
    // else waits for the game list (IsAutoWatchPending) and asks the manager for the room data.
    void StartAutoWatch(std::int32_t mode, const ClientGameItems& games);
    // The lobby commands' and the calendar's name of it over the room's game list as the
    // manager holds it: follows the room's best game of the kind (the commands pass 300).
    void FollowBestGame(std::int32_t kind);
    // The game list arrived: runs a waiting automatic watch.
    void OnGameListArrived(const ClientGameItems& games);
    bool IsAutoWatchPending() const { return autoWatchPending_; }
    std::int32_t GetAutoWatchMode() const { return autoWatchMode_; }
    void AutoWatch(const ClientGameItems& games);
    // Watches several games of the list on the many-boards window.
    void AutoWatchMany(const ClientGameItems& games);
    // Opens the games of the ids: two or more on the many-boards window, as many as it shows;
    // one as WatchGame does; none: the output line of catalog text 616.
    void AutoWatchGames(const std::vector<std::int32_t>& ids, const ClientGameItems& games);
    // The ids AutoWatchMany chooses at the screen width, in their order.
    std::vector<std::int32_t> PlanAutoWatch(const ClientGameItems& games,
                                            std::int32_t screenWidth) const;
    // Boards by screen width: 6; 4 up to 1199 pixels; 2 below 800.
    static std::int32_t GetBoardCountForWidth(std::int32_t screenWidth);
    // The boards the many-boards window shows at the width (at least 2).
    std::int32_t GetMultiBoardCount(std::int32_t screenWidth) const;

    // --- the operator's games ---
    // A game the server sends a system operator to store (routed 41), re-entry guarded. Until
    // the operator's database is reachable from here it is noted in `record` only.
    void SaveOperatorGame(const GameRecord& game);

    // --- what the manager and the window layer set ---
    // Off while an upgrade offer runs: no session may open.
    void SetSessionsMayOpen(bool mayOpen) { sessionsMayOpen_ = mayOpen; }
    bool GetSessionsMayOpen() const { return sessionsMayOpen_; }
    // The many-boards window (not owned; none by default).
    void SetMultiBoardFrame(const MultiBoardFrame* frame) { multiBoard_ = frame; }
    // The settings whose "NewGameSnd" switch plays the new-game sound (not owned; none: silent).
    void SetServerParams(const GameServerParams* params) { params_ = params; }
    // Makes a watch session for a start record (the manager's session factory); by default a
    // WatchSession.
    using WatchFactory =
        std::function<std::unique_ptr<WatchSession>(const RZStartGameData&, bool multiBoard)>;
    void SetWatchFactory(WatchFactory factory) { watchFactory_ = std::move(factory); }
    // Asks the server for the room data (not forced) when automatic watching waits for it.
    void SetRoomDataRequest(std::function<void()> request) {
        requestRoomData_ = std::move(request);
    }

    // --- the lobby manager's present calls ---
    void Open(std::int32_t id, GameSession::Kind kind);
    GameSession* Find(std::int32_t id) const { return FindSession(id); }
    bool HasPlayOrTacticsSession() const;
    std::int32_t GetOpenCount() const { return sessions_->GetCount(); }
    // Routed sub-types 17, 41 and 200.
    void Handle(SocketsMessage& message, const ClientGameItems& games = {});
    CallRecord record;

private:
    void PlayNewGameSound();
    void ShowLine(const SString& text) const;
    void BroadcastEvent(std::int32_t kind, void* data, std::int32_t value) const;
    std::uint32_t GetRoomFlags() const;
    std::int32_t GetOwnId() const;
    std::uint32_t GetOwnState() const;
    bool TournamentHoldsEvent() const;
    std::vector<std::int32_t> PickGames(const ClientGameItems& games, std::int32_t picks) const;

    LobbyManager* manager_;
    // The sessions' way to the manager; it outlives the sessions.
    std::unique_ptr<LobbySessionHost> host_;
    std::unique_ptr<SessionList> sessions_;
    std::int32_t autoWatchMode_ = kAutoWatchShownKind;
    bool savingOperatorGame_ = false;
    bool sessionsMayOpen_ = true;
    bool autoWatchPending_ = false;
    const MultiBoardFrame* multiBoard_ = nullptr;
    const GameServerParams* params_ = nullptr;
    WatchFactory watchFactory_;
    std::function<void()> requestRoomData_;
};
