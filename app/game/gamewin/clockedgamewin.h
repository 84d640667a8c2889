#pragma once
// ClockedGameWin: the game window of the program's game frames. Its pane grid holds the board
// pane in the free space ("GFS"), the notation tab pane in slot 0 ("Nota") with the full
// notation, the score sheet and the book pane as tabs, and keeps slots 1 ("Book"), 20
// ("Control") and 26 to 31 ("Eng0" ...) for the book pane standing alone, the control board and
// the engine panes. It owns the kernel of its game (a GameKernel speaking through a
// GameKernelGameWinLink) and turns keys, the wheel and the navigation strip into calls on it.
#include "app/game/window/platformgameclipboard.h"
#include "app/shell/frames/laterframes.h"

#include <cstdint>
#include <memory>

class BoardAreaInGrid;
class BoardParams;
class EngineOutputWindow;
class GameKernelGameWinLink;
class GameWinEngineWinLink;
class TabInGridWindow;
namespace GameDocument {
class GameKernel;
}

class ClockedGameWin : public GameWin {
public:
    // Slots and keys of the panes.
    static constexpr int kNotationSlot = 0;
    static constexpr int kBookSlot = 1;
    static constexpr int kControlSlot = 20;
    static constexpr int kMediaSlot = 18;
    static constexpr int kEncoderSlot = 19;
    static constexpr int kEditorSlot = 41;
    static constexpr int kFirstEngineSlot = 26;
    static constexpr int kLastEngineSlot = 31;
    // The narrowest side-pane width of the default placements.
    static constexpr int kMinSidePaneWidth = 340;
    // Display-flag bits the window reads: navigation, the notation tab strip, annotation,
    // engine panes, keys for the kernel's key handler.
    static constexpr std::uint32_t kFlagNavigation = 0x4;
    static constexpr std::uint32_t kFlagTabStrip = 0x10;
    static constexpr std::uint32_t kFlagAnnotation = 0x40;
    static constexpr std::uint32_t kFlagEnginePanes = 0x4000;
    static constexpr std::uint32_t kFlagKernelKeys = 0x4000000;
    // Runtime-error numbers of the pane-building steps.
    static constexpr int kErrCreatePanes = 11800;
    static constexpr int kErrCreateBoardPane = 11801;
    static constexpr int kErrCreateNotationPane = 11802;
    static constexpr int kErrFillNotationTabs = 11803;
    static constexpr int kErrBookTab = 11804;
    static constexpr int kErrBoardCreated = 11805;
    // Captions: the notation tab, the score-sheet tab, the book tab.
    static constexpr std::int32_t kMsgNotation = 21;
    static constexpr std::int32_t kMsgScoreSheet = 2395;
    static constexpr std::int32_t kMsgBook = 393;
    // Key numbers the window handles itself: Home and End.
    static constexpr std::int32_t kKeyHome = 1028;
    static constexpr std::int32_t kKeyEnd = 1029;

    // A game window on the parent for the frame (null: a window without a frame); the kernel
    // comes with CreateKernel, the panes with Build.
    ClockedGameWin(Window* parent, CGameFrameWnd* frame);
    // The panes go before the kernel, the kernel before its links.
    ~ClockedGameWin() override;

    // A GameKernel over the game speaking through a GameKernelGameWinLink of this window, bound
    // to the window's clipboard and dialogs.
    void CreateKernel(RZGame* game, bool ownsGame) override;
    // Creates the panes and shows the game; the layout is applied once the window has a size.
    void Build() override;
    // The grid follows the size; the first size the window gets applies the layout.
    void Resize() override;

    // ---- Grid ----
    void CreatePanes() override;
    // SetDefaultPlacements.
    void AfterCreatePanes() override { SetDefaultPlacements(); }
    Window* GetMainPane() override;
    // Slot 0 alone shown; the recipes of the notation, book, media, recorder, editor, engine
    // and control-board panes around the board for the usable size; the board gets the rest.
    void SetDefaultPlacements();
    // The width of the side panes for the usable size: the largest of 340, 0.35 x its width
    // and its width less its height.
    static int SidePaneWidth(const Size& usable);
    void ChangeBackgroundTexture(const Texture& texture) override;

