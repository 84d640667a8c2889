#pragma once
// GameSession: the client's side of one session of the playing server (a game the user plays,
// watches, transmits or solves as a tactics exercise), known by the server's session id and
// the start record it was opened by. It applies the session's incoming game and session
// actions to its window's kernel, sends its own through a delay queue, keeps the session's
// observers and hands the exclusive focus of the shared board between the chairman and the
// observers. It reaches the lobby manager through its SessionHost and its window through a
// GameSessionWinLink; without either, the operations that need them do nothing.
#include "app/game/kernel/gamekernelsession.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/actiondelayqueue.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/startgamedata.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ClockCorrectionRecord;
struct ClockStateRecord;
class CGameFrameWnd;
class GameCursor;
class GameRecord;
class Window;
class SessionGameKernel;
class SessionHost;
class SessionObserverListener;

// A session request (routed 400): a request code, the session id and the own id.
using SessionRequest = RZGameStatusChange;
struct SessionPubPointData;

class GameSession;
// The former name of the session base.
using LobbySession = GameSession;

class GameSession : public GameKernelSession {
public:
    enum class Kind { kPlay, kTactics, kWatch, kOther };

    // Display-flag words of the session window: the board and every editing command, and the
    // watching set.
    static constexpr std::uint32_t kFocusFlags = 0x0ACDD9FF;
    static constexpr std::uint32_t kWatchFlags = 0x0205D9BC;
    // Start-data flags.
    static constexpr std::uint32_t kFinishedFlag = 0x20;
    static constexpr std::uint32_t kPrivateFlag = 0x400;
    static constexpr std::uint32_t kKickAllowedFlag = 0x400;
    static constexpr std::uint32_t kStreamedFlag = 0x800;
    // Own status bit that lets the user talk to the players.
    static constexpr std::uint32_t kTalkToPlayersStatus = 0x100;
    // Session requests (routed 400).
    static constexpr std::int32_t kLeaveRequest = 405;
    static constexpr std::int32_t kObserversRequest = 502;
    static constexpr std::int32_t kGameRequest = 503;
    static constexpr std::uint16_t kSessionRequestSubType = Wire(RoutedType::GameStatus);
    // Catalog texts.
    static constexpr std::int32_t kMsgFocusNoticeNobody = 2113;
    static constexpr std::int32_t kMsgFocusOffered = 2152;
    static constexpr std::int32_t kMsgFocusAccepted = 2153;
    static constexpr std::int32_t kMsgFocusDeclined = 2154;
    static constexpr std::int32_t kMsgReconnect = 3020;
    // Socket results that are no failure: done, and would block (queued).
    static constexpr int kWouldBlock = 10035;

    // A session of the host (not owned; may be none) with the start data (none gives id -1);
    // a chairman starts with the focus.
    GameSession(SessionHost* host, const RZStartGameData* start, bool chairman);
    // A session of the id without a host.
    explicit GameSession(std::int32_t id);
    // A session opened by the start record, without a host.
    explicit GameSession(const RZStartGameData& start);
    // A session known by its title only (a broadcast shown on several boards).
    explicit GameSession(const SString& title);
    virtual ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    virtual Kind GetKind() const { return Kind::kOther; }

    // --- identity ---
    void SetHost(SessionHost* host);
    SessionHost* GetHost() const { return host_; }
    // Frees the previous start data and keeps a copy of the new (none: no start data).
    void SetStartData(const RZStartGameData* data);
    bool HasStartData() const { return hasStart_; }
    // The start data's session id, -1 without start data.
    std::int32_t GetId() const { return id; }
    const RZStartGameData& GetStart() const { return start; }
    std::int32_t GetOwnId() const;
    SString GetOwnName() const;
    // The given title, or the two players' names.
    SString GetTitle() const;
    bool IsOwn() const { return own; }
    bool IsPrivate() const { return hasStart_ && (start.flags & kPrivateFlag) != 0; }
    bool IsKickAllowed() const { return hasStart_ && (start.flags & kKickAllowedFlag) != 0; }
    bool IsFollowing() const { return following_; }
    bool IsChairman() const { return chairman_; }
    bool HasFocus() const { return hasFocus_; }
    bool IsAnalysisOpen() const { return analysisOpen_; }
    bool IsGameRequested() const { return gameRequested_; }
    bool IsSentOk() const { return sentOk_; }
    std::int32_t GetFailedCount() const { return failedCount_; }
    std::int32_t GetTreeIndex() const { return treeIndex_; }
    const SocketsMessage& GetLastSent() const { return lastSent_; }
    const std::vector<SessionGameActionData>& GetSentActions() const { return sentActions_; }
    ActionDelayQueue* GetDelayQueue() const { return delayQueue_.get(); }

