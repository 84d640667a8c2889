#pragma once
// PlayGameSession: a game the user plays against another member of the server. It knows the
// opponent and the user's colour, keeps its own copy of the start record, runs the start
// handshake with the opponent's client, sends the user's moves and takes the opponent's with
// their thinking times (each ply once), and carries every offer, claim and answer of the game
// as a session request (routed 400) to the opponent. It follows the opponent's and its own
// reconnection, the server's restart of an interrupted game, the next game of the same two
// players, and the end of the game with its one report. The board and the clocks live in the
// game's kernel, reached through a PlaySessionKernelLink; the window through the session's
// window link. Every move and request goes through the server; when the lobby's peer manager
// hands the session a direct link to the opponent's client, they go over that link as well,
// and the first copy of a move to arrive is applied.
#include "app/online/connection/messagekind.h"
#include "app/online/models/activitymonitor.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/peermoverecord.h"
#include "app/online/models/playpeerlink.h"
#include "framework/base/link.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class ChallengeItem;
class GameHeader;
class LobbyManager;
class CheatingScoreTask;
class GameReport;
class PlayGameSession;
class PlayerItem;
struct PlayerProfile;
class RZGame;
class RZPlayer;

// The move record of a played game (routed sub-type 12, and inside a game action of kind 5).
using SessionMoveRecord = PeerMoveRecord;

// What a played session needs of its game's kernel. The kernel of a played server game
// implements it and attaches itself to the session.
class PlaySessionKernelLink {
public:
    PlaySessionKernelLink() = default;
    PlaySessionKernelLink(const PlaySessionKernelLink&) = delete;
    PlaySessionKernelLink& operator=(const PlaySessionKernelLink&) = delete;
    // A kernel still attached to its session detaches as it goes.
    virtual ~PlaySessionKernelLink();
    // 3 while the game is open, 0 Black won, 1 draw, 2 White won, -1 before the first game.
    virtual int GetResult() const = 0;
    virtual void SetResult(int result) = 0;
    virtual int GetPlyCount() const = 0;
    virtual bool IsUserToMove() const = 0;
    // The lag average in hundredths of a second (0 with fewer than three samples).
    virtual std::int32_t GetLagAverage() const = 0;
    // Adds the text to the comment after the current move (the move comment).
    virtual void ShowMessage(const SString& text) = 0;
    // Shows the state text on the clock ("WAIT").
    virtual void ShowClockText(const SString& text) = 0;
    virtual void StopClock() = 0;
    // Starts the game's play (the clock runs for the side to move).
    virtual void BeginRunning() = 0;
    // Ends play (the clock stops, no more moves).
    virtual void EndPlay() = 0;
    // The user wins on time when the opponent is to move and the result is open.
    virtual void ClaimFlag() = 0;
    // The user resigns (the kernel sends the result).
    virtual void ResignForUser() = 0;
    virtual void OnOpponentResigned() = 0;
    virtual void OnOpponentLostOnTime() = 0;
    virtual void OnOpponentDrawOffer() = 0;
    virtual void OnOpponentAcceptedDraw() = 0;
    virtual void OnDrawDeclined() = 0;
    // The opponent asks to take back; answers whether the user agreed.
    virtual bool OnTakebackRequest() = 0;
    virtual void OnTakebackGranted() = 0;
    virtual void OnTakebackRefused() = 0;
    virtual void ShowLagSummary() = 0;
    // The game is over and its report went: the kernel keeps the finished game where played
    // games are kept.
    virtual void OnGameOver() {}
    // Whether the kernel allows the user a draw offer now.
    virtual bool IsDrawOfferAllowed() const = 0;
    // Connects the kernel's electronic board.
    virtual void ConnectElectronicBoard() {}
    virtual bool OffersElectronicBoard() const { return false; }
    // A set-up game: the first player's kernel waits for his start command, the second's for
    // the first player's start.
    virtual void WaitForManualStart() {}
    virtual void WaitForOpponentStart() {}
    // A new game in the kernel for the next game of the same players.
    virtual void StartNewGame() {}
    // Loads the game the server sent; false when it cannot.
    virtual bool LoadServerGame(const GameRecord& game) {
        (void)game;
        return false;
    }
    // A copy of the game with its thinking times, for the game report's analysis; null when
    // the kernel has none.
    virtual std::unique_ptr<RZGame> CopyGameForReport() { return nullptr; }
    // The session goes while the kernel is attached: the kernel forgets it, and nothing of
    // the kernel reaches it afterwards.
    virtual void OnSessionGone() {}

private:
    friend class PlayGameSession;
    // The session the kernel is attached to; kept by the session.
    PlayGameSession* attachedTo_ = nullptr;
};

