/*
 * Fills a PrintDiagram from a game cursor and draws it on the print manager's current device,
 * either as rows of a diagram font or as a rendered bitmap. Draw chooses between the two by
 * kFontDiagram, and both ways put captions above and below the board and move the point down past
 * the block. In running text PlaceDiagram fits the size first, then draws the diagram or puts it
 * on a waiting list that PlaceDeferredDiagrams works off later. The diagram font size and the
 * diagram counter live in the print manager and are shared by all diagrams, so fitting has to come
 * right before drawing and numbers follow the order of drawing.
 */
#include "app/printing/diagramprinter.h"

#include "app/boards/board/diagrambitmap.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/printing/diagramchargrid.h"
#include "app/printing/printedtexts.h"
#include "app/printing/printmanager.h"
#include "framework/draw/pen.h"

#include <algorithm>

namespace {

// The usual bold and regular font weights: captions, names and diagram numbers are bold,
// references and board coordinates regular.
constexpr std::int16_t kCaptionWeight = 700;
constexpr std::int16_t kPlainWeight = 400;
// Font diagrams are ten rows of the font's height.
constexpr int kDiagramRows = 10;
// The full-name form of the players.
constexpr int kFontType4 = 4;
// Piece sets of printed bitmap diagrams are made for the page and not kept.
constexpr int kPieceSetCapacity = 150;

// Clears the lowest bit, so odd values go down by one: 27 becomes 26, and 26 stays.
int MakeEven(int value) {
    return value & ~1;
}

// The texts of the move at ply of the cursor's line: the move with its number, or with
// `comment` the comment after it.
SString MoveOrComment(GameCursor& cursor, int ply, bool comment) {
    if (!comment)
        return cursor.GetMoveText(ply);
    // A move without annotations gives an empty text, which later counts as no caption.
    MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
    SString text;
    if (block != nullptr)
        MoveAnnoBlock::GetDisplayText(text, *block, 0, TextDisplaySettings{}, AnnoTypeText, 0);
    return text;
}

} // namespace

DiagramPrinter::DiagramPrinter(PrintManager& manager) : manager_(manager) {}

// Takes board, side to move, names, neighbouring moves and marks from the cursor. The caller sets
// the option flags beforehand, since they decide which texts and marks are fetched.
void DiagramPrinter::FillDiagram(PrintDiagram& diagram, GameCursor& cursor) {
    const Board& board = cursor.position->GetBoard();
    for (int square = 0; square < 64; ++square)
        diagram.board[std::size_t(square)] = board[square];
    // The bit is cleared as well as set, so a diagram that is filled again does not keep the side
    // to move of its former position.
    if (cursor.position->IsBlackToMove())
        diagram.flags |= PrintDiagram::kBlackToMove;
    else
        diagram.flags &= ~PrintDiagram::kBlackToMove;
    if (cursor.game != nullptr) {
        diagram.whiteName = cursor.game->header.whitePlayer.GetName(kPrintedFullName);
        diagram.blackName = cursor.game->header.blackPlayer.GetName(kPrintedFullName);
    }
    // Emptied first because the conditions below may skip both, and a reused diagram would
    // otherwise show old moves.
    diagram.previousMove = SString();
    diagram.nextMove = SString();
    const int ply = cursor.GetPly();
    // With the bottom text flag the captions carry the comment after the move instead of the move
    // itself.
    const bool comments = diagram.flags & kBottomText;
    // GetMove(ply) is the move played from this position and GetMove(ply - 1) the one that led to
    // it. At the end of a line of 10 plies, ply 10 has no next move, and ply 0 has no previous
    // one.
    if ((diagram.flags & kNextMoveBelow) && ply < cursor.GetLineLength())
        diagram.nextMove = MoveOrComment(cursor, ply, comments);
    if ((diagram.flags & kPreviousMoveBelow) && ply > 0)
        diagram.previousMove = MoveOrComment(cursor, ply - 1, comments);
    if (!(diagram.flags & PrintDiagram::kSquaresAndArrows))
        return;
    // The marks belong to the move that led to the position. At the start there is no such move,
    // so the annotations of the game itself are used, if there is a game.
    const MoveAnnoBlock* marks = ply > 0                  ? cursor.GetMove(ply - 1).annotations
                                 : cursor.game != nullptr ? cursor.game->body.gameAnnotations
                                                          : nullptr;
    if (marks == nullptr)
        return;
    diagram.colouredSquares = SquareMap(SquareList(marks->GetColoredSquares()));
    diagram.arrows = marks->GetArrows();
    diagram.arrowCount = std::int16_t(ArrowList(diagram.arrows).GetCount());
}

