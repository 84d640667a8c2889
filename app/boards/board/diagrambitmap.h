#pragma once
// RenderDiagramBitmap: a position with its marks drawn off-screen into a new picture, for
// printing, training dialogs and position links. The picture may carry coordinate letters and
// digits and a one-pixel outline, and may be cut to a half or a quarter of the board.
#include "framework/draw/bitmap.h"

#include <array>
#include <cstdint>

class BoardMarks;
class PieceBMPSet;

// Which part of the diagram the picture holds.
enum DiagramCrop : int {
    DiagramWhole = 0,
    DiagramTopHalf = 1,
    DiagramBottomHalf = 2,
    DiagramLeftHalf = 3,
    DiagramRightHalf = 4,
    DiagramTopLeft = 5,
    DiagramTopRight = 6,
    DiagramBottomLeft = 7,
    DiagramBottomRight = 8,
};

// The picture of the 64 piece codes (file * 8 + rank; kind in bits 0-2, black in bit 3) drawn
// with the set (not owned) and tinted and arrowed by the marks. The outline frames the squares;
// coordinates add a 16-pixel strip for letters below and digits left of them; flipped puts
// Black at the bottom. A crop outside 1-8 gives the whole diagram. The caller owns the result.
Bitmap RenderDiagramBitmap(const std::array<std::uint8_t, 64>& pieces, PieceBMPSet& pieceSet,
                           const BoardMarks& marks, bool outline, int crop, bool coordinates,
                           bool flipped);