class PlayGameSession : public GameSession, public LinkHdl {
public:
    // Request codes (routed 400) of a played game.
    enum Request : std::int32_t {
        kBlackWins = 0,
        kDraw = 1,
        kWhiteWins = 2,
        kAborted = 3,
        kResigned = 260,
        kLostOnTime = 261,
        kFlagPing = 262,
        kFlagClaimByServer = 263,
        kFlagPingAnswer = 264,
        kMoveDeadline = 265,
        kDeadlineClaim = 266,
        kDrawOffer = 270,
        kDrawAccepted = 271,
        kDrawDeclined = 272,
        kOffersWithdrawn = 273,
        kTakebackRequest = 274,
        kTakebackGranted = 275,
        kTakebackRefused = 276,
        kAbortOffer = 280,
        kAbortAccepted = 281,
        kAbortDeclined = 282,
        kDisconnectClaim = 283,
        kServerAbort = 284,
        kServerFinish = 285,
        kOpponentGone = 286,
        kServerFinishB = 301,
        kHandshakeWhite = 400,
        kHandshakeWhiteAnswer = 401,
        kReconnectHello = 402,
        kReconnectAnswer = 403,
        kGameStarted = 404,
        kOpponentLeft = 405,
        kServerNotice = 406,
        kHandshakeBlack = 411,
        kHandshakeBlackAnswer = 412,
        kSimulReconnect = 413,
    };
    // The server's user id.
    static constexpr std::int32_t kServerId = 1;
    // Milliseconds of the timers.
    static constexpr std::uint32_t kHandshakeRetryMs = 25000;
    static constexpr std::uint32_t kFlagWaitMs = 30000;
    static constexpr std::uint32_t kFlagWaitAfterAnswerMs = 80000;
    static constexpr std::uint32_t kClaimSpacingMs = 20000;
    // Plies between two abort offers.
    static constexpr std::int32_t kAbortOfferPlies = 10;
    // Start flags.
    static constexpr std::uint32_t kSetUpGame = 0x4;
    static constexpr std::uint32_t kResumedGame = 0x40;
    // Display flags of the played window: human, and the slow games' extra bit.
    static constexpr std::uint32_t kPlayFlags = 0x09670181;
    static constexpr std::uint32_t kSlowPlayFlags = 0x0D670181;
    static constexpr std::uint32_t kFinishedShowFlags = 0x020DD9BC;
    // Catalog texts.
    static constexpr std::int32_t kMsgAborted = 2040;
    static constexpr std::int32_t kMsgGameAborted = 1930;
    static constexpr std::int32_t kMsgNoStartAnswer = 1933;
    static constexpr std::int32_t kMsgClaimTooSoon = 1975;
    static constexpr std::int32_t kMsgOpponentLeft = 1929;
    static constexpr std::int32_t kMsgGameAdjourned = 3751;
    static constexpr std::int32_t kMsgOffersDraw = 1841;
    static constexpr std::int32_t kMsgAbortDeclined = 1924;
    static constexpr std::int32_t kMsgSetUpPosition = 1934;
    static constexpr std::int32_t kMsgGameStarted = 1997;
    static constexpr std::int32_t kMsgPing = 1899;
    // Milliseconds Black waits after the start before asking the peer link's round trip.
    static constexpr std::uint32_t kPeerStartMs = 2000;
    // Milliseconds the game report waits at most for the cheating analysis' score.
    static constexpr std::uint32_t kReportWaitMs = 10000;

