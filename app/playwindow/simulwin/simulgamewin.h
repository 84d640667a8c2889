#pragma once
// SimulGameWin: the simul master's window, in which he plays every board of his simul. Each
// board is a cell of a MultiBoardArea with a PlayServerGameKernel of its own; a new game of the
// simul takes a free board, a finished board is closed and refilled from the waiting list. In a
// walking simul the master stands at one board at a time: only that board takes moves, and
// after his move he passes on to the next running board, whose participant gets a move
// deadline when it is his turn there. A chat pane beside the boards talks to the participant
// shown last. Closing the window aborts or resigns the games that still run.
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/events/simulgamemanager.h"
#include "app/online/servergame/playservergamekernel.h"
#include "app/onlinewin/chatwin/chesschatwin.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BoardWindow2D;
class LobbyManager;
class MultiBoardArea;
class RZGame;
class RZPopupMenu;
class Simul;
class SimulGameWin;
class SimulBoardKernel;

// A board kernel's channel to the window: its session, the clock of its cell, its display
// flags, and the notices of its game (started, move made, over) that drive the simul.
class SimulGameWinLink : public GameKernelWinLink {
public:
    explicit SimulGameWinLink(SimulGameWin& window) : window_(window) {}
    void SetKernel(SimulBoardKernel* kernel) { kernel_ = kernel; }
    SimulBoardKernel* GetKernel() const { return kernel_; }

    GameKernelSession* GetSession() override;
    ClockDisplay* GetClock() override;
    void SetDisplayFlags(std::uint32_t flags) override;
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override;
    void BringToTop() override;

    // What the kernel tells the window.
    void GameStarted();
    void GameFinished();
    void MoveMade();
    void SelectBoard();

private:
    SimulGameWin& window_;
    SimulBoardKernel* kernel_ = nullptr;
};

// The kernel of one board: a played server game kernel that tells the window when its game
// starts, when a move was made on either side and when the result is decided.
class SimulBoardKernel : public PlayServerGameKernel {
public:
    SimulBoardKernel(RZGame* game, SimulGameWinLink& link, const ClockTickSource& ticks,
                     PlayGameSession* session);
    void BeginRunning() override;
    void AfterUserMove(const Move& move) override;

protected:
    void OnOpponentMovePlayed(const Move& move) override;
    void OnResultChanged() override;

private:
    SimulGameWinLink& link_;
    bool overTold_ = false;
};

// The chat pane: it talks to the participant shown last and offers each participant whose game
// began as a receiver.
class SimulChatWin : public ChessChatWin {
public:
    static constexpr std::int32_t kMsgTitle = 1157;
    // Incoming lines: the simul's colour and weight, and the colour of lines to nobody in
    // particular.
    static constexpr std::int16_t kLineColour = 11;
    static constexpr std::int16_t kPlainColour = 10;
    static constexpr std::int16_t kLineWeight = 400;
    static constexpr std::uint32_t kAddressedFlags = 0x2000 | 0x4000 | 0x8000 | 0x20000;

    SimulChatWin(Window* parent, SimulGameWin& window);
    LobbyManager* GetLobbyManager() override;
    // The chat partner becomes the receiver.
    void RefreshReceivers();
    void AddReceiver(const SString& name);
    void StyleIncoming(ClientChatData& line) override;

private:
    SimulGameWin& window_;
};

