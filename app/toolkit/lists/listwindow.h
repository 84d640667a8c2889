#pragma once
// ListWindow: the program's owner-drawn list. It shows one page of a possibly long run of lines,
// with a cursor, a selection spanning several rows, an optional title row and scroll bars, but
// keeps no line data: a subclass says how many lines there are and paints one on request. The lines
// are drawn in the body (LineWindow); cursor and selection show as inverted pixels,
// and the row map remembers which rows are inverted, so moving them repaints no line.
#include "app/toolkit/lists/listrowmap.h"
#include "framework/base/link.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/geometry.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class LineWindow;
class ListTitleWindow;
class ScrollBar;
class Texture;

// Style bits of a list window.
inline constexpr std::uint32_t ListStyleMultiSelect = 0x01;
inline constexpr std::uint32_t ListStyleRowCursor = 0x02;
inline constexpr std::uint32_t ListStylePixelCursor = 0x04;
inline constexpr std::uint32_t ListStyleAfterBodyPaint = 0x08;
inline constexpr std::uint32_t ListStyleTitle = 0x10;
inline constexpr std::uint32_t ListStyleTallTitle = 0x20;
inline constexpr std::uint32_t ListStyleBorder = 0x40;
inline constexpr std::uint32_t ListStyleHorizontalBar = 0x80;

class ListWindow : public Window {
public:
    // The state word.
    static constexpr int kStateNormal = 0;
    static constexpr int kStateDestroying = 4;
    static constexpr int kStateNoRowMap = 6;
    // Width of the vertical scroll bar and height of the horizontal one.
    static constexpr int kScrollBarSize = 18;
    // The vertical scroll bar's range is 0 to this.
    static constexpr int kThumbRange = 1000;
    // Thumb jumps of this many lines or more repaint later.
    static constexpr int kQuickJumpLines = 16;
    // Delay of the repaint after a large thumb jump, in milliseconds.
    static constexpr unsigned long kRepaintDelay = 200;

    // A list on the parent with the style bits above and the body font.
    ListWindow(Window* parent, std::uint32_t style, const Font& font);
    // Destroys the child parts it owns: both scroll bars, the box where they meet, the body
    // and the row map.
    ~ListWindow() override;

    // ---- What subclasses give and hear ----
    // Stops a running automatic scroll; false when one was running.
    virtual bool QueryStop();
    // The same in the base; subclasses add their own conditions.
    virtual bool QueryClose();
    // Sets one tool-tip text on both the list window and its body.
    virtual void SetToolTip(const SString& text);
    // Return or a double click on the cursor line; nothing in the base.
    virtual void ActivateLine() {}
    // The top line changed; nothing in the base.
    virtual void OnTopLineChanged() {}
    // The cell cursor was drawn at the line and column; nothing in the base.
    virtual void OnCursorCell(int /*line*/, int /*column*/, int /*flag*/) {}
    // The rectangle of the item at x in the line (pixel mode); empty in the base.
    virtual CRectangle GetItemRect(int line, int x);
    // Moves a pixel-mode cursor; answers the UpdateView flags (0: only redraw the cursor).
    virtual int MoveCursorRight() { return 0; }
    virtual int MoveCursorLeft() { return 0; }
    // The number of lines.
    virtual int GetLineCount() = 0;
    // The top of the horizontal range.
    virtual int GetColumnCount() { return 255; }
    // Where the cell grid begins in every row.
    virtual int GetLineOffsetX() { return 0; }
    // The width and height of one column: the font's average width and height by default.
    virtual Size GetColumnSize();
    // Gives the body, the six fonts and the title the font.
    void ChangeFont(const Font& font) override;
    // Hides the cursor and puts it on row 0 of line 0; nothing is repainted.
    virtual void ResetCursor();
    // The first line SelectAll takes.
    virtual int FirstSelectableLine() { return 0; }
    // Called after each body paint with style 0x08; nothing in the base.
    virtual void AfterBodyPaint() {}
    // A right-button press on the body; nothing in the base.
    virtual void OnRightButtonDown(const MouseEvent& /*event*/) {}
    // Paints the line on the body at origin; non-zero stops painting further rows. May set
    // the gap band through SetRowGap.
    virtual int PaintLine(int line, const Point& origin, int firstColumn) = 0;
    // Paints the title row; nothing in the base.
    virtual void PaintTitle(const Point& /*origin*/, int /*firstColumn*/) {}

