/*
 * Creates a pane's board area on demand through an overridable factory, sets it up, and stretches
 * it over the pane's client part at each arrangement.
 */
#include "app/boards/area/boardareaingrid.h"

BoardAreaInGrid::BoardAreaInGrid(Window* grid, const SString& key)
    : InGridWindow(grid, key, kPaneStyle) {}

BoardAreaInGrid::~BoardAreaInGrid() {
    // The area goes before the pane it lies on.
    boardArea.reset();
}

BoardArea* BoardAreaInGrid::CreateBoardArea(BoardParams* settings, const Link& boardCreated,
                                            const Link& replayCreated, const Link& keyLink,
                                            bool flipped, std::uint8_t mode) {
    // The new area is constructed before the assignment deletes the former one, so both briefly
    // exist on the pane; pointers to the former area are dead afterwards.
    boardArea = MakeBoardArea(settings, boardCreated, replayCreated, keyLink, flipped, mode);
    boardArea->Initialize();
    // Placed before it is shown, so the area first appears at its proper size.
    ArrangeClient();
    boardArea->Show();
    return boardArea.get();
}

std::unique_ptr<BoardArea> BoardAreaInGrid::MakeBoardArea(BoardParams* settings,
                                                          const Link& boardCreated,
                                                          const Link& replayCreated,
                                                          const Link& keyLink, bool flipped,
                                                          std::uint8_t mode) {
    return std::make_unique<BoardArea>(this, settings, boardCreated, replayCreated, keyLink,
                                       flipped, mode);
}

void BoardAreaInGrid::ArrangeClient() {
    // The pane can be arranged before it has an area.
    if (boardArea)
        boardArea->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}
