/*
 * Draws a flat chess board into an off-screen surface, memory, and copies the changed parts of it
 * to the window. shown holds a piece code per square and marks holds the square colours and
 * arrows; the drawing methods read both, so they are updated before drawing starts. Rebuild
 * creates the surfaces from the geometry and DrawFrame paints the outline, squares and coordinates
 * into memory. A dragged or gliding piece is painted into that same surface, with the pixels under
 * it kept in dragBackground. DrawFrame and AnimateMoves therefore take a lifted piece out with
 * SuspendDragImage first and put it back with ResumeDragImage.
 */
#include "app/boards/board/boardwindow2d.h"

#include "app/boards/board/boardsounds.h"
#include "app/boards/board/threadpriority.h"
#include "app/chess/move.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/chessmen/chessmenbmpset.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/draw/font.h"
#include "framework/draw/pen.h"
#include "framework/draw/region.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/windowframe.h"
#include "platform/system/clock.h"
#include "platform/system/resources.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The tint of a mark colour code; codes 0, 7 and 8 are drawn untinted.
std::uint32_t TintOf(int code) {
    switch (code) {
    case 1:
    case 5:
        return 0x00FF00;
    case 2:
        return 0xFFFF00;
    case 3:
    case 4:
        return 0xFF0000;
    case 6:
        return 0x000080;
    default:
        // Zero doubles as the sign for no tint, which MakeTintTile tests, so pure black cannot be
        // used as a tint.
        return 0;
    }
}

// Mark arrow colours by code modulo 9.
constexpr std::array<std::uint32_t, 9> kArrowColours{
    0xFFFFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF8000};

// The pixel is laid out as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
Color ColourOf(std::uint32_t pixel) {
    return RgbColor(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF));
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The same square colours and the same arrows.
bool SameMarks(const BoardMarks& a, const BoardMarks& b) {
    for (int square = 0; square < 64; ++square)
        if (a.squares.At(square) != b.squares.At(square))
            return false;
    // The counts are compared first, so the texts are built only when the lists are equally long.
    return a.arrows.GetCount() == b.arrows.GetCount() && a.arrows.GetText() == b.arrows.GetText();
}

// The square tile of the colour, for a square of the size.
Bitmap TintTile(const Size& square, std::uint32_t colour) {
    return PixelGrid(square.Width(), square.Height(), colour).ToBitmap();
}

// A new memory surface of the size.
std::unique_ptr<VirtualDevice> NewSurface(const Size& size) {
    auto surface = std::make_unique<VirtualDevice>(static_cast<plat::HDC>(nullptr));
    surface->SetOutputSize(size, false);
    return surface;
}

// The smallest rectangle holding both.
CRectangle Union(const CRectangle& a, const CRectangle& b) {
    return CRectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()),
                      std::max(a.Right(), b.Right()), std::max(a.Bottom(), b.Bottom()));
}

// The low three bits of a piece code are the kind and bit 3 is the colour: code 13 is kind 5 of
// colour 1.
int PieceKind(int code) {
    return code & 7;
}

int PieceColour(int code) {
    return code >> 3 & 1;
}

// The centre pixel of a square on a board laid out as the geometry says.
Point CentreIn(const BoardGeometry& layout, int square) {
    // Works from the layout passed in, not from a window, so PaintMarkArrows can use it for any
    // geometry. With squares 40 wide, an offset of 10 and no flip, file 4 gives x = 4 * 40 + 10 +
    // 1 + 20 = 191; flipped, the same file moves to column 3.
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    const int column = layout.flipped ? 7 - file : file;
    const int row = layout.flipped ? rank : 7 - rank;
    return Point(column * layout.squareWidth + layout.Offset() + 1 + layout.squareWidth / 2,
                 row * layout.squareHeight + layout.Offset() + 1 + layout.squareHeight / 2);
}

} // namespace

// The geometry must be complete before Rebuild runs, because the surfaces, the bevel and the first
// drawing take their sizes from it. pieceSet is read at once for the square size, so it must not
// be null.
BoardWindow2D::BoardWindow2D(Window* parent, BoardParams* settings, PieceBMPSet* pieceSet,
                             bool flipped, bool coordinates, int frameWidth, int borderWidth)
    : BoardWindow(parent, settings, coordinates), pieceSet(pieceSet), ticks(plat::GetTickCount) {
    geometry.frameWidth = std::int16_t(frameWidth);
    // With coordinates on, the border is widened to at least kCoordinateBorder, as the letters and
    // digits are drawn inside it.
    geometry.borderWidth =
        std::int16_t(coordinates ? std::max(borderWidth, kCoordinateBorder) : borderWidth);
    geometry.flipped = flipped;
    markColor = 1;
    const Size square = pieceSet->GetSquareSize();
    geometry.squareWidth = square.Width();
    geometry.squareHeight = square.Height();
    geometry.boardSize = BoardSizeFor(square, geometry.frameWidth, geometry.borderWidth);
    SetPosSizePixel(Point(0, 0), geometry.boardSize);
    for (int code = 1; code < int(tintTiles.size()); ++code)
        tintTiles[std::size_t(code)] = MakeTintTile(code, square);
    Rebuild();
}

// memory merely points at the device that surface owns, so it is cleared here and not deleted.
BoardWindow2D::~BoardWindow2D() {
    memory = nullptr;
}

// A code without a tint gives an empty bitmap. Its zero width is what DrawEmptySquare and
// DrawPiece test to leave the square untinted.
Bitmap BoardWindow2D::MakeTintTile(int code, const Size& square) {
    if (TintOf(code) == 0)
        return Bitmap();
    return TintTile(square, TintOf(code));
}

// Squares of 40, a frame of 5 and a border of 15 give 2 * (5 + 160 + 15) + 2 = 362 pixels. The
// last 2 leave room for the one-pixel lines that DrawFrame draws on either side of the squares.
Size BoardWindow2D::BoardSizeFor(const Size& square, int frameWidth, int borderWidth) {
    return Size(2 * (frameWidth + 4 * square.Width() + borderWidth) + 2,
                2 * (frameWidth + 4 * square.Height() + borderWidth) + 2);
}

