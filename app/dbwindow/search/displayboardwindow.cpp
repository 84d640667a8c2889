/*
 * Paints the owner's pieces array as an 8 by 8 grid inside a thin line, with an optional bevel
 * around it. SetBorder and SquareOrigin compute from the same square size and border, so a change
 * to one layout formula must be matched in the other and in Paint. Writing pieces or flipped does
 * not repaint by itself.
 */
#include "app/dbwindow/search/displayboardwindow.h"

#include "app/looks/chessmen/chessmenbmpset.h"
#include "app/looks/chessmen/pixelgrid.h"

DisplayBoardWindow::DisplayBoardWindow(Window* parent, PieceBMPSet* pieceSet, int index)
    : Window(parent, 0, WinKindChild), pieceSet(pieceSet),
      squareWidth(pieceSet->GetSquareSize().Width()),
      squareHeight(pieceSet->GetSquareSize().Height()), index(std::int16_t(index)) {
    SetBorder(0);
    Show();
}

void DisplayBoardWindow::SetBorder(int width) {
    border = std::int16_t(width);
    // The final 2 is one pixel of line on each side: squares of 30 and a border of 4 give 240 + 8
    // + 2 = 250.
    size = Size(8 * squareWidth + 2 * border + 2, 8 * squareHeight + 2 * border + 2);
    ChangeOutputSizePixel(size);
}

Point DisplayBoardWindow::SquareOrigin(int square) const {
    // Square 12 is file 1, rank 4. With squares of 30 and no border it starts at (31, 91), or at
    // (181, 121) when flipped.
    const int file = square / 8 % 8;
    const int rank = square % 8;
    return Point((flipped ? 7 - file : file) * squareWidth + border + 1,
                 (flipped ? rank : 7 - rank) * squareHeight + border + 1);
}

void DisplayBoardWindow::Paint(const CRectangle&) {
    if (border > 0)
        Draw3DFrame(CRectangle(Point(0, 0), size), border, RgbColor(255, 255, 255),
                    RgbColor(128, 128, 128), false);
    DrawLine(Point(border, border), Point(border + 8 * squareWidth + 1, border));
    DrawLine(Point(border + 8 * squareWidth + 1, border),
             Point(border + 8 * squareWidth + 1, border + 8 * squareHeight + 1));
    DrawLine(Point(border + 8 * squareWidth + 1, border + 8 * squareHeight + 1),
             Point(border, border + 8 * squareHeight + 1));
    DrawLine(Point(border, border + 8 * squareHeight + 1), Point(border, border));
    for (int square = 0; square < 64; ++square) {
        // Code 0 is an empty square. Otherwise the low three bits and bit 3 are passed separately:
        // 13 gives 5 and 1.
        const int code = pieces[std::size_t(square)];
        const Bitmap image =
            code != 0 ? pieceSet->GetPieceBitmap(code & 7, code >> 3 & 1,
                                                 PieceBMPSet::SquareColorOf(square), square)
                      : pieceSet->GetSquareBitmap(square);
        DrawBitmap(SquareOrigin(square), image, 255);
    }
}

void DisplayBoardWindow::MouseButtonDown(const MouseEvent&) {
    if (click.IsSet())
        click.Call(this);
}
