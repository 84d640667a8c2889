/*
 * Lays out, scrolls, paints and marks a list whose lines are drawn through PaintLine. Layout turns
 * window size and font into rows and columns; scrolling then changes topLine, and since the row
 * map counts rows from it, selection and marks have to be shifted along. Marks are made by
 * inverting pixels, which undoes itself when repeated, so the row map's flags must change together
 * with the pixels. Cursor moves therefore hide the cursor at its old place, change the position,
 * and then show it or repaint the body.
 */
#include "app/toolkit/lists/listwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listtitlewindow.h"
#include "framework/draw/brush.h"
#include "framework/draw/gradient.h"
#include "framework/draw/pen.h"
#include "framework/draw/texture.h"
#include "framework/window/scrollbar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A rectangle of the width and height whose right and bottom edges lie just outside it, the
// form the drawing calls fill and invert.
CRectangle Band(int x, int y, int width, int height) {
    return CRectangle(x, y, x + width, y + height);
}

} // namespace

ListWindow::ListWindow(Window* parent, std::uint32_t style, const Font& font)
    : Window(parent, (style & ListStyleBorder) ? WinStyleBorder : 0, WinKindChild), style(style) {
    repaintTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&ListWindow::OnRepaintTimer)));
    // The body, the corner box and the row map must exist before the colour and font are set
    // below, as those calls reach into the body and the box.
    body = std::make_unique<LineWindow>(*this, style | ListStyleMultiSelect);
    verticalBar = std::make_unique<ScrollBar>(this, 0x6000);
    horizontalBar = std::make_unique<ScrollBar>(this, 0x1000);
    cornerBox = std::make_unique<Window>(this, 0, WinKindChild);
    rowMap = std::make_unique<ListRowMap>(*this);
    rowMap->SetCursorRow(0, false, true);
    SetBackgroundColor(Color(ColorWindowBackground));
    ChangeFont(font);
    // The vertical thumb runs on a fixed scale, not in lines, so long lists fit the bar's short
    // positions; UpdateThumb and OnThumbDrag convert between the two.
    verticalBar->ChangeRange(Range(0, kThumbRange));
    verticalBar->ChangeScrollHdl(Link(this, static_cast<Link::Function>(&ListWindow::OnScroll)));
    verticalBar->ChangeEndScrollHdl(
        Link(this, static_cast<Link::Function>(&ListWindow::OnScrollEnd)));
    horizontalBar->ChangeEndScrollHdl(
        Link(this, static_cast<Link::Function>(&ListWindow::OnColumnScrollEnd)));
    body->Show();
    verticalBar->Show();
    if (style & ListStyleHorizontalBar) {
        horizontalBar->Show();
        cornerBox->Show();
    }
    repaintTimer.ChangeTimeout(kRepaintDelay);
}

ListWindow::~ListWindow() {
    // Stopped first, so that the timer cannot fire into parts that are already gone. The row map
    // goes last because painting the body uses it.
    repaintTimer.Stop();
    verticalBar.reset();
    horizontalBar.reset();
    cornerBox.reset();
    body.reset();
    rowMap.reset();
    state = kStateDestroying;
}

// ---- What subclasses give ----

bool ListWindow::QueryStop() {
    // False means an automatic scroll is still on the call stack. Clearing autoScrollRunning makes
    // its loop end at the next test, but autoScrollBusy stays set until AutoScroll has finished,
    // so a second call in between is refused as well.
    if (!autoScrollRunning && !autoScrollBusy)
        return true;
    autoScrollRunning = false;
    return false;
}

bool ListWindow::QueryClose() {
    // Closing is refused while AutoScroll is still running, because its loop goes on using this
    // window; the request has to be repeated once it has ended.
    return QueryStop();
}

void ListWindow::SetToolTip(const SString& text) {
    Window::SetToolTip(text);
    body->SetToolTip(text);
}

CRectangle ListWindow::GetItemRect(int, int) {
    return CRectangle();
}

Size ListWindow::GetColumnSize() {
    return Size(averageCharWidth, fontHeight);
}

void ListWindow::ChangeFont(const Font& font) {
    // The variants all derive from one transparent copy. The row height is not renewed here:
    // Layout measures the font, so a Resize has to follow before rows fit the new size.
    Font plain(font);
    plain.ChangeTransparent(true);
    plainFont = plain;
    body->ChangeFont(plainFont);
    boldFont = plain;
    boldFont.ChangeWeight(700);
    greyFont = plain;
    greyFont.ChangeColor(Color(ColorGray));
    italicFont = plain;
    italicFont.ChangeItalic(true);
    underlinedFont = plain;
    underlinedFont.ChangeUnderline(true);
    boldUnderlinedFont = boldFont;
    boldUnderlinedFont.ChangeUnderline(true);
    if (titleWindow)
        titleWindow->SetFont(plainFont);
}

void ListWindow::ResetCursor() {
    // Hidden while the old row, column and top line still say where the cursor was drawn. Nothing
    // is repainted here, so the caller has to do it after the top line has gone back to 0.
    HideCursor();
    rowMap->SetCursorRow(0, false, true);
    cursorColumn = 0;
    cursorX = 0;
    topLine = 0;
    rowMap->ClearRowMarks();
}

// ---- Parts ----

void ListWindow::SetTitleWindow(ListTitleWindow* title) {
    titleWindow = title;
    if (titleWindow)
        titleWindow->SetFont(plainFont);
}

