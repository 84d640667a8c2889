#pragma once
// WatchSession: a game of the server the user follows without playing in it, on a board of its
// own or on a board of the many-boards window. A watched game (chairman false) loads the whole
// game after asking for it (request 503), queues the game actions that arrive meanwhile and
// applies them after the record in order, and asks for the whole game again when more than 4
// actions failed (at most 5 times, then it closes its window). A transmitted game (chairman
// true) is the chairman's board that every spectator follows: live time, chat permission and
// refresh. Both take the server's session requests about the game (engine restriction 570/571,
// results) and move on to the next game of a followed player. The spectator may applaud the
// players or the relaying user. The live control and the PGN transmission are made by the
// services the watch library installs (WatchSession::SetServices).
#include "app/online/connection/messagekind.h"
#include "app/online/models/gamesession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class GameHeader;
class WatchGameKernel;
class WatchSession;

// The live control of a watched game as the session calls it.
class WatchLiveControlLink {
public:
    virtual ~WatchLiveControlLink() = default;
    // A new game was loaded: counters and lines start again.
    virtual void Reset() = 0;
    // An incoming game action while the session follows.
    virtual void OnGameAction(const GameAction& action) = 0;
    // The game's result arrived: the final report of both sides.
    virtual void OnResult() = 0;
};

// A running PGN transmission of a chairman session as the session calls it.
class WatchPgnTransmissionLink {
public:
    virtual ~WatchPgnTransmissionLink() = default;
    // The user confirmed the game header: it goes to the server.
    virtual void SendHeader() = 0;
};

// What a watch session needs from the watch library and the user: the live control, the PGN
// transmission to a target, and the questions of the transmit command.
struct WatchSessionServices {
    std::function<std::unique_ptr<WatchLiveControlLink>(WatchSession&)> makeLiveControl;
    // A transmission of the session's game to the target (a file path or an http or ftp
    // address) with the account of an FTP target.
    std::function<std::unique_ptr<WatchPgnTransmissionLink>(
        WatchSession&, const SString& target, const SString& user, const SString& password)>
        makeTransmission;
    // 1: a file on this computer, 2: an internet address, 0: cancelled.
    std::function<int()> askTargetKind;
    // The file chosen; false when cancelled.
    std::function<bool(SString& path)> askFile;
    // The address, user and password typed (address and user offered); false when cancelled.
    std::function<bool(SString& address, SString& user, SString& password)> askInternetAddress;
    // An error text of the catalog.
    std::function<void(std::int32_t message)> showError;
    // The PGN file a system operator's transmission of the session id follows (the broadcast
    // list); empty when none is known.
    std::function<SString(std::int32_t sessionId)> broadcastTarget;
    // The chairman's electronic board follows the session's kernel; false when the session has
    // no kernel or no board started.
    std::function<bool(WatchSession&)> openElectronicBoard;
};

class WatchSession : public GameSession {
public:
    // Requests of the watch session (routed 400).
    static constexpr std::int32_t kJoinRequest = 500;
    static constexpr std::int32_t kStopRequest = 501;
    static constexpr std::int32_t kLiveTimeRequest = 408;
    static constexpr std::int32_t kChatPermissionRequest = 409;
    static constexpr std::int32_t kNoEnginesRequest = 570;
    static constexpr std::int32_t kEnginesRequest = 571;
    static constexpr std::int32_t kStreamOnRequest = 550;
    static constexpr std::int32_t kStreamOffRequest = 551;
    // Result codes of the server lie below this.
    static constexpr std::int32_t kResultCodeLimit = 260;
    // The end of a chairman session (1000/152, value 1, session id in aux2).
    static constexpr std::uint16_t kStopBroadcastSubType = Wire(RoutedType::WatchSessionNotice);
    // Start-data flags.
    static constexpr std::uint32_t kClockedFlag = 0x2;
    static constexpr std::uint32_t kNoEnginesFlag = 0x400000;
    // Failed actions before the whole game is asked for again, and how often that is done.
    static constexpr std::int32_t kMostFailedActions = 4;
    static constexpr std::int32_t kMostResynchronisations = 4;
    // The conduct vote an applause goes in, its marks, and the marks of an applause for a
    // player and for a relaying user.
    static constexpr std::uint16_t kConductVoteSubType = Wire(RoutedType::ItemOffer);
    static constexpr int kConductVoteMarks = 7;
    static constexpr int kPlayerApplauseMark = 4;
    static constexpr int kRelayApplauseMark = 5;
    // Hours of live time the server takes.
    static constexpr std::int32_t kMostLiveTimeHours = 96;
    // Catalog texts.
    static constexpr std::int32_t kMsgResult = 244;
    static constexpr std::int32_t kMsgResynchronisationFailed = 3019;
    static constexpr std::int32_t kMsgChooseTarget = 2254;
    static constexpr std::int32_t kMsgTargetNotInternet = 2257;
    static constexpr std::int32_t kMsgTargetNotPgn = 2258;
    // The annotation kinds a room's moves go without.
    static constexpr std::int32_t kRoomMovesStrippedAnnotations = 0x04070202;

