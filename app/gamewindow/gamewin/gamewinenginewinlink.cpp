/*
 * Hands requests from the engine panes and the book pane straight to the ClockedGameWin given at
 * construction, and returns its answers unchanged. The window pointer is used unchecked, so it
 * must be non-null and outlive the link.
 */
#include "app/gamewindow/gamewin/gamewinenginewinlink.h"

#include "app/gamewindow/gamewin/clockedgamewin.h"

// Converting to GridParentWindow needs the full ClockedGameWin type, which the header only
// forward-declares.
GridParentWindow* GameWinEngineWinLink::GetWindow() {
    return window;
}

bool GameWinEngineWinLink::IsBoardFlipped() {
    return window->IsBoardFlipped();
}

GameDocument::MiniGameKernel* GameWinEngineWinLink::GetKernel() {
    return window->GetKernel();
}

void GameWinEngineWinLink::ChangeEngineOfPane(EngineOutputWindow* pane) {
    window->ChangeEngineOfPane(pane);
}

void GameWinEngineWinLink::StartABAnalysisOfPane(EngineOutputWindow* pane) {
    window->StartABAnalysisOfPane(pane);
}

void GameWinEngineWinLink::CloseEnginePane(EngineOutputWindow* pane) {
    window->CloseEnginePane(pane);
}

// The result can be null: TacticGameWin overrides the window's CreateBookPane to make none, so
// callers must allow for it.
BookInGameWindow* GameWinEngineWinLink::CreateBookPane() {
    return window->CreateBookPane();
}

void GameWinEngineWinLink::SelectNotationTab() {
    window->SelectNotationTab();
}

void GameWinEngineWinLink::PlayKernelNotice(const void* word) {
    window->PlayKernelNotice(word);
}

void GameWinEngineWinLink::SelectBookTab() {
    window->SelectBookTab();
}

void GameWinEngineWinLink::OnBookPaneClosed() {
    window->OnBookPaneClosed();
}

bool GameWinEngineWinLink::FindPositionInDatabase() {
    return window->FindPositionInDatabase();
}

void GameWinEngineWinLink::OnPaneCreated(EngineOutputWindow* pane) {
    window->OnEnginePaneAdded(pane);
}
