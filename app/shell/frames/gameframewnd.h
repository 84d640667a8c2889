#pragma once
// CGameFrameWnd: the frame that shows one game through its game window, which owns the game's
// kernel. It adds what every game frame shares: the navigation bar beside the standard bar,
// the combo bar of the recently used games, the game commands of the registry the game layer
// installs, the pruning of its "Panes" and "Book" popups and the titles of its own popups.
#include "app/core/events/appeventbus.h"
#include "app/game/kernel/savetargetchooser.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/frames/rzitemframewnd.h"

#include <array>
#include <memory>

class CGameFrameWnd;
class GameWin;
class RZGame;
namespace GameDocument {
class MiniGameKernel;
}

// Makes the command registry of a game frame; the game layer above the shell installs it, and
// without it a game frame has the item commands, the file opening and the position copy.
using GameCommandMgrFactory = std::unique_ptr<CommandManager> (*)();
void SetGameCommandMgrFactory(GameCommandMgrFactory factory);
GameCommandMgrFactory GetGameCommandMgrFactory();

// The client window of a game frame: it hosts the game window, which leaves before it does;
// the frame's layout saving and close query go to that window.
class GameFirstChildWin : public FrameFirstChildWin {
public:
    GameFirstChildWin(Window* parent, CGameFrameWnd* frame);
    ~GameFirstChildWin() override;
    // The game window hosted; null before the frame put one in.
    GameWin* GetGameWin() const { return gameWin_; }
    void SetGameWin(GameWin* gameWin);
    // The frame closes only when the game may be given up.
    bool CanClose() override;
    // As the frame closes, the game window saves its layout, then the frame its tool-bar
    // settings, into the layout file.
    void OnFrameClosing(const DirEntry& layoutFile) override;
    // The key goes its way; then the frame's tool buttons follow the game's new state.
    bool KeyInput(const KeyEvent& event) override;
    // The frame is going: its game window has gone before this window.
    void ForgetFrame() { gameFrame_ = nullptr; }

private:
    CGameFrameWnd* gameFrame_;
    GameWin* gameWin_ = nullptr;
};

class CGameFrameWnd : public RZItemFrameWnd, public AppEventBusDevice, public SaveTargetChooser {
public:
    // The navigation bar's button images, normal and with the large tool-bar setting.
    static constexpr unsigned kNavigationBarBitmap = 1923;
    static constexpr unsigned kLargeNavigationBarBitmap = 1934;
    // The tool bars: the navigation bar first, then the frame's standard bar.
    static constexpr int kNavigationBarIndex = 0;
    static constexpr int kStandardBarIndex = 1;
    static constexpr int kNavigationButtonCount = 5;
    // Screens up to this wide start without the navigation bar.
    static constexpr int kNarrowScreenWidth = 1000;
    // The frame's icon.
    static constexpr unsigned kGameFrameIcon = 5122;
    // The game frame's menu.
    static constexpr unsigned kGameFrameMenu = 130;
    // Message numbers: the navigation bar's name, the combo bar's label.
    static constexpr std::int32_t kMsgNavigationBar = 1223;
    static constexpr std::int32_t kMsgRecentGames = 1598;
    // The first items of the popups the frame prunes, and the items it takes out.
    static constexpr unsigned kPanesPopupFirst = 32888;
    static constexpr unsigned kBookPopupFirst = 32863;
    static constexpr unsigned kEncoderItem = 40421;
    static constexpr unsigned kStreamingEditorItem = 40433;
    static constexpr unsigned kExtractTournamentItem = 40528;

    CGameFrameWnd();
    ~CGameFrameWnd() override;
    // The number of game frames that exist; each frame keeps its rank among them.
    static int GetGameFrameCount() { return gameFrameCount; }
    int GetInstanceNumber() const { return instanceNumber_; }

    // The kernel takes a copy of the game.
    void SetGame(const RZGame& game);
    // The game shown (an empty game before one was given).
    const RZGame& GetGame() const;
    // The kernel of the frame's game; never null.
    GameDocument::MiniGameKernel* GetKernel() const;
    // The frame's game window.
    GameWin* GetGameWin() const { return gameWin_.get(); }
    // The database path and the game number the game came from (empty and 0 for none); the
    // kernel takes the path, so that a changed game is saved back there.
    void SetSource(const SString& databasePath, int gameNumber);
    const SString& GetDatabasePath() const { return databasePath_; }
    int GetGameNumber() const { return gameNumber_; }
    DirEntry GetItemDatabasePath() const override { return DirEntry(databasePath_); }
    int GetItemNumber() const override { return gameNumber_; }
    // Only a game of a database with a number above 0, in a window whose display flags allow
    // other games (bit 0x40).
    bool CanLoadNextItem() override;
    bool CanLoadPreviousItem() override { return CanLoadNextItem(); }