// Rank 0 is the bottom row unless the board is flipped, hence 7 - rank. The added 1 steps over the
// outline, which lies at Offset() itself.
Point BoardWindow2D::SquareOrigin(int square) const {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    const int column = geometry.flipped ? 7 - file : file;
    const int row = geometry.flipped ? rank : 7 - rank;
    return Point(column * geometry.squareWidth + geometry.Offset() + 1,
                 row * geometry.squareHeight + geometry.Offset() + 1);
}

Point BoardWindow2D::SquareCentre(int square) const {
    const Point origin = SquareOrigin(square);
    return Point(origin.X() + geometry.squareWidth / 2, origin.Y() + geometry.squareHeight / 2);
}

// The inverse of SquareOrigin. The divisor is kept at 1 or more so that a zero square size cannot
// divide by zero. The results are not limited to 0 to 7, so a caller must check them for points
// off the squares.
void BoardWindow2D::SquareAt(const Point& point, int& file, int& rank) {
    file = (point.X() - geometry.Offset() - 1) / std::max(1, int(geometry.squareWidth));
    rank = 7 - (point.Y() - geometry.Offset() - 1) / std::max(1, int(geometry.squareHeight));
    if (geometry.flipped) {
        file = 7 - file;
        rank = 7 - rank;
    }
}

CRectangle BoardWindow2D::SquareArea(const Point& origin) const {
    return CRectangle(origin, Size(geometry.squareWidth + 1, geometry.squareHeight + 1));
}

// A board without settings draws its pieces opaque.
bool BoardWindow2D::TransparentPieces() const {
    return settings != nullptr && settings->transparent;
}

// ---- Surfaces and the whole picture ----

void BoardWindow2D::Rebuild() {
    const Size square(geometry.squareWidth, geometry.squareHeight);
    surface = NewSurface(geometry.boardSize);
    // memory has to point at the new surface before the bevel is made, since the bevel is given
    // that pointer to draw on.
    memory = surface.get();
    memory->Erase(pieceSet->GetBorderTexture(),
                  CRectangle(0, 0, geometry.boardSize.Width(), geometry.boardSize.Height()), 0, 0);
    // A scratch surface of one square, shared by PieceOnWhite and DrawEmptySquareTinted; what it
    // holds lasts only until the next of them runs.
    composite = NewSurface(square);
    // A saved picture of the former size would no longer fit; ShowDragTarget makes a new one when
    // it needs it.
    dragOverSurface = nullptr;
    bevel = std::make_unique<WindowFrame3D>(memory, short(geometry.frameWidth), short(0), false);
    bevel->SetTexture(pieceSet->GetBorderTexture());
    bevel->SetPosSizePixel(Point(0, 0), geometry.boardSize);
    DrawFrame();
}

void BoardWindow2D::DrawFrame() {
    // The lifted piece leaves the picture before anything is redrawn; its old background would
    // otherwise be stale once the squares change.
    SuspendDragImage();
    if (geometry.frameWidth > 0)
        bevel->Draw();
    const int off = geometry.Offset();
    // The first pixel past the squares: with an offset of 20 and squares of 40 they cover 21 to
    // 340, and the line lies at 341.
    const int right = off + 8 * geometry.squareWidth + 1;
    const int bottom = off + 8 * geometry.squareHeight + 1;
    memory->ChangePen(Pen(RgbColor(0, 0, 0)));
    // Gradient squares get a line at the right and bottom only; other sets get a full outline.
    if (pieceSet->HasGradientSquares()) {
        memory->DrawLine(Point(right, off + 1), Point(right, bottom));
        memory->DrawLine(Point(right, bottom), Point(off + 1, bottom));
    } else {
        memory->DrawLine(Point(off, off), Point(right, off));
        memory->DrawLine(Point(right, off), Point(right, bottom));
        memory->DrawLine(Point(right, bottom), Point(off, bottom));
        memory->DrawLine(Point(off, bottom), Point(off, off));
    }
    RedrawAllSquares();
    if (coordinates)
        DrawCoordinates();
    // RedrawAllSquares paints whatever shown holds, including on the square the piece was lifted
    // from, so true asks for that square to be emptied again.
    ResumeDragImage(true);
}

void BoardWindow2D::DrawCoordinates() {
    const int sw = geometry.squareWidth;
    const int sh = geometry.squareHeight;
    const int frame = geometry.frameWidth;
    const int border = geometry.borderWidth;
    Font font(SString("Arial"), std::min(sw / 2, 12));
    font.ChangeWeight(700);
    font.ChangeColor(pieceSet->GetCoordinateColor());
    font.ChangeTransparent(true);
    memory->ChangeFont(font);
    for (int k = 0; k < 8; ++k) {
        // Centres are counted in half squares, so c is odd: for k = 2 and squares of 40, 5 * 40 /
        // 2 = 100 is the middle of the third column.
        const int c = 2 * k + 1;
        // Column k runs from A on the left, or from H when flipped; the digits likewise run down
        // from 8, or from 1 when flipped.
        const char letter[2] = {char(geometry.flipped ? 'H' - k : 'A' + k), 0};
        const char digit[2] = {char(geometry.flipped ? '1' + k : '8' - k), 0};
        const Size letterSize = memory->GetTextSize(SString(letter), 0, 1);
        memory->DrawTextA(Point(c * sw / 2 - letterSize.Width() / 2 + border + frame,
                                2 * (frame + 4 * sh) - letterSize.Height() / 2 + border +
                                    std::min(border / 2, 10)),
                          SString(letter), 0, 1);
        const Size digitSize = memory->GetTextSize(SString(digit), 0, 1);
        memory->DrawTextA(Point(border - digitSize.Width() / 2 - 6,
                                c * sh / 2 - digitSize.Height() / 2 + border + frame),
                          SString(digit), 0, 1);
    }
}