    // ---- Parts ----
    // The title window (not owned; none clears it); it gets the body font.
    void SetTitleWindow(ListTitleWindow* title);
    ListTitleWindow* GetTitleWindow() const { return titleWindow; }
    // The windows below and right of the lines (not owned) and their height and width.
    void SetBottomWindow(Window* window, int height);
    void SetRightWindow(Window* window, int width);
    // Paints the title row through PaintTitle (style 0x10 with a title window).
    void PaintTitleRow();
    // Hides or shows the cursor and keeps the choice.
    void SetCursorVisible(bool visible);
    bool IsCursorVisible() const { return cursorVisible; }
    // Cursor and marks as one-pixel frames instead of filled inversions.
    void SetOutlineCursor(bool on) { outlineCursor = on; }
    // A solid background; the title gets it slightly darker on screens above 8 bits.
    void SetBackgroundColor(const Color& color);
    // The title colour of a background colour on a screen of that depth.
    static Color TitleColorOf(const Color& background, int colorDepth);
    // Colours from the design texture (lightened for the lines).
    void ApplyDesignTexture(const Texture& texture);
    // The line height of a font height.
    static int LineHeightOfFont(int fontHeight);

    // ---- View state ----
    // Invalidates the title and the body; flag 1 sets the vertical thumb, 2 the horizontal.
    int UpdateView(int flags);
    // top line + cursor row.
    int GetCursorLine() const { return topLine + rowMap->GetCursorRow(); }
    // The lines shown now: min(line count - top line, visible rows).
    int GetVisibleLineCount();
    // The origin of a row on the body.
    Point GetRowOrigin(int row) const { return Point(lineOriginX, row * lineHeight); }
    // The row under a body point; -1 below the rows or without a line height.
    int GetRowAt(const Point& point) const;
    // Where the row of the page lies in the list's client area, across the body's width: the
    // rectangle a screen reader's item of that row gives. Empty without a body.
    plat::RECT GetAccessibleRowRect(int row) const;
    // Scrolls back to column 0; true when it scrolled.
    bool ResetColumnScroll();
    // Pixel mode: scrolls so that x is visible; true when it scrolled.
    bool EnsureXVisibleRight(int x);
    bool EnsureXVisibleLeft(int x);

    // ---- Cursor and selection ----
    // Removes or draws the cursor's inversion.
    void HideCursor();
    void ShowCursor(int flag);
    // Moves the cursor to the row, selects that row alone, and paints the change.
    void SetCursorRow(int row);
    // Cell mode: the cursor to the column and row.
    void SetCursorCell(int column, int row);
    // Pixel mode: the cursor to x and the row.
    void SetCursorX(int x, int row);
    // Moves the cursor to the absolute line (and column, or x in pixel mode).
    void GoToLine(int line, int column);
    // Moves the cursor by n rows, scrolling half a page when it leaves the page; changed is 1
    // when the page moved, 2 when the columns went back to 0. Answers resetColumns.
    bool MoveCursorDown(int n, bool resetColumns, int& changed);
    bool MoveCursorUp(int n, bool resetColumns, int& changed);
    // Row-bar mode: removes the selection's inversions and the selection.
    void ClearSelection();
    // Row-bar mode with a visible cursor: inverts exactly the selected rows and the cursor row.
    void RefreshSelectionMarks();
    // Row-bar mode: selects every selectable line; false in the other modes.
    bool SelectAll();
    // The number of selected rows.
    int GetSelectionCount() const { return rowMap->GetSelectionCount(); }