void ListWindow::SetBottomWindow(Window* window, int height) {
    bottomWindow = window;
    // Without a window the height counts as 0. The new room takes effect at the next Layout.
    bottomHeight = window ? height : 0;
}

void ListWindow::SetRightWindow(Window* window, int width) {
    rightWindow = window;
    rightWidth = window ? width : 0;
}

void ListWindow::PaintTitleRow() {
    if (HasTitleRow())
        PaintTitle(Point(lineOriginX, 0), firstVisibleColumn);
}

void ListWindow::SetCursorVisible(bool visible) {
    // HideCursor and ShowCursor both return at once while cursorVisible is false, so hiding comes
    // before the flag changes and showing after it.
    if (!visible)
        HideCursor();
    cursorVisible = visible;
    if (visible)
        ShowCursor(0);
}

Color ListWindow::TitleColorOf(const Color& background, int colorDepth) {
    // With 256 colours or fewer the background is returned unchanged.
    if (colorDepth <= 8)
        return background;
    // Each channel at 95 per cent, worked out on the 16-bit scale and truncated.
    const auto darker = [](std::uint16_t channel) {
        // White's channel 0xFFFF becomes 62258, which is 0xF332, and the mask leaves 0xF300.
        return static_cast<unsigned>(static_cast<std::uint16_t>(channel * 0.95)) & 0xFF00u;
    };
    return Color(darker(background.GetRed()), darker(background.GetGreen()),
                 darker(background.GetBlue()));
}

void ListWindow::SetBackgroundColor(const Color& color) {
    const Brush brush(color);
    body->ChangeBackgroundBrush(brush);
    ChangeBackgroundBrush(brush);
    cornerBox->ChangeBackgroundBrush(brush);
    titleColor = TitleColorOf(color, SystemInfo::GetColorDepth());
    if (titleWindow)
        titleWindow->ChangeBackgroundBrush(Brush(titleColor));
    if (rightWindow)
        rightWindow->ChangeBackgroundBrush(Brush(titleColor));
    Invalidate();
}

void ListWindow::ApplyDesignTexture(const Texture& texture) {
    Texture copy(texture);
    Color color = copy.GetColor(this);
    // Kept before the lightening below: the rows get the lighter shade, while the title is built
    // from this one and so stands out from them.
    const Color base = color;
    if (SystemInfo::GetColorDepth() > 8)
        color.Lighten(30, 1);
    const Brush brush(color);
    body->ChangeBackgroundBrush(brush);
    cornerBox->ChangeBackgroundBrush(brush);
    ChangeBackgroundBrush(brush);
    if (rightWindow)
        rightWindow->ChangeBackgroundBrush(brush);
    if (titleWindow) {
        const LayoutParams* layout = GetLayoutSettings();
        // The gradient needs the layout setting and a texture that is not a bitmap; otherwise the
        // title gets the plain base colour.
        if (layout && layout->gradients && !texture.IsBMP()) {
            Color lighter = base;
            lighter.Lighten(15, 1);
            Color centre = lighter;
            centre.Lighten(5, 1);
            titleWindow->ChangeBackgroundGradient(
                CenterPointGradient(ColorPair(lighter, 4), centre));
        } else {
            titleWindow->ChangeBackgroundBrush(Brush(base));
        }
    }
    verticalBar->ChangeBackgroundTexture(texture);
    horizontalBar->ChangeBackgroundTexture(texture);
    Invalidate();
}

int ListWindow::LineHeightOfFont(int fontHeight) {
    // Leading grows with the font: height 12 gives 13, 16 gives 17 and 18 gives 20. The lower
    // limit of 1 keeps Layout's divisions by the line height from dividing by zero.
    const int height = fontHeight + (fontHeight > 12 ? (fontHeight + 6) / 12 : 1);
    return std::max(height, 1);
}

// ---- Layout ----

void ListWindow::Resize() {
    // Layout comes first because the thumbs depend on the visible rows, the first visible column
    // and the bar's range that it sets.
    Layout();
    if (style & ListStyleHorizontalBar)
        UpdateColumnThumb();
    UpdateThumb();
}