    // The session of the game of the start record; the host comes with the session list.
    explicit PlayGameSession(const RZStartGameData& start);
    // A session known by its id only (a restart of a game not known yet).
    explicit PlayGameSession(std::int32_t id);
    ~PlayGameSession() override;

    // A new session for the start data (the manager is not owned and may be none).
    static std::unique_ptr<PlayGameSession> Create(LobbyManager* manager,
                                                   const RZStartGameData& start);
    // A new session on a window that exists already (a board of a simultaneous exhibition):
    // the maker gives the window link over the session, which becomes the session's.
    using WinLinkMaker = std::function<std::unique_ptr<GameSessionWinLink>(PlayGameSession&)>;
    static std::unique_ptr<PlayGameSession> CreateForWindow(const WinLinkMaker& makeLink,
                                                            LobbyManager* manager,
                                                            const RZStartGameData& start);

    Kind GetKind() const override { return Kind::kPlay; }

    // --- the frame ---
    // What opens the frame of a played game; the program installs it at start-up.
    using FrameOpener = bool (*)(PlayGameSession& session);
    static void SetFrameOpener(FrameOpener opener);
    // Opens the session's frame when the frame manager allows another; true when one was made
    // (false without an installed opener).
    virtual bool CreateFrame();

    // --- the kernel ---
    // The kernel attaches itself (none detaches); its move handler becomes the receiver.
    void AttachKernel(PlaySessionKernelLink* kernel, const Link& moveReceiver);
    PlaySessionKernelLink* GetPlayKernel() const { return kernel_; }

    // The play window's own link (not owned; none detaches): the play display flags and the
    // offer signals. The session's window link stays the session window's.
    void SetPlayWindowLink(GameSessionWinLink* link) { playLink_ = link; }
    GameSessionWinLink* GetPlayWindowLink() const { return playLink_; }

    // --- the peer link ---
    // The direct link to the opponent's client, from the lobby's peer manager; a former link
    // is dropped first. What arrives on it is taken like the server's copy.
    void SetPeerLink(std::unique_ptr<PlayPeerLink> link);
    bool HasPeerLink() const { return peer_ != nullptr; }
    // Whether a peer link served this game (the game report's flag).
    bool WasPeerLinkUsed() const { return peerUsed_; }
    // The lobby lets the peer manager forget its pending state for the opponent.
    std::function<void(std::int32_t opponentId)> peerReleased;
    // Lets go of the peer link: the manager's pending state is cleared and the link closed.
    void DropPeerLink();
    // Writes the move record (routed 12) to the peer link; a failed write tells the chat
    // ("Peer: " and the link's error) and drops the link. False when nothing was written.
    bool SendToPeer(const SessionMoveRecord& record);
    // Asks the peer link once per game for its round trip; the answer goes to ShowPeerPing.
    void StartPeerPing();
    bool IsPeerPingAsked() const { return peerPingAsked_; }
    // The opponent's name, the catalog's "ping", " = " and the seconds into the chat.
    void ShowPeerPing(std::int32_t milliseconds);
    bool IsPeerStartArmed() const { return peerStart_.armed; }

    // --- names and players ---
    SString GetOwnName() const;
    SString GetOpponentName() const;
    std::int32_t GetOpponentId() const { return opponentId_; }
    bool IsUserWhite() const { return userWhite_; }
    bool IsUserBlack() const { return !userWhite_; }
    bool IsUserFirstPlayer() const { return userFirst_; }
    // The start record marks the user's side as played by a computer.
    bool IsUserComputer() const;

    // The user and the opponent as player records of the game.
    void GetOwnPlayer(RZPlayer& player) const;
    void GetOpponentPlayer(RZPlayer& player) const;
    // The game's header: open result, the players by colour and the tournament record of the
    // start data (the place is the server's name, none without one).
    void FillGameHeader(GameHeader& header) const;

