#pragma once
// GameWinEngineWinLink: the way back from a game window's engine-pane set and book pane into
// the game window. Every operation forwards to the window; the engine panes stand in slots 26
// to 31, the book pane in slot 1.
#include "app/panes/book/enginewinlink.h"

class ClockedGameWin;

class GameWinEngineWinLink : public EngineWinLink {
public:
    // The slots of the engine panes and of the book pane standing alone.
    static constexpr int kFirstEnginePaneSlot = 26;
    static constexpr int kLastEnginePaneSlot = 31;
    static constexpr int kBookPaneSlot = 1;

    // A link of the window (not owned; the window deletes the link).
    explicit GameWinEngineWinLink(ClockedGameWin* window) : window(window) {}

    GridParentWindow* GetWindow() override;
    bool IsBoardFlipped() override;
    GameDocument::MiniGameKernel* GetKernel() override;
    void ChangeEngineOfPane(EngineOutputWindow* pane) override;
    void StartABAnalysisOfPane(EngineOutputWindow* pane) override;
    // The window closes the pane's own window.
    void CloseEnginePane(EngineOutputWindow* pane) override;
    int FirstEnginePaneSlot() override { return kFirstEnginePaneSlot; }
    int LastEnginePaneSlot() override { return kLastEnginePaneSlot; }
    int BookPaneSlot() override { return kBookPaneSlot; }
    BookInGameWindow* CreateBookPane() override;
    void SelectNotationTab() override;
    void PlayKernelNotice(const void* word) override;
    void SelectBookTab() override;
    void OnBookPaneClosed() override;
    bool FindPositionInDatabase() override;
    // The window hears of the new pane (OnEnginePaneAdded).
    void OnPaneCreated(EngineOutputWindow* pane) override;

private:
    ClockedGameWin* window;
};
