/*
 * Supplies the play window's board area when the base pane asks for one: the pane itself becomes
 * the parent, the other arguments pass through unchanged, and the caller owns the result.
 */
#include "app/playwindow/quarnwin/quarnboardareaingrid.h"

#include "app/playwindow/quarnwin/quarnboardarea.h"

std::unique_ptr<BoardArea> QuarnBoardAreaInGrid::MakeBoardArea(BoardParams* settings,
                                                               const Link& boardCreated,
                                                               const Link& replayCreated,
                                                               const Link& keyLink, bool flipped,
                                                               std::uint8_t mode) {
    return std::make_unique<QuarnBoardArea>(this, settings, boardCreated, replayCreated, keyLink,
                                            flipped, mode);
}