void BoardWindow2D::CopyMemoryToWindow() {
    CopyMemoryToWindow(CRectangle(Point(0, 0), geometry.boardSize));
}

void BoardWindow2D::CopyMemoryToWindow(const CRectangle& area) {
    const CRectangle board(Point(0, 0), geometry.boardSize);
    // The area is cut to the board, since a piece dragged past the edge gives an area partly or
    // wholly outside. If nothing is left, the method returns without touching the window.
    const CRectangle part(std::max(area.Left(), board.Left()), std::max(area.Top(), board.Top()),
                          std::min(area.Right(), board.Right()),
                          std::min(area.Bottom(), board.Bottom()));
    if (part.Right() < part.Left() || part.Bottom() < part.Top())
        return;
    DrawOutDev(part.TopLeft(), part.GetSize(), part.TopLeft(), part.GetSize(), *memory, 255);
    // The window's context is given back at once: a context kept past a paint would outlive
    // the board in the context manager.
    ReleaseDevice();
}

// Nothing is drawn afresh here: the whole of memory is copied whatever area is asked for, so
// memory must already hold the right picture.
void BoardWindow2D::Paint(const CRectangle&) {
    DrawOutDev(Point(0, 0), geometry.boardSize, Point(0, 0), geometry.boardSize, *memory, 255);
}

Bitmap BoardWindow2D::GetBoardBitmap() {
    return memory->GetBitmap(Point(0, 0), geometry.boardSize);
}

// ---- Images ----

void BoardWindow2D::BlitImage(OutputDevice& device, const Point& point, const Bitmap& image,
                              bool halved, int alpha) {
    // The masked drawing in this class relies on the opaque branch: it sets SRCPAINT or SRCAND on
    // the device first and then passes an alpha of 255. An alpha below 255 blends the image
    // instead.
    const Bitmap drawn = halved ? HalveBitmap(image) : image;
    if (alpha >= 255)
        device.DrawBitmap(point, drawn.GetHBitmap());
    else
        device.DrawBitmap(point, drawn, alpha);
}

void BoardWindow2D::BlitSquareImage(OutputDevice& device, const Point& point, const Bitmap& image,
                                    int, bool translucent) {
    BlitImage(device, point, image, false, translucent ? kTranslucentAlpha : 255);
}

Bitmap BoardWindow2D::PieceOnWhite(int piece, int square, bool bypassCache) {
    const int kind = PieceKind(piece);
    const int colour = PieceColour(piece);
    const Bitmap image = pieceSet->GetPieceBitmap(kind, colour, PieceBMPSet::SquareColorOf(square),
                                                  square, bypassCache);
    // A set without a hole mask for this piece gives an empty bitmap, and the image is then
    // returned as it came.
    const Bitmap& hole = pieceSet->GetHoleMask(kind, colour);
    if (hole.GetSize().Width() == 0)
        return image;
    // On the composite: the piece on its square (washed into the bare square when pieces are
    // translucent), then everything outside the piece turned white by the hole mask.
    composite->ChangeRasterOp(plat::SRCCOPY);
    // bypassCache also turns the translucent wash off, so the dragged piece that BeginDragImage
    // asks for is opaque even when pieces on the board are not.
    if (TransparentPieces() && !bypassCache) {
        BlitSquareImage(*composite, Point(0, 0), pieceSet->GetSquareBitmap(square), 0, false);
        BlitSquareImage(*composite, Point(0, 0), image, 0, true);
    } else {
        BlitSquareImage(*composite, Point(0, 0), image, 0, false);
    }
    // SRCPAINT is a bitwise OR: white in the mask forces the pixel to white, and black leaves the
    // piece's pixel alone.
    composite->ChangeRasterOp(plat::SRCPAINT);
    BlitImage(*composite, Point(0, 0), hole, false, 255);
    composite->ChangeRasterOp(plat::SRCCOPY);
    return composite->GetBitmap(Point(0, 0), Size(geometry.squareWidth, geometry.squareHeight));
}

// ---- Squares ----

void BoardWindow2D::DrawEmptySquare(OutputDevice& device, int square) {
    const Point origin = SquareOrigin(square);
    device.ChangeRasterOp(plat::SRCCOPY);
    BlitSquareImage(device, origin, pieceSet->GetSquareBitmap(square), 0, false);
    const int mark = marks.squares.At(square);
    // A mark outside the table, or one whose tile is empty, leaves the plain square.
    if (mark > 0 && mark < int(tintTiles.size()) && tintTiles[std::size_t(mark)].GetSize().Width())
        BlitImage(device, origin, tintTiles[std::size_t(mark)], false, kTintAlpha);
    // During a pointer event single squares are redrawn, so the arrows across them are restored
    // here. Outside one the callers draw the arrows themselves after the squares, as
    // ShowPositionWithMarks does.
    if (inPointerEvent && !(dragOver.IsSet() && dragging))
        RedrawArrowsAt(device, square);
}

void BoardWindow2D::DrawPiece(OutputDevice& device, int piece, int square) {
    if (piece == 0)
        return;
    const Point origin = SquareOrigin(square);
    const int kind = PieceKind(piece);
    const int colour = PieceColour(piece);
    const int mark = marks.squares.At(square);
    // The device's raster operation is put back at the end, because the masked branch changes it
    // twice.
    const unsigned long previous = device.GetRasterOp();
    device.ChangeRasterOp(plat::SRCCOPY);
    // Without a tint one opaque copy is enough: the image from the set is made for this square and
    // covers it whole.
    if (mark <= 0 || mark >= int(tintTiles.size()) ||
        tintTiles[std::size_t(mark)].GetSize().Width() == 0) {
        BlitSquareImage(
            device, origin,
            pieceSet->GetPieceBitmap(kind, colour, PieceBMPSet::SquareColorOf(square), square), 0,
            false);
    } else {
        // The piece on white image is a scratch copy, so a drag image stays as it is.
        const Bitmap onWhite = PieceOnWhite(piece, square, false);
        BlitSquareImage(device, origin, pieceSet->GetSquareBitmap(square), 0, false);
        BlitImage(device, origin, tintTiles[std::size_t(mark)], false, kTintAlpha);
        // The shape is ORed to white, then the piece on white is ANDed over it. Inside the piece
        // 0x80 becomes 0xFF and then the piece's own value, say 0x30; outside, 0x80 stays 0x80
        // through both steps, so the tint survives around the piece.
        device.ChangeRasterOp(plat::SRCPAINT);
        BlitImage(device, origin, pieceSet->GetShapeMask(kind, colour), false, 255);
        device.ChangeRasterOp(plat::SRCAND);
        BlitImage(device, origin, onWhite, false, 255);
    }
    device.ChangeRasterOp(previous);
    if (inPointerEvent && !(dragOver.IsSet() && dragging))
        RedrawArrowsAt(device, square);
}