    // --- questions of the window and the commands ---
    bool IsRunning() const { return running_; }
    bool IsFinished() const { return finished_; }
    bool IsAborted() const { return aborted_; }
    bool IsHandshakeDone() const { return handshakeDone_; }
    bool IsOpponentGone() const { return opponentGone_; }
    bool IsReconnectAnnounced() const { return reconnectAnnounced_; }
    bool MayOfferAbort() const;
    bool MayAbortAtOnce() const;
    bool MayCloseQuietly() const;
    bool MayOfferDraw() const;
    bool MayTakeBack() const;
    bool HasOwnDrawOffer() const { return ownDrawOffer_; }
    bool HasOwnAbortOffer() const { return ownAbortOffer_; }
    bool HasOpponentDrawOffer() const { return opponentDrawOffer_; }
    bool HasOpponentAbortOffer() const { return opponentAbortOffer_; }
    std::int32_t GetExpectedPly() const { return expectedPly_; }
    std::int32_t GetMissedDeadlines() const { return missedDeadlines_; }
    std::int32_t GetReportCount() const { return reportsSent_; }
    // Whether the game's report waits for the cheating analysis' score.
    bool IsReportPending() const { return pendingReport_ != nullptr; }
    // Not a fast game: fast only with a time control whose increment is 0 or less or whose
    // base is below 3 minutes, and whose expected length (60 × minutes + 40 × increment) is
    // below 600 seconds.
    bool IsSlowGame() const;
    // The display flags of the played window for a human player.
    std::uint32_t GetPlayDisplayFlags() const { return IsSlowGame() ? kSlowPlayFlags : kPlayFlags; }

    // --- the electronic board ---
    bool CanConnectElectronicBoard() const;
    void ConnectElectronicBoard();

    // --- the game ---
    // The window reports the board ready (stored either way); true starts the game.
    void OnBoardReady(bool ready);
    void StartHandshake();
    // A request of this game (routed 400); false when it is not taken.
    bool HandleSessionRequest(const SocketsMessage& request) override;
    // The same for a request the lobby read already.
    bool TakeRequest(const SessionRequest& request);
    void OnGameStatus(const RZGameStatusChange& change) override;
    // A game action of this session while the kernel is attached.
    bool HandleGameMessage(const SessionGameActionData& record) override;
    // A game action of kind 5 carries a move record; other kinds go to the base.
    bool ApplyGameAction(const SessionGameActionData& record) override;
    // A move record of the opponent (from the server, or read from routed 12).
    void OnMoveRecord(const SessionMoveRecord& record);
    // The kernel sends the user's move.
    void SendUserMove(const Move& move, std::int32_t plyIndex, std::int32_t thinkingTime,
                      std::int32_t executionFlags);
    void SendRequest(std::int32_t code);
    void SendResult(int result);
    // The first true sends the game report and ends the running state.
    void SetFinished(bool finished);
    void ClearOffers();
    void SetOpponentDrawOffer(bool on);
    void SetOpponentAbortOffer(bool on);
    void OfferDraw();
    void AcceptDraw();
    void DeclineOffer();
    void Resign();
    void OfferAbort();
    void ClaimWinOnDisconnect();
    void RequestTakeback();
    void PingForFlag();
    void ClaimFlagAutomatically();
    // The user lost on time: the result and request 261 go out. A robot's session also
    // switches the robot off.
    virtual void LoseOnTime();
    // The game is over (after its report); a robot's session then closes its window.
    virtual void OnGameOver();
    void SendStart();
    // A resumed game's report to the server (user data 24, value 1): White's name, Black's
    // name and the clock terms.
    static constexpr std::uint16_t kResumeReportSubType = Wire(RoutedType::ResumeReport);
    void SendResumeReport();
    void MarkFinished() override;
    // The game the server sent after a reconnection or for a set-up game.
    bool LoadGame(const GameRecord& game) override;
    // The server's game (routed 17): the game of this session after a reconnection or of a
    // set-up game goes to LoadGame.
    void TakeGame(const GameRecord& game) override;
    void OnSent(int error) override;
    void Close() override;
    bool IsInAnalysisMode() const;
    // Offers the opponent the next game through the lobby; false when it sent none.
    bool OfferRematch();
    // The rematch challenge of this game: owner the user, target the opponent, the game's
    // clock, rated and timed flags, the start data's stakes, state 1, colour 2 when the user
    // played White, else 1, and the opponent's name.
    void MakeRematchChallenge(ChallengeItem& challenge) const;
    // Asks the server for the opponent's ping (type 31).
    void PingOpponent();
    // The requester waits for the opponent's profile (called with a PlayerProfile); when the
    // room lists the opponent as a member (rank other than 0), the server is asked for it by
    // name (type 200). A later request replaces the waiting one.
    static constexpr std::uint16_t kPlayerQueryType = Wire(MessageType::PlayerQuery);
    void RequestOpponentInfo(const Link& requester);
    bool IsOpponentInfoRequested() const { return infoRequester_.IsSet(); }
    // The server's profile answer (201): the opponent's goes to the waiting requester, which
    // is then cleared; true when it was taken.
    bool OnPlayerInfo(const PlayerProfile& profile);
    // The rating change of the finished game is due: a rated game, decided, of more than 3
    // plies. Answers whether the change was handed on.
    bool UpdateRatingEstimate();
    // Called with the change of the finished game (rating change, the opponent's rating).
    std::function<void(int result, bool userWhite)> ratingChanged;