    // --- window ---
    // Keeps the window's link (owned).
    void SetWinLink(std::unique_ptr<GameSessionWinLink> link);
    GameSessionWinLink* GetWinLink() const { return winLink_.get(); }
    // The window's session kernel, or none.
    SessionGameKernel* GetKernel() const;
    // The chess variant of the kernel's game; 0 (standard) without a kernel.
    int GetVariant() const;
    void ShowText(const SString& text);
    // Posts a close to the window's frame.
    void CloseWindow();

    // --- the session's operations ---
    // The session kind's window under the parent and frame, with its link kept; none here.
    virtual Window* CreateWindow(Window* parent, CGameFrameWnd* frame) {
        (void)parent, (void)frame;
        return nullptr;
    }
    virtual void Open() {}
    // Flushes the queue, sends the leave request (405) and leaves the host's list.
    virtual void Close();
    // The server sent the whole game: the game-requested flag clears; true.
    virtual bool LoadGame(const GameRecord& game);
    // False when the record names another session; else applies it when there is a kernel;
    // true.
    virtual bool HandleGameMessage(const SessionGameActionData& record);
    virtual bool HandleSessionRequest(const SocketsMessage& request);
    // A session action (routed 220) of this session.
    virtual void HandleSessionAction(SocketsMessage& message);
    // The header value of outgoing game actions: 1 (the server).
    virtual std::int32_t GetActionValue() const { return 1; }
    virtual std::uint16_t GetActionSubType() const { return SessionGameActionData::kSubType; }
    virtual void OnGameRecord(const GameRecord& record) { (void)record; }
    virtual void MarkFinished();
    // The write result of a message of this session: 0 and 10035 are fine; anything else
    // posts the reconnect question.
    virtual void OnSent(int error);
    // A system operator, a finished game, or the own status bit 0x100.
    virtual bool MayTalkToPlayers() const;
    // (Analysis open or chairman) and following.
    bool IsInAnalysis() const;
    virtual void SetExclusiveFocus(bool on, bool extra);
    void SetAutoFlag(std::uint8_t flag) { autoFlag_ = flag; }
    std::uint8_t GetAutoFlag() const { return autoFlag_; }
    // Applies an incoming game action to the kernel's cursor; see the source.
    virtual bool ApplyGameAction(const SessionGameActionData& record);
    virtual void BeforeGameAction(const GameAction& action);

    // --- sending ---
    int SendMessage(SocketsMessage& message);
    // Flushes the delay queue first, so that nothing held back is overtaken.
    int SendMessageWithValue(SocketsMessage& message, std::int32_t value);
    // With send (and the game's variant allowed), the record goes to the server, at once or
    // through the delay queue. Sent or not, a recording of the kernel's window takes its action
    // into the script track.
    void SendGameAction(const SessionGameActionData& record, std::int32_t value, bool send);
    void SendKernelAction(const GameAction& action, const Move& referenceMove, bool send);
    // A non-zero value becomes the delay; 0 flushes the queue and sets it to 0.
    void SetSendDelay(std::int32_t seconds);
    void SendLeave();
    void RequestObservers();
    void RequestGame();
    void SendClockState(std::int32_t white, std::int32_t black, bool side);
    // Incoming clock records: the kernel's clocks follow.
    void ApplyClockState(const ClockStateRecord& record);
    void ApplyClockCorrection(const ClockCorrectionRecord& record);

    // --- focus ---
    void ClaimFocus();
    void RequestFocus();
    void ReleaseFocus();
    void OfferFocus(std::int32_t userId);
    void InviteObservers(const std::vector<std::int32_t>& ids);
    void DismissObservers(const std::vector<std::int32_t>& ids);
    void KickObservers(const std::vector<std::int32_t>& ids);
    void OpenFocusDialog();
    void CloseFocusDialog();
    void GainFocus();
    void LoseFocus();
    void OnFocusDialogClosed();
    // The automatic request: a focus freed by nobody (action 8 without member) is asked for
    // again at once while the focus window is open.
    bool IsAutoRequest() const { return reRequestFocus; }
    void SetAutoRequest(bool on) { reRequestFocus = on; }
    void TakeControl();
    // Following again; the whole game is asked for (503).
    void ResumeFollowing();
    void AnswerFocusOffer(const SessionAction& offer);