// The colour is filled into the scratch composite and blended over the bare square at
// kTargetAlpha. The square's own mark colour is not drawn, so the target tint replaces it for the
// time being.
void BoardWindow2D::DrawEmptySquareTinted(OutputDevice& device, int square, const Color& colour) {
    const Point origin = SquareOrigin(square);
    device.ChangeRasterOp(plat::SRCCOPY);
    BlitSquareImage(device, origin, pieceSet->GetSquareBitmap(square), 0, false);
    const Size size(geometry.squareWidth, geometry.squareHeight);
    composite->Erase(colour, CRectangle(Point(0, 0), size));
    BlitImage(device, origin, composite->GetBitmap(Point(0, 0), size), false, kTargetAlpha);
    if (inPointerEvent)
        RedrawArrowsAt(device, square);
}

void BoardWindow2D::DrawPieceTinted(OutputDevice& device, int piece, int square,
                                    const Color& colour) {
    // The flag is dropped while the background is drawn, or the arrows would be painted beneath
    // the piece and then again over it, coming out darker where they show twice.
    const bool arrows = inPointerEvent;
    inPointerEvent = false;
    DrawEmptySquareTinted(device, square, colour);
    inPointerEvent = arrows;
    const Point origin = SquareOrigin(square);
    // This has to follow DrawEmptySquareTinted, because both write to composite.
    const Bitmap onWhite = PieceOnWhite(piece, square, false);
    device.ChangeRasterOp(plat::SRCPAINT);
    BlitImage(device, origin, pieceSet->GetShapeMask(PieceKind(piece), PieceColour(piece)), false,
              255);
    device.ChangeRasterOp(plat::SRCAND);
    BlitImage(device, origin, onWhite, false, 255);
    device.ChangeRasterOp(plat::SRCCOPY);
    if (inPointerEvent)
        RedrawArrowsAt(device, square);
}

// Draws into memory first and then copies just this square to the window.
void BoardWindow2D::DrawSquareShown(int square) {
    if (shown[square] != 0)
        DrawPiece(*memory, shown[square], square);
    else
        DrawEmptySquare(*memory, square);
    CopyMemoryToWindow(SquareArea(SquareOrigin(square)));
}

void BoardWindow2D::DrawSquareShownWithArrows(int square) {
    // The arrows are translucent: one drawn whole again would come out darker on its other
    // squares, so only their stretch across this square is drawn, over the square drawn afresh.
    const bool pointerEvent = inPointerEvent;
    // With the flag still set, DrawPiece or DrawEmptySquare would add the arrows itself, and the
    // pass below would lay them on a second time.
    inPointerEvent = false;
    if (shown[square] != 0)
        DrawPiece(*memory, shown[square], square);
    else
        DrawEmptySquare(*memory, square);
    inPointerEvent = pointerEvent;
    const Point origin = SquareOrigin(square);
    CollectArrowsAt(square);
    if (arrowsAtSquare.GetCount() > 0) {
        memory->ChangeClipRegion(Region(SquareArea(origin)));
        DrawMarkArrows(*memory, arrowsAtSquare, shown, geometry);
        // The call without a region lifts the clipping, so later drawing reaches the whole surface
        // again.
        memory->ChangeClipRegion();
    }
    CopyMemoryToWindow(SquareArea(origin));
}

// Paints into memory only; the caller copies it to the window. Drawing every square wipes the last
// move's marker, so the flag is cleared and MarkLastMove will not try to remove it again.
void BoardWindow2D::RedrawAllSquares() {
    lastMoveMarked = false;
    for (int square = 0; square < 64; ++square) {
        if (shown[square] != 0)
            DrawPiece(*memory, shown[square], square);
        else
            DrawEmptySquare(*memory, square);
    }
}

void BoardWindow2D::InvalidateSquare(int square) {
    // Piece codes use the low four bits, so 255 matches none of them and the next ShowBoard finds
    // the square different and draws it. Numbers off the board are ignored.
    if (square >= 0 && square < 64)
        shown[square] = 255;
}

void BoardWindow2D::ShowBoard(const Board& board) {
    for (int square = 0; square < 64; ++square)
        if (board[square] != shown[square]) {
            // shown is updated before drawing, because the arrows redrawn with the square look in
            // shown to see whether their ends stand on a piece.
            shown[square] = board[square];
            if (board[square] != 0)
                DrawPiece(*memory, board[square], square);
            else
                DrawEmptySquare(*memory, square);
        }
    CopyMemoryToWindow();
}

void BoardWindow2D::ShowPosition(const Board& board, bool force) {
    // Without force, an unchanged board with no coloured squares needs no drawing. A coloured
    // square alone is reason enough to go on, since this method removes the colours.
    if (!force && board.Equals(shown) && marks.squares.IsEmpty())
        return;
    marks.squares.Clear();
    shown = board;
    DrawFrame();
    CopyMemoryToWindow();
}

