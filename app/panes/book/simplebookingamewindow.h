#pragma once
// SimpleBookInGameWindow: the book pane whose tree is the simple opening-tree pane, drawn in
// the tree font of the chess settings.
#include "app/panes/book/bookingamewindow.h"
#include "app/settings/treeparams.h"

class SimpleBookInGameWindow : public BookInGameWindow {
public:
    using BookInGameWindow::BookInGameWindow;

protected:
    // A simple tree pane on the kernel's game (none without a kernel) and the book, with the
    // program's tree settings (a set of its own while none is bound).
    std::unique_ptr<TreeNotaWindow> CreateTreePane() override;

private:
    TreeParams ownParams;
};