    // Opens the session's frame: on the many-boards window when asked (and possible), else a
    // watch frame of its own; false when no frame opened.
    using FrameOpener = std::function<bool(WatchSession& session, bool manyBoards)>;

    // A shared session of the id, joined by invitation.
    explicit WatchSession(std::int32_t id);
    // A session of the start record, on the many-boards window when multiBoard is set.
    WatchSession(const RZStartGameData& start, bool multiBoard);
    // A session of the host (not owned) on the start data; a chairman session transmits.
    WatchSession(SessionHost* host, const RZStartGameData& start, bool chairman);
    // The user's own broadcast of a game on the many-boards window: a chairman session of the
    // host on empty start data, which a broadcast record fills.
    static std::unique_ptr<WatchSession> CreateOwnBroadcast(SessionHost* host);
    // A watched game of the host on a copy of the start data, its frame opened (on the
    // many-boards window when multiBoard); none when no frame opened.
    static std::unique_ptr<WatchSession> CreateForGame(SessionHost* host,
                                                       const RZStartGameData& start,
                                                       bool multiBoard, const FrameOpener& open);
    // The chairman session of a broadcast record the server handed to the user, on a frame of
    // its own (none when no frame opened); a record that asks for the whole game asks for it
    // at once.
    static std::unique_ptr<WatchSession> CreateForBroadcast(SessionHost* host,
                                                            const RZStartBroadcastData& record,
                                                            const FrameOpener& open);
    // Drops the queued actions, the live control and a running transmission.
    ~WatchSession() override;

    // The services of every watch session made afterwards (and of the live control and the
    // transmissions of the sessions made before, when they first need them).
    static void SetServices(WatchSessionServices services);

    Kind GetKind() const override { return Kind::kWatch; }
    // The watched game's id.
    std::int32_t GetGameId() const { return id; }
    bool IsFinished() const { return finished; }
    // Whether the user is one of the watched game's players (and not marked as gone).
    bool HasPlayer(std::int32_t userId) const;
    // Marks the player as gone in the session's player list; the observer lists hear him left
    // with the room's entry, when the room lists him.
    void MarkPlayerGone(std::int32_t userId);
    void OnGameGone() override;

    // --- the session's operations ---
    // A watched game asks for its game (503) and joins (500); a chairman session refreshes the
    // board; both ask for the observers (502). A session joined by invitation asks for the
    // observers and the game, and takes the actions as they come.
    void Open() override;
    // The whole game of this session: loaded, then the queued actions in order; false for
    // another session's record or without a kernel.
    bool LoadGame(const GameRecord& game) override;
    // A game record of the server: the session's own is loaded.
    void TakeGame(const GameRecord& game) override;
    // Queued while the whole game is awaited (not in a session joined by invitation); else applied,
    // counted when it fails, and the whole game asked for again after too many failures.
    bool ApplyGameAction(const SessionGameActionData& record) override;
    // Engine restriction (570/571) always; while following, a result while the game runs and
    // the streaming notices.
    bool HandleSessionRequest(const SocketsMessage& request) override;
    bool HandleStatusRequest(const SessionRequest& request);
    // The lobby's game status records reach the session's requests.
    void OnGameStatus(const RZGameStatusChange& change) override;
    // The end of watching, then the base's leave (405).
    void Close() override;
    void SetExclusiveFocus(bool on, bool extra) override;
    // The followed player's new game: the session shows it instead. Ignored for the game shown;
    // while not following and not forced it waits for ResumeFollowing.
    virtual void SwitchToGame(const RZStartGameData& next, bool forced = false);
    // Follows again: a waiting next game is switched to, else the whole game is asked for.
    void ResumeFollowing();
    // The end of watching, sent once: 1000/152 for a chairman session, request 501 otherwise.
    void LeaveWatching();
    // Request 500.
    void SendJoin();
    // The chairman's game is decided on his board (0 Black won, 1 draw, 2 White won): the
    // result goes to the server as the session's request, which hands it to the spectators.
    void SendResult(int result);

    // --- the spectator's requests ---
    // The game has a relaying user: game start data of no chairman session whose first
    // player is a user (neither 0 nor the server) and whose second player is 0.
    bool HasRelayUser() const;
    bool IsPlayer(std::int32_t userId) const;
    void ApplaudWhite();
    void ApplaudBlack();
    void ApplaudRelayUser();
    std::int32_t GetWhiteId() const { return start.firstPlayerId; }
    std::int32_t GetBlackId() const { return start.GetOpponentId(); }