    // ---- Input ----
    // The board area first, then the kernel's navigation keys (with display flag 0x4), Home
    // and End, then the kernel's key handler (with display flag 0x4000000); nothing while
    // closing.
    bool KeyInput(const KeyEvent& event) override;
    // One move per notch (with display flag 0x4): towards the user forward, away back.
    bool Wheel(int distance);
    bool MouseWheel(const MouseEvent& event) override;

    // ---- GameWin ----
    void SetDisplayFlags(std::uint32_t flags) override;
    BoardArea* GetBoardArea() const override;
    BookInGameWindow* GetBookPane() const override { return bookPane.get(); }
    bool IsBoardFlipped() const override;
    void SetBoardFlipped(bool flipped) override;
    void SelectNotationTab() override;
    void SelectBookTab();
    void RefreshBookTree() override;

    // ---- Panes ----
    void CreateBoardPane();
    void CreateNotationPane();
    void FillNotationTabs(TabInGridWindow* tabs);
    void AddBookTab();
    // The book pane of this window (first form: the open button until a book is open).
    BookInGameWindow* CreateBookPane();
    // The engine panes' operations reach the window here; the engine-pane set comes later.
    void ChangeEngineOfPane(EngineOutputWindow* pane) { (void)pane; }
    void StartABAnalysisOfPane(EngineOutputWindow* pane) { (void)pane; }
    void CloseEnginePane(EngineOutputWindow* pane);
    void PlayKernelNotice(const void* word) { (void)word; }
    void OnBookPaneClosed();
    bool FindPositionInDatabase() { return false; }
    // The board settings: the "Board" set of the chess settings.
    virtual BoardParams* GetBoardSettings();
    // Whether the board starts with Black at the bottom; false.
    virtual bool StartsFlipped() { return false; }

    TabInGridWindow* GetNotationPane() const { return notationPane.get(); }
    BoardAreaInGrid* GetBoardPane() const { return boardPane.get(); }
    GameKernelGameWinLink* GetKernelLink() const { return kernelLink; }
    bool IsClosing() const { return closing; }

    // ---- Link targets ----
    long OnBoardCreated(void* board);
    long OnReplayCreated(void* area);
    long OnNavigateBack(void*);
    long OnNavigateForward(void*);
    long OnNavigateTakeBack(void*);
    long OnNavigatePrevLine(void*);
    long OnNavigateNextLine(void*);
    long OnNavigateToPly(void* ply);

protected:
    // The link and the kernel CreateKernel makes: a GameKernelGameWinLink of this window and
    // a GameKernel over the game speaking through it. Windows of other kernels replace them.
    virtual std::unique_ptr<GameKernelGameWinLink> CreateKernelLink();
    virtual std::unique_ptr<GameDocument::GameKernel> CreateGameKernel(RZGame* game, bool ownsGame,
                                                                       GameKernelGameWinLink& link);

private:
    // Runs the pane-building step; a failure is reported with the step's number and building
    // goes on.
    template <typename Step> void Guarded(int number, Step step);
    // Whether the navigation strip may act: display flag 0x4 and a kernel that is not busy.
    bool CanNavigate() const;

    std::unique_ptr<GameWinEngineWinLink> engineLink;
    GameKernelGameWinLink* kernelLink = nullptr; // owned by GameWin
    std::unique_ptr<BoardAreaInGrid> boardPane;
    std::unique_ptr<TabInGridWindow> notationPane;
    std::unique_ptr<BookInGameWindow> bookPane;
    PlatformGameClipboard clipboard;
    bool closing = false;
    bool built = false;
    bool laidOut = false;
    std::uint8_t boardAreaMode = 0;
};

// Makes the game frames of the shell show a ClockedGameWin.
void InstallGameWinFactory();
