#pragma once
// GameWinBookPane: the book pane of a game window. It opens the book the chess settings name
// ("CurrBook") in the simple opening-tree pane, and the tree's moves and changes reach the
// kernel of the window's engine link: a move stepped onto is shown on the board, a move the
// game does not hold is entered, and every change refreshes the notation and the engines.
#include "app/panes/book/simplebookingamewindow.h"

#include <cstdint>

class GameWinBookPane final : public SimpleBookInGameWindow {
public:
    // A pane on the link's window with the settings' current book (the open button without
    // one), its content shown and the tree's editing switch taken from the display flags. The
    // caller owns the pane.
    static BookInGameWindow* Create(EngineWinLink* engineLink, std::uint32_t displayFlags);

private:
    GameWinBookPane(EngineWinLink* engineLink, const SString& bookPath);
    // A new tree pane (the argument; null when the tree went) gets the kernel's hooks.
    long OnTreeShown(void* tree);
    // The tree moved the cursor: the kernel lays the notation out again when the game's moves
    // changed, and the engines follow.
    long OnTreeChanged(void* tree);
    // The tree stepped onto or inserted a move (a MoveNode): the board shows it.
    long OnTreeMove(void* move);
    // A clicked move the game does not hold (a MoveNode): the kernel enters it.
    long OnTreeNewMove(void* move);
};