// Measures the font, counts the whole rows that fit, takes the title's lines from them and places
// the windows. With a line height of 17 and 215 pixels available, 12 rows fit and 11 pixels
// remain. One title line leaves 11 rows, a title 18 high, a body top of 18 + 5 = 23 and a body
// height of 185.
void ListWindow::Layout() {
    const Size size = GetOutputSizePixel();
    const int width = size.Width();
    const int height = size.Height();
    body->ChangeFont(plainFont);
    const FontMetric metric = body->GetFontMetric();
    averageCharWidth = metric.averageCharWidth;
    fontHeight = metric.ascent + metric.descent;
    // GetColumnSize's default answer uses the character width and font height, so both are set
    // before this call.
    const Size column = GetColumnSize();
    columnWidth = column.Width();
    columnHeight = column.Height();
    lineHeight = LineHeightOfFont(fontHeight);

    horizontalBarHeight = (style & ListStyleHorizontalBar) ? kScrollBarSize : 0;
    // A window less than four lines high gives the bar's room to the rows.
    if (height < 4 * lineHeight)
        horizontalBarHeight = 0;
    bodyWidth = width - kScrollBarSize;
    int available = height - horizontalBarHeight;
    if (bottomWindow)
        available -= bottomHeight + 2;
    if (rightWindow)
        bodyWidth -= rightWidth + 2;
    // Limited to kMaxRows because the row map's arrays hold no more; a negative height gives 0
    // rows.
    visibleRows = std::clamp(available / lineHeight, 0, ListRowMap::kMaxRows);
    const int remainder = std::max(available % lineHeight, 0);
    visibleColumns = columnWidth > 0 ? bodyWidth / columnWidth : 0;

    int titleHeight = 0;
    if (HasTitleRow()) {
        // The title gets a line only if at least one row is left for the list.
        int titleLines = visibleRows > 1 ? 1 : 0;
        if ((style & ListStyleTallTitle) && visibleRows > titleWindow->GetLineCount())
            titleLines = titleWindow->GetLineCount();
        visibleRows -= titleLines;
        titleHeight = titleLines * lineHeight + 1;
        titleWindow->SetPosSizePixel(Point(0, 0), Size(width, titleHeight));
        bodyTop = titleHeight + remainder / 2;
        bodyHeight = visibleRows * lineHeight - 2;
    } else {
        bodyTop = remainder / 2;
        bodyHeight = visibleRows * lineHeight - 1;
    }
    body->SetPosSizePixel(Point(0, bodyTop), Size(std::max(bodyWidth, 0), std::max(bodyHeight, 0)));
    PlaceScrollBars(width, height, available, titleHeight);

    // When the window narrows past the cursor, the view scrolls so that the cursor stays on its
    // column. With 10 columns visible and the cursor at 14, the first column moves on by 5 and the
    // cursor becomes 9, which is still column 14.
    if (visibleColumns > 0 && cursorColumn >= visibleColumns) {
        firstVisibleColumn += cursorColumn - visibleColumns + 1;
        cursorColumn = visibleColumns - 1;
    }
    PlaceExtraWindows(width, height, titleHeight);
}

void ListWindow::PlaceScrollBars(int width, int height, int availableHeight, int titleHeight) {
    // With a bottom window the bar ends level with the body's lower edge; without one it uses the
    // full available height.
    const int barHeight =
        bottomWindow ? bodyTop + bodyHeight + 1 - titleHeight : availableHeight - titleHeight;
    verticalBar->SetPosSizePixel(Point(bodyWidth, titleHeight),
                                 Size(kScrollBarSize, std::max(barHeight, 0)));
    if ((style & ListStyleHorizontalBar) && horizontalBarHeight > 0) {
        const int y = bottomWindow ? bodyTop + bodyHeight + 1 : availableHeight;
        horizontalBar->SetPosSizePixel(Point(0, y), Size(std::max(bodyWidth, 0), kScrollBarSize));
        horizontalBar->Show();
        cornerBox->Show();
    } else {
        // The unused bar and corner are moved below the lower edge as well as hidden.
        horizontalBar->ChangePosPixel(Point(0, height));
        cornerBox->ChangePosPixel(Point(0, height));
        horizontalBar->Hide();
        cornerBox->Hide();
    }
    cornerBox->SetPosSizePixel(Point(bodyWidth, height - horizontalBarHeight),
                               Size(kScrollBarSize, horizontalBarHeight));
    // One row less than a page, so a line of the old page stays in sight after paging. The minimum
    // of 1 keeps paging possible in a tiny window.
    verticalBar->ChangePageSize(static_cast<short>(std::max(visibleRows - 1, 1)));
    horizontalBar->ChangePageSize(static_cast<short>(std::max(visibleColumns / 2, 1)));
    horizontalBar->ChangeLineSize(static_cast<short>(std::max(visibleColumns / 8, 1)));
    // This bar counts in columns, so its thumb position is the first visible column itself.
    horizontalBar->ChangeRange(Range(0, GetColumnCount()));
}

void ListWindow::PlaceExtraWindows(int width, int height, int titleHeight) {
    // Paint uses the same formula for the separator line, so both have to change together.
    const int y = bodyTop + bodyHeight + horizontalBarHeight + 1;
    // The bottom window takes the height that is really left, including unused pixels;
    // bottomHeight only reserves room when the rows are counted.
    if (bottomWindow)
        bottomWindow->SetPosSizePixel(Point(0, y + 1), Size(width, std::max(height - y - 2, 0)));
    if (rightWindow)
        rightWindow->SetPosSizePixel(Point(width - rightWidth, titleHeight + 1),
                                     Size(rightWidth, std::max(y - titleHeight - 2, 0)));
}

void ListWindow::Paint(const CRectangle&) {
    verticalBar->Update();
    horizontalBar->Update();
    const int width = GetOutputSizePixel().Width();
    // Restored at the end, since the separators below change the window's pen.
    const Pen before = GetPen();
    if (titleWindow) {
        titleWindow->Update();
        if (titleUnderline) {
            const int y = titleWindow->GetOutputSizePixel().Height();
            ChangePen(Pen(Color(ColorDarkBlue), 1, 0));
            DrawLine(Point(0, y), Point(width, y));
        }
    }
    const int y = bodyTop + bodyHeight + horizontalBarHeight + 1;
    if (bottomWindow) {
        ChangePen(Pen(Color(ColorBlack), 2, 0));
        DrawLine(Point(0, y), Point(width, y));
    }
    if (rightWindow) {
        const int titleHeight = titleWindow ? titleWindow->GetOutputSizePixel().Height() : 0;
        ChangePen(Pen(Color(ColorBlack), 2, 0));
        DrawLine(Point(width - rightWidth - 1, titleHeight + 1),
                 Point(width - rightWidth - 1, y - 2));
    }
    ChangePen(before);
}

// ---- View state ----