    // --- the chairman's functions ---
    void SendLiveTime(std::int32_t hours);
    void SendChatPermission(std::int32_t minimumRank);
    // The kernel sends its whole game (a chairman session only).
    bool RefreshBroadcast();
    // The game without its comments, symbols and graphics becomes the current room's moves
    // (1000/751), and the room's text an HTML page of where the room's games start; false
    // without a kernel or a room.
    bool SetRoomMoves();
    // Whether the host lets the user set the room's moves.
    bool MaySetRoomMoves() const;
    // A new broadcast record for this chairman session (a system operator's): its values are
    // taken and the transmission starts anew on the broadcast list's file of the session.
    // False when the session is no broadcast.
    bool UpdateBroadcastData(const RZStartBroadcastData& record);
    bool IsBroadcast() const { return isBroadcast_; }
    // A session another user shares by invitation: it shows on a session frame of its own,
    // not on the watch frame.
    bool IsJoinedByInvitation() const { return joined_; }
    // Whether the whole game was asked for at creation by the broadcast record.
    bool IsAnnouncedBroadcast() const { return announcedBroadcast_; }
    // Stops a running transmission (true), or asks for a target and starts one; false when
    // none was chosen.
    bool TogglePgnTransmission();
    void StopPgnTransmission();
    bool HasPgnTransmission() const { return transmission_ != nullptr; }
    // Starts a transmission to the target (a file or an http or ftp address).
    bool StartPgnTransmission(const SString& target, const SString& user, const SString& password);
    void SendPgnHeader();
    // White's and black's names into the header; the annotator of a chairman session is the
    // user.
    void FillGameHeader(GameHeader& header) const;

    // --- the game ---
    bool IsClocked() const { return (start.flags & kClockedFlag) != 0; }
    const ClockParams& GetClockParams() const { return start.clock; }
    bool AreEnginesRestricted() const { return (start.flags & kNoEnginesFlag) != 0; }
    // The game's time control (its game-level annotation) becomes the session's clock and the
    // kernel's clock restarts from the game's clock annotations; false when the game has none.
    bool TakeClockFromTimeControl();
    // The watch kernel of the session's window (it tells the session when it comes and goes,
    // as itself and as its session kernel); none without one. The session that goes first
    // leaves its kernel without a session.
    WatchGameKernel* GetWatchKernel() const { return watchKernel_; }
    void SetWatchKernel(WatchGameKernel* kernel, SessionGameKernel* asSessionKernel) {
        watchKernel_ = kernel;
        watchSessionKernel_ = asSessionKernel;
    }
    // The place of the last action applied from the server and the failures since the last
    // record, as this session counts them.
    std::int32_t GetServerTreeIndex() const { return serverTreeIndex_; }
    void SetServerTreeIndex(std::int32_t index) { serverTreeIndex_ = index; }
    std::int32_t GetWatchFailedCount() const { return failed_; }
    std::int32_t GetResynchronisations() const { return resynchronisations_; }
    std::size_t GetQueuedCount() const { return queued_.size(); }
    bool HasPendingGame() const { return pending_.sessionId != 0; }
    WatchLiveControlLink* GetLiveControl();
    // Told when the engines of the window must close (engine restriction while following).
    std::function<void()> closeEngines;

    // An own broadcast takes the record it announces: its players name the board.
    void TakeBroadcastRecord(const RZStartBroadcastData& record);
    const RZStartBroadcastData& GetBroadcastRecord() const { return broadcast_; }
    // The lobby game an own broadcast relays (0: none).
    std::int32_t relayedGame = 0;

    bool multiBoard = false;
    bool finished = false;
    std::set<std::int32_t> gonePlayers;

private:
    void QueueAction(const SessionGameActionData& record);
    void ReplayQueuedActions();
    // The action on the kernel's cursor at the server's place; false when it did not apply.
    bool ApplyToKernel(const SessionGameActionData& record);
    void ApplyEngineRestriction();
    void ShowResultLine(std::int32_t result);
    void SendRequest(std::int32_t code, std::int32_t extra);
    void SendApplause(std::int32_t userId, int mark);

    RZStartGameData pending_;
    std::unique_ptr<WatchPgnTransmissionLink> transmission_;
    RZStartBroadcastData broadcast_;
    std::int32_t resynchronisations_ = 0;
    bool firstRecord_ = true;
    std::unique_ptr<WatchLiveControlLink> liveControl_;
    std::vector<SessionGameActionData> queued_;
    bool leaveSent_ = false;
    std::int32_t serverTreeIndex_ = 0;
    std::int32_t failed_ = 0;
    bool joined_ = false; // a shared session joined by invitation
    bool isBroadcast_ = false;
    bool announcedBroadcast_ = false;
    WatchGameKernel* watchKernel_ = nullptr;
    SessionGameKernel* watchSessionKernel_ = nullptr;
};