    // ---- Scrolling ----
    // One line down or up, moving the pixels; the cursor keeps its screen row when asked.
    void ScrollOneLine(bool up, bool keepScreenRow);
    // Moves the top line by delta (two empty rows may show at the end).
    void ScrollBy(int delta, bool moveCursor);
    // The wheel: one notch of 120 scrolls 4 lines, two 18.
    void ScrollByWheel(int delta);
    // Scrolls line by line to the end or the start until it gets there or is stopped.
    void AutoScroll(bool toEnd);
    // The last page with the cursor on its first row.
    void GoToEnd();
    // The first page with the cursor on row 0.
    void Clear();
    // Whether an automatic scroll runs.
    bool IsAutoScrolling() const { return autoScrollRunning; }

    // ---- Painting ----
    // Paints the rows of the area of the body (the body's Paint calls it).
    void PaintBody(const CRectangle& area);
    // Erases and paints the rows from .. to - 1 and draws their marks; when PaintLine stops
    // the painting, the rows below the stop are erased.
    void PaintRows(int from, int to);
    // Repaints one row under the cursor.
    void RepaintRow(int row);
    // Paints one line in the row; PaintLine's answer.
    int PaintRow(int line, int row, int firstColumn);
    // Erases the rows from .. to - 1 and forgets their marks.
    void EraseRows(int from, int to);
    // Moves the row marks with the pixels after a scroll by n rows.
    void ShiftRowMarks(int n);
    // Inverts the row outside its gap band.
    void InvertRow(int row);
    // While suspended, rows are not painted at all.
    void SetPaintingSuspended(bool on) { paintingSuspended = on; }
    // Sets the band the inversions of the row being painted leave alone (PaintLine calls it).
    void SetRowGap(int start, int end) {
        gapStart = start;
        gapEnd = end;
    }

    // ---- Framework ----
    void Paint(const CRectangle& area) override;
    void Resize() override;
    bool KeyInput(const KeyEvent& event) override;
    // Wheel scrolling is off in the base list; returns false.
    bool MouseWheel(const MouseEvent& event) override;

    // ---- Read access ----
    int GetState() const { return state; }
    std::uint32_t GetStyle() const { return style; }
    LineWindow* GetBody() const { return body.get(); }
    ListRowMap& GetRowMap() { return *rowMap; }
    ScrollBar* GetVerticalBar() const { return verticalBar.get(); }
    ScrollBar* GetHorizontalBar() const { return horizontalBar.get(); }
    Window* GetCornerBox() const { return cornerBox.get(); }
    Timer& GetRepaintTimer() { return repaintTimer; }
    int GetTopLine() const { return topLine; }
    int GetCursorRow() const { return rowMap->GetCursorRow(); }
    int GetVisibleRows() const { return visibleRows; }
    int GetVisibleColumns() const { return visibleColumns; }
    int GetFirstVisibleColumn() const { return firstVisibleColumn; }
    int GetCursorColumn() const { return cursorColumn; }
    int GetCursorX() const { return cursorX; }
    int GetLineHeight() const { return lineHeight; }
    int GetBodyWidth() const { return bodyWidth; }
    int GetHorizontalBarHeight() const { return horizontalBarHeight; }
    Color GetTitleColor() const { return titleColor; }
    bool IsPaging() const { return !pagingDisabled; }
    void SetPagingDisabled(bool on) { pagingDisabled = on; }
    void SetTitleUnderline(bool on) { titleUnderline = on; }
    // The six fonts: bold, grey, italic, plain, underlined, bold underlined.
    const Font& GetBoldFont() const { return boldFont; }
    const Font& GetGreyFont() const { return greyFont; }
    const Font& GetItalicFont() const { return italicFont; }
    const Font& GetPlainFont() const { return plainFont; }
    const Font& GetUnderlinedFont() const { return underlinedFont; }
    const Font& GetBoldUnderlinedFont() const { return boldUnderlinedFont; }

