#pragma once
// MultiWatchGameWin: the many-boards watch window. Every watched (or, in a broadcaster's
// frame, transmitted) game has a board in the window's MultiBoardArea, its own
// MultiWatchGameKernel and its WatchSession; the board the user selected last is the active
// game, which the title names. The window holds as many boards as the screen's width allows.
// A board's context menu takes the board from the server or follows again, maximizes the
// board and closes it; finished games can be closed together. The links tie kernels and
// sessions to the window without their knowing its class.
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/gamewindow/window/platformgameclipboard.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/shell/frames/sessionframes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BoardWindow2D;
class BookInGameWindow;
class ClockInputRegistry;
class GameHeader;
class KeyEvent;
class EnginePaneSet;
class EngineWinLink;
class GameSession;
class LocalEngineManager;
class LobbyManager;
class ObserverPaneSet;
class SessionChatWin;
class MouseEvent;
class MultiWatchChatWin;
class PublishPgnPane;
class MultiBoardArea;
class MultiWatchGameKernel;
class MultiWatchGameWin;
class NotationPaneSet;
class RZPopupMenu;
class RZStartBroadcastData;
class TabInGridWindow;
class WatchSession;

// The kernel's channel to the window.
class MultiWatchGameWinLink : public GameKernelWinLink {
public:
    explicit MultiWatchGameWinLink(MultiWatchGameWin& window) : window_(window) {}
    void SetKernel(MultiWatchGameKernel* kernel) { kernel_ = kernel; }
    MultiWatchGameKernel* GetKernel() const { return kernel_; }

    GameKernelSession* GetSession() override;
    LocalEngineManager* GetEngineManager() override;
    // The window's notation panes, which show the selected board's game.
    NotationPaneSet* GetNotationPanes() override;
    // Whether the notation tab pane (pane 0) is shown.
    bool IsNotationPaneVisible() override;
    // Only the selected board's notation and book follow.
    void RefreshNotation(bool relayout) override;
    void UpdateBookPane(const Move* move) override;
    // Only the selected board's position goes to the engines.
    void PositionChanged(GameCursor& cursor) override;
    // The clock of the kernel's cell.
    ClockDisplay* GetClock() override;
    // A loaded game names the board again.
    void GameLoaded() override;
    void MoveExecuted(const Move& move) override;
    void SetDisplayFlags(std::uint32_t flags) override;
    // The watching set while the session follows a game of others; the own-board set when it
    // does not follow or the user is its chairman.
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override;
    void BringToTop() override;

protected:
    MultiWatchGameWin& window_;
    MultiWatchGameKernel* kernel_ = nullptr;
};

// The link of a broadcast's kernel: a refresh sends the whole game while the kernel holds the
// session's control.
class MultiBroadcastGameWinLink : public MultiWatchGameWinLink {
public:
    using MultiWatchGameWinLink::MultiWatchGameWinLink;
    void GameLoaded() override;
};

// The session's channel to the window.
class MultiWatchSessionWinLink : public GameSessionWinLink {
public:
    MultiWatchSessionWinLink(MultiWatchGameWin& window, WatchSession& session)
        : window_(window), session_(session) {}
    // The session lets go of its link when it goes: the window forgets the session.
    ~MultiWatchSessionWinLink() override;
    void SetFlipped(bool flipped) override;
    void SetDisplayFlags(std::uint32_t flags) override;
    // The word of the selected game's session.
    std::uint32_t GetDisplayFlags() const override;
    SessionGameKernel* GetKernel() const override;
    // A line in the frame's info line (the window has no chat pane).
    void ShowText(const SString& text) override;
    void BringToTop() override;
    void ActivateFrameLater() override;
    // Only the window's last board closes the frame.
    void CloseFrame(std::int32_t sessionId) override;
    bool CanCloseFrame() override;
    // The window adds own broadcasts of the lobby's games, or of the files' last games.
    bool MultiWatchIds(const std::vector<std::int32_t>& gameIds) override;
    bool MultiWatchRecord(const std::vector<SString>& files) override;

private:
    MultiWatchGameWin& window_;
    WatchSession& session_;
};

