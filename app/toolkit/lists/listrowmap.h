#pragma once
// ListRowMap: what a list window knows about the rows of its visible page: the cursor row,
// the selected rows, which rows are drawn inverted right now, and the band of each row that
// inversions leave alone. Rows are counted from the list's top line, so they may lie outside
// the page after a scroll.
#include <array>
#include <cstdint>
#include <vector>

class ListWindow;

class ListRowMap {
public:
    // Rows a page can show at most; the per-row arrays have this size.
    static constexpr int kMaxRows = 300;
    // Room the selection starts with.
    static constexpr int kSelectionRoom = 4000;

    // An empty map for the list; the list draws the inversions ToggleRow asks for.
    explicit ListRowMap(ListWindow& list);

    // Without keepSelection the selection is emptied first; the cursor goes to the row, which
    // joins the selection when add is set.
    void SetCursorRow(int row, bool keepSelection, bool add);
    // The cursor row; -1 when there is none.
    int GetCursorRow() const { return cursorRow; }
    // One Shift+arrow step from the row, downwards or upwards.
    void StepSelection(int row, bool up);
    // Adds the rows a to b (either order) to the selection, keeping ascending order.
    void SelectRange(int a, int b);
    // Selects or deselects the row, drawing or removing its inversion at once.
    void ToggleRow(int row);
    // Deselects the rows a to b; the cursor goes to a or to b.
    void DeselectRange(int a, int b, bool cursorAtA);
    // No selection and no cursor.
    void ClearSelection();
    // Moves every selected row (and the cursor row when asked) by delta.
    void ShiftSelection(int delta, bool withCursor);
    // Whether the row is selected.
    bool IsSelected(int row) const;
    // The number of selected rows.
    int GetSelectionCount() const { return static_cast<int>(selection.size()); }
    // The selected rows in the order they were added (ToggleRow and SelectRange sort them).
    const std::vector<std::int32_t>& GetSelection() const { return selection; }

    // Whether the row is drawn inverted now; rows outside the page never are.
    bool IsMarked(int row) const { return InPage(row) && marks[row] != 0; }
    // Records the row as inverted or not; rows outside the page are ignored.
    void SetMark(int row, bool on);
    // Forgets every row's inversion.
    void ClearRowMarks() { marks.fill(0); }
    // Moves the marks by n rows (see ListWindow::ShiftRowMarks); rows uncovered lose theirs.
    void ShiftMarks(int n, int visibleRows);
    // Whether the cell cursor is drawn now.
    bool IsCellCursorMarked() const { return cellCursorMark; }
    void SetCellCursorMark(bool on) { cellCursorMark = on; }

    // The band [start, end) of the row that inversions leave alone; start -1: none.
    void SetGap(int row, int start, int end);
    int GetGapStart(int row) const { return InPage(row) ? gapStarts[row] : -1; }
    int GetGapEnd(int row) const { return InPage(row) ? gapEnds[row] : -1; }
    // Moves the bands of all rows one row up (direction > 0) or down.
    void ShiftGaps(int direction);

private:
    static bool InPage(int row) { return row >= 0 && row < kMaxRows; }
    void Append(int row);
    void Remove(int row);

    ListWindow& list;
    std::vector<std::int32_t> selection;
    int cursorRow = -1;
    std::array<std::uint8_t, kMaxRows> marks{};
    bool cellCursorMark = false;
    std::array<std::int16_t, kMaxRows> gapStarts{};
    std::array<std::int16_t, kMaxRows> gapEnds{};
};
