/*
 * Builds the book pane and ties its opening tree to the game kernel in two stages: the base class
 * gets a link to OnTreeShown, and that method hooks the shown tree's three callbacks to the
 * handlers here. Each handler asks the engine link for the kernel when the event arrives, so the
 * pane keeps no kernel pointer of its own that could go stale.
 */
#include "app/gamewindow/gamewin/gamewinbookpane.h"

#include "app/chess/move.h"
#include "app/chess/movenode.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/tree/treenotawindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"

namespace {

// The pane style of the book pane: a plain pane of the grid.
constexpr int kBookPaneStyle = 0;

// Empty when no chess settings are bound; the pane is then built without a book path.
SString CurrentBookPath() {
    const ChessParams* chess = GetChessSettings();
    return chess ? chess->GetReadyCurrBook().GetFull() : SString();
}

} // namespace

BookInGameWindow* GameWinBookPane::Create(EngineWinLink* engineLink, std::uint32_t displayFlags) {
    auto* pane = new GameWinBookPane(engineLink, CurrentBookPath());
    // The panes of the window share the design's background; the tree draws on a shade of it.
    if (const LayoutParams* layout = GetLayoutSettings())
        pane->SetBackground(layout->backgroundTexture);
    pane->ShowInitialState();
    pane->SetDisplayFlags(displayFlags);
    return pane;
}

GameWinBookPane::GameWinBookPane(EngineWinLink* engineLink, const SString& bookPath)
    : SimpleBookInGameWindow(engineLink,
                             Link(this, static_cast<Link::Function>(&GameWinBookPane::OnTreeShown)),
                             bookPath, kBookPaneStyle) {}

long GameWinBookPane::OnTreeShown(void* tree) {
    auto* pane = static_cast<TreeNotaWindow*>(tree);
    if (!pane)
        return 0;
    // The callbacks belong to the tree object, not to this pane, so every tree reported here must
    // be hooked again.
    pane->onChanged = Link(this, static_cast<Link::Function>(&GameWinBookPane::OnTreeChanged));
    pane->onMove = Link(this, static_cast<Link::Function>(&GameWinBookPane::OnTreeMove));
    pane->onNewMove = Link(this, static_cast<Link::Function>(&GameWinBookPane::OnTreeNewMove));
    return 0;
}

long GameWinBookPane::OnTreeChanged(void* tree) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink()->GetKernel();
    if (kernel && tree)
        kernel->OnTreeChanged(static_cast<TreeNotaWindow*>(tree)->IsStructureChanged());
    return 0;
}

// The kernel is handed a Move built from the node, not the tree's node itself. Without a kernel or
// a move the event is dropped.
long GameWinBookPane::OnTreeMove(void* move) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink()->GetKernel();
    if (kernel && move)
        kernel->ShowTreeMove(::Move(*static_cast<MoveNode*>(move)));
    return 0;
}

long GameWinBookPane::OnTreeNewMove(void* move) {
    GameDocument::MiniGameKernel* kernel = GetEngineLink()->GetKernel();
    if (kernel && move)
        kernel->OnTreeMoveChosen(::Move(*static_cast<MoveNode*>(move)), true);
    return 0;
}