    // --- what the engine account's session answers otherwise ---
    virtual void OnMoveApplied(const SessionMoveRecord& record) { (void)record; }
    // Engine information of the user's move; false when there is none.
    virtual bool GetEngineInfo(std::int32_t& info) const {
        (void)info;
        return false;
    }
    virtual bool SendsEngineInfo() const { return false; }

    // --- the lobby's calls ---
    // The game is one the server continues after an interruption.
    void MarkContinued() { continued_ = true; }
    bool IsContinued() const { return continued_; }
    // Whether the start record names the same two players and this game may give way to it.
    bool MatchesStartData(const RZStartGameData& other) const;
    // The former names of the lobby's calls.
    bool AcceptsStart(const RZStartGameData& other) const { return MatchesStartData(other); }
    virtual void Restart(const RZStartGameData& other) { StartNextGame(other); }
    virtual void Resume(const RZStartGameData& other) { OnRestartGame(other); }
    virtual void ResumeManually(const RZStartGameData& other, const GameRecord& game) {
        OnManualRestart(other, game);
    }
    void StartNextGame(const RZStartGameData& other);
    void OnRestartGame(const RZStartGameData& other);
    void OnManualRestart(const RZStartGameData& other, const GameRecord& game);

    // --- time ---
    // Fires the session's timers that fell due on the host's clock (the window ticks it).
    void OnTimerTick();
    bool IsWatchdogArmed() const { return watchdog_.armed; }
    std::uint32_t GetWatchdogPeriod() const { return watchdog_.period; }
    bool IsRetryArmed() const { return retry_.armed; }