int ListWindow::UpdateView(int flags) {
    // Bit 1 of the flags also moves the vertical thumb and bit 2 the horizontal one, so 3 does
    // both and 0 only repaints. The body is merely invalidated; callers that need it drawn at once
    // call Update on it.
    if (HasTitleRow())
        titleWindow->Invalidate();
    if (flags & 1)
        UpdateThumb();
    if ((flags & 2) && (style & ListStyleHorizontalBar))
        horizontalBar->ChangeThumbPos(static_cast<short>(firstVisibleColumn));
    body->Invalidate();
    return 0;
}

int ListWindow::GetVisibleLineCount() {
    return std::min(GetLineCount() - topLine, visibleRows);
}

int ListWindow::GetRowAt(const Point& point) const {
    // Before the first Layout there is no line height to divide by.
    if (lineHeight == 0)
        return -1;
    const int row = point.Y() / lineHeight;
    // The answer can equal visibleRows, one row past the last full one, so callers must still
    // check the row against the page and the line count.
    return row <= visibleRows ? row : -1;
}

plat::RECT ListWindow::GetAccessibleRowRect(int row) const {
    if (!body)
        return plat::RECT{0, 0, 0, 0};
    // The body stands below the title row; its place is measured on the screen, where both
    // windows are.
    plat::RECT shown{};
    plat::GetWindowRect(body->GetHWND(), &shown);
    plat::POINT corner{0, 0};
    plat::ClientToScreen(GetHWND(), &corner);
    // Both corners are in screen coordinates, so their difference gives the body's place within
    // this window.
    const int top = shown.top - corner.y + row * lineHeight;
    return plat::RECT{shown.left - corner.x, top, shown.right - corner.x, top + lineHeight};
}

bool ListWindow::ResetColumnScroll() {
    cursorX = 0;
    if (firstVisibleColumn <= 0)
        return false;
    firstVisibleColumn = 0;
    return true;
}

// Takes x in unscrolled pixels, scrolls by at most half a page of columns and renews cursorX. With
// columns of 8 pixels, a body of 400, 50 visible columns and no line origin, x = 420 moves the
// first column from 0 to 25 and gives cursorX 220. The caller repaints when the answer is true.
bool ListWindow::EnsureXVisibleRight(int x) {
    bool scrolled = false;
    if (x - firstVisibleColumn * columnWidth - lineOriginX >= bodyWidth) {
        const int step = std::max(visibleColumns / 2, 1);
        if (firstVisibleColumn < GetColumnCount() - step)
            firstVisibleColumn += step;
        else
            firstVisibleColumn = std::max(GetColumnCount() - step, 0);
        // Near the last column the view stops half a page before the end, or at column 0 if there
        // are fewer columns than that.
        scrolled = true;
    }
    cursorX = x - firstVisibleColumn * columnWidth - lineOriginX;
    return scrolled;
}

bool ListWindow::EnsureXVisibleLeft(int x) {
    bool scrolled = false;
    if (x - firstVisibleColumn * columnWidth - lineOriginX < 0) {
        const int step = std::max(visibleColumns / 2, 1);
        // A step that would pass the first column ends at 0.
        firstVisibleColumn = firstVisibleColumn > step ? firstVisibleColumn - step : 0;
        scrolled = true;
    }
    cursorX = x - firstVisibleColumn * columnWidth - lineOriginX;
    return scrolled;
}

void ListWindow::UpdateThumb() {
    const int count = GetLineCount();
    long thumb = 0;
    // The thumb goes to the bottom once the page reaches the last line, or for an empty list. A
    // list that fits its page has topLine 0 and keeps the thumb at the top.
    if (count == 0 || (topLine != 0 && topLine >= count - visibleRows)) {
        thumb = kThumbRange;
    } else {
        // Multiplied in 64 bits, since the top line times the range could overflow an int in a
        // long list.
        thumb = static_cast<long>(static_cast<unsigned long long>(topLine) * kThumbRange /
                                  static_cast<unsigned long long>(count));
        // Rounding down must not show the very top while lines are still hidden above.
        if (thumb == 0 && topLine > 0)
            thumb = 1;
    }
    verticalBar->ChangeThumbPos(static_cast<short>(thumb));
}

void ListWindow::UpdateColumnThumb() {
    horizontalBar->ChangeThumbPos(static_cast<short>(firstVisibleColumn));
}

// ---- Marks and cursor ----

void ListWindow::InvertMark(const CRectangle& rect) {
    body->InvertRect(rect);
    // Inverting the inside a second time restores it, which leaves a frame one pixel wide.
    if (outlineCursor)
        body->InvertRect(
            CRectangle(rect.Left() + 1, rect.Top() + 1, rect.Right() - 1, rect.Bottom() - 1));
}

// Inverts the parts to the left and right of the row's band. In a body 400 wide, a band from 100
// to 150 gives 0 to 100 and 150 to 400. The mark is not changed here; the caller has to record it,
// or the next call would undo the wrong state.
void ListWindow::InvertRow(int row) {
    const int start = rowMap->GetGapStart(row);
    const int y = row * lineHeight;
    InvertMark(Band(0, y, start < 0 ? bodyWidth : start, lineHeight));
    if (start >= 0) {
        const int end = rowMap->GetGapEnd(row);
        InvertMark(Band(end, y, bodyWidth - end, lineHeight));
    }
}

void ListWindow::InvertCell(int column, int row) {
    InvertMark(
        Band(column * columnWidth + GetLineOffsetX(), row * lineHeight, columnWidth, lineHeight));
}

