#pragma once
// SessionGameWin: the game window of a server session, a play window whose kernel is a
// SessionGameKernel: the user's actions go to the session while he holds the board, and the
// session's incoming actions are shown. The session reaches the window through a
// GameSessionGameWinLink; the kinds of played, watched and tactics games derive from it.
#include "app/gamewindow/gamewin/gamewinenginewinlink.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/playwindow/window/playgamekernelgamewinlink.h"
#include "app/playwindow/window/playgamewin.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAnalysisFocusDia;
class GameSession;
class LobbyEncoderTabWin;
class LobbyManager;
class LobbyStreamingTabWin;
class ObserverPaneSet;
class SessionChatWin;
class SessionGameKernel;
class SessionGameWin;
struct SessionPubPointData;

// The default layout of the session panes on a grid of the size (w, h) whose main area is
// m wide: the chat and watchers' height share c = min(h / 3, 240), the chat's width m and
// the watchers' w - m; the right column r = max(0.4 w, 320).
struct SessionPaneLayout {
    int share;
    int chatWidth;
    int watchersWidth;
    int rightColumn;
};
SessionPaneLayout DefaultSessionLayout(int width, int height, int mainWidth);

// The kernel link of a session window: the play link that also answers the window's session.
class SessionGameKernelGameWinLink : public PlayGameKernelGameWinLink {
public:
    explicit SessionGameKernelGameWinLink(SessionGameWin* window);
    // The window's session (a GameSession), as the kernel link's session question answers it.
    GameKernelSession* GetSession() override;
    GameSession* GetGameSession() const;
    // The opponent signal of the window (nothing in the base window).
    void SignalOpponent(bool on);
    std::int32_t GetWatchValue() const { return 0; }

private:
    SessionGameWin* sessionWindow_;
};

// The engine link of a session window's engine and book panes.
class SessionGameWinEngineWinLink : public GameWinEngineWinLink {
public:
    explicit SessionGameWinEngineWinLink(ClockedGameWin* window) : GameWinEngineWinLink(window) {}
};

// How a session drives its session window.
class GameSessionGameWinLink : public GameSessionWinLink {
public:
    explicit GameSessionGameWinLink(SessionGameWin& window) : window_(window) {}
    // The window forgets the session that goes with its link.
    ~GameSessionGameWinLink() override;

    void SetFlipped(bool flipped) override;
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags() const override;
    SessionGameKernel* GetKernel() const override;
    void BringToTop() override;
    // A line of the session (its result, a change of control) in the window's chat pane.
    void ShowText(const SString& text) override;
    void HideClockPane() override;
    void ShowClockPane() override;
    void OnFocusGranted() override;
    void OnFocusLost() override;
    void ShowFocusHolder(const SString& name) override;
    void ShowFocusNotice(const SString& name) override;
    bool IsFocusDialogOpen() const override;
    void ToggleFocusDialog() override;
    void CloseFrame(std::int32_t sessionId) override;
    bool CanCloseFrame() override;
    // The streaming pane of the session's game broadcast and its player.
    bool IsStreamingPaneVisible() const override;
    void ShowStreamingPane() override;
    void OpenStream(const SessionPubPointData& point) override;
    void StopStream() override;
    bool PlayStream() override;
    // The address the streaming pane's player plays; empty without a streaming pane.
    SString GetStreamText() const override;
    bool IsStreamPlaying() const override;
    // Shows the session's encoder pane (slot 19) when the window has it, else asks the server
    // for it.
    void ShowEncoderPane() override;

private:
    SessionGameWin& window_;
};

