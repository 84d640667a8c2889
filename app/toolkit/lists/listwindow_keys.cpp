// The keys a list window handles; see KeyInput.
#include "app/toolkit/lists/listwindow.h"

#include <algorithm>

// Returns true once the list has consumed the key and false when it leaves it alone, for example
// on an unlisted code or on A without Ctrl.
bool ListWindow::KeyInput(const KeyEvent& event) {
    if (autoScrollRunning) {
        // While auto-scroll runs, a key press only stops it. The key itself is not carried out, so
        // Down pressed during the scroll moves nothing until it is pressed again.
        autoScrollRunning = false;
        return true;
    }
    const KeyCode& code = event.GetKeyCode();
    // Shift extends a selection only under the multi-select style. In a list without it,
    // Shift+Down runs as a plain Down.
    const bool multi = code.IsShift() && (style & ListStyleMultiSelect);
    switch (code.GetCode()) {
    case KEY_A:
        if (!code.IsCtrl())
            return false;
        // Ctrl+A counts as handled outside row bar mode too, where it selects nothing.
        if (IsRowBarMode())
            SelectAll();
        return true;
    case KEY_DOWN:
        return KeyDown(multi);
    case KEY_UP:
        return KeyUp(multi);
    case KEY_LEFT:
    case KEY_RIGHT:
        if (code.IsCtrl()) {
            AutoScroll(code.GetCode() == KEY_RIGHT);
            return true;
        }
        if (code.IsShift() || code.IsMod2())
            return false;
        return code.GetCode() == KEY_LEFT ? KeyLeft() : KeyRight();
    case KEY_HOME:
        KeyHome();
        return true;
    case KEY_END:
        KeyEnd(multi);
        return true;
    case KEY_PAGEUP:
        KeyPageUp(multi);
        return true;
    case KEY_PAGEDOWN:
        KeyPageDown(multi);
        return true;
    case KEY_RETURN:
        if (!code.IsPure())
            return false;
        if (!OperationBlocksActivation())
            ActivateLine();
        return true;
    case KEY_SPACE:
        return KeySpace(code);
    default:
        return false;
    }
}

bool ListWindow::KeyDown(bool multi) {
    const int cursor = rowMap->GetCursorRow();
    // A cursor off the page only comes back to row 0. This key press makes no further move and
    // selectionLink is not called.
    if (cursor < 0 || cursor > visibleRows - 1) {
        PutCursorOnFirstRow();
        return true;
    }
    const int shown = GetVisibleLineCount();
    if (!multi)
        HideCursor();
    // On the last line neither cursor nor selection changes, yet the marks are refreshed and
    // selectionLink is still called.
    if (topLine + cursor + 1 < GetLineCount()) {
        if (multi)
            rowMap->StepSelection(cursor, false);
        else
            ClearSelection();
        // On the bottom row the page moves instead of the cursor. With 10 lines shown and cursor
        // 9, the list scrolls and min(10, 9) keeps the cursor on row 9.
        if (cursor + 1 > shown - 1)
            ScrollOneLine(false, true);
        rowMap->SetCursorRow(std::min(cursor + 1, shown - 1), true, true);
    }
    RefreshSelectionMarks();
    if (!multi)
        ShowCursor(0);
    selectionLink.Call(this);
    return true;
}

bool ListWindow::KeyUp(bool multi) {
    const int cursor = rowMap->GetCursorRow();
    if (cursor < 0 || cursor > visibleRows - 1) {
        PutCursorOnFirstRow();
        return true;
    }
    HideCursor();
    if (!multi)
        ClearSelection();
    else if (topLine + cursor > 0)
        rowMap->StepSelection(cursor, true);
    if (cursor - 1 < 0)
        ScrollOneLine(true, true);
    // From row 0 the page was scrolled above, and max(-1, 0) keeps the cursor on the top row.
    rowMap->SetCursorRow(std::max(cursor - 1, 0), true, true);
    RefreshSelectionMarks();
    ShowCursor(0);
    selectionLink.Call(this);
    return true;
}

void ListWindow::PutCursorOnFirstRow() {
    // The cursor was scrolled off the page: it comes back on row 0 without scrolling, drawn
    // at once so that the page shows where it went.
    rowMap->SetCursorRow(0, false, true);
    RefreshSelectionMarks();
    ShowCursor(0);
}

bool ListWindow::KeyLeft() {
    if (IsPixelMode()) {
        HideCursor();
        const int flags = MoveCursorLeft();
        DrawCursorAfterMove(flags != 0, flags);
        return true;
    }
    if (IsCellMode() && cursorColumn > 0) {
        HideCursor();
        --cursorColumn;
        ShowCursor(0);
        return true;
    }
    if (firstVisibleColumn > 0 && (style & ListStyleHorizontalBar)) {
        // At least 1, since a single visible column would give 1 / 2 = 0 and no movement.
        const int step = std::max(visibleColumns / 2, 1);
        // Both branches lower firstVisibleColumn + cursorColumn by exactly one. With step 3, first
        // column 4 and cursor 0, they become 1 and 2: column 4 turns into column 3.
        if (firstVisibleColumn >= step) {
            firstVisibleColumn -= step;
            cursorColumn += step - 1;
        } else {
            cursorColumn += firstVisibleColumn - 1;
            firstVisibleColumn = 0;
        }
        UpdateView(2);
    }
    return true;
}

