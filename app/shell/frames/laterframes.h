#pragma once
// The least forms of the document frames whose windows come later: each is a frame of its
// kind with its name and title, so that the frame managers can make, find and count them by
// class. A game frame holds a game and shows it in the game window the windows library makes; a
// database-list frame holds a counted reference on its database. Frames made by the managers belong
// to their windows: they delete themselves when the window is destroyed.
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/shell/frames/ceditorframewnd.h"
#include "app/shell/frames/databaseuser.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/framefactory.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/rzitemframewnd.h"
#include "app/shell/frames/tableframewnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class BoardArea;
class BookInGameWindow;
class GameCursor;
class GameKernelWinLink;
class LocalEngineManager;
class Move;
namespace ChessEngine64 {
class EngineWrapper;
}
class GameSearchMask;
class GameSession;
class RZBaseTextItem;
class RZGame;
class StringListWindow;
namespace GameDocument {
class MiniGameKernel;
}

class CGameFrameWnd;
class GameWin;

// Makes the game window of a game frame as a child of the frame's client window; the
// windows library above the shell installs it, and without it a game frame keeps its plain,
// windowless game window.
using GameWinFactory = std::unique_ptr<GameWin> (*)(Window* parent, CGameFrameWnd* frame);
void SetGameWinFactory(GameWinFactory factory);
GameWinFactory GetGameWinFactory();

// The game window of a game frame: the pane grid that shows one game, and the owner of the
// kernel of that game and of the link through which the kernel speaks to it. This plain form
// has no window and no panes: it ties a frame to its kernel until the windows library's
// window takes its place. When it goes it stops being the window that asked for the database
// list.
class GameWin : public GridParentWindow {
public:
    // The grid style of a game window.
    static constexpr int kGridStyle = 2048;

    // A plain window without a window of its own for the frame (null for none).
    explicit GameWin(CGameFrameWnd* frame);
    // A grid window of style 2048 on the parent for the frame; the grid keeps its arrangement
    // in layout files under its name, one for each kind of game window.
    GameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName = SString("Game"));
    ~GameWin() override;
    // The frame (null for the invisible play window).
    CGameFrameWnd* GetFrame() const { return frame_; }
    // The kernel; null before CreateKernel.
    GameDocument::MiniGameKernel* GetKernel() const { return kernel_.get(); }
    // Makes the kernel link bound to this window, then a kernel over the game with that link
    // (the game deleted with the kernel when owned). The plain window's kernel speaks to no
    // view.
    virtual void CreateKernel(RZGame* game, bool ownsGame);
    // Builds the panes once the kernel exists, lays them out and shows the game; nothing in
    // the plain window.
    virtual void Build() {}
    // The grid lays its panes out again in the window's present size (the frame calls it after
    // it was maximised).
    void FitLayoutToFrame() { RefreshLayout(); }
    // What OpenFile did: shown game 1, or why not.
    enum class FileOpening {
        kShown,     // game 1 of the file is shown
        kNotOpened, // the database did not open; the database manager told the user why
        kNoGame,    // the database opened but holds no game that loads
    };
    // Shows game 1 of the game file of the path (any database kind the program reads).
    FileOpening OpenFile(const SString& path);

    // ---- What the kernel link and the commands reach ----
    // UpdateTitle, then the kernel redraws everything without telling the engines.
    virtual void RefreshAll();
    // The caption of the frame from BuildTitle.
    virtual void UpdateTitle();
    // The caption of the frame that holds the window (nothing without one).
    void SetFrameTitle(const SString& text);
    // The caption from the game header: players, tournament, ECO, annotator on screens wider
    // than 850 pixels, result; text 1586 and the database without players; the
    // variant's name in front; the edition's name when nothing else is known.
    virtual void BuildTitle(SString& text);
    // The window's display-flag word (what the user may do here); all bits at first.
    virtual void SetDisplayFlags(std::uint32_t flags) { displayFlags_ = flags; }
    std::uint32_t GetDisplayFlags() const { return displayFlags_; }
    // The state word of a long operation (all bits while none runs): the window's display
    // flags, which reach the board, the book pane, the engine panes (bit 0x4000) and the
    // frame's commands, and the kernel's notation panes.
    void SetStateFlags(std::uint32_t flags);
    // The kernel's cursor moved to another position; nothing here.
    virtual void OnPositionChanged(GameCursor& cursor) { (void)cursor; }
    // The board area inside the board pane, or null (the plain window has none).
    virtual BoardArea* GetBoardArea() const { return nullptr; }
    // The book pane, or null.
    virtual BookInGameWindow* GetBookPane() const { return nullptr; }
    // Black at the bottom; false without a board.
    virtual bool IsBoardFlipped() const { return false; }
    virtual void SetBoardFlipped(bool flipped) { (void)flipped; }
    // Selects the first notation tab; nothing without notation tabs.
    virtual void SelectNotationTab() {}
    // The book pane follows the position; its tree re-reads the book.
    virtual void UpdateBookPane(const void* word) { (void)word; }
    virtual void RefreshBookTree() {}
    // A move entered into the main game, also while the kernel's views are detached (the
    // analysis pane follows it); nothing here.
    virtual void FollowMainMove(const ::Move& move) { (void)move; }
    // The kernel's notice for play windows; nothing here.
    virtual void OnKernelNotice(const void* word) { (void)word; }
    // The media player's waiting for a whole game (after a move of its position) ended; nothing
    // in the plain window.
    virtual void OnMediaWaitingEnded() {}

    // ---- Engine panes (none in the plain window) ----
    // The engine manager of the window's engine panes, or null.
    virtual LocalEngineManager* GetEngineManager() { return nullptr; }
    // The engine of the first engine pane, or null.
    virtual ChessEngine64::EngineWrapper* GetFirstEngine() { return nullptr; }
    // Display flag 0x4000 and fewer than six engine panes.
    virtual bool CanAddEnginePane() { return false; }
    virtual bool EnginePanesAllowed() { return false; }
    // A new engine pane with an engine the user chooses, started on the current position;
    // false when none was added.
    virtual bool AddKibitzer() { return false; }
    // A new engine pane with the default engine of the game's variant, started.
    virtual bool AddDefaultEnginePane() { return false; }
    // Opens an engine-output pane: the default engine of the game's variant in a new pane;
    // false when none was opened.
    bool OpenEnginePane() { return AddDefaultEnginePane(); }
    virtual void CloseDefaultEnginePane() {}
    virtual void CloseMainEnginePane() {}
    // Whether the engine manager holds an engine; whether it has a main engine.
    virtual bool HasEnginePanes() { return false; }
    virtual bool HasMainEngine() { return false; }
    // The main engine's pane asks for delta more lines (1 to 64).
    virtual void ChangeMainEngineLines(int delta) { (void)delta; }
    // The width of the screen the caption's annotator rule reads.
    static int ScreenWidth();
    // Captions on screens up to this wide leave the annotator out.
    static constexpr int kAnnotatorScreenWidth = 850;
    // Caption text of a game without players from a database.
    static constexpr std::int32_t kMsgDatabaseGame = 1586;