// The row height of a font diagram. Within a variation, and only if the diagram asks for it, an
// eighth is taken off and the result made even: 30 becomes 27 and then 26.
int DiagramPrinter::FontHeight(const PrintDiagram& diagram) const {
    int height = manager_.DiagramFontHeight();
    if ((diagram.flags & PrintDiagram::kInVariation) &&
        (diagram.flags & PrintDiagram::kSmallerInVariations))
        height = MakeEven(height - height / 8);
    return height;
}

// Chooses by flag, not by content: the previous move goes before the next move and that before the
// bottom text. An empty previous move therefore gives no caption, even if the other flags are set.
SString DiagramPrinter::BottomCaption(const PrintDiagram& diagram) {
    if (diagram.flags & kPreviousMoveBelow)
        return diagram.previousMove;
    if (diagram.flags & kNextMoveBelow)
        return diagram.nextMove;
    if (diagram.flags & kBottomText)
        return diagram.bottomText;
    return SString();
}

int DiagramPrinter::CaptionLinesAbove(const PrintDiagram& diagram) {
    const bool white = diagram.whiteName.Len() > 0;
    const bool black = diagram.blackName.Len() > 0;
    if ((diagram.flags & PrintDiagram::kPlayerNames) && white && black)
        return 2;
    if ((diagram.flags & PrintDiagram::kPlayerNames) && (white || black))
        return 1;
    return (diagram.flags & PrintDiagram::kTopText) && diagram.topText.Len() > 0 ? 1 : 0;
}

// A diagram alone, sized from the column and not indented, keeps two lines above and one below.
int DiagramPrinter::LinesAbove(const PrintDiagram& diagram, bool inFlow) const {
    // The reserved lines are kept even when there are no captions, so the board of such a diagram
    // starts at the same height with or without names.
    const bool reserved =
        !inFlow && (diagram.flags & PrintDiagram::kSizeFromColumn) && diagram.indent == 0;
    return reserved ? 2 : CaptionLinesAbove(diagram);
}

int DiagramPrinter::LinesBelow(const PrintDiagram& diagram, bool inFlow) const {
    const bool reserved =
        !inFlow && (diagram.flags & PrintDiagram::kSizeFromColumn) && diagram.indent == 0;
    return reserved || BottomCaption(diagram).Len() > 0 ? 1 : 0;
}

// The height the drawing will use, worked out without drawing. For a bitmap it allows one square
// above the board, eight for it, one below and a small gap: size 320 gives 40 * 10 + 10 = 410. The
// drawing methods add up the same parts, so a change there has to be made here too.
int DiagramPrinter::DiagramBlockHeight(const PrintDiagram& diagram, bool inFlow) const {
    const int h = manager_.LineHeight();
    int board = kDiagramRows * FontHeight(diagram);
    if (!(diagram.flags & PrintDiagram::kFontDiagram)) {
        int c = diagram.size;
        if ((diagram.flags & PrintDiagram::kInVariation) &&
            (diagram.flags & PrintDiagram::kSmallerInVariations))
            c -= c / 8;
        board = (c / 8) * 10 + c / 32;
    }
    return (LinesAbove(diagram, inFlow) + LinesBelow(diagram, inFlow)) * h + board;
}

SString DiagramPrinter::Reference(const SString& text, bool numbered, int number) {
    SString reference("(");
    reference += text;
    if (numbered) {
        reference += " ";
        reference += number;
    }
    reference += ")";
    return reference;
}