bool ListWindow::KeyRight() {
    if (IsPixelMode()) {
        HideCursor();
        const int flags = MoveCursorRight();
        DrawCursorAfterMove(flags != 0, flags);
        return true;
    }
    if (IsRowBarMode())
        return true;
    const int columns = GetColumnCount();
    // On the last column the key is not consumed, unlike Left on the first column, which returns
    // true.
    if (firstVisibleColumn + cursorColumn >= columns - 1)
        return false;
    if (cursorColumn < visibleColumns - 1) {
        HideCursor();
        ++cursorColumn;
        ShowCursor(0);
        return true;
    }
    if (firstVisibleColumn < columns - 1 && (style & ListStyleHorizontalBar)) {
        const int step = std::max(visibleColumns / 2, 1);
        // The mirror of KeyLeft: both branches raise the sum by one. With step 3, first column 0
        // and cursor 5, they become 3 and 3, so column 5 turns into column 6.
        if (firstVisibleColumn < columns - step) {
            firstVisibleColumn += step;
            cursorColumn += 1 - step;
        } else {
            cursorColumn += firstVisibleColumn - columns + 2;
            firstVisibleColumn = columns - 1;
        }
        UpdateView(2);
    }
    return true;
}

void ListWindow::KeyHome() {
    ClearSelection();
    HideCursor();
    // Called while topLine still holds the old value; it is set to 0 only afterwards.
    OnTopLineChanged();
    topLine = 0;
    rowMap->SetCursorRow(0, false, true);
    UpdateView(1);
    ShowCursor(0);
}

// With multi, the selection grows from the row below the cursor to the last line, while cursor and
// page stay put. With 50 lines, topLine 10 and cursor 4, rows 5 to 39 are selected.
void ListWindow::KeyEnd(bool multi) {
    if (!multi) {
        GoToEnd();
        return;
    }
    HideCursor();
    if (rowMap->GetCursorRow() < 0)
        rowMap->SetCursorRow(0, false, true);
    OnTopLineChanged();
    ShowCursor(0);
    const int last = GetLineCount() - topLine - 1;
    if (rowMap->GetCursorRow() + 1 <= last)
        rowMap->SelectRange(rowMap->GetCursorRow() + 1, last);
    RefreshSelectionMarks();
}

void ListWindow::KeyPageUp(bool multi) {
    const int cursor = rowMap->GetCursorRow();
    // Shift pages only if a page less one row lies above the cursor; otherwise the plain path
    // below clears the selection. With 10 rows, topLine 20 and cursor 3, 23 - 9 = 14 passes and
    // the range is -6 to 3, where negative rows are lines above the page.
    if (multi && topLine + cursor - (visibleRows - 1) >= 0) {
        rowMap->DeselectRange(cursor - (visibleRows - 1), cursor, false);
        ScrollBy(-visibleRows, false);
        HideCursor();
        rowMap->SetCursorRow(cursor, true, false);
        ShowCursor(0);
        return;
    }
    ClearSelection();
    ScrollBy(1 - visibleRows, true);
}

void ListWindow::KeyPageDown(bool multi) {
    const int count = GetLineCount();
    const int cursor = rowMap->GetCursorRow();
    if (multi) {
        if (topLine + cursor >= count)
            return;
        // From row 0 the selection reaches a page and a half down (15 rows of 10), from other rows
        // a page less one (9).
        const int step = cursor == 0 ? visibleRows + visibleRows / 2 : visibleRows - 1;
        const int last = std::min(cursor + step, count - topLine - 1);
        if (cursor + 1 <= last)
            rowMap->SelectRange(cursor + 1, last);
        const int oldTop = topLine;
        ScrollBy(visibleRows - 1, false);
        HideCursor();
        // oldTop + last is the absolute line, turned back into a row with the topLine that
        // ScrollBy left. If topLine went from 0 to 9 and last is 13, the cursor lands on row 4.
        rowMap->SetCursorRow(oldTop + last - topLine, true, true);
        ShowCursor(0);
        return;
    }
    const int shown = GetVisibleLineCount();
    // A page that is not full has nothing below it to scroll to, so the cursor just drops to its
    // last line.
    if (shown >= visibleRows) {
        ClearSelection();
        ScrollBy(visibleRows - 1, true);
        return;
    }
    HideCursor();
    rowMap->SetCursorRow(shown - 1, false, true);
    ShowCursor(0);
}

bool ListWindow::KeySpace(const KeyCode& code) {
    const int shown = GetVisibleLineCount();
    if (!IsRowBarMode() || !code.IsPure() || shown <= 0)
        return false;
    HideCursor();
    // Wraps within the page without scrolling: with 10 lines shown, row 9 goes to 0. The check
    // above keeps shown from being a zero divisor.
    rowMap->SetCursorRow((rowMap->GetCursorRow() + 1) % shown, false, true);
    ShowCursor(0);
    return true;
}
