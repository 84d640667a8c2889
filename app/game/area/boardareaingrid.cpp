/*
 * Holds a board area inside a grid pane, which owns it and fits it to its client area.
 */
#include "app/game/area/boardareaingrid.h"

BoardAreaInGrid::BoardAreaInGrid(Window* grid, const SString& key)
    : InGridWindow(grid, key, kPaneStyle) {}

BoardAreaInGrid::~BoardAreaInGrid() {
    // The area goes before the pane it lies on.
    boardArea.reset();
}

BoardArea* BoardAreaInGrid::CreateBoardArea(BoardParams* settings, const Link& boardCreated,
                                            const Link& replayCreated, const Link& keyLink,
                                            bool flipped, std::uint8_t mode) {
    boardArea = std::make_unique<BoardArea>(this, settings, boardCreated, replayCreated, keyLink,
                                            flipped, mode);
    // The area is fitted before it is shown, so it first appears at its final size.
    boardArea->Initialize();
    ArrangeClient();
    boardArea->Show();
    return boardArea.get();
}

void BoardAreaInGrid::ArrangeClient() {
    // Before CreateBoardArea has run there is nothing to arrange.
    if (boardArea)
        boardArea->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}