// Leaves the text font selected in the device, so a caller that goes on with diagram characters
// must select its own font again.
void DiagramPrinter::DrawCentredText(const SString& text, int x, int y, int width, bool bold) {
    OutputDevice& device = manager_.CurrentDevice();
    Font font = manager_.TextFont();
    font.ChangeWeight(bold ? kCaptionWeight : kPlainWeight);
    font.ChangeColor(Color(0u, 0u, 0u));
    font.ChangeTransparent(true);
    device.ChangeFont(font);
    const int textWidth = device.GetTextSize(text, 0, StringToEnd).Width();
    // Centring a text that is too wide would start it left of x, so it is squeezed into the width
    // instead. A text of 120 in a width of 200 starts at x + 40.
    if (textWidth > width) {
        device.DrawStretchText(Point(x, y), short(width), text, 0, StringToEnd);
        return;
    }
    device.DrawTextA(Point(x + (width - textWidth) / 2, y), text, 0, StringToEnd);
}

// The two names, each after a small square of its colour, or one centred line.
void DiagramPrinter::DrawCaptionAbove(const PrintDiagram& diagram, int x, int y, int width) {
    const int lines = CaptionLinesAbove(diagram);
    if (lines == 0)
        return;
    const int h = manager_.LineHeight();
    if (lines == 1) {
        const SString text =
            (diagram.flags & PrintDiagram::kPlayerNames)
                ? (diagram.whiteName.Len() > 0 ? diagram.whiteName : diagram.blackName)
                : diagram.topText;
        DrawCentredText(text, x, y, width, true);
        return;
    }
    const SString* names[2] = {&diagram.whiteName, &diagram.blackName};
    for (int i = 0; i < 2; ++i) {
        // The returned square size sets the indent: with a square of 10 and a width of 200 the
        // name starts at 20 and has 180 left.
        const int square = manager_.DrawPlayerSquare(x, y + i * h, i == 1);
        manager_.DrawFittedText(*names[i], x + 2 * square, y + i * h, width - 2 * square,
                                kCaptionWeight);
    }
}

// Draws the counter's present value and then advances it, so a diagram gets its number when it is
// drawn, not when it is put on the waiting list.
void DiagramPrinter::DrawNumber(int x, int y) {
    OutputDevice& device = manager_.CurrentDevice();
    Font font = manager_.TextFont();
    font.ChangeWeight(kCaptionWeight);
    font.ChangeTransparent(true);
    device.ChangeFont(font);
    device.DrawTextA(Point(x, y), SString(manager_.DiagramCounter()), 0, StringToEnd);
    manager_.SetDiagramCounter(manager_.DiagramCounter() + 1);
}

// Draws with the font the caller has selected and moves y down by ten font heights, border rows
// included.
void DiagramPrinter::DrawRows(const PrintDiagram& diagram, int x, int& y, int fontHeight) {
    const DiagramCharGrid grid(diagram.board, diagram.flags, manager_.PrintedDiagramFontType());
    OutputDevice& device = manager_.CurrentDevice();
    for (int row = 0; row < DiagramCharGrid::kRows; ++row) {
        device.DrawTextA(Point(x, y), grid.RowText(row), 0, StringToEnd);
        y += fontHeight;
    }
}

// Type 4 draws each board row in three passes (a mask of "!" where an overlay stands, the
// overlays in white, the pieces in black) between two empty rows, then a frame.
void DiagramPrinter::DrawOleRows(const PrintDiagram& diagram, int x, int& y, int fontHeight) {
    const DiagramCharGrid grid(diagram.board, diagram.flags, kFontType4);
    OutputDevice& device = manager_.CurrentDevice();
    // A copy of the diagram font selected by the caller; the passes below only change its colour.
    Font font = device.GetFont();
    // Leaves the upper border row empty. The grid's border characters are not used for this type,
    // as the frame and the coordinates are drawn separately below.
    y += fontHeight;
    const int top = y;
    for (int row = 1; row <= 8; ++row) {
        SString mask, overlays, pieces;
        for (int column = 1; column <= 8; ++column) {
            const char overlay = grid.Overlay(row, column);
            // Blanks stand in for missing overlays so that all three strings have eight characters
            // and their columns lie on top of each other.
            mask += overlay != '\0' ? '!' : ' ';
            overlays += overlay != '\0' ? overlay : ' ';
            pieces += grid.Base(row, column);
        }
        // The order of the passes matters: each is drawn over the one before, and the transparent
        // font lets the lower ones show through, so the pieces have to come last.
        font.ChangeColor(Color(0u, 0u, 0u));
        device.ChangeFont(font);
        device.DrawTextA(Point(x, y), mask, 0, StringToEnd);
        font.ChangeColor(Color());
        device.ChangeFont(font);
        device.DrawTextA(Point(x, y), overlays, 0, StringToEnd);
        font.ChangeColor(Color(0u, 0u, 0u));
        device.ChangeFont(font);
        device.DrawTextA(Point(x, y), pieces, 0, StringToEnd);
        y += fontHeight;
    }
    // Eight blanks measure the board's width, as a blank takes the place of a square in the
    // strings above.
    const int width = device.GetTextSize(SString("        "), 0, StringToEnd).Width();
    DrawBoardSurroundings(diagram, CRectangle(Point(x, top), Size(width, y - top)), 1);
    device.ChangeFont(font);
    // The lower empty row makes ten font heights in all, the same as DiagramBlockHeight counts.
    y += fontHeight;
}