    // Receives the list once the cursor has been painted.
    Link cursorLink;
    // Called with the list after Up and Down.
    Link selectionLink;
    // Called with the list after a press on a visible row.
    Link lineClickedLink;
    // Called with the mouse event at the start of every press in the body.
    Link mousePressedLink;

protected:
    // Row-bar, cell or pixel cursor.
    bool IsRowBarMode() const { return (style & ListStyleRowCursor) != 0; }
    bool IsPixelMode() const { return !IsRowBarMode() && (style & ListStylePixelCursor) != 0; }
    bool IsCellMode() const { return !IsRowBarMode() && !IsPixelMode(); }
    // Whether the list shows a title row.
    bool HasTitleRow() const { return (style & ListStyleTitle) != 0 && titleWindow != nullptr; }
    // Whether a running operation hides the other frames (Return and double click wait).
    static bool OperationBlocksActivation();

private:
    friend class LineWindow;

    void Layout();
    void PlaceScrollBars(int width, int height, int availableHeight, int titleHeight);
    void PlaceExtraWindows(int width, int height, int titleHeight);
    void UpdateThumb();
    void UpdateColumnThumb();
    void InvertMark(const CRectangle& rect);
    void InvertCell(int column, int row);
    void InvertCellAt(int line, int x, int row);
    bool WantsMark(int row) const;
    void DrawCursorAfterMove(bool moved, int flags);
    // The page from the top line with the cursor alone on its first row.
    void ShowPageWithCursorOnTop(int top);
    static void PumpPending();

    long OnScroll(void* bar);
    long OnScrollEnd(void* bar);
    long OnColumnScrollEnd(void* bar);
    long OnRepaintTimer(void* timer);
    void OnThumbDrag(int thumb);

    // Key handlers of KeyInput.
    bool KeyDown(bool multi);
    bool KeyUp(bool multi);
    void PutCursorOnFirstRow();
    bool KeyLeft();
    bool KeyRight();
    void KeyHome();
    void KeyEnd(bool multi);
    void KeyPageUp(bool multi);
    void KeyPageDown(bool multi);
    bool KeySpace(const KeyCode& code);

    int state = kStateNormal;
    std::unique_ptr<LineWindow> body;
    ListTitleWindow* titleWindow = nullptr;
    Window* bottomWindow = nullptr;
    Window* rightWindow = nullptr;
    int bottomHeight = 0;
    int rightWidth = 0;
    bool cursorVisible = true;
    bool outlineCursor = false;
    bool paintGuard = false;
    std::unique_ptr<ListRowMap> rowMap;
    int visibleRows = 0;
    int visibleColumns = 0;
    int firstVisibleColumn = 0;
    int lineOriginX = 0;
    int lineHeight = 1;
    int bodyWidth = 0;
    int cursorColumn = 0;
    int cursorX = 0;
    int horizontalBarHeight = 0;
    int gapStart = -1;
    int gapEnd = -1;
    int averageCharWidth = 0;
    int fontHeight = 0;
    int columnWidth = 0;
    int columnHeight = 0;
    int topLine = 0;
    int bodyTop = 0;
    int bodyHeight = 0;
    Font boldFont;
    Font greyFont;
    Font italicFont;
    Font plainFont;
    Font underlinedFont;
    Font boldUnderlinedFont;
    Color titleColor;
    bool autoScrollRunning = false;
    bool autoScrollBusy = false;
    bool pagingDisabled = false;
    bool titleUnderline = true;
    bool paintingSuspended = false;
    std::uint32_t style = 0;
    std::unique_ptr<ScrollBar> verticalBar;
    std::unique_ptr<ScrollBar> horizontalBar;
    std::unique_ptr<Window> cornerBox;
    Timer repaintTimer;
    bool repaintPending = false;
    bool thumbDragging = false;
};
