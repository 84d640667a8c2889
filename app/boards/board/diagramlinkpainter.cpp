/*
 * Borrows a diagram piece set from the board settings for one drawing and wraps the finished
 * bitmap for the caller.
 */
#include "app/boards/board/diagramlinkpainter.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/chessmensetcache.h"

std::unique_ptr<DiagramPicture>
DiagramLinkPainter::Paint(const std::array<std::uint8_t, 64>& pieces, int squareSide,
                          const BoardMarks& marks, bool outline, int crop, bool coordinates) {
    const BoardParams* settings = GetBoardSettings();
    if (settings == nullptr)
        return nullptr;
    TTFPieceBMPSet* set = settings->CreateDiagramPieceSet(squareSide);
    if (set == nullptr)
        return nullptr;
    Bitmap drawn = RenderDiagramBitmap(pieces, *set, marks, outline, crop, coordinates, false);
    // Given back before the result is checked, so that the return for an empty picture leaves no
    // set acquired.
    PieceSetCache::Release(set);
    if (drawn.GetSize().Width() <= 0)
        return nullptr;
    return std::make_unique<DrawnDiagram>(std::move(drawn));
}