// Returns the y below the diagram and its captions and moves the point there; the point's x stays,
// although the board itself may be centred or indented.
int DiagramPrinter::DrawFontDiagram(Point& point, PrintDiagram& diagram, bool inFlow) {
    const PageSetup& page = manager_.Setup();
    OutputDevice& device = manager_.CurrentDevice();
    const int g = FontHeight(diagram);
    Font font(manager_.DiagramFontFace(), g);
    font.ChangeTransparent(true);
    font.ChangeColor(Color(0u, 0u, 0u));
    device.ChangeFont(font);
    // This grid only serves to measure a row; the row methods build their own.
    const DiagramCharGrid grid(diagram.board, diagram.flags, manager_.PrintedDiagramFontType());
    const int rowWidth = device.GetTextSize(grid.RowText(1), 0, StringToEnd).Width();
    const int digit = device.GetTextSize(SString("2"), 0, StringToEnd).Width();
    int x = point.X() + ((diagram.flags & PrintDiagram::kIndented) ? diagram.indent : 0);
    if (inFlow || (diagram.flags & PrintDiagram::kSizeFromColumn)) {
        // A marker or number stands to the right of the board, so the board moves left to make
        // room. With a column of 1000, a row of 600 and a digit of 20 the offset is (1000 - 40 -
        // 630) / 2 = 165, against 200 for a plain diagram.
        if (diagram.flags & (PrintDiagram::kSideToMoveMarker | PrintDiagram::kNumbered))
            x += (page.columnWidth - 2 * digit - (rowWidth - 2 * digit) * 9 / 8) / 2;
        else
            x += (page.columnWidth - rowWidth) / 2;
        // A face whose rows are wider than the column starts at the column's left edge rather
        // than in the margin.
        x = std::max(x, point.X());
    }
    int y = point.Y();
    const int h = manager_.LineHeight();
    DrawCaptionAbove(diagram, x + digit, y, rowWidth - 2 * digit);
    // Advances by the lines reserved, which can be more than the caption lines drawn.
    y += LinesAbove(diagram, inFlow) * h;
    if (diagram.flags & PrintDiagram::kNumbered)
        DrawNumber(x + (g + 2) / 4 + rowWidth, y);
    // The captions and the number have put the text font into the device, and the rows need the
    // diagram font again.
    device.ChangeFont(font);
    if (manager_.PrintedDiagramFontType() == kFontType4)
        DrawOleRows(diagram, x, y, g);
    else
        DrawRows(diagram, x, y, g);
    const SString below = BottomCaption(diagram);
    if (below.Len() > 0)
        DrawCentredText(below, x, y, rowWidth, true);
    y += LinesBelow(diagram, inFlow) * h;
    point = Point(point.X(), y);
    return y;
}

int DiagramPrinter::Draw(Point& point, PrintDiagram& diagram, bool inFlow) {
    if (diagram.flags & PrintDiagram::kFontDiagram)
        return DrawFontDiagram(point, diagram, inFlow);
    return DrawBitmapDiagram(point, diagram, inFlow);
}