    LobbyManager* manager = nullptr;
    // The lobby's private chat to a member (the "Analysis started" notice).
    std::function<void(std::int32_t userId, const SString& text)> privateChat;
    // The lobby enters and sends the rematch challenge; false when one to the opponent stands.
    std::function<bool(const PlayGameSession& session)> rematchSender;
    // The server's name the game header names as its place.
    SString serverName;
    // The server's player ping.
    static constexpr std::uint16_t kPlayerPingType = Wire(MessageType::PlayerPing);
    // The monitor of the user's input between two moves; its count goes into the game report.
    const ActivityMonitor& GetActivityMonitor() const { return *activity_; }

protected:
    // The opponent offered to abort: both offers at once abort the game, else his offer is
    // kept for the user's answer.
    virtual void OnAbortOffer();
    // The opponent aborted the game: the user is told once.
    virtual void OnAborted();
    void SetAborted() { aborted_ = true; }

private:
    struct SessionTimer {
        bool armed = false;
        std::uint32_t due = 0;
        std::uint32_t period = 0;
    };
    void Reset(const RZStartGameData& data);
    std::uint32_t Now() const;
    void Arm(SessionTimer& timer, std::uint32_t period);
    static bool Due(const SessionTimer& timer, std::uint32_t now);
    void SendStraight(std::int32_t code, std::int32_t value);
    void Say(const SString& text);
    void Comment(const SString& text);
    void RunRequest(const SessionRequest& request);
    void OnHandshake(std::int32_t code);
    void AnnounceReconnect();
    void OnReconnectHello(std::int32_t sender);
    // A log-on hands out new ids: the server's restart record of the game names the opponent
    // under his id now, which is taken when the record names him by the name given (or not
    // by name); another player under the old id is not taken for him.
    void TakeOpponentIdOf(const RZStartGameData& other, const SString& name);
    void StartAsWhite();
    void StartAsBlack();
    bool BeginPlay();
    void ShowFinished();
    // The opponent started the game: a resumed game is reported to the server, another one
    // is announced to the user.
    void OnGameStarted();
    // The opponent's move deadline (seconds) starts: the window alerts the user.
    void OnMoveDeadline(std::int32_t seconds);
    void AskRetryStart();
    void AnswerFlagPing();
    bool AbortAtOnce();
    void EndAborted();
    void ApplyMoveRecord(SessionMoveRecord record);
    void RefreshMoveMade();
    // The game's one report; it waits for the cheating analysis' score, scored off this thread.
    void SendGameReport();
    // The waiting report goes with the score (0 after the wait or when the game moves on).
    void SendPendingReport(std::int32_t cheatingScore);
    void SendReport(const GameReport& report);
    void OnDeadlineClaim();
    // A message that arrived on the peer link: a move record or a session request.
    bool OnPeerMessage(SocketsMessage& message);
    // Writes the message to the peer link; an error other than 10035 drops the link, and with
    // tell the chat hears of it. Answers whether it was written.
    bool WriteToPeer(const SocketsMessage& message, bool tell);
    // A request of the opponent arrives over the server and, with a peer link, over the link
    // as well: the first copy is taken.
    bool TakeRequestFrom(const SessionRequest& request, bool overPeer);
    // Whether the request is the second copy of one taken over the other path; a first copy
    // is noted while a peer link exists.
    bool IsSecondCopy(std::int32_t code, bool overPeer);
    static constexpr std::size_t kMaxRequestsAhead = 16;

    PlaySessionKernelLink* kernel_ = nullptr;
    GameSessionWinLink* playLink_ = nullptr;
    Link moveReceiver_;
    Link infoRequester_;
    SessionMoveRecord lastRecord_;
    bool userWhite_ = true;
    bool userFirst_ = true;
    std::int32_t opponentId_ = 0;
    std::uint32_t lastClaimTick_ = 0;
    bool claimed_ = false;
    bool running_ = false;
    bool handshakeDone_ = false;
    bool moveMade_ = false;
    bool aborted_ = false;
    std::int32_t expectedPly_ = -1;
    std::int32_t abortOfferPly_ = 0;
    bool opponentGone_ = false;
    bool reconnectAnnounced_ = false;
    bool boardReady_ = false;
    bool continued_ = false;
    SessionTimer retry_;
    SessionTimer watchdog_;
    SessionTimer deadline_;
    bool ownDrawOffer_ = false;
    bool opponentDrawOffer_ = false;
    bool ownAbortOffer_ = false;
    bool opponentAbortOffer_ = false;
    std::int32_t drawOfferPly_ = 0;
    std::int32_t missedDeadlines_ = 0;
    bool finished_ = false;
    std::int32_t reportsSent_ = 0;
    // The report waiting for the cheating analysis' score, the analysis, and the longest wait
    // for it (then the report goes with 0).
    std::unique_ptr<GameReport> pendingReport_;
    std::unique_ptr<CheatingScoreTask> scoring_;
    SessionTimer reportWait_;
    std::unique_ptr<ActivityMonitor> activity_ = ActivityMonitor::Create();
    std::unique_ptr<PlayPeerLink> peer_;
    bool peerUsed_ = false;
    bool peerPingAsked_ = false;
    SessionTimer peerStart_;
    // The opponent's requests taken over one path whose copy over the other is still due.
    std::deque<std::int32_t> peerAhead_;
    std::deque<std::int32_t> serverAhead_;
};