    // The installed game registry (else the item commands, the file opening and the position
    // copy), with the file opening appended.
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    // The client window from CreateGameFirstChild; it hosts the factory's game window, which
    // takes over the game.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override;
    // The frame's first child in the parent; a game frame of another kind makes its own.
    virtual std::unique_ptr<GameFirstChildWin> CreateGameFirstChild(Window* parent);
    // Marks the game changed or unchanged since it was saved.
    void SetKernelModified(bool modified);
    // The hosted game window goes before its client window does: a plain window with a copy
    // of the game takes its place.
    void ReleaseGameView();

    // --- menus and bars ---
    unsigned GetMenuResourceId() const override { return kGameFrameMenu; }
    unsigned GetIconResourceId() const override { return kGameFrameIcon; }
    int GetStandardToolBarIndex() const override { return kStandardBarIndex; }
    int GetOptionalToolBarCount() const override { return 1; }
    int GetToolBarCount() const override { return 2; }
    // The standard bar, then the navigation bar, hidden on screens up to 1000 pixels wide.
    void CreateMainToolBar() override;
    // The base's texts, then the navigation bar's name (text 1223).
    void UpdateTexts() override;
    // The caption from the game first, then the frame at its stored placement.
    void ShowFrame() override;
    // Maximised, the game window lays its panes out in the new size.
    void ShowMaximized() override;
    // The keyboard window asks the kernel's key filter first, so that the navigation keys
    // reach the game also while the program is busy.
    void InstallKeyHandler() override;
    long OnKernelKeyFilter(void* event);
    // The standard bar's images, then the navigation bar's.
    void UpdateToolBarBitmaps() override;
    // 1934 with the layout setting "LargeTB", else 1923.
    static unsigned GetNavigationBarBitmapId();
    // The number of the navigation bar's buttons.
    static constexpr int GetNavigationBarButtonCount() { return kNavigationButtonCount; }
    // The five commands of the navigation bar, in their order.
    static const std::array<unsigned, kNavigationButtonCount>& GetNavigationBarCommands();
    // The titles of the game frame's popups by their first item; else the base's.
    SString GetPopupTitle(unsigned firstItemId) override;
    // Whether the frame's "Panes" popup keeps its recorder item; the product's play frame has
    // no recorder.
    virtual bool HasRecorder() const { return true; }
    // Prunes the "Panes" and "Book" popups once per frame each.
    void AdjustPopup(plat::CMenu* menu) override;
    // The caption and icon, then the recent games.
    void SetIconAndTitle(const SString& title) override;
    // The combo bar labelled with text 1598, listing the recent games.
    void CreateComboBar() override;

    // The group named after the frame: "TBVisible0" to "TBVisible9", the user's choice of
    // each tool-bar slot, and "RectRBC", the rebar's screen rectangle (never read back).
    void SaveToolBarSettings(const DirEntry& layoutFile);
    // Shows the frame's tool bars as the group's "TBVisible" keys say; a missing key, or one
    // of another kind, keeps the bar's default.
    void LoadToolBarSettings(const DirEntry& layoutFile);

    // The file the layout dialogs propose in the layout folder: the last layout's name, or
    // "Noname.rzlay" when that name has no "rzlay" extension (saving); the last layout's name
    // with that extension (loading).
    static SString ProposeLayoutPath(const DirEntry& folder, const SString& lastLayout, bool save);

    // --- recent games ---
    // Lists the recent games in the combo bar and selects the frame's own game; nothing
    // without the recent-games list or a combo bar, or while the frame is closing.
    void FillRecentGames();
    // Opens recent game `index` in this frame when the current game may be given up; the
    // database is released either way and the frame keeps the keys.
    void OpenRecentGame(int index);
    // The recent-games list changed (event 27): the combo bar is filled again.
    void OnAppEvent(AppEvent& event) override;

protected:
    explicit CGameFrameWnd(const SString& name);
    // Puts a game window of the frame's kind in place of the current one; the new window
    // gets a kernel over a copy of the game shown so far.
    void ReplaceGameWin(std::unique_ptr<GameWin> gameWin);

private:
    long OnRecentGameChosen(void*);
    // The kernel asks the frame for the database a game is saved into, unless it has a way to
    // ask already.
    void InstallSaveChooser();
    // The platform's save chooser over the frame (native databases and PGN files); a new PGN
    // file chosen is made empty.
    bool AskTargetPath(const DirEntry& folder, DirEntry& chosen) override;
    // The kind code of a PGN file's path.
    static constexpr int kPgnKind = 3;
    // Makes the chosen PGN file when it does not exist yet; false when it cannot be made.
    static bool MakeChosenPgnFile(const DirEntry& chosen);
    // Removes the item from the menu when it is there.
    static void RemoveItem(plat::CMenu* menu, unsigned commandId);

    static inline int gameFrameCount = 0;
    int instanceNumber_ = 0;
    std::unique_ptr<GameWin> gameWin_;
    SString databasePath_;
    int gameNumber_ = 0;
    bool panesPopupPruned_ = false;
    bool bookPopupPruned_ = false;
};