void ListWindow::InvertCellAt(int line, int x, int row) {
    // GetItemRect works in unscrolled coordinates, so the scroll offset is added for the question
    // and taken off the answer.
    const int shift = firstVisibleColumn * columnWidth + lineOriginX;
    const CRectangle item = GetItemRect(line, x + shift);
    // A line without an item at x (an empty list, say) has no cell to mark.
    if (item.IsEmpty())
        return;
    InvertMark(CRectangle(item.Left() - shift, row * lineHeight, item.Right() - shift,
                          (row + 1) * lineHeight));
}

void ListWindow::HideCursor() {
    // An invisible cursor has nothing to remove. Otherwise the inversion is undone at the place
    // the present row, column, cursorX and top line describe, so this must run before those
    // change. The marks make a second call harmless.
    if (!cursorVisible)
        return;
    const int row = rowMap->GetCursorRow();
    if (row >= 0 && row < visibleRows) {
        if (IsRowBarMode()) {
            if (rowMap->IsMarked(row)) {
                InvertRow(row);
                rowMap->SetMark(row, false);
            }
        } else if (rowMap->IsCellCursorMarked()) {
            if (IsPixelMode())
                InvertCellAt(topLine + row, cursorX, row);
            else
                InvertCell(cursorColumn, row);
            rowMap->SetCellCursorMark(false);
        }
    } else if (style & (ListStylePixelCursor | ListStyleAfterBodyPaint)) {
        // Nothing was drawn outside the page, so only the flag is cleared.
        rowMap->SetCellCursorMark(false);
    }
}

void ListWindow::ShowCursor(int flag) {
    // Counterpart of HideCursor: the marks keep a cursor that is already drawn from being inverted
    // away. The flag is only passed on to OnCursorCell, which row-bar mode does not call.
    if (!cursorVisible)
        return;
    const int row = rowMap->GetCursorRow();
    if (row >= 0 && row < visibleRows) {
        if (IsRowBarMode()) {
            if (!rowMap->IsMarked(row)) {
                InvertRow(row);
                rowMap->SetMark(row, true);
            }
        } else {
            if (!rowMap->IsCellCursorMarked()) {
                if (IsPixelMode())
                    InvertCellAt(topLine + row, cursorX, row);
                else
                    InvertCell(cursorColumn, row);
                rowMap->SetCellCursorMark(true);
            }
            const int column = IsPixelMode()
                                   ? columnWidth * firstVisibleColumn - lineOriginX + cursorX
                                   : firstVisibleColumn + cursorColumn;
            OnCursorCell(topLine + row, column, flag);
        }
    } else if (style & (ListStylePixelCursor | ListStyleAfterBodyPaint)) {
        rowMap->SetCellCursorMark(true);
    }
    // Called even if the cursor lies outside the page or was already drawn, so listeners may hear
    // of the same place twice.
    cursorLink.Call(this);
}

bool ListWindow::WantsMark(int row) const {
    // The cursor row is drawn even when it is not selected, as ShowCursor draws it.
    return rowMap->IsSelected(row) || row == rowMap->GetCursorRow();
}

void ListWindow::SetCursorRow(int row) {
    HideCursor();
    // Pending painting is finished before the row changes, because PaintRows draws the cursor
    // itself and would otherwise mix old pixels with the new row.
    body->Update();
    // A row outside the page or past the last line leaves the cursor where it was, and it is shown
    // there again.
    if (row >= 0 && topLine + row < GetLineCount() && row <= visibleRows - 1)
        rowMap->SetCursorRow(row, false, true);
    body->Update();
    ShowCursor(0);
    // Moving the cursor emptied the selection, but the rows selected before are still inverted;
    // this removes their marks.
    RefreshSelectionMarks();
}

void ListWindow::SetCursorCell(int column, int row) {
    HideCursor();
    if (row >= 0 && topLine + row < GetLineCount() && row <= visibleRows - 1) {
        rowMap->SetCursorRow(row, false, true);
        cursorColumn = column;
    }
    ShowCursor(0);
}

void ListWindow::SetCursorX(int x, int row) {
    HideCursor();
    if (row >= 0 && topLine + row < GetLineCount() && row <= visibleRows - 1) {
        rowMap->SetCursorRow(row, false, true);
        cursorX = x;
    }
    // The 1 reaches OnCursorCell, which gets 0 from the other cursor setters.
    ShowCursor(1);
}

void ListWindow::DrawCursorAfterMove(bool moved, int flags) {
    // A moved page is repainted, and PaintRows draws the cursor along with its row; otherwise only
    // the cursor needs drawing.
    if (moved)
        UpdateView(flags);
    else
        ShowCursor(0);
}

