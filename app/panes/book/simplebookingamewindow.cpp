/*
 * Builds the opening-tree pane from what the window link and the bound settings answer at that
 * moment.
 */
#include "app/panes/book/simplebookingamewindow.h"

#include "app/game/kernel/minigamekernel.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/tree/simpletreenotawindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

std::unique_ptr<TreeNotaWindow> SimpleBookInGameWindow::CreateTreePane() {
    // The link may have no kernel; the tree then gets a null cursor instead of a call through
    // null.
    GameDocument::MiniGameKernel* kernel = GetEngineLink()->GetKernel();
    TreeParams* params = GetTreeSettings() ? GetTreeSettings() : &ownParams;
    // Without bound chess settings the tree is drawn in Arial 14.
    const ChessParams* chess = GetChessSettings();
    return std::make_unique<SimpleTreeNotaWindow>(this, kernel ? &kernel->GetCursor() : nullptr,
                                                  GetBook(), *params,
                                                  chess ? chess->TreeFnt : Font("Arial", 14));
}
