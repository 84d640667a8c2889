/*
 * Turns mouse clicks into edits of a PatternBoard and paints that board with its mirror lines. A
 * press goes through MouseButtonDown to EditAt, which finds the square with HitTest, changes the
 * board, asks for a repaint and runs the change link. SetSquareSize has to run before anything is
 * painted, as it acquires the two piece sets and fixes the size that both hit testing and drawing
 * use. HitTest and DrawSquare must keep the same layout, or clicks would land on other entries
 * than those seen.
 */
#include "app/dbwindow/search/motivboardwindow.h"

#include "app/looks/chessmen/chessmensetcache.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/window/inputevent.h"

#include <algorithm>

namespace {

// The pieces' colours of the jokers.
const Color kWhiteJoker(0xFFFF, 0xFFFF, 0xFFFF);
const Color kBlackJoker(0, 0, 0);
constexpr int kMirrorWidth = 3;

} // namespace

MotivBoardWindow::MotivBoardWindow(Window* parent) : Window(parent, 0, WinKindChild) {}

MotivBoardWindow::~MotivBoardWindow() {
    ReleaseSets();
}

int MotivBoardWindow::SquareSizeFor(int width, int height) {
    const int size = std::min((width - 6) / 8, (height - 10) / 8) - 1;
    // Clearing the lowest bit keeps the size even, so two quarter pieces fill a square exactly.
    // For 200 x 210 the smaller quotient is 24, less 1 is 23, rounded down to 22; tiny areas give
    // 2.
    return std::max(size, 2) & ~1;
}

// Counts in half squares, 16 each way, and clamps, so a point outside the board hits the nearest
// edge square. With size 40, point (50, 30) is column 2, row 1: square 1 * 8 + 7 - 0 = 15,
// quadrant 1 (lower left).
MotivBoardWindow::Hit MotivBoardWindow::HitTest(const Point& point, int size) {
    const int half = std::max(size / 2, 1);
    const int column = std::clamp(point.X() / half, 0, 15);
    const int row = std::clamp(point.Y() / half, 0, 15);
    return {(column / 2) * 8 + 7 - row / 2, (row % 2) + (column % 2) * 2};
}

void MotivBoardWindow::ReleaseSets() {
    PieceSetCache::Release(wholeSet);
    PieceSetCache::Release(quarterSet);
    // Null pointers make Paint draw nothing until new sets are acquired, and keep a later release
    // from handing back the same set twice.
    wholeSet = quarterSet = nullptr;
}

void MotivBoardWindow::SetSquareSize(int size) {
    ReleaseSets();
    squareSize = size;
    PieceSetKey key;
    key.size = size;
    wholeSet = PieceSetCache::Acquire(key);
    key.size = size / 2;
    quarterSet = PieceSetCache::Acquire(key);
    ChangeOutputSizePixel(Size(8 * size, 8 * size));
}

void MotivBoardWindow::SelectPiece(int kind, int colour) {
    selectedKind = std::clamp(kind, 1, 7);
    selectedColour = colour != 0 ? 1 : 0;
}

std::uint8_t MotivBoardWindow::GetSelectedPiece() const {
    return static_cast<std::uint8_t>(selectedKind + (selectedColour ? PatternBoard::kBlack : 0));
}

void MotivBoardWindow::SetMirrors(bool horizontal, bool vertical) {
    horizontalMirror = horizontal;
    verticalMirror = vertical;
}

void MotivBoardWindow::EditAt(const Point& point, bool control, bool otherColour) {
    const Hit hit = HitTest(point, squareSize);
    std::uint8_t piece = GetSelectedPiece();
    // Flipping the 16 swaps the colour and keeps the kind: white pawn 6 becomes 22, black pawn 22
    // becomes 6.
    if (otherColour)
        piece = static_cast<std::uint8_t>(piece ^ PatternBoard::kBlack);
    if (control) {
        // The quadrant number serves as the entry's position in the list; a quadrant without an
        // entry leaves the board as it is.
        if (multiple)
            board.RemoveEntry(hit.square, hit.quadrant);
        else
            board.ClearSquare(hit.square);
    } else if (multiple) {
        board.AddPiece(hit.square, piece);
    } else if (board.Count(hit.square) > 0) {
        // The selected piece plays no part here, so replacing a piece in single mode takes two
        // clicks.
        board.ClearSquare(hit.square);
    } else {
        board.SetPiece(hit.square, piece);
    }
    Invalidate();
    change.Call(this);
}

void MotivBoardWindow::MouseButtonDown(const MouseEvent& event) {
    // A second button pressed while one is held is ignored, so one press makes one edit until a
    // button is released.
    if (pressed)
        return;
    pressed = true;
    EditAt(event.GetPosPixel(), event.IsMod1(), event.IsRight());
}

void MotivBoardWindow::MouseButtonUp(const MouseEvent&) {
    pressed = false;
}

void MotivBoardWindow::DrawSquare(int square) {
    const int s = squareSize;
    // Rank 0 lies at the bottom: square 15 (file 1, rank 7) starts at x = s, y = 0.
    const Point origin((square / 8) * s, (7 - square % 8) * s);
    const int count = board.Count(square);
    const int squareColour = PieceBMPSet::SquareColorOf(square);
    DrawBitmap(origin, wholeSet->GetSquareBitmap(square), 255);
    auto drawPiece = [&](std::uint8_t piece, const Point& at, int size, PieceBMPSet& set) {
        const int kind = piece & 7;
        const int colour = piece >= PatternBoard::kBlack ? 1 : 0;
        if (kind != PatternBoard::kJoker) {
            DrawBitmap(at, set.GetPieceBitmap(kind, colour, squareColour, square), 255);
            return;
        }
        // The joker is no chess piece with a bitmap, so it is a disc inset by a sixth of its size;
        // the black outline keeps a white one visible.
        const int inset = size / 6;
        ChangeFillInBrush(Brush(colour ? kBlackJoker : kWhiteJoker));
        ChangePen(Pen(kBlackJoker, 1, 0));
        DrawEllipse(CRectangle(at.X() + inset, at.Y() + inset, at.X() + size - inset,
                               at.Y() + size - inset));
    };
    if (count == 1) {
        drawPiece(board.Entry(square, 0), origin, s, *wholeSet);
        return;
    }
    // Entries fill the left half from top to bottom, then the right half, matching the quadrants
    // of HitTest.
    for (int i = 0; i < count; ++i) {
        const Point at(origin.X() + (i / 2) * (s / 2), origin.Y() + (i % 2) * (s / 2));
        drawPiece(board.Entry(square, i), at, s / 2, *quarterSet);
    }
}

void MotivBoardWindow::Paint(const CRectangle&) {
    if (!wholeSet || !quarterSet)
        return;
    for (int square = 0; square < PatternBoard::kSquares; ++square)
        DrawSquare(square);
    // The axes come after the squares, which would otherwise paint over them.
    ChangePen(Pen(Color(0xFFFF, 0, 0), kMirrorWidth, 0));
    if (verticalMirror)
        DrawLine(Point(4 * squareSize, 0), Point(4 * squareSize, 8 * squareSize));
    if (horizontalMirror)
        DrawLine(Point(0, 4 * squareSize), Point(8 * squareSize, 4 * squareSize));
}