void ListWindow::GoToLine(int line, int column) {
    // Already there: nothing to redraw. Pixel mode goes on, as its x may differ within the line.
    if (line == GetCursorLine()) {
        if (IsRowBarMode())
            return;
        if (IsCellMode() && column == firstVisibleColumn + cursorColumn)
            return;
    }
    HideCursor();
    bool moved = false;
    // A line on the present page only moves the cursor; another one is centred where possible.
    if (line >= topLine && line < topLine + visibleRows) {
        rowMap->SetCursorRow(line - topLine, false, true);
    } else {
        const int count = GetLineCount();
        const int half = visibleRows / 2;
        if (line >= half) {
            topLine = line - half;
            // The page may end two lines past the last line, but on a page of five rows or
            // fewer that end can lie below the line itself: the line then starts the page.
            if (topLine + visibleRows > count - 2)
                topLine = std::min(count + 2 - visibleRows, line);
        }
        if (topLine < 0 || line < half)
            topLine = 0;
        rowMap->SetCursorRow(line - topLine, false, true);
        moved = true;
    }
    if (IsPixelMode()) {
        // In pixel mode the column argument is an x position in unscrolled pixels.
        const int x = column;
        if (visibleColumns > 0 && (x < firstVisibleColumn * columnWidth ||
                                   x >= (firstVisibleColumn + visibleColumns) * columnWidth)) {
            cursorX = bodyWidth / 2;
            firstVisibleColumn = columnWidth > 0 ? (x - bodyWidth / 2) / columnWidth : 0;
            if (firstVisibleColumn < 0) {
                // The view cannot start before column 0, so the cursor moves left by the columns
                // that are missing.
                cursorX += firstVisibleColumn * columnWidth;
                firstVisibleColumn = 0;
            }
            UpdateView(3);
        } else {
            cursorX = x - firstVisibleColumn * columnWidth;
            DrawCursorAfterMove(moved, 3);
        }
    } else if (IsRowBarMode()) {
        DrawCursorAfterMove(moved, 3);
    } else {
        if (column >= firstVisibleColumn && column < firstVisibleColumn + visibleColumns) {
            cursorColumn = column - firstVisibleColumn;
        } else {
            // The column is brought to the middle: with 10 visible columns, column 30 gives first
            // column 25 and cursor 5. Near the left edge, column 3 gives first column 0 and cursor
            // 3.
            firstVisibleColumn = column - visibleColumns / 2;
            cursorColumn = visibleColumns / 2;
            if (firstVisibleColumn < 0) {
                firstVisibleColumn = 0;
                cursorColumn = column;
            }
            moved = true;
        }
        DrawCursorAfterMove(moved, 3);
    }
    body->Update();
}

// Moves the cursor by n rows and re-centres the page when it leaves the bottom. With 20 rows, a
// step from row 19 adds 10 to the top line and gives row 10, the same line as row 20 before. The
// list's end is not checked here. The caller presets changed, which becomes 1 after a vertical and
// 2 after a sideways scroll, and does the repainting.
bool ListWindow::MoveCursorDown(int n, bool resetColumns, int& changed) {
    int row = rowMap->GetCursorRow() + n;
    rowMap->SetCursorRow(row, false, true);
    if (row >= visibleRows) {
        topLine += row - visibleRows / 2;
        row = visibleRows / 2;
        rowMap->SetCursorRow(row, false, true);
        changed = 1;
    }
    if (resetColumns && ResetColumnScroll())
        changed = 2;
    return resetColumns;
}

bool ListWindow::MoveCursorUp(int n, bool resetColumns, int& changed) {
    int row = rowMap->GetCursorRow() + n;
    rowMap->SetCursorRow(row, false, true);
    if (row < 0) {
        const int top = topLine + row - visibleRows / 2;
        if (top < 0) {
            row = topLine + visibleRows / 2;
            topLine = 0;
        } else {
            topLine = top;
            row = visibleRows / 2;
        }
        rowMap->SetCursorRow(row, false, true);
        changed = 1;
    }
    if (resetColumns && ResetColumnScroll())
        changed = 2;
    return resetColumns;
}

void ListWindow::ClearSelection() {
    if (IsRowBarMode()) {
        // The cursor row keeps its inversion although the row map forgets the cursor below.
        // Callers therefore hide the cursor first or repaint the whole body afterwards.
        const int cursor = rowMap->GetCursorRow();
        for (int row = 0; row < visibleRows; ++row)
            if (row != cursor && rowMap->IsMarked(row)) {
                InvertRow(row);
                rowMap->SetMark(row, false);
            }
    }
    rowMap->ClearSelection();
}

void ListWindow::RefreshSelectionMarks() {
    if (!IsRowBarMode() || !cursorVisible)
        return;
    // Only rows whose mark differs from the wanted state are inverted, so the rest of the page
    // does not flicker.
    for (int row = 0; row < visibleRows; ++row) {
        const bool wanted = WantsMark(row);
        if (rowMap->IsMarked(row) != wanted) {
            InvertRow(row);
            rowMap->SetMark(row, wanted);
        }
    }
}

bool ListWindow::SelectAll() {
    Window::ShowHourGlass(true);
    bool done = false;
    if (IsRowBarMode()) {
        // Must come before ClearSelection, which forgets the cursor row and would leave its
        // inversion behind.
        HideCursor();
        ClearSelection();
        rowMap->ClearRowMarks();
        const int count = GetLineCount();
        rowMap->SelectRange(FirstSelectableLine() - topLine, count - topLine - 1);
        RefreshSelectionMarks();
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->SetMainWindowTitle(SString(rowMap->GetSelectionCount()));
        done = true;
    }
    Window::ShowHourGlass(false);
    return done;
}

// ---- Scrolling ----

void ListWindow::ScrollOneLine(bool up, bool keepScreenRow) {
    // Marks and selection move with the lines, as the scrolled pixels carry their inversions
    // along. With keepScreenRow the cursor stays at its place on the page and so reaches another
    // line. At either end of the list nothing moves.
    if (!up && topLine + visibleRows < GetLineCount()) {
        ++topLine;
        ShiftRowMarks(1);
        rowMap->ShiftSelection(-1, !keepScreenRow);
        body->Scroll(0, static_cast<short>(-lineHeight));
        UpdateThumb();
    } else if (up && topLine > 0) {
        --topLine;
        ShiftRowMarks(-1);
        rowMap->ShiftSelection(1, !keepScreenRow);
        body->Scroll(0, static_cast<short>(lineHeight));
        UpdateThumb();
    }
    OnTopLineChanged();
    // Draws the uncovered row at once; top line, marks and selection must already be up to date by
    // then.
    body->Update();
}

