/*
 * Turns mouse input on the list's body into cursor moves, selection changes and activation, and
 * passes painting, drops and notifications to the owning ListWindow. A press records its position
 * and sets the flags pressed, pressedTwice and extended; moves may then extend the selection, and
 * the release reads the flags to decide whether it is reduced again. Rows are counted from the top
 * of the window, as pixel Y divided by the line height.
 */
#include "app/toolkit/lists/linewindow.h"

#include "app/toolkit/lists/listwindow.h"

#include <cstdlib>

LineWindow::LineWindow(ListWindow& list, std::uint32_t style)
    : Window(&list, 0, WinKindChild), list(list), style(style) {
    pressTimer.ChangeTimeout(kPressDelay);
    EnableDrop(true);
    // Every paint erases the rows it paints itself; erasing the whole body first would also
    // wipe the rows a scroll has just moved.
    eraseSuppressed = true;
}

void LineWindow::Paint(const CRectangle& area) {
    list.PaintBody(area);
}

// Works on a copy of the font and replaces its colour only when ReadableTextColor gives a
// different one for the current background.
void LineWindow::ChangeFont(const Font& font) {
    Font shown(font);
    const Color given = shown.GetColor();
    if (const Color readable = ReadableTextColor(given, GetBackgroundTexture().GetColor());
        readable != given)
        shown.ChangeColor(readable);
    Window::ChangeFont(shown);
}

void LineWindow::MouseButtonDown(const MouseEvent& event) {
    list.mousePressedLink.Call(const_cast<MouseEvent*>(&event));
    Update();
    pressPosition = event.GetPosPixel();
    extended = false;
    pressedTwice = event.GetClicks() == 2;
    // A line height of 0 gives row 0 instead of a division by zero. At height 20, Y 45 is row 2.
    const int row = list.lineHeight > 0 ? pressPosition.Y() / list.lineHeight : 0;
    // A press during automatic scrolling only stops it; cursor and selection stay as they are.
    if (list.autoScrollRunning) {
        list.autoScrollRunning = false;
        return;
    }
    const int shown = list.GetVisibleLineCount();
    // In pixel mode, double and right clicks go on to PressSingle, which places the cursor before
    // handling them.
    if (!list.IsPixelMode()) {
        if (pressedTwice) {
            pressTimer.Stop();
            if (event.GetModifier() != 0 || row >= shown)
                return;
            if (!ListWindow::OperationBlocksActivation())
                list.ActivateLine();
            // Makes MouseMove ignore all movement until the button is released.
            dragStarted = true;
            return;
        }
        if (event.IsRight()) {
            pressTimer.Stop();
            list.OnRightButtonDown(event);
            return;
        }
    }
    PressSingle(event, row, shown);
}

void LineWindow::PressSingle(const MouseEvent& event, int row, int shown) {
    ListRowMap& rows = *list.rowMap;
    pressed = true;
    pressTimer.Start();
    if (event.IsMod1()) {
        if (row < shown)
            rows.ToggleRow(row);
        list.RefreshSelectionMarks();
    } else if (list.IsRowBarMode() && event.IsShift()) {
        rows.SelectRange(rows.GetCursorRow(), row);
        rows.SetCursorRow(row, true, true);
        list.RefreshSelectionMarks();
        extended = true;
    } else if (list.IsRowBarMode()) {
        // A press inside a selection of two or more rows leaves it alone, so that it is not lost
        // before the release.
        if (!(rows.IsSelected(row) && rows.GetSelectionCount() >= 2))
            list.SetCursorRow(row);
    } else if (list.IsPixelMode()) {
        list.SetCursorX(pressPosition.X(), row);
        if (event.IsRight()) {
            pressTimer.Stop();
            list.OnRightButtonDown(event);
        }
        if (pressedTwice)
            list.ActivateLine();
    } else if (list.columnWidth > 0) {
        // At X 130, with a line offset of 10 and columns 8 wide, the cell is 15.
        list.SetCursorCell((pressPosition.X() - list.GetLineOffsetX()) / list.columnWidth, row);
    }
    if (row < shown && !event.IsMod2())
        list.lineClickedLink.Call(&list);
}

void LineWindow::MouseButtonUp(const MouseEvent& event) {
    pressTimer.Stop();
    // A toggle, a double click or an extended range keeps the selection it made; only a plain
    // press reaches the reduction.
    if (pressed && !event.IsMod1() && !pressedTwice && !extended) {
        ListRowMap& rows = *list.rowMap;
        rows.SetCursorRow(rows.GetCursorRow(), false, true);
        // The rows that left the selection lose their inversion too.
        list.RefreshSelectionMarks();
    }
    dragStarted = false;
    pressed = false;
}

void LineWindow::MouseMove(const MouseEvent& event) {
    if (dragStarted)
        return;
    const Point position = event.GetPosPixel();
    const int dx = std::abs(position.X() - lastMovePosition.X());
    const int dy = std::abs(position.Y() - lastMovePosition.Y());
    // Steps of one pixel do not count as movement, so a slight tremble leaves the press timer
    // running. The distance is taken from the previous move, not from the press.
    if (dx > 1 || dy > 1) {
        pressTimer.Stop();
        if (list.IsRowBarMode() && event.IsLeft() && pressed && event.GetModifier() == 0 &&
            !pressedTwice)
            DragSelect(event, dx > dy);
    }
    lastMovePosition = position;
}

void LineWindow::DragSelect(const MouseEvent& event, bool mostlySideways) {
    ListRowMap& rows = *list.rowMap;
    const int height = list.lineHeight > 0 ? list.lineHeight : 1;
    const int startRow = pressPosition.Y() / height;
    const int y = event.GetPosPixel().Y();
    const int row = y / height;
    const int shown = list.GetVisibleLineCount();
    // A mostly sideways drag in the last visible row scrolls on by one line once it is past the
    // top quarter of that row: at height 20 in row 9, from Y 186.
    if (row == shown - 1 && mostlySideways && y > row * height + height / 4) {
        list.ScrollOneLine(false, true);
        rows.SetCursorRow(row, true, true);
        extended = true;
    } else if (row < shown) {
        // Rows below the pointer are deselected first, so that dragging back up shrinks the
        // selection.
        rows.DeselectRange(row + 1, shown, false);
        rows.SelectRange(startRow, row);
        rows.SetCursorRow(row, true, true);
        extended = true;
    }
    list.RefreshSelectionMarks();
}

unsigned long LineWindow::QueryDrop(const DropEvent& event) {
    return list.QueryDrop(event);
}

bool LineWindow::Drop(const DropEvent& event) {
    return list.Drop(event);
}

bool LineWindow::ProcessNotifyMsg(unsigned wParam, long lParam) {
    return list.ProcessNotifyMsg(wParam, lParam);
}