class SessionGameWin : public PlayGameWin {
public:
    // A window of the session (not owned: the lobby keeps its sessions; may be none) on the
    // parent for the frame, its grid of the name given. The window becomes the session's
    // window.
    SessionGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr,
                   const SString& gridName = SString("Game"));
    // Leaves the session: its link goes, then the session closes (queued actions, the leave
    // request).
    ~SessionGameWin() override;

    // Slots of the session panes.
    static constexpr int kChatPane = 13;
    static constexpr int kObserverPane = 14;

    GameSession* GetSession() const { return session_; }
    // The session kernel; null before the kernel is made.
    SessionGameKernel* GetSessionKernel() const;
    // The session's link went with the session.
    void ForgetSession();
    // A window of a session kind drives the session through a link of its own kind.
    void ReplaceSessionLink(std::unique_ptr<GameSessionGameWinLink> link);
    // The lobby manager of the session; none without one.
    LobbyManager* GetLobbyManager() const;
    ObserverPaneSet* GetObserverPanes() const { return observerPanes_.get(); }

    // The session panes, then the play window's.
    void CreatePanes() override;
    // The book tab, where the window has a book; the notation's selected tab is shown either
    // way (a window without a book would otherwise show an empty tab pane).
    void AddBookTab() override;
    // The play window's placements, then the session panes'.
    void AfterCreatePanes() override;
    // The session chat pane of this window.
    virtual std::unique_ptr<SessionChatWin> CreateChatPane();
    // The observer panes (chat and observer list), made once.
    virtual void CreateObserverPanes();
    // The user ids of the observer list's players, and of its selected players who have not
    // left.
    void CopyAllObservers(std::vector<std::int32_t>& ids) const;
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const;

    // The analysis-focus window: when open, it is posted a close and forgotten; else, while
    // the session is in the analysis, it opens (showing the focus at once when the session
    // holds it).
    void ToggleFocusDialog();
    // The open focus window (not owned: it deletes itself); null when none is open.
    CAnalysisFocusDia* GetFocusDialog() const { return focusDialog_; }
    // The focus window went: the window forgets it and the session claims or gives back the
    // focus.
    void OnFocusDialogDestroyed(CAnalysisFocusDia* dialog);
    // An open focus dialog blocks the first close: it closes and the close is posted again.
    bool IsCloseBlocked() override;

    // --- the chairman's encoder pane ---
    // Asks the server for the encoder pane (message 913) unless the window has one; true when
    // the request went out.
    bool RequestEncoderPane();
    bool IsEncoderRequested() const { return encoderRequested_; }
    // The server granted the encoder (lobby event 38 while the request is pending): a chairman
    // gets the encoder pane in slot 19; when the pane was hidden it shows and the session's
    // send delay becomes the move-delay setting, so that the moves keep pace with the delayed
    // stream. The request is no longer pending either way.
    void OnEncoderGranted();
    // The encoder pane of a chairman's session (a game broadcaster of the session); none
    // before the grant.
    LobbyEncoderTabWin* GetSessionEncoderPane() const { return encoderPane_.get(); }
    // Only a chairman's session records, with the encoder the server grants: the game window's
    // own recorder stays out of every session window, since starting it would hand the user
    // the session's control of the board.
    bool RecorderAllowed() override;
    // The Encoder command: shows the session's encoder pane, or asks the server for it while
    // there is none; false when the window may not record or the request did not go out.
    bool ShowRecorderPane() override;

    // --- the streaming pane of a game broadcast ---
    // Shows the session's streaming pane in slot 18, made when missing: a session pane whose
    // player replays the stream's game actions on this window's board.
    void ShowSessionStreamingPane();
    bool IsSessionStreamingPaneVisible() { return streamingPane_ && IsPaneVisible(kMediaSlot); }
    LobbyStreamingTabWin* GetSessionStreamingPane() const { return streamingPane_.get(); }
    // The server named the publishing point of the session's broadcast: the pane's player,
    // bound to the session, opens the point's stream and plays it.
    void OpenSessionStream(const SessionPubPointData& point);
    // The game window's own player stays out of a window with the session's streaming pane.
    bool MediaPlayerAllowed() override;
    // The base's events; a granted encoder runs OnEncoderGranted.
    void OnAppEvent(AppEvent& event) override;

    // Asks "Set Move Delay [s]" (0 to 25, from the move-delay setting); OK stores the setting
    // and sets the session's send delay. False when cancelled.
    bool AskSendDelay();
    // The number question AskSendDelay asks through (the program's entry dialog by default).
    using SendDelayQuestion = bool (*)(const SString& prompt, long& value, long lowest,
                                       long highest);
    static void SetSendDelayQuestion(SendDelayQuestion question);

protected:
    std::unique_ptr<GameKernelGameWinLink> CreateKernelLink() override;
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;

private:
    GameSession* session_;
    std::unique_ptr<ObserverPaneSet> observerPanes_;
    // Destroys the focus window without telling the session.
    static void DestroyQuietly(CAnalysisFocusDia*& dialog);

    CAnalysisFocusDia* focusDialog_ = nullptr;
    // A focus window posted a close by the toggle that has not gone yet.
    CAnalysisFocusDia* closingFocusDialog_ = nullptr;
    std::unique_ptr<LobbyEncoderTabWin> encoderPane_;
    bool encoderRequested_ = false;
    std::unique_ptr<LobbyStreamingTabWin> streamingPane_;
};

// Session frames (a SessionGameFrameWnd with its session) get a session window of their kind;
// every other frame the window of the factory installed before.
void InstallSessionGameWinFactory();