void ListWindow::ShiftRowMarks(int n) {
    rowMap->ShiftMarks(n, visibleRows);
}

void ListWindow::ScrollBy(int delta, bool moveCursor) {
    HideCursor();
    const int count = GetLineCount();
    const int oldTop = topLine;
    int newTop = std::max(topLine + delta, 0);
    // The page may end two lines past the last one: 100 lines and 20 rows allow a top line of 82.
    newTop = std::min(newTop, std::max(count + 2 - visibleRows, 0));
    rowMap->ShiftSelection(oldTop - newTop, true);
    topLine = newTop;
    if (moveCursor) {
        // The cursor goes to the top row after moving up and to the last row with a line after
        // moving down. It joins the selection without emptying it.
        const int row = delta < 0 ? 0 : std::min(count - topLine - 1, visibleRows - 1);
        rowMap->SetCursorRow(row, true, true);
    }
    OnTopLineChanged();
    ShowCursor(0);
    body->Update();
    UpdateView(1);
}

void ListWindow::ScrollByWheel(int delta) {
    QueryStop();
    const int n = delta / 40;
    // The steps grow with the square of the turn: a delta of 120 gives n = 3 and 4 lines, 240
    // gives 18, and -120 gives -4. A delta below 40 does nothing. Positive steps scroll up.
    const int steps = (n < 0 ? -1 : 1) * n * n / 2;
    for (int i = 0; i < steps && topLine > 0; ++i)
        ScrollOneLine(true, false);
    for (int i = 0; i > steps && topLine + visibleRows < GetLineCount(); --i)
        ScrollOneLine(false, false);
    RefreshSelectionMarks();
}

void ListWindow::PumpPending() {
    // Lets waiting input through during a long scroll; without it nothing could reach QueryStop to
    // end the loop.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
    else
        while (PumpThreadMessage()) {
        }
}

void ListWindow::AutoScroll(bool toEnd) {
    autoScrollRunning = true;
    autoScrollBusy = true;
    HideCursor();
    // No row is the cursor while scrolling, so no mark has to be carried along.
    rowMap->SetCursorRow(-1, false, true);
    RefreshSelectionMarks();
    const auto canMove = [&] {
        return toEnd ? topLine + visibleRows < GetLineCount() : topLine > 0;
    };
    // Tested on each pass, because messages handled by PumpPending may have cleared the flag or
    // changed the list.
    while (autoScrollRunning && canMove()) {
        topLine += toEnd ? 1 : -1;
        body->Scroll(0, static_cast<short>(toEnd ? -lineHeight : lineHeight));
        PumpPending();
        ShiftRowMarks(toEnd ? 1 : -1);
        UpdateThumb();
        body->Update();
        PumpPending();
    }
    const int row = toEnd && canMove() ? visibleRows - 1 : 0;
    rowMap->SetCursorRow(row, false, true);
    OnTopLineChanged();
    ShowCursor(0);
    // Cleared last, so QueryStop keeps refusing until the cursor is back in place.
    autoScrollRunning = false;
    autoScrollBusy = false;
}

void ListWindow::GoToEnd() {
    ShowPageWithCursorOnTop(std::max(GetLineCount() - visibleRows, 0));
}

void ListWindow::Clear() {
    // Goes back to the first page; the lines themselves are not removed.
    ShowPageWithCursorOnTop(0);
}

void ListWindow::ShowPageWithCursorOnTop(int top) {
    ClearSelection();
    HideCursor();
    // The marks can be dropped without inverting back, since the whole body is repainted below.
    rowMap->ClearRowMarks();
    topLine = top;
    rowMap->SetCursorRow(0, false, true);
    UpdateView(1);
    ShowCursor(0);
}

bool ListWindow::MouseWheel(const MouseEvent&) {
    // The wheel is left unhandled here; ScrollByWheel moves the lines for whoever calls it.
    return false;
}

// ---- Scroll bars ----

long ListWindow::OnScroll(void*) {
    // A scroll by hand ends a running automatic one, whose loop lets these messages through.
    QueryStop();
    const int count = GetLineCount();
    switch (verticalBar->GetType()) {
    case ScrollLineUp:
        if (topLine > 0) {
            ScrollOneLine(true, false);
            RefreshSelectionMarks();
        }
        break;
    case ScrollLineDown:
        if (topLine + visibleRows < count) {
            ScrollOneLine(false, false);
            RefreshSelectionMarks();
        }
        break;
    case ScrollPageUp:
    case ScrollPageDown:
        if (pagingDisabled)
            break;
        // Finishes pending painting before the page moves.
        Update();
        if (verticalBar->GetType() == ScrollPageUp) {
            ScrollBy(-verticalBar->GetPageSize(), false);
        } else {
            verticalBar->Update();
            ScrollBy(verticalBar->GetPageSize(), false);
        }
        Update();
        break;
    case ScrollDrag:
        OnThumbDrag(verticalBar->GetThumbPos());
        break;
    case ScrollNone:
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("scroll_dontknow"));
        break;
    }
    return 0;
}