    // --- observers ---
    // The observer lists of the session's windows follow the observers through their
    // SessionObserverListener: emptied, an observer added and an observer left, each about the
    // observer's entry.
    const PlayerItemList& GetObservers() const { return observers_; }
    // The list is told until it is removed (not owned); a list added twice is told once. A
    // session destroyed tells each list it is gone.
    void AddObserverListener(SessionObserverListener& listener);
    void RemoveObserverListener(SessionObserverListener& listener);
    // Empties the list (the lists hear it) and asks the server for the observers.
    void ClearObservers();
    // Purges the left observers, then appends a copy of the room's entry of the user (the
    // lists hear him added).
    virtual void AddObserver(std::int32_t userId);
    void PurgeLeftObservers();
    // Purges, then fills the list with a copy of every observer who has not left.
    void FillObserverList(PlayerItemList& list);
    // Marks the observer as gone (the lists hear it); false when he is not listed.
    bool MarkObserverLeft(std::int32_t userId);
    // The lobby hands the session one of the room's players (a game status of the session):
    // the lists hear him added, with the room's entry.
    void TakeListedPlayer(const PlayerItem& player);
    bool UpdateObserverStatus(std::int32_t userId, std::uint32_t status);

    // --- streaming: forwards to the player of the window's streaming pane ---
    // The publishing point's stream opens in the window's streaming pane.
    void OpenStream(const SessionPubPointData& point);
    void SetStreamFollow(bool on);
    void StopStream();
    std::int32_t GetStreamPosition(std::int32_t seconds) const;
    bool PlayStream();
    SString GetStreamText() const;
    bool IsStreamPlaying() const;

    // --- the lobby's calls ---
    virtual void OnGameStatus(const RZGameStatusChange& change);
    virtual void Refresh();
    // Its game is gone on the server: the session closes its window.
    virtual void OnGameGone();
    virtual bool AgreesToClose() const { return true; }
    virtual void BringForward();
    virtual void PlayMedia(const std::vector<std::uint8_t>& media);
    // A game of the server (routed 17); the session takes the one of its own game.
    virtual void TakeGame(const GameRecord& game);
    // Asks whether to connect again; Yes reconnects.
    void AskReconnect();
    // The host shows the information (a host may wait for the message loop's next turn).
    void PostInfo(const SString& text);

    std::int32_t id;
    RZStartGameData start;
    bool own = false;
    // The operations a session kind without a window was asked to run, one text per call.
    std::vector<std::string> calls;

protected:
    void Note(const std::string& call) { calls.push_back(call); }
    SessionAction MakeAction(SessionActionType type, std::int32_t target) const;
    void SendAction(const SessionAction& action, std::int32_t value);
    // The observer lists hear that the player left.
    void TellObserverLeft(const PlayerItem& player);

private:
    void TellObserverAdded(const PlayerItem& player);
    // Where the cursor stood after the last applied or sent action, told cheaply.
    struct CursorPlace {
        int ply;
        int depth;
        int lineLength;
        std::uint8_t from;
        std::uint8_t to;
    };
    static CursorPlace PlaceOf(GameCursor& cursor);
    // The record to the server, at once or through the delay queue; kept among the sent ones.
    void SendActionRecord(const SessionGameActionData& record, std::int32_t value);
    void RememberPlace(GameCursor& cursor);
    bool IsAtLastPlace(GameCursor& cursor) const;
    void MakeDelayQueue();

    SessionHost* host_ = nullptr;
    bool hasStart_ = false;
    PlayerItemList observers_;
    // The observer lists told of the observers, in the order they came (not owned).
    std::vector<SessionObserverListener*> observerListeners_;
    std::vector<SessionGameActionData> sentActions_;
    std::int32_t failedCount_ = 0;
    std::int32_t treeIndex_ = 0;
    CursorPlace lastPlace_{};
    bool hasLastPlace_ = false;
    bool hasFocus_ = false;
    bool focusHolderShown_ = false;
    bool chairman_ = false;
    bool analysisOpen_ = false;
    bool following_ = true;
    bool gameRequested_ = false;
    bool sentOk_ = true;
    SocketsMessage lastSent_;
    std::uint8_t autoFlag_ = 0;
    std::uint32_t savedDisplayFlags_ = 0xFFFFFFFFu;
    std::unique_ptr<ActionDelayQueue> delayQueue_;
    std::unique_ptr<GameSessionWinLink> winLink_;
    SString title_;

protected:
    // Subclasses that ask for the focus again after a notice (action 8) set it.
    bool reRequestFocus = false;
};