// In the flow and sized from the column: eight elevenths of the column, kept within the page;
// else the diagram size. Square on paper whatever the two resolutions.
Size DiagramPrinter::BitmapSize(const PrintDiagram& diagram, bool inFlow) {
    const PageSetup& page = manager_.Setup();
    const Size dpi = manager_.MeasuringPrinter().GetDPI();
    // The lower limit keeps the divisions below from dividing by zero when the printer reports no
    // resolution.
    const int dpiX = std::max(1, dpi.Width());
    const int dpiY = std::max(1, dpi.Height());
    int width = diagram.size;
    int height = diagram.size;
    if (inFlow && (diagram.flags & PrintDiagram::kSizeFromColumn)) {
        // A column of 1100 gives a width of 800; at 600 by 300 dpi the height becomes 400 dots,
        // which is the same length on paper. Adding half the divisor rounds to the nearest dot.
        width = page.columnWidth * 8 / 11;
        height = (width * dpiY + dpiX / 2) / dpiX;
        const int between = page.physicalHeight - page.topBorder - page.bottomBorder;
        // A board too high for the page takes its height from the space between the borders, and
        // the width is then worked back from it so that it stays square.
        if (height > between) {
            height = between * 8 / 11;
            width = (height * dpiX + dpiY / 2) / dpiY;
        }
    } else if (dpiY > dpiX) {
        // Only the side along the finer resolution grows: size 400 at 300 by 600 dpi becomes 400
        // by 800.
        height = height * dpiY / dpiX;
    } else if (dpiX > dpiY) {
        width = width * dpiX / dpiY;
    }
    if ((diagram.flags & PrintDiagram::kInVariation) &&
        (diagram.flags & PrintDiagram::kSmallerInVariations)) {
        width -= width / 8;
        height -= height / 8;
    }
    // At least one dot for each square, so the piece size derived from this is never zero.
    return Size(std::max(8, width), std::max(8, height));
}

// If no piece set or picture can be had, it returns the old y before anything is drawn and leaves
// the point alone. Otherwise the point moves below the diagram as in DrawFontDiagram.
int DiagramPrinter::DrawBitmapDiagram(Point& point, PrintDiagram& diagram, bool inFlow) {
    const PageSetup& page = manager_.Setup();
    const Size size = BitmapSize(diagram, inFlow);
    const int width = size.Width();
    const int height = size.Height();
    int x = point.X() + ((diagram.flags & PrintDiagram::kIndented) ? diagram.indent : 0);
    x += inFlow || (diagram.flags & PrintDiagram::kSizeFromColumn) ? (page.columnWidth - width) / 2
                                                                   : width / 16;
    PieceSetKey key;
    // Pieces are made for the shorter side; where the resolutions differ, the picture is stretched
    // to the full size when it is drawn.
    key.size = std::min(width, height) / 8;
    key.fontFamily = manager_.DiagramFontFace();
    TTFPieceBMPSet* set = PieceSetCache::Acquire(key, kPieceSetCapacity);
    if (set == nullptr)
        return point.Y();
    BoardMarks marks;
    if (diagram.flags & PrintDiagram::kSquaresAndArrows) {
        marks.squares = diagram.colouredSquares;
        marks.arrows = ArrowList(diagram.arrows);
    }
    const Bitmap picture = RenderDiagramBitmap(diagram.board, *set, marks, false, 0, false,
                                               diagram.flags & PrintDiagram::kFromBlack);
    // Given back as soon as the picture exists and before its size is checked, so both ways out
    // below have released the set.
    PieceSetCache::Release(set);
    if (picture.GetSize().Width() <= 0)
        return point.Y();
    const int h = manager_.LineHeight();
    int y = point.Y();
    DrawCaptionAbove(diagram, x, y, width);
    y += LinesAbove(diagram, inFlow) * h + height / 8;
    manager_.CurrentDevice().DrawBitmap(Point(x, y), Size(width, height), picture);
    DrawBoardSurroundings(diagram, CRectangle(Point(x, y), Size(width, height)), 0);
    // For a height of 320 this adds 10 + 360, and with the 40 above the board that makes 410, the
    // height DiagramBlockHeight gives for size 320.
    y += height / 32 + (height / 8) * 9;
    const SString below = BottomCaption(diagram);
    if (below.Len() > 0)
        DrawCentredText(below, x, y, width, true);
    y += LinesBelow(diagram, inFlow) * h;
    point = Point(point.X(), y);
    return y;
}