void ListWindow::OnThumbDrag(int thumb) {
    thumbDragging = true;
    const int count = GetLineCount();
    // Reverses UpdateThumb's scale; the double keeps the product from overflowing.
    int newTop = static_cast<int>(static_cast<double>(thumb) * count / kThumbRange);
    newTop = std::min(newTop, count + 2 - visibleRows);
    newTop = std::min(newTop, count - 1);
    // Applied last, because the limits above turn negative for an empty list or one shorter than
    // the page.
    newTop = std::max(newTop, 0);
    const int delta = newTop - topLine;
    rowMap->ShiftSelection(-delta, true);
    topLine = newTop;
    // Short moves scroll the pixels and draw the uncovered rows. Longer ones, or moves while a
    // repaint is already waiting, draw only the new first line and leave the page to the timer, so
    // the drag stays quick in a long list.
    if (!repaintPending && std::abs(delta) < kQuickJumpLines) {
        ShiftRowMarks(delta);
        body->Scroll(0, static_cast<short>(-delta * lineHeight));
        body->Update();
        return;
    }
    repaintPending = true;
    EraseRows(0, 1);
    PaintRow(topLine, 0, firstVisibleColumn);
    repaintTimer.Start();
}

long ListWindow::OnRepaintTimer(void*) {
    // Flags 0 leave the thumb alone, as the user may still be holding it.
    UpdateView(0);
    body->Update();
    repaintPending = false;
    return 0;
}

long ListWindow::OnScrollEnd(void*) {
    // Letting go does the waiting repaint at once. If none waits, only the thumb is set to the
    // position that belongs to the top line.
    if (repaintPending) {
        repaintTimer.Stop();
        UpdateView(1);
        repaintPending = false;
    } else if (thumbDragging) {
        UpdateThumb();
    }
    thumbDragging = false;
    return 0;
}

long ListWindow::OnColumnScrollEnd(void*) {
    const int column = horizontalBar->GetThumbPos();
    if (IsPixelMode())
        cursorX -= (column - firstVisibleColumn) * columnWidth;
    firstVisibleColumn = column;
    UpdateView(0);
    return 0;
}

// ---- Painting ----

void ListWindow::PaintBody(const CRectangle& area) {
    // The guard turns away a paint request that arrives while rows are being drawn; a line height
    // of 0 means no Layout has run yet.
    if (paintGuard || lineHeight == 0)
        return;
    paintGuard = true;
    const bool empty = area.Bottom() == RECT_EMPTY || area.Bottom() < area.Top();
    const int from = area.Top() / lineHeight;
    // The end is exclusive: with a line height of 17, an area from 20 to 60 gives rows 1 to 3. An
    // empty area still paints the row at its top.
    const int to = (empty ? area.Top() : area.Bottom()) / lineHeight + 1;
    PaintRows(from, to);
    if (body->GetStyle() & ListStyleAfterBodyPaint)
        AfterBodyPaint();
    paintGuard = false;
}

void ListWindow::PaintRows(int from, int to) {
    if (paintingSuspended)
        return;
    body->ChangeClipRegion();
    for (int row = std::max(from, 0); row < to && row < visibleRows; ++row) {
        // Erasing also clears the row's mark, so the inversion below starts from plain pixels.
        EraseRows(row, row + 1);
        if (PaintRow(topLine + row, row, firstVisibleColumn) != 0) {
            // The body paints its whole background itself: rows below the stop are cleared
            // here, or they keep what an earlier, longer run of lines left there.
            EraseRows(row + 1, std::min(to, visibleRows));
            break;
        }
        if (!cursorVisible)
            continue;
        if (!IsRowBarMode()) {
            if (row == rowMap->GetCursorRow()) {
                // The cell was just painted over, so the flag must be cleared or ShowCursor would
                // take the cursor as still drawn.
                rowMap->SetCellCursorMark(false);
                ShowCursor(0);
            }
        } else if (WantsMark(row)) {
            if (row == rowMap->GetCursorRow())
                ShowCursor(0);
            else
                InvertRow(row);
            rowMap->SetMark(row, true);
        }
    }
}

void ListWindow::EraseRows(int from, int to) {
    if (to <= from)
        return;
    body->Erase(Band(0, from * lineHeight, bodyWidth, (to - from) * lineHeight));
    // The inversion vanishes with the pixels, so the marks have to go too.
    for (int row = from; row < to; ++row)
        rowMap->SetMark(row, false);
}

int ListWindow::PaintRow(int line, int row, int firstColumn) {
    // Nonzero, so that a caller painting several rows stops.
    if (paintingSuspended)
        return 1;
    if (row == rowMap->GetCursorRow() && row < visibleRows)
        rowMap->SetMark(row, false);
    // PaintLine can set the band while it draws. It is reset for each row and stored afterwards,
    // so that InvertRow spares the same part later.
    gapStart = -1;
    gapEnd = -1;
    const int answer = PaintLine(line, Point(lineOriginX, row * lineHeight), firstColumn);
    rowMap->SetGap(row, gapStart, gapEnd);
    return answer;
}

void ListWindow::RepaintRow(int row) {
    if (paintingSuspended || row < 0 || row >= visibleRows)
        return;
    // PaintRows may draw the cursor along with its row; the marks then keep the closing ShowCursor
    // from inverting it a second time.
    HideCursor();
    PaintRows(row, row + 1);
    ShowCursor(0);
}

bool ListWindow::OperationBlocksActivation() {
    const FeedBackManager* feedback = GetFeedBackManager();
    // Without a feedback manager nothing blocks.
    return feedback != nullptr && feedback->IsHidingOperationRunning();
}