class MultiWatchGameWin : public GridParentWindow,
                          public ManyBoardsWindow,
                          private BoardSquareListener {
public:
    // The grid's style and the area's options.
    static constexpr int kGridStyle = 2048;
    static constexpr int kMostCaptionWidth = 400;
    // Display-flag words: a followed game of others, and the user's own board.
    static constexpr std::uint32_t kFollowingFlags = 0x0205D9BC;
    static constexpr std::uint32_t kOwnBoardFlags = 0x0ACDD9FF;
    // Board flags added to a word that is not 0.
    static constexpr std::uint32_t kBoardExtraFlags = 0x08000001;
    // Catalog texts: the titles of a broadcast and of watching, taking the board and following
    // again, the menu's maximize, restore and close texts.
    static constexpr std::int32_t kMsgBroadcastTitle = 1883;
    static constexpr std::int32_t kMsgWatchTitle = 1992;
    static constexpr std::int32_t kMsgTookControl = 2550;
    static constexpr std::int32_t kMsgFollowsAgain = 2551;
    static constexpr std::int32_t kMsgUnplug = 1645;
    static constexpr std::int32_t kMsgReplug = 1647;
    static constexpr std::int32_t kMsgMaximize = 2356;
    static constexpr std::int32_t kMsgRestore = 2358;
    static constexpr std::int32_t kMsgCloseBoard = 2372;
    // The panes beside the boards: the notation tabs, the chat of the active game and its
    // observers.
    static constexpr int kNotationPane = 0;
    static constexpr int kChatPane = 1;
    static constexpr int kObserverPane = 3;
    static constexpr int kPgnPane = 4;
    // The engine panes' slots (the kibitzers of the selected game) and the book's.
    static constexpr int kFirstEnginePane = 6;
    static constexpr int kLastEnginePane = 11;
    static constexpr int kBookPane = 2;
    // The notation tab pane's title and tabs, and its failures.
    static constexpr std::int32_t kMsgNotation = 21;
    static constexpr std::int32_t kMsgBook = 393;
    static constexpr std::int32_t kMsgScoreSheet = 2395;
    static constexpr int kErrNotationPane = 11802;
    static constexpr int kErrNotationTabs = 11803;
    // The cursor keys the notation tabs take when the kernel leaves them (low 12 bits).
    static constexpr int kKeyCodeMask = 0x0FFF;
    // Annotation kinds of a text after and before a move.
    static constexpr int kTextAfterMove = 2;
    static constexpr int kTextBeforeMove = 130;
    // The context menu's commands.
    static constexpr unsigned kFollowCommand = 40284;
    static constexpr unsigned kMaximizeCommand = 40367;
    static constexpr unsigned kCloseBoardCommand = 40368;

    // The window for the frame's first session; screenWidth 0 takes the screen's.
    MultiWatchGameWin(Window* parent, GameSession& first, int screenWidth = 0);
    ~MultiWatchGameWin() override;

    // ---- ManyBoardsWindow ----
    bool CanAddBoard() const override;
    // Adds a board for a watch session when one fits; the session opens.
    bool AddSession(GameSession& session) override;
    Window* GetBoardsWindow() const override;
    bool GetScreenCorners(Point& first, Point& second) const override;

    // ---- the grid ----
    // The bag, then the panes: the board area with the first session's board.
    void InitPanes() override;
    // The board area, the notation tab pane, the observer panes and the first session's board.
    void CreatePanes() override;
    void AfterCreatePanes() override { AdjustDefaultLayout(); }
    // The boards across the top; below them the chat, the engine above the notation, and the
    // observers (hidden at first).
    void AdjustDefaultLayout();
    // The selected board's kernel, then the notation tabs' cursor keys, then the engine panes'.
    bool KeyInput(const KeyEvent& event) override;
    Window* GetMainPane() override;
    bool ProcessMenuCommand(unsigned long command) override;
    // A kibitzer's pane unloads its engine before the grid closes it.
    void ClosePane(Window* pane) override;
    // The frame closes: the layout is saved as SaveLayoutAndClose does.
    void SaveLayout(const DirEntry& path) override { SaveLayoutAndClose(path); }
    // The boards stop showing their games, the clock input closes, the grid saves its layout
    // and the engines end; the window itself goes with the frame.
    void SaveLayoutAndClose(const DirEntry& path);
    // Saves due games; true.
    bool QueryClose() override;

    // ---- boards and kernels ----
    int GetMaxBoards() const;
    int GetKernelCount() const { return int(kernels_.size()); }
    MultiWatchGameKernel* GetKernel(int index) const;
    MultiBoardArea* GetBoardArea() const { return area_.get(); }
    // The selected board's kernel, else the first; none without kernels.
    MultiWatchGameKernel* GetSelectedKernel() const;
    WatchSession* SessionOfKernel(const MultiWatchGameKernel* kernel) const;
    MultiWatchGameKernel* KernelOfSession(const GameSession* session) const;
    MultiWatchGameKernel* KernelOfBoard(const BoardView* board) const;
    // ---- what the chat and observer panes ask ----
    // The active game's session, or none.
    GameSession* GetSession() const;
    LobbyManager* GetLobbyManager() const;
    // The chat pane of the active board's watchers (the observer panes own it).
    std::unique_ptr<SessionChatWin> CreateChatWindow();
    void CopyAllObservers(std::vector<std::int32_t>& ids) const;
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const;
    ObserverPaneSet* GetObserverPanes() const { return observerPanes_.get(); }

    // ---- the transmitted PGN ----
    PublishPgnPane* GetPgnPane() const { return pgnPane_.get(); }
    // The pane shows the selected board's game when it is shown.
    void RefreshPgnPane();

    // ---- notation and book ----
    NotationPaneSet* GetNotationPanes() const { return notationPanes_.get(); }
    TabInGridWindow* GetNotationTabPane() const { return notationTabs_.get(); }
    // The selected board's notation, laid out again when asked.
    void RefreshNotation(bool relayout);
    // The book pane follows the selected board when it shows.
    void UpdateBookPane();
    // A book pane for the selected board (the engine panes' request).
    BookInGameWindow* CreateBookPane();
    void SelectNotationTab();
    // The tab after the notation tabs when the book has no pane of its own.
    void SelectBookTab();

    // ---- kibitzers ----
    EnginePaneSet* GetEnginePanes() const { return enginePanes_.get(); }
    LocalEngineManager* GetEngineManager() const;
    // Whether the user is a guest of the lobby (who gets no engines).
    bool IsGuest() const;
    // Whether the user may add a kibitzer: a member, fewer than six engine panes.
    bool CanAddKibitzer() const;
    // An engine the user chooses analyses the selected game in a new pane; false when none
    // was added.
    bool AddKibitzer();
    bool HasKibitzer() const;
    bool CloseKibitzer();
    bool CloseAllKibitzers();
    // The stored default engine for the first board's variant analyses the selected game.
    bool AddDefaultKibitzer();
    // The engine manager's main engine, its pane closed, and its name (empty without one).
    bool HasMainKibitzer() const;
    bool CloseMainKibitzer();
    SString GetMainKibitzerName() const;
    // The name the stored engines give the first board's variant.
    SString GetDefaultKibitzerName() const;
    // Hides a shown pane or shows a hidden one (the chat or the observers).
    bool TogglePane(int index) { return GridParentWindow::TogglePane(index); }
    // A session that went (the lobby closed it): its board stays with the last position.
    void ForgetSession(const GameSession* session);
    // Whether the selected game's session is the user's broadcast.
    bool IsBroadcast() const;
    // The kernel becomes the active game.
    void Activate(MultiWatchGameKernel* kernel);
    bool ToggleMaximized();
    // The board after the selected one (the first after the last), maximized; a beep and
    // false without boards.
    bool MaximizeNext();
    // Closes the boards of finished games while others remain.
    bool CloseFinishedGames();
    void RemoveBoard(BoardWindow2D* board);
    // The board's session stops following, or follows again.
    void ToggleFollowing(MultiWatchGameKernel* kernel);
    bool FlipBoard();
    bool CopyGame();
    bool CopyPosition();
    // A broadcast's refresh and PGN transmission of the selected session.
    bool RefreshBroadcast();
    bool TogglePgnTransmission();
    bool HasPgnTransmission() const;

    // ---- the broadcaster's board ----
    // The clock input shows the selected board's clock, or lets it go (closed after the last
    // board); broadcasts only.
    bool ToggleManualClock();
    bool IsManualClockShown() const;
    // A board's hand-kept times settled: its clock runs on them and the server hears them.
    long OnClockInput(void* kernel);
    ClockInputRegistry* GetClockInput() const { return clockInput_.get(); }
    // The selected broadcast's header in the header dialog; confirmed, the board shows it and
    // it goes out through the PGN transmission.
    bool EditGameHeader();
    // A text after or before the selected broadcast board's move.
    bool InsertTextAfterMove() { return InsertMoveText(kTextAfterMove); }
    bool InsertTextBeforeMove() { return InsertMoveText(kTextBeforeMove); }
    // ---- own broadcasts ----
    // The last games of PGN files the user chooses become broadcasts on boards of this
    // window; whether any was announced.
    bool AddTransmissions();
    // The last game of each file (while boards fit) is announced as a broadcast: the first on
    // the window's first board while its session has no id yet, the others on new boards.
    bool AddTransmissionsFromFiles(const std::vector<SString>& files);
    // The lobby's games of the ids are relayed as broadcasts on new boards.
    bool AddTransmissionsFromGames(const std::vector<std::int32_t>& gameIds);
    // The files' chooser (a multiple choice of databases; the program's, or a test's).
    using FilesChooser = std::function<std::vector<SString>()>;
    static void SetFilesChooser(FilesChooser chooser);

    // The header dialog (the program's, or a test's).
    using HeaderAsker = std::function<bool(GameHeader& header, int variant)>;
    static void SetHeaderAsker(HeaderAsker asker);

    // ---- texts ----
    SString DescribeGame(MultiWatchGameKernel* kernel, bool shortForm);
    void UpdateTitle();
    void UpdateCaption(MultiWatchGameKernel* kernel);
    const SString& GetTitle() const { return title_; }

    // ---- display flags ----
    void SetKernelDisplayFlags(MultiWatchGameKernel* kernel, std::uint32_t flags);
    std::uint32_t DisplayFlagsOf(const MultiWatchGameKernel* kernel) const;

    // ---- the board area's links ----
    long OnBoardCreated(void* board);
    long OnBoardDestroyed(void* board);
    long OnBoardSelected(void* board);
    long OnBoardRightClick(void* event);
    // A press on a board selects its game.
    void OnBoardSquarePressed(BoardView& board, int square) override;
    long OnBoardDoubleClicked(void* board);
    long OnDeferredMaximize(void*);
    long OnDeferredRemove(void* board);

    // The context menu of the board (owned by the caller).
    std::unique_ptr<RZPopupMenu> BuildBoardMenu(BoardWindow2D* board);

private:
    void CreateBoardArea();
    void CreateNotationTabPane();
    void CreateObserverPane();
    // The notation panes and the book become tabs of the notation tab pane for the kernel.
    void FillNotationTabs(MultiWatchGameKernel* kernel);
    template <typename Step> void Guarded(int number, Step step);
    bool InsertMoveText(int kind);
    // The session of the next own broadcast: the first board's while it has no id, else a new
    // one on a new board, registered with the lobby; none when no board fits.
    WatchSession* NextOwnBroadcast(bool first);
    // Tells the lobby of the broadcast's record.
    void AnnounceBroadcast(const RZStartBroadcastData& record);
    MultiWatchGameKernel* CreateKernel(WatchSession& session);
    void RemoveBoardOfKernel(MultiWatchGameKernel* kernel);
    void RemoveKernel(MultiWatchGameKernel* kernel);
    void ShowInfoText(const SString& text);

    GameSession& first_;
    int screenWidth_;
    std::unique_ptr<MultiBoardArea> area_;
    std::unique_ptr<TabInGridWindow> notationTabs_;
    std::unique_ptr<NotationPaneSet> notationPanes_;
    std::unique_ptr<PublishPgnPane> pgnPane_;
    std::unique_ptr<ObserverPaneSet> observerPanes_;
    std::unique_ptr<EngineWinLink> engineLink_;
    std::unique_ptr<EnginePaneSet> enginePanes_;
    std::unique_ptr<ClockInputRegistry> clockInput_;
    // The clipboard of the boards' copy commands.
    PlatformGameClipboard clipboard_;
    MultiWatchChatWin* chat_ = nullptr;
    // Own broadcasts made without a lobby to own them.
    std::vector<std::unique_ptr<WatchSession>> ownBroadcasts_;
    std::vector<std::unique_ptr<MultiWatchGameKernel>> kernels_;
    std::vector<std::unique_ptr<MultiWatchGameWinLink>> gameLinks_;
    std::map<const GameSession*, MultiWatchGameKernel*> sessions_;
    // Each kernel's board flags as last set: a cell makes its board anew on every resize, and a
    // new board takes them from here.
    std::map<const MultiWatchGameKernel*, std::uint32_t> boardFlags_;
    BoardWindow2D* menuBoard_ = nullptr;
    bool closing_ = false;
    SString title_;
};

// Makes the window of a many-boards frame (installed as the frames' content maker).
void InstallMultiWatchWindows();
// The program's choice of PGN files to transmit, several at once (at most 20); empty when
// cancelled.
std::vector<SString> ChooseTransmissionFiles();