void BoardWindow2D::ShowPositionWithMarks(const Board& board, const BoardMarks& newMarks,
                                          bool force) {
    if (!force && board.Equals(shown) && SameMarks(newMarks, marks))
        return;
    // Both are stored before DrawFrame, which takes the pieces from shown and the tints from
    // marks. The arrows come after it, as drawing the squares would cover them.
    marks = newMarks;
    shown = board;
    DrawFrame();
    DrawMarkArrows(*memory, marks.arrows, shown, geometry);
    CopyMemoryToWindow();
}

// With redrawAll false the squares are left as they are and just the arrows are added, so changed
// square colours appear only when those squares are next drawn. The lifted piece is taken out for
// this, so that the arrows end up beneath it and in its new background.
void BoardWindow2D::SetMarks(const BoardMarks& newMarks, bool redrawAll) {
    marks = newMarks;
    if (redrawAll)
        RedrawAllSquares();
    else
        SuspendDragImage();
    DrawMarkArrows(*memory, marks.arrows, shown, geometry);
    CopyMemoryToWindow();
    if (!redrawAll)
        ResumeDragImage(false);
}

void BoardWindow2D::ClearMarks() {
    // Arrows cross several squares, so removing them takes a redraw of all squares. The square
    // colours are kept in that case; they are cleared by a call made when no arrows are left.
    if (marks.arrows.GetCount() > 0) {
        marks.arrows.Clear();
        RedrawAllSquares();
    } else {
        for (int square = 0; square < 64; ++square)
            if (marks.squares.At(square) != 0) {
                // The colour is cleared before the redraw, which would otherwise read it and tint
                // the square again.
                marks.squares.SetAt(square, 0);
                RedrawSquare(square);
            }
    }
    CopyMemoryToWindow();
}

void BoardWindow2D::RedrawArrowSquares(OutputDevice& device) {
    // The bounds start reversed, so the first square sets both ends. They carry over from arrow to
    // arrow, so each pass redraws the box round all arrows met so far. A first arrow from file 1,
    // rank 0 to file 2, rank 2 redraws files 1 to 2 and ranks 0 to 2, six squares.
    int fileLow = 7;
    int fileHigh = 0;
    int rankLow = 7;
    int rankHigh = 0;
    for (std::uint16_t i = 0; i < marks.arrows.GetCount(); ++i) {
        const BoardArrow arrow = marks.arrows.GetAt(i);
        for (const int square : {int(arrow.from), int(arrow.to)}) {
            fileLow = std::min(fileLow, FileOfSquare(square));
            fileHigh = std::max(fileHigh, FileOfSquare(square));
            rankLow = std::min(rankLow, RankOfSquare(square));
            rankHigh = std::max(rankHigh, RankOfSquare(square));
        }
        for (int file = fileLow; file <= fileHigh; ++file)
            for (int rank = rankLow; rank <= rankHigh; ++rank) {
                const int square = MakeSquare(file, rank);
                if (shown[square] != 0)
                    DrawPiece(device, shown[square], square);
                else
                    DrawEmptySquare(device, square);
            }
    }
}

void BoardWindow2D::Flip() {
    SetFlipped(!geometry.flipped);
}

void BoardWindow2D::SetFlipped(bool on) {
    if (on == geometry.flipped)
        return;
    geometry.flipped = on;
    // The coordinates are drawn with a transparent background, so the old letters and digits must
    // be painted over before DrawFrame writes the reversed ones.
    memory->Erase(pieceSet->GetBorderTexture(),
                  CRectangle(0, 0, geometry.boardSize.Width(), geometry.boardSize.Height()), 0, 0);
    DrawFrame();
    CopyMemoryToWindow();
}

void BoardWindow2D::SetDragOverLink(const Link& link) {
    BoardWindow::SetDragOverLink(link);
    // The saved picture serves the link's drawing; once the link is gone, HideDragTarget goes back
    // to redrawing the hovered square alone.
    if (!link.IsSet())
        dragOverSurface = nullptr;
}

void BoardWindow2D::CreateSounds() {
    // Cleared first, so that settings with sounds turned off leave the board with no sound object.
    sounds = nullptr;
    // A board without settings sounds as the settings' defaults do: positional sounds.
    if (settings != nullptr && !settings->boardSounds)
        return;
    if (settings != nullptr && !settings->sound3D) {
        sounds = std::make_unique<BoardSounds>();
        return;
    }
    const std::string folder = plat::GetResourceFolder() + "/sounds/3dboard";
    sounds = std::make_unique<BoardSounds3D>(SString(folder.c_str()));
}

// ---- Marks ----

void BoardWindow2D::MarkSquare(int square) {
    const Point origin = SquareOrigin(square);
    // SRCAND lets the picture show through the marker's white parts and darkens it under the
    // others. This cannot be reversed, so a marker is removed by drawing the square again.
    memory->ChangeRasterOp(plat::SRCAND);
    BlitImage(*memory, origin, pieceSet->GetMarkerBitmap(), false, 255);
    memory->ChangeRasterOp(plat::SRCCOPY);
    CopyMemoryToWindow(SquareArea(origin));
}

void BoardWindow2D::MarkHintSquare(int square) {
    // Seven per cent of the width, rounded, and at least 1: a width of 60 gives 4.2, so 4. The
    // ring is inset by the same amount on all sides.
    const int thickness = std::max(int(geometry.squareWidth * 0.07 + 0.5), 1);
    const Point origin = SquareOrigin(square);
    memory->DrawRing(CRectangle(origin.X() + thickness, origin.Y() + thickness,
                                origin.X() + geometry.squareWidth - thickness,
                                origin.Y() + geometry.squareHeight - thickness),
                     thickness, RgbColor(0, 0, 0), false, 35);
    CopyMemoryToWindow(SquareArea(origin));
}

void BoardWindow2D::MarkLastMove(const ::Move& move) {
    // The previous marker goes first, unless a full redraw has already wiped it and reset the
    // flag.
    if (lastMoveMarked && lastMoveSquare < 64)
        RedrawSquare(lastMoveSquare);
    lastMoveSquare = std::uint8_t(move.to);
    MarkSquare(move.to);
    lastMoveMarked = true;
}

