/*
 * Draws the whole board off-screen in layers and cuts the wanted part out at the end.
 * DiagramLayout turns the square side, outline and coordinates into pixel positions; the same
 * numbers then fill the geometry for the arrows, so that squares, labels, arrows and frame line
 * up. The order of the layers matters: background, labels, squares with their tints and pieces,
 * arrows across the squares, then the outline. Nothing is kept between calls.
 */
#include "app/boards/board/diagrambitmap.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/core/data/boardmarks.h"
#include "app/looks/chessmen/chessmenbmpset.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"
#include "platform/window/gdi.h"

#include <algorithm>

namespace {

// Width of the strips that hold the coordinates.
constexpr int kCoordinateStrip = 16;
// Grey behind a diagram on a device of more than 256 colours.
constexpr int kDiagramGrey = 238;

// Where the diagram's squares and strips lie: s the square side, e the pixels before the first
// square, q half the picture's side.
struct DiagramLayout {
    int s;
    int strip;
    int e;
    int q;

    // The strip is reserved on all four sides, although text stands only left and below, so that q
    // falls on the middle of the board. With s 30, outline and coordinates, e is 17 and q is 137,
    // which is also where the fifth column starts; the picture is 274 wide.
    DiagramLayout(int squareSide, bool outline, bool coordinates)
        : s(squareSide), strip(coordinates ? kCoordinateStrip : 0), e(strip + (outline ? 1 : 0)),
          q(e + 4 * squareSide) {}
    int Side() const { return 2 * q; }
    // Square 35 is file 4, rank 3: with s 30 and e 17 it lies at (137, 137), flipped at (107,
    // 107).
    Point SquareOrigin(int square, bool flipped) const {
        const int file = square / 8;
        const int rank = square % 8;
        const int column = flipped ? 7 - file : file;
        const int row = flipped ? rank : 7 - rank;
        return Point(column * s + e, row * s + e);
    }
};

bool WindowColours() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->windowColors;
}

void PrepareBackground(VirtualDevice& surface, bool coordinates, const Size& size) {
    const bool manyColours = surface.GetColorCount() > 256;
    // The window colour counts only together with coordinates; a diagram without them ignores the
    // setting.
    if (coordinates && WindowColours()) {
        surface.ChangeBackgroundBrush(Brush(Color(ColorWindowBackground)));
        return;
    }
    if (manyColours)
        surface.ChangeBackgroundBrush(Brush(RgbColor(kDiagramGrey, kDiagramGrey, kDiagramGrey)));
    if (coordinates)
        surface.Erase(CRectangle(0, 0, size.Width(), size.Height()));
}

void DrawCoordinates(VirtualDevice& surface, const DiagramLayout& layout, bool flipped) {
    Font font(SString("Arial"), std::min(layout.s / 2, 12));
    font.ChangeWeight(700);
    font.ChangeTransparent(true);
    surface.ChangeFont(font);
    for (int k = 0; k < 8; ++k) {
        const char letter[2] = {char(flipped ? 'H' - k : 'A' + k), 0};
        const char digit[2] = {char(flipped ? '1' + k : '8' - k), 0};
        const Size letterSize = surface.GetTextSize(SString(letter), 0, 1);
        // Multiplying before halving keeps the rounding below one pixel in every column when the
        // side is odd: with s 31 and k 3 the middle is 7 * 31 / 2 = 108.
        surface.DrawTextA(Point((2 * k + 1) * layout.s / 2 + layout.e - letterSize.Width() / 2,
                                layout.e + 8 * layout.s),
                          SString(letter), 0, 1);
        const Size digitSize = surface.GetTextSize(SString(digit), 0, 1);
        surface.DrawTextA(
            Point(layout.e / 2, (2 * k + 1) * layout.s / 2 + layout.e - digitSize.Height() / 2),
            SString(digit), 0, 1);
    }
}

