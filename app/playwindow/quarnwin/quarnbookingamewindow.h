#pragma once
// QuarnBookInGameWindow: the book pane of the product's play window. It is the book pane of a
// game window whose tree is the product's opening-tree pane (QuarnPlayTreeWindow), drawn in the
// chess settings' tree font, and whose tree's moves reach the kernel of the window's engine
// link: a move stepped onto is shown on the board, a move the game does not hold is entered,
// and every change refreshes the notation and the engines.
#include "app/panes/book/bookingamewindow.h"
#include "app/settings/treeparams.h"

#include <cstdint>

class QuarnPlayTreeWindow;

class QuarnBookInGameWindow : public BookInGameWindow {
public:
    QuarnBookInGameWindow(EngineWinLink* engineLink, const SString& bookPath, int paneStyle);

    // The product tree pane of this pane, null while no book is open.
    QuarnPlayTreeWindow* GetPlayTree() const;

protected:
    // A product tree pane on the kernel's game (none without a kernel) and the book.
    std::unique_ptr<TreeNotaWindow> CreateTreePane() override;

private:
    long OnTreeShown(void* tree);
    long OnTreeChanged(void* tree);
    long OnTreeMove(void* move);
    long OnTreeNewMove(void* move);

    TreeParams ownParams;
};

// A book pane for the link's window on the book file (the open button without one), its content
// shown, the window's background and the tree's editing switch from the display flags; the
// caller owns it.
QuarnBookInGameWindow* CreateQuarnBookInGameWindow(EngineWinLink* engineLink,
                                                   const SString& bookPath,
                                                   std::uint32_t displayFlags);