// Draws what surrounds a board already on the page: frame lines, coordinates, the side to move and
// the number. The value of frame is the number of nested outlines, and the other parts move
// outwards by it. The text font is left selected in the device.
void DiagramPrinter::DrawBoardSurroundings(const PrintDiagram& diagram, const CRectangle& board,
                                           int frame) {
    OutputDevice& device = manager_.CurrentDevice();
    const int x = board.Left();
    const int y = board.Top();
    const int width = board.GetWidth();
    const int height = board.GetHeight();
    const int q = std::max(1, width / 8);
    const int b = std::max(1, height / 8);
    device.ChangePen(Pen(Color(0u, 0u, 0u), 1, 0));
    // Each outline lies one unit outside the last: around a board 800 wide they are 802, 804 and
    // so on.
    for (int i = 0; i < frame; ++i)
        device.DrawFrame(
            CRectangle(Point(x - 1 - i, y - 1 - i), Size(width + 2 + 2 * i, height + 2 + 2 * i)));
    Font font = manager_.TextFont();
    // Coordinates take two fifths of a square's height, 16 for a square of 40, but at least 2.
    const int fontHeight = std::max(2, 2 * b / 5);
    font = Font(font.GetName(), fontHeight);
    font.ChangeWeight(kPlainWeight);
    font.ChangeTransparent(true);
    device.ChangeFont(font);
    const bool flipped = diagram.flags & PrintDiagram::kFromBlack;
    const int three = device.GetTextSize(SString("3"), 0, StringToEnd).Width();
    for (int i = 0; i < 8; ++i) {
        // Seen from Black the files run from h to a and the ranks from 1 at the top to 8; seen
        // from White they run from a to h and from 8 down to 1.
        const SString letter(char(flipped ? 'h' - i : 'a' + i));
        const SString digit(char(flipped ? '1' + i : '8' - i));
        const int letterX = x + i * q + (q - device.GetTextSize(letter, 0, 1).Width()) / 2;
        const int digitY = y + i * b + (b - fontHeight) / 2;
        if (diagram.flags & PrintDiagram::kCoordinatesTop)
            device.DrawTextA(Point(letterX, y - fontHeight * 3 / 2 - frame), letter, 0, 1);
        if (diagram.flags & PrintDiagram::kCoordinatesBottom)
            device.DrawTextA(Point(letterX, y + height + frame + fontHeight / 4), letter, 0, 1);
        if (diagram.flags & PrintDiagram::kCoordinatesLeft)
            device.DrawTextA(Point(x - three * 3 / 2 - frame, digitY), digit, 0, 1);
        if (diagram.flags & PrintDiagram::kCoordinatesRight)
            device.DrawTextA(Point(x + width + frame + three / 2, digitY), digit, 0, 1);
    }
    if (diagram.flags & PrintDiagram::kSideToMoveMarker) {
        const bool black = diagram.flags & PrintDiagram::kBlackToMove;
        // The marker stands beside the side that is to move: at the top for Black seen from White
        // or White seen from Black, otherwise seven squares lower. With squares of 40 that is 10
        // or 290 below the board's top.
        const int top = black != flipped ? y + b / 4 : y + b / 4 + 7 * b;
        device.ChangePen(Pen(Color(0u, 0u, 0u), std::int16_t(std::max(1, frame)), 0));
        device.ChangeFillInBrush(Brush(black ? Color(0u, 0u, 0u) : Color()));
        device.DrawEllipse(CRectangle(Point(x + width + q + frame, top), Size(q / 2, b / 2)));
    }
    // Placed beside the second row, below a marker at the top: with squares of 40 the marker ends
    // at 30 and the number starts at 50.
    if (diagram.flags & PrintDiagram::kNumbered)
        DrawNumber(x + width + q + frame, y + b + b / 4);
}

