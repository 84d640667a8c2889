/*
 * Connects the opening-tree pane to the game kernel behind the engine link. The constructor gives
 * the base OnTreeShown as its callback; when that is called with a tree, it hooks up the change,
 * move and new-move callbacks, which pass the pane's events on to the kernel. The kernel is
 * fetched from the link anew for every event, and an event is dropped when the link, the kernel or
 * the argument is null.
 */
#include "app/playwindow/quarnwin/quarnbookingamewindow.h"

#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panes/book/enginewinlink.h"
#include "app/playwindow/quarnwin/quarnplaytreewindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"

QuarnBookInGameWindow::QuarnBookInGameWindow(EngineWinLink* engineLink, const SString& bookPath,
                                             int paneStyle)
    : BookInGameWindow(engineLink,
                       Link(this, static_cast<Link::Function>(&QuarnBookInGameWindow::OnTreeShown)),
                       bookPath, paneStyle) {}

QuarnPlayTreeWindow* QuarnBookInGameWindow::GetPlayTree() const {
    return dynamic_cast<QuarnPlayTreeWindow*>(GetTree());
}

std::unique_ptr<TreeNotaWindow> QuarnBookInGameWindow::CreateTreePane() {
    GameDocument::MiniGameKernel* kernel =
        GetEngineLink() != nullptr ? GetEngineLink()->GetKernel() : nullptr;
    // Each input has a fallback: no kernel gives a null cursor, missing tree settings give
    // ownParams, and missing chess settings give Arial 14.
    TreeParams* params = GetTreeSettings() ? GetTreeSettings() : &ownParams;
    const ChessParams* chess = GetChessSettings();
    return std::make_unique<QuarnPlayTreeWindow>(
        this, kernel ? &kernel->GetCursor() : nullptr, GetBook(), *params,
        chess ? chess->TreeFnt : Font(SString("Arial"), 14));
}

long QuarnBookInGameWindow::OnTreeShown(void* tree) {
    auto* pane = static_cast<TreeNotaWindow*>(tree);
    // The link carries an untyped pointer and the cast checks nothing, so whatever fires it must
    // pass a TreeNotaWindow or null.
    if (!pane)
        return 0;
    pane->onChanged =
        Link(this, static_cast<Link::Function>(&QuarnBookInGameWindow::OnTreeChanged));
    pane->onMove = Link(this, static_cast<Link::Function>(&QuarnBookInGameWindow::OnTreeMove));
    pane->onNewMove =
        Link(this, static_cast<Link::Function>(&QuarnBookInGameWindow::OnTreeNewMove));
    return 0;
}

long QuarnBookInGameWindow::OnTreeChanged(void* tree) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink() ? GetEngineLink()->GetKernel() : nullptr;
    if (kernel && tree)
        kernel->OnTreeChanged(static_cast<TreeNotaWindow*>(tree)->IsStructureChanged());
    return 0;
}

long QuarnBookInGameWindow::OnTreeMove(void* move) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink() ? GetEngineLink()->GetKernel() : nullptr;
    // The node is copied into a plain Move, so the kernel gets the move without its place in the
    // tree.
    if (kernel && move)
        kernel->ShowTreeMove(::Move(*static_cast<MoveNode*>(move)));
    return 0;
}

long QuarnBookInGameWindow::OnTreeNewMove(void* move) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink() ? GetEngineLink()->GetKernel() : nullptr;
    if (kernel && move)
        kernel->OnTreeMoveChosen(::Move(*static_cast<MoveNode*>(move)), true);
    return 0;
}

QuarnBookInGameWindow* CreateQuarnBookInGameWindow(EngineWinLink* engineLink,
                                                   const SString& bookPath,
                                                   std::uint32_t displayFlags) {
    auto* pane = new QuarnBookInGameWindow(engineLink, bookPath, 0);
    // Without layout settings the pane keeps the background it was built with.
    if (const LayoutParams* layout = GetLayoutSettings())
        pane->SetBackground(layout->backgroundTexture);
    pane->ShowInitialState();
    pane->SetDisplayFlags(displayFlags);
    return pane;
}
