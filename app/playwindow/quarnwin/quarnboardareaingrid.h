#pragma once
// QuarnBoardAreaInGrid: the board pane of the product's play window. It is the grid's board
// pane with the product's board area (QuarnBoardArea) on it.
#include "app/boards/area/boardareaingrid.h"

class QuarnBoardAreaInGrid : public BoardAreaInGrid {
public:
    // An empty pane of the grid window, named by its key.
    QuarnBoardAreaInGrid(Window* grid, const SString& key) : BoardAreaInGrid(grid, key) {}

protected:
    // A QuarnBoardArea on the pane.
    std::unique_ptr<BoardArea> MakeBoardArea(BoardParams* settings, const Link& boardCreated,
                                             const Link& replayCreated, const Link& keyLink,
                                             bool flipped, std::uint8_t mode) override;
};
