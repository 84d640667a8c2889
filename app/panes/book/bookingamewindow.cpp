#include "app/panes/book/bookingamewindow.h"

#include "app/panes/engine/enginewinlink.h"
#include "app/toolkit/grid/gridparentwindow.h"

BookInGameWindow::BookInGameWindow(EngineWinLink* engineLink, const Link& treeLink,
                                   const SString& /*bookPath*/, int paneStyle)
    : InGridWindow(engineLink->GetWindow(), SString(), paneStyle), engineLink(engineLink),
      treeLink(treeLink) {}

BookInGameWindow::~BookInGameWindow() = default;

void BookInGameWindow::ShowContent() {}

void BookInGameWindow::SetBackground(const Texture& newTexture) {
    texture = newTexture;
}

void BookInGameWindow::RefreshTree() {}

void BookInGameWindow::SetKernel(GameDocument::MiniGameKernel* /*kernel*/) {}