class SimulGameWin : public GridParentWindow, public SimulBoardsWindow {
public:
    // The display-flag word of a board that takes the master's moves.
    static constexpr std::uint32_t kBoardFlags = 0x09670181;
    static constexpr int kChatPane = 0;
    static constexpr int kGridStyle = 2048;
    // The widest caption: wide enough for the opponent's name and the board's state texts.
    static constexpr int kCaptionWidth = 400;
    static constexpr unsigned long kRestartMs = 20000;
    static constexpr unsigned long kTickMs = 500;
    // Move deadlines of a walking simul: seconds below kManyBoards boards, and from there.
    static constexpr int kManyBoards = 3;
    static constexpr std::int32_t kFewBoardsDeadline = 15;
    static constexpr std::int32_t kManyBoardsDeadline = 10;
    // Catalog texts.
    static constexpr std::int32_t kMsgFinished = 1980;
    static constexpr std::int32_t kMsgMaximize = 2356;
    static constexpr std::int32_t kMsgRestore = 2358;
    static constexpr std::int32_t kMsgCloseBoard = 2372;
    static constexpr std::int32_t kMsgOfferDraw = 1558;
    static constexpr std::int32_t kMsgAcceptDraw = 1152;
    static constexpr std::int32_t kMsgResign = 1556;
    static constexpr std::int32_t kMsgOfferAbort = 1640;
    static constexpr std::int32_t kMsgPass = 2364;
    static constexpr std::int32_t kMsgClaimWin = 2362;
    static constexpr std::int32_t kMsgRestart = 2370;
    // The board menu's commands.
    static constexpr unsigned kOfferDrawCommand = 32826;
    static constexpr unsigned kResignCommand = 32827;
    static constexpr unsigned kOfferAbortCommand = 40278;
    static constexpr unsigned kMaximizeCommand = 40367;
    static constexpr unsigned kCloseBoardCommand = 40368;
    static constexpr unsigned kPassCommand = 40369;
    static constexpr unsigned kClaimWinCommand = 40370;
    static constexpr unsigned kRestartCommand = 40371;

    SimulGameWin(Window* parent, Simul& simul);
    ~SimulGameWin() override;

    // ---- the grid ----
    // The boards, then the panes.
    void InitPanes() override;
    void CreatePanes() override;
    // Only the chat shows, a third of the width beside the boards.
    void AfterCreatePanes() override;
    void AfterApplyLayout() override;
    Window* GetMainPane() override;
    bool ProcessMenuCommand(unsigned long command) override;
    // Asks only when the panes' check did not ask already.
    bool QueryClose() override { return closeAgreed_ || MayClose(); }
    bool CanClosePanes() override;
    // Closes the sessions, saves the layout and lets the simul go.
    void SaveLayout(const DirEntry& path) override;

    // ---- SimulBoardsWindow ----
    SessionGameKernel* AssignBoard(PlayGameSession& session) override;
    SessionGameKernel* FindKernelOfSession(const PlayGameSession& session) const override;
    void SetBoardFlipped(const PlayGameSession& session, bool flipped) override;
    void SetBoardDisplayFlags(const PlayGameSession& session, std::uint32_t flags) override;
    void ShowText(const SString& text) override;
    void BringToTop() override;
    void ActivateFrameLater() override;
    void SetAttention(const PlayGameSession& session, bool on) override;
    void CloseFrame() override;
    bool CanCloseFrame() override;
    void ReconnectBoards() override { ReportBoards(); }

    // ---- boards and kernels ----
    Simul& GetSimul() const { return simul_; }
    SimulGameManager& GetGameManager() const { return *manager_; }
    MultiBoardArea* GetBoardArea() const { return area_.get(); }
    SimulChatWin* GetChatPane() const { return chat_.get(); }
    LobbyManager* GetLobbyManager() const;
    int GetKernelCount() const { return int(boards_.size()); }
    SimulBoardKernel* GetKernel(int index) const;
    int GetActiveCount() const { return int(active_.size()); }
    int GetFreeCount() const { return int(free_.size()); }
    bool IsStarted() const { return started_; }
    bool IsWalking() const;
    bool IsWaitingListOn() const;
    SimulBoardKernel* GetSelectedKernel() const;
    PlayGameSession* FindSessionOfKernel(const SimulBoardKernel* kernel) const;
    SimulBoardKernel* KernelOfBoard(const BoardWindow2D* board) const;
    int IndexOfKernel(const SimulBoardKernel* kernel) const;
    bool IsActive(const SimulBoardKernel* kernel) const;
    bool IsUserToMove(const SimulBoardKernel* kernel) const;
    std::uint32_t GetBoardFlags(const SimulBoardKernel* kernel) const;
    void SetBoardDisplayFlags(SimulBoardKernel* kernel, std::uint32_t flags);
    std::int32_t GetChatPartner() const { return chatPartner_; }
    bool IsRestartTimerArmed() const { return restartTimer_.IsActive(); }

    // ---- what the kernels tell ----
    void OnGameStarted(SimulBoardKernel* kernel);
    void OnMoveMade(SimulBoardKernel* kernel);
    void OnGameOver(SimulBoardKernel* kernel);
    void SelectBoardOfKernel(SimulBoardKernel* kernel);

