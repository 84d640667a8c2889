/*
 * Keeps the selection as a plain list of page-relative rows beside fixed per-row arrays of marks
 * and bands. The selection may hold rows outside the page, while the arrays are touched only after
 * a range check. ToggleRow also draws through the list, so its marks and pixels change together;
 * the other methods only do the bookkeeping, and the list has to draw.
 */
#include "app/toolkit/lists/listrowmap.h"

#include "app/toolkit/lists/listwindow.h"

#include <algorithm>

ListRowMap::ListRowMap(ListWindow& list) : list(list) {
    selection.reserve(kSelectionRoom);
    // A zeroed start would mean a band beginning at x = 0, so -1 is filled in for "no band".
    gapStarts.fill(-1);
    gapEnds.fill(-1);
}

void ListRowMap::Append(int row) {
    selection.push_back(row);
}

void ListRowMap::Remove(int row) {
    selection.erase(std::remove(selection.begin(), selection.end(), row), selection.end());
}

void ListRowMap::SetCursorRow(int row, bool keepSelection, bool add) {
    if (!keepSelection)
        selection.clear();
    cursorRow = row;
    if (add && !IsSelected(row))
        Append(row);
}

void ListRowMap::StepSelection(int row, bool up) {
    if (!up) {
        if (IsSelected(row + 1)) {
            if (row + 1 != cursorRow)
                Remove(row + 1);
            return;
        }
        cursorRow = row + 1;
        Append(row + 1);
        return;
    }
    Remove(row);
    cursorRow = row - 1;
    if (!IsSelected(row - 1))
        Append(row - 1);
}

void ListRowMap::SelectRange(int a, int b) {
    if (a > b)
        std::swap(a, b);
    // The merge relies on the old selection being in ascending order. With 1, 4, 9 selected, the
    // range 3 to 5 gives 1, 3, 4, 5, 9: the old 4 is skipped, so it does not appear twice.
    std::vector<std::int32_t> merged;
    merged.reserve(selection.size() + static_cast<std::size_t>(b - a + 1));
    std::size_t i = 0;
    // The old rows below the range, then the range itself, then the old rows above it.
    while (i < selection.size() && selection[i] < a)
        merged.push_back(selection[i++]);
    for (int row = a; row <= b; ++row)
        merged.push_back(row);
    while (i < selection.size() && selection[i] <= b)
        ++i;
    while (i < selection.size())
        merged.push_back(selection[i++]);
    selection.swap(merged);
}

void ListRowMap::ToggleRow(int row) {
    if (!IsSelected(row)) {
        Append(row);
        std::sort(selection.begin(), selection.end());
        cursorRow = row;
        // Inverting twice would restore the row, so it is drawn only when not yet marked.
        if (!IsMarked(row) && InPage(row)) {
            list.InvertRow(row);
            marks[row] = 1;
        }
        return;
    }
    Remove(row);
    if (IsMarked(row)) {
        list.InvertRow(row);
        marks[row] = 0;
    }
    if (cursorRow == row)
        cursorRow = -1;
}

void ListRowMap::DeselectRange(int a, int b, bool cursorAtA) {
    for (int row = a; row <= b; ++row)
        Remove(row);
    cursorRow = cursorAtA ? a : b;
}

void ListRowMap::ClearSelection() {
    selection.clear();
    cursorRow = -1;
}

void ListRowMap::ShiftSelection(int delta, bool withCursor) {
    // Rows may become negative or pass the page's end; they are kept, so scrolling back finds them
    // selected again.
    for (auto& row : selection)
        row += delta;
    if (withCursor)
        cursorRow += delta;
}

bool ListRowMap::IsSelected(int row) const {
    return std::find(selection.begin(), selection.end(), row) != selection.end();
}

void ListRowMap::SetMark(int row, bool on) {
    if (InPage(row))
        marks[row] = on ? 1 : 0;
}

void ListRowMap::ShiftMarks(int n, int visibleRows) {
    const int count = std::min(visibleRows, kMaxRows);
    if (std::abs(n) >= count) {
        ClearRowMarks();
        return;
    }
    if (n > 0) {
        // Copied from the top so that no mark is overwritten before it is read: with 5 rows and n
        // = 2, rows 0 to 2 take the marks of 2 to 4, and 3 and 4 are cleared.
        for (int row = 0; row + n < count; ++row)
            marks[row] = marks[row + n];
        for (int row = count - n; row < count; ++row)
            marks[row] = 0;
    } else if (n < 0) {
        // The other direction runs from the bottom for the same reason.
        for (int row = count - 1; row + n >= 0; --row)
            marks[row] = marks[row + n];
        for (int row = 0; row < -n; ++row)
            marks[row] = 0;
    }
    // Bands follow single-row steps only.
    if (std::abs(n) == 1)
        ShiftGaps(n);
}

void ListRowMap::SetGap(int row, int start, int end) {
    if (!InPage(row))
        return;
    gapStarts[row] = static_cast<std::int16_t>(start);
    gapEnds[row] = static_cast<std::int16_t>(end);
}

void ListRowMap::ShiftGaps(int direction) {
    if (direction > 0) {
        std::copy(gapStarts.begin() + 1, gapStarts.end(), gapStarts.begin());
        std::copy(gapEnds.begin() + 1, gapEnds.end(), gapEnds.begin());
        gapStarts.back() = -1;
        gapEnds.back() = -1;
    } else {
        std::copy_backward(gapStarts.begin(), gapStarts.end() - 1, gapStarts.end());
        std::copy_backward(gapEnds.begin(), gapEnds.end() - 1, gapEnds.end());
        gapStarts.front() = -1;
        gapEnds.front() = -1;
    }
}
