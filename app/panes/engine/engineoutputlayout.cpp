/*
 * Computes an engine pane's rectangles from measurements alone, without touching a window. Arrange
 * works from top to bottom: x runs along each header row and moves on past the parts that fit, the
 * band marks where the header ends, and the list gets what the board and the bottom text leave. A
 * part that is not shown may still carry a rectangle, so its shown flag decides.
 */
#include "app/panes/engine/engineoutputlayout.h"

#include <algorithm>

namespace EngineOutputLayout {

namespace {
constexpr int kLeft = 4;
constexpr int kTop = 5;
constexpr int kGap = 7;
// Interface numbers of the editions that show the time box.
constexpr int kFirstTimedEdition = 100;
constexpr int kLastTimedEdition = 159;
// The least square side of the small board.
constexpr int kLeastSquare = 6;

CRectangle Rect(int x, int y, int width, int height) {
    return CRectangle(Point(x, y), Size(width, height));
}

// Places a box of the width at x on the row when it fits (x moves on past it).
Place Fit(int& x, int y, int width, int height, int limit) {
    Place place{Rect(x, y, width, height), x + width <= limit};
    if (place.shown)
        x += width + kGap;
    return place;
}
} // namespace

int RowHeight(int fontSizeHeight, int fontMetric) {
    // For example 10 + 5 + 7 gives 22, while 20 + 10 + 7 would be 37 and is cut to 32.
    return std::min(fontSizeHeight + fontMetric + 7, kMaxRowHeight);
}

int LogoKind(int width, int height) {
    if (width < 60)
        return kNoLogo;
    // The larger size has to be tested first, since a room of 200 x 110 would also pass the next
    // test.
    if (width > 180 && height > 105)
        return 2;
    if (width > 130 && height > 75)
        return 3;
    return 1;
}

Result Arrange(const Input& in) {
    Result out;
    const int w = in.client.Width();
    const int height = in.client.Height();
    const int h = in.rowHeight;
    const int b = in.buttonWidth;
    // Both comparisons are strict: with h = 20 the first row needs a height of at least 81, the
    // second at least 121.
    out.firstRow = height > 4 * h;
    out.secondRow = height > 6 * h;
    int x1 = 0;
    int y2 = kTop;
    if (out.firstRow) {
        out.name = Place{Rect(kLeft, kTop, in.nameWidth, h), true};
        // The 11 is the left margin of 4 plus the gap of 7.
        int x = in.nameWidth + 11;
        out.move = Place{Rect(x, kTop, in.moveWidth, h), x + in.moveWidth + 4 <= w};
        if (out.move.shown)
            x += in.moveWidth + kGap;
        if (x + b < w) {
            out.start = Place{Rect(x, kTop, b, h), true};
            x += b + kGap;
        }
        // The two line buttons appear together or not at all, 4 apart; the step of 2 * b + 11 adds
        // the usual gap of 7.
        if (x + 2 * b + 8 < w) {
            out.more = Place{Rect(x, kTop, b, h), true};
            out.fewer = Place{Rect(x + b + 4, kTop, b, h), true};
            out.lineButtonsPlaced = true;
            x += 2 * b + 11;
        }
        if (x + b < w && in.settingsButton) {
            out.settings = Place{Rect(x, kTop, b, h), true};
            out.settingsButtonPlaced = true;
            x += b + kGap;
        }
        x1 = x;
        y2 = h + 10;
    }
    out.band = y2;
    if (out.secondRow) {
        out.signal = Place{Rect(kLeft, y2, h, h), true};
        int x = h + 11;
        // A box that does not fit leaves x where it is, so a narrower one after it can still take
        // the room.
        out.score = Fit(x, y2, in.scoreWidth, h, w);
        out.depth = Fit(x, y2, in.depthWidth, h, w);
        out.nodes = Fit(x, y2, in.nodeWidth, h, w);
        const bool timed =
            in.editionNumber >= kFirstTimedEdition && in.editionNumber <= kLastTimedEdition;
        out.time = Place{Rect(x, y2, in.timeWidth, h), timed && x + in.timeWidth <= w};
        if (out.time.shown)
            x += in.timeWidth + kGap;
        out.band = y2 + h + 5;
        // The logo starts to the right of whichever header row reaches further.
        const int x0 = std::max(x1, x);
        out.logoArea = Rect(x0, out.band, w - x0 - kLogoMargin, out.band - 10);
    }
    const int top = out.band + 4;
    int listWidth = w - 8;
    const int available = height - top - 5;
    if (in.smallBoard) {
        const Size board(std::min((w - 8) / 2, available), available);
        // Eight squares of 6 need a side of 48; at 47 the division gives 5 and the list keeps the
        // full width.
        if (std::min(board.Width(), board.Height()) / 8 >= kLeastSquare) {
            // With w = 408 and 150 available, the board is 150 wide, the list shrinks from 400 to
            // 242 and the board starts at 250.
            listWidth -= board.Width() + 8;
            out.board = Place{Rect(listWidth + 8, top, board.Width(), board.Height()), true};
        }
    }
    int listHeight = available;
    if (in.lineNotation && available > 6 * h) {
        // The notation takes 2.7 rows, rounded down: h = 21 gives 56. When it lacks the height,
        // the single current line is tried instead.
        const int m = static_cast<int>(h * 2.7);
        out.notation = Place{Rect(kLeft, top + available - m, listWidth, m), true};
        listHeight = available - m;
    } else if ((in.reportsCurrentLine || in.lineNotation) && available > 3 * h) {
        out.currentLine = Place{Rect(kLeft, top + available - h, listWidth, h), true};
        listHeight -= h;
    }
    out.list = Rect(kLeft, top, listWidth, listHeight);
    // The least height is the header as arranged now, plus three rows and 10.
    out.minimum = Size(in.nameWidth + 8, out.band + 3 * h + 10);
    return out;
}

} // namespace EngineOutputLayout