    // ---- the master's conduct ----
    SimulBoardKernel* NextBoard(SimulBoardKernel* kernel) const;
    SimulBoardKernel* NextBoardToMove(SimulBoardKernel* kernel) const;
    void Pass(SimulBoardKernel* kernel);
    std::int32_t GetDeadlineSeconds() const { return DeadlineSecondsFor(simul_.boards); }
    static std::int32_t DeadlineSecondsFor(std::int32_t boards) {
        return boards < kManyBoards ? kFewBoardsDeadline : kManyBoardsDeadline;
    }
    bool MayPass() const;
    bool MayClaimWinOnPass() const;
    bool ClaimWinOnPass();
    bool MaximizeNext();
    bool ToggleMaximized();
    bool CanMaximize() const;
    bool CloseFinishedBoards();
    bool RestartBoard(SimulBoardKernel* kernel);
    long CheckMustRestart(void* timer);
    bool Reconnect();
    void ReportBoards();

    // ---- the board commands ----
    bool OfferOrAcceptDraw(SimulBoardKernel* kernel);
    bool ResignBoard(SimulBoardKernel* kernel);
    bool OfferAbortBoard(SimulBoardKernel* kernel);
    bool MayOfferAbortBoard(const SimulBoardKernel* kernel) const;
    bool IsPlayable(const SimulBoardKernel* kernel) const;
    bool HasOpponentDrawOffer(const SimulBoardKernel* kernel) const;

    // ---- closing and refilling boards ----
    void ReleaseBoard(SimulBoardKernel* kernel);
    void CloseBoard(BoardWindow2D* board);
    bool MayCloseBoard(const BoardWindow2D* board) const;
    SString GetCloseBoardText() const;
    std::int32_t StartFromWaitingList();
    long OnStartFromWaitingList(void*);
    long AskCloseBoard(void* board);
    bool MayClose();

    // ---- the board area's links and the menu ----
    long OnBoardCreated(void* board);
    long OnBoardDestroyed(void* board);
    long OnBoardSelected(void* board);
    long OnBoardRightClick(void* event);
    void ShowPlayerInfo(SimulBoardKernel* kernel);
    std::unique_ptr<RZPopupMenu> BuildBoardMenu(BoardWindow2D* board);
    bool OnContextCommand(unsigned command);
    void UpdateTitle();
    const SString& GetTitle() const { return title_; }

private:
    // One board: its game, its kernel's link and its kernel (made anew for each game).
    struct Board {
        std::unique_ptr<RZGame> game;
        std::unique_ptr<SimulGameWinLink> link;
        std::unique_ptr<SimulBoardKernel> kernel;
        std::uint32_t flags = 0;
    };
    struct Ticker : public LinkHdl {
        SimulGameWin* window = nullptr;
        long OnTick(void*);
    };
    void CreateBoards();
    void MakeKernel(int index, PlayGameSession* session);
    int TakeFreeKernel();
    void SendDeadline(PlayGameSession& session, std::int32_t seconds);
    void SetCellShown(SimulBoardKernel* kernel, bool shown);
    void SelectKernel(SimulBoardKernel* kernel);
    void SetInfoText(const SString& text);
    void ApplyBoardFlags(int index);
    void OnTick();

    Simul& simul_;
    std::unique_ptr<MultiBoardArea> area_;
    std::unique_ptr<SimulChatWin> chat_;
    std::unique_ptr<SimulGameManager> manager_;
    std::vector<Board> boards_;
    // Board indices with a game, and without one (taken from the end).
    std::vector<int> active_;
    std::vector<int> free_;
    std::map<const PlayGameSession*, int> sessions_;
    SteadyClockTickSource ticks_;
    bool started_ = false;
    std::int32_t invited_ = 0;
    bool closing_ = false;
    // The master agreed to close: the games are aborted or resigned.
    bool closeAgreed_ = false;
    BoardWindow2D* menuBoard_ = nullptr;
    std::int32_t chatPartner_ = 0;
    Timer restartTimer_;
    Ticker ticker_;
    AutoTimer tick_;
    SString title_;
};