// Rounds the height up to whole text lines, so the text after a diagram stays on the line grid:
// 410 with lines of 30 becomes 420.
int DiagramPrinter::RoundedBlockHeight(const PrintDiagram& diagram) const {
    const int h = std::max(1, manager_.LineHeight());
    const int block = DiagramBlockHeight(diagram, true);
    return (block + h - 1) / h * h;
}

// Shrinks the diagram font until a diagram and a line fit the column's height, and sizes the
// board from the font or the column.
int DiagramPrinter::FitFontForFlow(PrintDiagram& diagram) {
    const PageSetup& page = manager_.Setup();
    const int h = manager_.LineHeight();
    const int maxWidth = page.columnWidth * 8 / 11;
    if (diagram.flags & PrintDiagram::kFontDiagram) {
        // Starts from the steps the diagram has already shrunk by and sets the manager's font size
        // anew, since another diagram may have changed it in the meantime.
        manager_.SetDiagramFontSize(page, diagram.shrinkSteps);
        // The lower bound on the font height ends the loop even on a page too low for any diagram.
        while (page.contentHeight < h + kDiagramRows * FontHeight(diagram) &&
               manager_.DiagramFontHeight() > 2)
            manager_.SetDiagramFontSize(page, ++diagram.shrinkSteps);
        // The size covers the eight board rows without the two border rows. A smaller size set by
        // the caller is kept unless the column decides it.
        const int board = 8 * FontHeight(diagram);
        if ((diagram.flags & PrintDiagram::kSizeFromColumn) || board < diagram.size)
            diagram.size = board;
    } else if (diagram.flags & PrintDiagram::kSizeFromColumn) {
        diagram.size = maxWidth;
    } else {
        diagram.size = std::min(diagram.size, maxWidth);
    }
    return RoundedBlockHeight(diagram);
}

// Works on its own copy of the diagram, so the changed flags and shrink steps do not reach the
// caller's, only the one on the waiting list.
void DiagramPrinter::PlaceDiagram(std::vector<PrintDiagram>& deferred, PrintDiagram diagram,
                                  Point& point) {
    const PageSetup& page = manager_.Setup();
    const int h = manager_.LineHeight();
    diagram.flags &= ~kCaptionsAndIndent;
    diagram.shrinkSteps = 0;
    const int block = FitFontForFlow(diagram);
    if (point.Y() + block <= page.ContentBottom()) {
        // Draws from a copy of the point because Draw moves it by the exact height, while the text
        // has to go on after the rounded one.
        Point at = point;
        Draw(at, diagram, true);
        point = Point(point.X(), point.Y() + block);
        return;
    }
    // Added before the reference is made, because the number counts this diagram too: with the
    // counter at 5 and two diagrams waiting, the second is referred to as 5 + 2 - 1 = 6.
    deferred.push_back(diagram);
    // The reference stands one line below the point and needs a second line for itself. Without
    // that room it is left out, but the diagram still waits and the point still moves on by three
    // lines.
    if (point.Y() + 2 * h <= page.ContentBottom()) {
        const bool numbered = diagram.flags & PrintDiagram::kNumbered;
        const int number = manager_.DiagramCounter() + int(deferred.size()) - 1;
        const SString reference =
            Reference(GetMessageText(kDiagramReferenceMessage), numbered, number);
        DrawCentredText(reference, point.X() + manager_.SpaceWidth(), point.Y() + h,
                        page.columnWidth, false);
    }
    point = Point(point.X(), point.Y() + 3 * h);
}

// Draws the waiting diagrams in the order they were put off, starting a new column before one that
// does not fit in the rest of the present one.
void DiagramPrinter::PlaceDeferredDiagrams(std::vector<PrintDiagram>& deferred, Point& point,
                                           int& breaks) {
    for (PrintDiagram& diagram : deferred) {
        // Fitted again for each diagram, as the manager holds only one diagram font size and the
        // last fit may have been for another diagram.
        const int block = FitFontForFlow(diagram);
        if (point.Y() + block > manager_.Setup().ContentBottom())
            manager_.NextColumn(point, breaks);
        Point at = point;
        Draw(at, diagram, true);
        point = Point(point.X(), point.Y() + block);
    }
    // Emptied so that the next call does not print the same diagrams again.
    deferred.clear();
}