void BoardWindow2D::ShowMoveMade(bool show, int, int, int promotion) {
    if (!show || !dragImages)
        return;
    // The squares come from the members set for the move under way; the integer arguments other
    // than the promotion are ignored.
    const int from = fromSquare;
    const int to = toSquare;
    const int piece = shown[from];
    // A promotion of 1 to 6 replaces the kind and keeps the colour bit: piece 9 with promotion 5
    // becomes 5 | 8 = 13. Any other value leaves the piece as it is.
    const int drawn = promotion >= 1 && promotion <= 6 ? promotion | (piece & 8) : piece;
    shown[from] = 0;
    shown[to] = std::uint8_t(drawn);
    DrawSquareShown(from);
    DrawSquareShown(to);
}

void BoardWindow2D::DrawMarkArrows(OutputDevice& device, const ArrowList& arrows,
                                   const Board& board, const BoardGeometry& layout) {
    PaintMarkArrows(device, arrows, board, layout);
}

void BoardWindow2D::PaintMarkArrows(OutputDevice& device, const ArrowList& arrows,
                                    const Board& board, const BoardGeometry& layout) {
    const int w = layout.squareWidth;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        Point start = CentreIn(layout, arrow.from);
        Point end = CentreIn(layout, arrow.to);
        // An end that stands on a piece is pulled in by 12 per cent of the square's width on each
        // axis, so the piece stays visible. For a width of 50 that is 6 pixels, or 12 for a
        // vertical arrow, where dx is 0.
        const int o = w * 12 / 100;
        const int dx = o * Sign(end.X() - start.X());
        const int dy = o * Sign(end.Y() - start.Y()) * (dx == 0 ? 2 : 1);
        if (board[arrow.from] != 0)
            start = Point(start.X() + dx, start.Y() + dy);
        if (board[arrow.to] != 0)
            end = Point(end.X() - dx, end.Y() - dy);
        int head = std::max(w / 22, 4);
        int headWidth = std::max(w / 28, 4);
        const int shaft = std::max(w / 15, 2) + (w > 40 ? 2 : 0) + (w > 60 ? 2 : 0);
        const int distance = int(std::hypot(end.X() - start.X(), end.Y() - start.Y()));
        // Short arrows get smaller heads: the length is held to a quarter of the distance, and the
        // width is then taken from the reduced length. At a width of 50 both start at 4, and the
        // head width becomes int(3.6) = 3.
        head = std::min(head, int(distance * 0.25));
        headWidth = std::min(headWidth, int(head * 0.9));
        // The remainder keeps the index inside the nine colours of the table.
        device.DrawArrow(start, end, ColourOf(kArrowColours[arrow.color % 9]), head, headWidth,
                         shaft, kMarkArrowOpacity, 0);
    }
}

// Fills the shared list arrowsAtSquare, which holds until the next call.
void BoardWindow2D::CollectArrowsAt(int square) {
    arrowsAtSquare.Clear();
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    for (std::uint16_t i = 0; i < marks.arrows.GetCount(); ++i) {
        const BoardArrow arrow = marks.arrows.GetAt(i);
        // The list form returns the pair by value; the two-argument form would return
        // references to the temporaries, which end with this statement.
        const auto [fileLow, fileHigh] =
            std::minmax({FileOfSquare(arrow.from), FileOfSquare(arrow.to)});
        const auto [rankLow, rankHigh] =
            std::minmax({RankOfSquare(arrow.from), RankOfSquare(arrow.to)});
        // A coarse test on the box spanned by the arrow's ends. An arrow from file 0, rank 0 to
        // file 3, rank 3 is also listed for file 3, rank 0, which it never crosses; the clip
        // region of the callers keeps such an arrow from painting there.
        if (file >= fileLow && file <= fileHigh && rank >= rankLow && rank <= rankHigh)
            arrowsAtSquare.Add(arrow);
    }
}

void BoardWindow2D::RedrawArrowsAt(OutputDevice& device, int square) {
    if (marks.arrows.GetCount() == 0)
        return;
    CollectArrowsAt(square);
    // RedrawAllSquares does not lead back here, because the square drawing calls this method only
    // while inPointerEvent is set.
    if (!inPointerEvent) {
        // Every square was drawn again, so every arrow must be drawn again too, on the board's
        // picture as well: drawing only the arrows at the square would wipe the others.
        RedrawAllSquares();
        DrawMarkArrows(*memory, marks.arrows, shown, geometry);
        // When the device is memory the arrows are on it already, and a second translucent pass
        // would darken them.
        if (&device != memory)
            DrawMarkArrows(device, marks.arrows, shown, geometry);
        return;
    }
    // Only the stretch of each arrow across the square: the arrows are translucent, and one drawn
    // whole again would come out darker on its other squares. A clip region's rectangle ends
    // before its right and bottom edge: the square's area, one pixel larger, clips to the square.
    device.ChangeClipRegion(Region(SquareArea(SquareOrigin(square))));
    DrawMarkArrows(device, arrowsAtSquare, shown, geometry);
    device.ChangeClipRegion();
}

// These arrows are not stored in marks, so drawing the squares again removes them for good.
void BoardWindow2D::DrawArrows(const std::vector<BoardDrawArrow>& arrows) {
    const int w = geometry.squareWidth;
    for (const BoardDrawArrow& arrow : arrows) {
        Point start = SquareCentre(arrow.from);
        Point end = SquareCentre(arrow.to);
        // Each end moves a quarter of a square towards the other: between neighbours in a row with
        // squares of 40, the centres are 40 apart and the arrow is 20 long.
        const int sx = Sign(end.X() - start.X()) * (w / 4);
        const int sy = Sign(end.Y() - start.Y()) * (w / 4);
        start = Point(start.X() + sx, start.Y() + sy);
        end = Point(end.X() - sx, end.Y() - sy);
        // The kind sets the thickness. At a width of 80, kind 0 gives 2, kind 1 gives 4 and the
        // others 6, and the next statement adds 2 to each.
        int shaft = arrow.kind == 0   ? std::max(w / 50, 2)
                    : arrow.kind == 1 ? std::max(w / 18, 3)
                                      : std::max(w / 12, 3);
        shaft += (w > 40 ? 1 : 0) + (w > 60 ? 1 : 0);
        const int distance = int(std::hypot(end.X() - start.X(), end.Y() - start.Y()));
        const int head = std::min(std::max(w / 20, 3), int(distance * 0.2));
        const int headWidth = std::min(std::max(w / 36, 3), int(distance * 0.8));
        memory->DrawArrow(start, end, arrow.color, head, headWidth, shaft, arrow.opacity,
                          arrow.dash);
    }
    CopyMemoryToWindow();
}