// One square: the piece image as it comes, or the square tinted by its mark with the piece
// put back on it through its shape mask and its image on white.
void DrawSquare(VirtualDevice& surface, PieceBMPSet& set, int square, int code, const Bitmap& tint,
                const Point& origin) {
    // Code 9 gives kind 1 and colour 1; bits above bit 3 are ignored.
    const int piece = code & 7;
    const int colour = code >> 3 & 1;
    const bool tinted = tint.GetSize().Width() > 0;
    surface.ChangeRasterOp(plat::SRCCOPY);
    if (piece != 0 && !tinted) {
        surface.DrawBitmap(
            origin, set.GetPieceBitmap(piece, colour, PieceBMPSet::SquareColorOf(square), square)
                        .GetHBitmap());
        return;
    }
    surface.DrawBitmap(origin, set.GetSquareBitmap(square).GetHBitmap());
    if (!tinted)
        return;
    surface.ChangeRasterOp(plat::SRCAND);
    surface.DrawBitmap(origin, tint.GetHBitmap());
    if (piece != 0) {
        // OR with the mask turns its white pixels white on the square and leaves the black ones as
        // they are. The AND that follows then puts the piece's own colours on the white pixels,
        // while the white around the piece keeps the tinted square. Without the OR first, the
        // piece would mix with the square's colour.
        surface.ChangeRasterOp(plat::SRCPAINT);
        surface.DrawBitmap(origin, set.GetShapeMask(piece, 0).GetHBitmap());
        surface.ChangeRasterOp(plat::SRCAND);
        surface.DrawBitmap(origin, set.GetPieceBitmap(piece, colour, 0, 0).GetHBitmap());
    }
    surface.ChangeRasterOp(plat::SRCCOPY);
}

// The part of the picture a crop keeps: origin and size.
CRectangle CropArea(int crop, int q) {
    // The crop goes by the picture, not by ranks: the top half of a flipped board holds ranks 1 to
    // 4.
    switch (crop) {
    case DiagramTopHalf:
        return CRectangle(Point(0, 0), Size(2 * q, q));
    case DiagramBottomHalf:
        return CRectangle(Point(0, q), Size(2 * q, q));
    case DiagramLeftHalf:
        return CRectangle(Point(0, 0), Size(q, 2 * q));
    case DiagramRightHalf:
        return CRectangle(Point(q, 0), Size(q, 2 * q));
    case DiagramTopLeft:
        return CRectangle(Point(0, 0), Size(q, q));
    case DiagramTopRight:
        return CRectangle(Point(q, 0), Size(q, q));
    case DiagramBottomLeft:
        return CRectangle(Point(0, q), Size(q, q));
    case DiagramBottomRight:
        return CRectangle(Point(q, q), Size(q, q));
    default:
        return CRectangle(Point(0, 0), Size(2 * q, 2 * q));
    }
}

} // namespace

Bitmap RenderDiagramBitmap(const std::array<std::uint8_t, 64>& pieces, PieceBMPSet& pieceSet,
                           const BoardMarks& marks, bool outline, int crop, bool coordinates,
                           bool flipped) {
    const Size squareSize = pieceSet.GetSquareSize();
    // Only the width enters the layout, so the set's squares have to be as high as they are wide.
    const DiagramLayout layout(squareSize.Width(), outline, coordinates);
    const int side = layout.Side();
    VirtualDevice surface(static_cast<plat::HDC>(nullptr)); // compatible with the screen
    // The surface is one pixel larger each way than the picture. Every crop ends at 2 * q at most,
    // so the extra row and column never reach the result.
    surface.SetOutputSize(Size(side + 1, side + 1), true);
    PrepareBackground(surface, coordinates, Size(side + 1, side + 1));
    if (coordinates)
        DrawCoordinates(surface, layout, flipped);

    Board board;
    for (int square = 0; square < 64; ++square) {
        const int code = pieces[std::size_t(square)];
        board[square] = std::uint8_t(code);
        DrawSquare(surface, pieceSet, square, code,
                   BoardWindow2D::MakeTintTile(marks.squares.At(square), squareSize),
                   layout.SquareOrigin(square, flipped));
    }

    // Frame and border widths must add up to the layout's e (1 + 16 = 17), or the arrows would
    // miss the square centres.
    BoardGeometry arrows;
    arrows.frameWidth = outline ? 1 : 0;
    arrows.borderWidth = std::int16_t(layout.strip);
    arrows.flipped = flipped;
    arrows.squareWidth = layout.s;
    arrows.squareHeight = layout.s;
    BoardWindow2D::PaintMarkArrows(surface, marks.arrows, board, arrows);

    // Its rectangle starts on the first square's own corner pixel, so squares or arrows drawn
    // later could cover it.
    if (outline)
        surface.DrawFrame(CRectangle(Point(layout.e, layout.e),
                                     Point(side - layout.strip - 1, side - layout.strip - 1)));
    const CRectangle part = CropArea(crop, layout.q);
    return surface.GetBitmap(Point(part.Left(), part.Top()), part.GetSize());
}
