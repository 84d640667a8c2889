#pragma once
// EngineWinLink: the way back from a window's engine panes and its book pane into the window
// that holds them. The engine-pane set and the book pane never know the window's class; they
// ask this link for the window, its kernel, its pane slots and the window operations their
// menus and buttons run. The game window answers with its own link; other windows that show
// engine panes answer with theirs.
class BookInGameWindow;
class EngineOutputWindow;
class GridParentWindow;
namespace GameDocument {
class MiniGameKernel;
}

class EngineWinLink {
public:
    EngineWinLink() = default;
    EngineWinLink(const EngineWinLink&) = delete;
    EngineWinLink& operator=(const EngineWinLink&) = delete;
    virtual ~EngineWinLink() = default;

    // The window whose pane grid holds the panes.
    virtual GridParentWindow* GetWindow() = 0;
    virtual bool IsBoardFlipped() = 0;
    // The kernel of the game the panes follow.
    virtual GameDocument::MiniGameKernel* GetKernel() = 0;
    // The window operations a pane's menu runs on itself.
    virtual void ChangeEngineOfPane(EngineOutputWindow* pane) = 0;
    virtual void StartABAnalysisOfPane(EngineOutputWindow* pane) = 0;
    virtual void CloseEnginePane(EngineOutputWindow* pane) = 0;
    // The grid slots of the engine panes (first and last, both included) and of the book pane.
    virtual int FirstEnginePaneSlot() = 0;
    virtual int LastEnginePaneSlot() = 0;
    virtual int BookPaneSlot() = 0;
    // Builds the window's book pane; null when the window has none.
    virtual BookInGameWindow* CreateBookPane() = 0;
    virtual void SelectNotationTab() = 0;
    // A notice for the window's play kernel (the book the pane opened, for one).
    virtual void PlayKernelNotice(const void* word) = 0;
    virtual void SelectBookTab() = 0;
    // The book pane asks to close.
    virtual void OnBookPaneClosed() = 0;
    // The game window closes its book pane (the tree pane's close-pane command).
    void CloseBookPane() { OnBookPaneClosed(); }
    // A hook of the game window that only the product's game window fills: the others answer 0
    // and do nothing.
    virtual long ProductHook() { return 0; }
    // Searches the current position in the window's database; false when the window has none.
    virtual bool FindPositionInDatabase() = 0;
    // The same operations under the names the engine-pane set uses for them.
    void ChangeEngine(EngineOutputWindow* pane) { ChangeEngineOfPane(pane); }
    void StartABAnalysis(EngineOutputWindow* pane) { StartABAnalysisOfPane(pane); }
    int GetFirstEngineSlot() { return FirstEnginePaneSlot(); }
    int GetLastEngineSlot() { return LastEnginePaneSlot(); }
    int GetBookSlot() { return BookPaneSlot(); }
    BookInGameWindow* CreateBookWindow() { return CreateBookPane(); }
    // Selects the tab the window's kernel remembers; nothing when it remembers none.
    virtual void ReselectTab() {}
    // Whether the panes' menu offers copying the main line; false in the game windows.
    virtual bool OffersLineCopy() { return false; }
    // The style bits the window's engine panes are made with.
    virtual int GetPaneStyle() { return 0; }
    // Whether the window has an engine rule of its own (online windows); false.
    virtual bool HasOwnEngineRule() { return false; }
    // A new pane joined the set; the window may connect to its notifications.
    virtual void OnPaneCreated(EngineOutputWindow* pane) { (void)pane; }
};