// ---- Dragged and gliding pieces ----

void BoardWindow2D::BeginDragImage(int piece, int x, int y, int) {
    if (!dragImages)
        return;
    const Size square(geometry.squareWidth, geometry.squareHeight);
    // The pixels under the piece are saved before it is painted, as they are what MoveDragImage
    // and EndDragImage put back.
    dragBackground = memory->GetBitmap(Point(x, y), square);
    // The saved board is refreshed while the picture is still without the dragged piece.
    if (dragOverSurface != nullptr)
        dragOverSurface->DrawOutDev(Point(0, 0), geometry.boardSize, Point(0, 0),
                                    geometry.boardSize, *memory, 255);
    // The position must be set before MoveDragImage, which begins by restoring the background
    // there. For this first call the old and new places are the same, so the restore changes
    // nothing.
    dragImagePos[0] = std::int16_t(x);
    dragImagePos[1] = std::int16_t(y);
    dragShape = pieceSet->GetShapeMask(PieceKind(piece), PieceColour(piece));
    dragPiece = PieceOnWhite(piece, 1, true); // a2: a light square
    MoveDragImage(x, y);
}

void BoardWindow2D::MoveDragImage(int x, int y) {
    if (!dragImages)
        return;
    const Size square(geometry.squareWidth, geometry.squareHeight);
    const Point old(dragImagePos[0], dragImagePos[1]);
    memory->ChangeRasterOp(plat::SRCCOPY);
    // The old place is restored before the new background is read. When the two overlap, the
    // reverse order would save part of the piece itself and leave a trail.
    BlitImage(*memory, old, dragBackground, false, 255);
    dragBackground = memory->GetBitmap(Point(x, y), square);
    // Old and new places are copied to the window together after the piece is painted, so no state
    // without the piece is shown in between.
    const CRectangle dirty = Union(SquareArea(old), SquareArea(Point(x, y)));
    dragImagePos[0] = std::int16_t(x);
    dragImagePos[1] = std::int16_t(y);
    memory->ChangeRasterOp(plat::SRCPAINT);
    BlitImage(*memory, Point(x, y), dragShape, false, 255);
    memory->ChangeRasterOp(plat::SRCAND);
    BlitImage(*memory, Point(x, y), dragPiece, false, 255);
    memory->ChangeRasterOp(plat::SRCCOPY);
    CopyMemoryToWindow(dirty);
}

// Takes the piece out of the picture and leaves it at that: the caller draws it on its final
// square. The hovered square is forgotten even when drag images are turned off.
void BoardWindow2D::EndDragImage() {
    if (dragImages) {
        const Point at(dragImagePos[0], dragImagePos[1]);
        memory->ChangeRasterOp(plat::SRCCOPY);
        BlitImage(*memory, at, dragBackground, false, 255);
        CopyMemoryToWindow(SquareArea(at));
    }
    hoverSquare = -1;
}

void BoardWindow2D::ShowDragTarget() {
    if (hoverSquare < 0 || hoverSquare > 63)
        return;
    const Point at(dragImagePos[0], dragImagePos[1]);
    memory->ChangeRasterOp(plat::SRCCOPY);
    // The piece comes off before the target is tinted or the board is saved, so neither picks up
    // its pixels.
    BlitImage(*memory, at, dragBackground, false, 255);
    if (dragOver.IsSet()) {
        if (dragOverSurface == nullptr)
            dragOverSurface = NewSurface(geometry.boardSize);
        // The board is saved untinted and without the piece, because the link called below may
        // draw anywhere and HideDragTarget must be able to undo all of it.
        dragOverSurface->DrawOutDev(Point(0, 0), geometry.boardSize, Point(0, 0),
                                    geometry.boardSize, *memory, 255);
    }
    // The square the piece came from is not tinted as a target.
    if (hoverSquare != fromSquare) {
        const Color tint = ColourOf(kTargetTint);
        if (shown[hoverSquare] != 0)
            DrawPieceTinted(*memory, shown[hoverSquare], hoverSquare, tint);
        else
            DrawEmptySquareTinted(*memory, hoverSquare, tint);
        CopyMemoryToWindow(SquareArea(SquareOrigin(hoverSquare)));
    }
    dragOver.Call(static_cast<BoardView*>(this));
    // The background is read again because it may now contain the tint or the link's drawing. The
    // piece is not painted back here; the next MoveDragImage restores this background and then
    // draws it.
    dragBackground = memory->GetBitmap(at, Size(geometry.squareWidth, geometry.squareHeight));
}

void BoardWindow2D::HideDragTarget() {
    // On the piece's own square nothing was tinted, so without a saved board there is nothing to
    // undo.
    if (hoverSquare < 0 || hoverSquare > 63 ||
        (hoverSquare == fromSquare && dragOverSurface == nullptr))
        return;
    const Point at(dragImagePos[0], dragImagePos[1]);
    // With a saved board the whole picture is brought back, which removes the link's drawing along
    // with the tint. Otherwise the hovered square alone is drawn again.
    if (dragOverSurface != nullptr) {
        memory->ChangeRasterOp(plat::SRCCOPY);
        memory->DrawOutDev(Point(0, 0), geometry.boardSize, Point(0, 0), geometry.boardSize,
                           *dragOverSurface, 255);
        CopyMemoryToWindow();
    } else {
        memory->ChangeRasterOp(plat::SRCCOPY);
        BlitImage(*memory, at, dragBackground, false, 255);
        DrawSquareShownWithArrows(hoverSquare);
    }
    dragBackground = memory->GetBitmap(at, Size(geometry.squareWidth, geometry.squareHeight));
}