protected:
    // Takes the link and the kernel over; the kernel goes before its link.
    void SetKernel(std::unique_ptr<GameKernelWinLink> link,
                   std::unique_ptr<GameDocument::MiniGameKernel> kernel);

private:
    CGameFrameWnd* frame_;
    std::uint32_t displayFlags_ = 0xFFFFFFFFu;
    std::unique_ptr<GameKernelWinLink> link_;
    std::unique_ptr<GameDocument::MiniGameKernel> kernel_;
};

// Adds the session frame's own commands to its registry; the session windows' library above
// the shell installs it, and without it a session frame has the game frame's commands alone.
using SessionCommandsAdder = void (*)(CommandManager& commands);
void SetSessionCommandsAdder(SessionCommandsAdder adder);
SessionCommandsAdder GetSessionCommandsAdder();

// A game frame of an online session (not owned; the session outlives the frame). Its "Panes"
// popup ends with the session chat, the watchers and the analysis focus.
class SessionGameFrameWnd : public CGameFrameWnd {
public:
    // The menu items of the session's own commands.
    static constexpr unsigned kChatPaneItem = 40066;
    static constexpr unsigned kWatchersItem = 40246;
    static constexpr unsigned kAnalysisFocusItem = 40276;

    // The menu-bar titles: each catalog text on the popup of the game frame's menu that it
    // names (File, Edit, Insert, View, Game, Engines over the Analysis popup, Window, Help).
    // The Tools title (669) names no popup of that menu.
    struct MenuBarTitle {
        int position;
        std::int32_t message;
    };
    static constexpr std::array<MenuBarTitle, 8> kMenuBarTitles = {
        {{0, 665}, {1, 666}, {2, 1096}, {3, 667}, {4, 668}, {5, 1300}, {6, 670}, {7, 671}}};

    SessionGameFrameWnd(const SString& name, GameSession* session)
        : CGameFrameWnd(name), session_(session) {}
    GameSession* GetSession() const { return session_; }
    // The menu-bar titles from the catalog, then the game frame's texts.
    void UpdateTexts() override;
    // The catalog texts of the menu-bar titles, each at the popup it names: the game frame's
    // menu's by default.
    virtual std::span<const MenuBarTitle> GetMenuBarTitles() const { return kMenuBarTitles; }
    // The game frame's registry, then the installed session commands.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The game frame's pruning; the "Panes" popup gets the session items once.
    void AdjustPopup(plat::CMenu* menu) override;
    // A SessionGameFirstChildWin for the session: the window the factory makes in it is the
    // session's window.
    std::unique_ptr<GameFirstChildWin> CreateGameFirstChild(Window* parent) override;

private:
    GameSession* session_;
    bool sessionItemsAdded_ = false;
};