void BoardWindow2D::SuspendDragImage() {
    // Acts only on a piece that is actually lifted. While one is suspended, a second call does
    // nothing, so the saved state is not overwritten.
    if (!dragging || !pieceLifted || !dragImages || savedDrag.suspended)
        return;
    const Point at(dragImagePos[0], dragImagePos[1]);
    // The images are kept aside because a glide in AnimatePiece goes through BeginDragImage, which
    // replaces dragShape, dragPiece and the position.
    savedDrag.shape = dragShape;
    savedDrag.piece = dragPiece;
    savedDrag.position = at;
    savedDrag.suspended = true;
    memory->ChangeRasterOp(plat::SRCCOPY);
    BlitImage(*memory, at, dragBackground, false, 255);
}

void BoardWindow2D::ResumeDragImage(bool redrawFrom) {
    if (!savedDrag.suspended)
        return;
    dragShape = savedDrag.shape;
    dragPiece = savedDrag.piece;
    const Point at = savedDrag.position;
    // Resetting the record clears the suspended flag, so the same piece is not resumed twice.
    savedDrag = SavedDrag();
    if (redrawFrom && pickSquare < 64)
        DrawEmptySquare(*memory, pickSquare);
    // The marker of the picked square goes back before the background is read, so that it is part
    // of the saved pixels where the piece overlaps it.
    if (pickSquare < 64)
        MarkSquare(pickSquare);
    dragImagePos[0] = std::int16_t(at.X());
    dragImagePos[1] = std::int16_t(at.Y());
    // The background from before the suspension may be out of date, so it is read from the picture
    // as it now stands.
    dragBackground = memory->GetBitmap(at, Size(geometry.squareWidth, geometry.squareHeight));
    MoveDragImage(at.X(), at.Y());
}

void BoardWindow2D::AnimateMovesFrom(int, const ::Move& move, const ::Move& second,
                                     const ::Move& third, bool fast, bool backwards) {
    AnimateMoves(move, second, third, fast, backwards);
}

// Plays at most two glides, one after the other; the third move and both flags are not used. A
// move whose two squares are the same is skipped. The user's lifted piece is out of the picture
// throughout and returns at the end.
void BoardWindow2D::AnimateMoves(const ::Move& move, const ::Move& second, const ::Move&, bool,
                                 bool) {
    SuspendDragImage();
    if (move.from != move.to)
        AnimatePiece(move.from, move.to);
    if (!second.IsNull() && second.from != second.to)
        AnimatePiece(second.from, second.to);
    ResumeDragImage(false);
}

// Borrows the drag image to glide a piece between two squares, and updates shown at both ends.
// With drag images off it returns at once and leaves shown unchanged.
void BoardWindow2D::AnimatePiece(int from, int to, bool, bool) {
    if (!dragImages)
        return;
    const int previousPriority = UiThreadPriority::Get();
    UiThreadPriority::Set(UiThreadPriority::kAboveNormal);
    const int piece = shown[from];
    // The square is emptied before BeginDragImage reads the background, or a copy of the piece
    // would stay behind on it. The piece code was read first, as the next line clears it.
    DrawEmptySquare(*memory, from);
    shown[from] = 0;
    const Point start = SquareOrigin(from);
    const Point end = SquareOrigin(to);
    BeginDragImage(piece, start.X(), start.Y(), from);
    const int speed = animationSpeed;
    // At speed 0 there is no glide and the piece goes straight to its target.
    if (speed != 0) {
        int n = 1;
        if (speed >= 1 && speed < 10) {
            const int m = std::max(std::abs(end.X() - start.X()), std::abs(end.Y() - start.Y()));
            // A higher speed value makes a slower glide. For a distance of 120 pixels, speed 5
            // gives n = 24 and 48 steps of 2.5 pixels, while speed 9 gives n = 120 and 240 steps
            // of half a pixel. From 10 up n stays 1, so there are just two steps.
            n = std::max(int(m / double(10 - speed)), 1);
        }
        const int steps = 2 * n;
        const double stepX = double(end.X() - start.X()) / steps;
        const double stepY = double(end.Y() - start.Y()) / steps;
        const int half = steps / 2;
        int increment = 0;
        Point last(-1, -1);
        for (int i = 0; i < steps;) {
            const Point position(int(start.X() + i * stepX), int(start.Y() + i * stepY));
            const std::uint32_t began = ticks();
            // Fine steps often round to the same pixel, and such repeats are not drawn again.
            if (position != last)
                MoveDragImage(position.X(), position.Y());
            last = position;
            // Waits until speed - 4 ticks have passed since before the drawing, so drawing time
            // counts towards the wait. At 9 that is 5 ticks at each position; from 5 to 8 it
            // applies only when the increment is odd. The unsigned subtraction stays right when
            // the tick counter wraps round.
            if (speed >= 9 || (increment % 2 == 1 && speed >= 5))
                while (ticks() - began < std::uint32_t(speed - 4)) {
                }
            // The stride grows in the first half and shrinks to 2 in the second, so the piece
            // speeds up and slows down. With 10 steps it visits 0, 1, 3, 6 and 8; the end itself
            // is not among them and is left to DrawSquareShown.
            if (i < half)
                ++increment;
            else if (increment > 2)
                --increment;
            increment = std::max(increment, 1);
            i += increment;
        }
    }
    // The gliding piece is removed before the target is drawn; restoring its background afterwards
    // would wipe part of the finished square.
    EndDragImage();
    shown[to] = std::uint8_t(piece);
    DrawSquareShown(to);
    UiThreadPriority::Set(previousPriority);
}
