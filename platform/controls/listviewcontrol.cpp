/*
 * Implements a list view that stores no row text or images: it keeps a row count, sets of row
 * numbers for the states, and the scroll position, and asks its owner for the contents while
 * painting or answering queries. ListViewProc finds the ListState of the window and passes each
 * message to a handler. Handlers change state through SetItemState and SetTop, which invalidate
 * what changed and tell owner and screen reader. Painting, hit testing and scrolling share the
 * geometry of GridOf and ItemBounds, so these must agree. Columns live in a child header window,
 * which is asked for their edges.
 */
#include "platform/controls/listviewcontrol.h"

#include "platform/controls/controlwnd.h"
#include "platform/controls/headercontrol.h"
#include "platform/window/accessibility.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

namespace {

// The room offered to the owner for one cell's text when the list paints or names a row. A caller
// of LVM_GETITEMA brings its own buffer and size instead.
constexpr int TextBufferSize = 260;
constexpr int DefaultListColumnWidth = 160;
constexpr int DefaultIconSpacingX = 75;
constexpr int DefaultIconSpacingY = 70;
// The small icon view uses this width until the icon spacing is set above its default; see GridOf.
constexpr int SmallIconCellWidth = 120;
constexpr int WheelDelta = 120;
constexpr int WheelLines = 3;
// Owner-draw requests reach the control itself under these shifted numbers, so that its own window
// can tell them from the plain messages a parent receives. SendReflected sends the pair in that
// order.
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM;

// A set of rows kept as sorted, disjoint, non-touching ranges (first, last), so that selecting
// every row of a huge list costs one range.
class RowSet {
public:
    // Find yields the first range that ends at or after the row, so one comparison with its start
    // decides. With ranges (2,4) and (8,9), row 6 finds (8,9), and since 8 > 6 it is not in the
    // set.
    bool Contains(int row) const {
        const auto at = Find(row);
        return at != ranges.end() && at->first <= row;
    }
    // Keeps the ranges from touching: a row that closes a gap merges both neighbours, and a row
    // beside one range extends it. Inserting 5 into (2,4), (6,9) gives the one range (2,9), while
    // inserting 7 into (2,4) adds (7,7). Contains and Next rely on the sorted, disjoint order this
    // keeps up.
    void Insert(int row) {
        if (Contains(row))
            return;
        auto at = Find(row);
        const bool joinsNext = at != ranges.end() && at->first == row + 1;
        const bool joinsPrevious = at != ranges.begin() && std::prev(at)->second == row - 1;
        if (joinsPrevious && joinsNext) {
            // The earlier range must take over the end of the later one before the erase, which
            // removes the element that holds it.
            std::prev(at)->second = at->second;
            ranges.erase(at);
        } else if (joinsPrevious) {
            std::prev(at)->second = row;
        } else if (joinsNext) {
            at->first = row;
        } else {
            ranges.insert(at, {row, row});
        }
    }
    // The opposite of Insert: a row at an edge shortens its range, a lone row removes it, and a
    // row inside splits it. Erasing 5 from (2,9) leaves (2,4) and (6,9). A row outside the set
    // changes nothing.
    void Erase(int row) {
        auto at = Find(row);
        if (at == ranges.end() || at->first > row)
            return;
        if (at->first == row && at->second == row)
            ranges.erase(at);
        else if (at->first == row)
            at->first = row + 1;
        else if (at->second == row)
            at->second = row - 1;
        else {
            // The old end is saved because the next line overwrites it, and it becomes the end of
            // the new second half.
            const int last = at->second;
            at->second = row - 1;
            ranges.insert(std::next(at), {row + 1, last});
        }
    }
    void Clear() { ranges.clear(); }
    void InsertAll(int count) {
        ranges.clear();
        if (count > 0)
            ranges.push_back({0, count - 1});
    }
    // Drops every row from `count` on.
    void Truncate(int count) {
        // As the ranges are sorted, whole ranges past the end can be dropped from the back, and
        // then at most one can still straddle the limit. With (0,3), (6,9), (12,14) and a count of
        // 7, the last goes and (6,9) becomes (6,6).
        while (!ranges.empty() && ranges.back().first >= count)
            ranges.pop_back();
        if (!ranges.empty() && ranges.back().second >= count)
            ranges.back().second = count - 1;
    }
    // Adds up range lengths, so the cost follows the number of ranges and not of rows.
    int Count() const {
        int total = 0;
        for (const auto& range : ranges)
            total += range.second - range.first + 1;
        return total;
    }
    // The first row after `row` in the set; -1 when none.
    int Next(int row) const {
        // Start a walk with -1. When row + 1 lies inside a range it is the answer itself,
        // otherwise the start of the following range is: with (2,4), (8,9), Next(2) is 3 and
        // Next(4) is 8. The search goes by row number, so a walk survives changes to the set
        // between its steps.
        const auto at = Find(row + 1);
        if (at == ranges.end())
            return -1;
        return std::max(at->first, row + 1);
    }
    bool Empty() const { return ranges.empty(); }

private:
    // The first range whose last row is not below `row`.
    std::vector<std::pair<int, int>>::const_iterator Find(int row) const {
        return std::lower_bound(
            ranges.begin(), ranges.end(), row,
            [](const std::pair<int, int>& range, int value) { return range.second < value; });
    }
    std::vector<std::pair<int, int>>::iterator Find(int row) {
        return std::lower_bound(
            ranges.begin(), ranges.end(), row,
            [](const std::pair<int, int>& range, int value) { return range.second < value; });
    }
    std::vector<std::pair<int, int>> ranges;
};

// The state of one list window, made in OnCreate and freed on WM_DESTROY. States belong to row
// numbers and not to contents: when the owner reorders its data, selection and focus stay at the
// same indexes.
struct ListState {
    HWND hwnd = nullptr;
    HWND header = nullptr;
    // Row numbers run from 0 to count - 1. OnSetCount is the one place that changes the count, and
    // it trims the sets and indexes that refer to rows.
    int count = 0;
    int top = 0;     // first row shown
    int hscroll = 0; // pixels scrolled to the left in the report view
    int focused = -1;
    int mark = -1; // the selection mark: start of Shift ranges
    // The three sets are independent of each other and of the focus; RowState combines them into
    // LVIS bits.
    RowSet selected;
    RowSet cut;
    RowSet dropped;
    // The font in use: either ownFont or one handed in by WM_SETFONT. Only ownFont is deleted with
    // the window, so a font that was handed in stays the caller's to delete.
    HFONT font = nullptr;
    HFONT ownFont = nullptr;
    int textHeight = 13;
    int measuredHeight = 0; // owner-drawn row height; 0 = not measured yet
    COLORREF background = 0;
    COLORREF textBackground = 0;
    // Borrowed image lists, set by LVM_SETIMAGELIST. The list keeps just the pointers and does not
    // free them, so they must live as long as they are set here.
    const CImageList* large = nullptr;
    const CImageList* small = nullptr;
    DWORD exStyle = 0;
    int listColumnWidth = DefaultListColumnWidth;
    int spacingX = DefaultIconSpacingX;
    int spacingY = DefaultIconSpacingY;
    // Mouse press.
    int pressRow = -1;
    POINT pressPoint;
    // True from the left press until the release, the start of a drag or the loss of the capture.
    // OnLeftUp reports a click only while it is set, so a drag does not end in a click as well.
    bool pressed = false;
    bool dragging = false;
    int rightRow = -1;
    // Label editing.
    int editRow = -1;
    // The text typed so far, while editRow is not -1. It reaches the owner in EndEdit; until then
    // the row's label is unchanged.
    std::string editText;
};

// The states are held by pointer so that a ListState stays at its address when another list is
// created and the map grows. A reference to one is good until WM_DESTROY erases the entry.
std::unordered_map<HWND, std::unique_ptr<ListState>>& ListStates() {
    static std::unordered_map<HWND, std::unique_ptr<ListState>> states;
    return states;
}

// Null before WM_CREATE has stored a state and again after WM_DESTROY; ListViewProc then leaves
// the message to DefWindowProc.
ListState* FindList(HWND hwnd) {
    const auto found = ListStates().find(hwnd);
    return found == ListStates().end() ? nullptr : found->second.get();
}

// Read from the window at each use and not cached, so a style changed from outside, such as a
// switch of view, counts from the next call on.
DWORD Style(const ListState& st) {
    return GetWindowStyle(st.hwnd);
}
DWORD View(const ListState& st) {
    return Style(st) & LVS_TYPEMASK;
}
bool IsReport(const ListState& st) {
    return View(st) == LVS_REPORT;
}
// The owner-draw style has an effect in the report view alone; in the other views the rows are
// drawn by DrawRowDefault even when the style is set.
bool IsOwnerDrawn(const ListState& st) {
    return IsReport(st) && (Style(st) & LVS_OWNERDRAWFIXED) != 0;
}

RECT Client(const ListState& st) {
    RECT client;
    GetClientRect(st.hwnd, &client);
    return client;
}

// Sends a parent-bound message to the control itself first (the class library's reflected
// form), then to the parent when the reflection answers 0.
LRESULT SendReflected(HWND hwnd, UINT reflected, UINT message, LPARAM lParam) {
    // The control id travels as wParam in both sends. An answer other than 0 from the control's
    // own window ends the matter, and the parent does not hear of it.
    const auto id = static_cast<WPARAM>(GetDlgCtrlID(hwnd));
    const LRESULT answer = SendMessage(hwnd, reflected, id, lParam);
    if (answer != 0)
        return answer;
    const HWND parent = GetParent(hwnd);
    return parent ? SendMessage(parent, message, id, lParam) : 0;
}

LRESULT Notify(const ListState& st, UINT code, NMHDR* block) {
    return SendControlNotify(st.hwnd, static_cast<int>(code), block);
}

// Gives 0 for no list or a size that cannot be read, so the geometry below can add the result
// without a check of its own.
int ImageHeight(const CImageList* list) {
    int cx = 0;
    int cy = 0;
    return list != nullptr && list->GetImageSize(&cx, &cy) ? cy : 0;
}
int ImageWidth(const CImageList* list) {
    int cx = 0;
    int cy = 0;
    return list != nullptr && list->GetImageSize(&cx, &cy) ? cx : 0;
}

// ---- Rows, columns and geometry ----

int RowHeight(ListState& st) {
    if (IsOwnerDrawn(st)) {
        // The owner is asked once and the answer is kept, as this runs for every row painted or
        // hit. SetFont and WM_WINDOWPOSCHANGED set the height back to 0 to ask again. The request
        // starts with the text height plus 4, which stands if nobody fills it in.
        if (st.measuredHeight <= 0) {
            MEASUREITEMSTRUCT measure;
            measure.CtlType = ODT_LISTVIEW;
            measure.CtlID = static_cast<UINT>(GetDlgCtrlID(st.hwnd));
            measure.itemHeight = static_cast<UINT>(st.textHeight + 4);
            SendReflected(st.hwnd, OCM_MEASUREITEM, WM_MEASUREITEM,
                          reinterpret_cast<LPARAM>(&measure));
            // At least 1, because GridOf and RowAt divide by the row height.
            st.measuredHeight = std::max(1, static_cast<int>(measure.itemHeight));
        }
        return st.measuredHeight;
    }
    // The taller of text and small image decides: 13 pixels of text give 17, and images 24 pixels
    // high give 25.
    return std::max(st.textHeight + 4, ImageHeight(st.small) + 1);
}

// 0 when no header is to be seen. LayoutHeader takes that as the sign to hide the header window,
// and the row geometry then starts at the top of the client area.
int HeaderHeight(const ListState& st) {
    if (!IsReport(st) || (Style(st) & LVS_NOCOLUMNHEADER) || st.header == nullptr)
        return 0;
    return st.textHeight + 8;
}

int ColumnCount(const ListState& st) {
    return st.header ? static_cast<int>(SendMessage(st.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// The column's left and right edges in client coordinates; false for no such column.
bool ColumnEdges(const ListState& st, int column, int& left, int& right) {
    // The header works in content coordinates and hscroll shifts them into the client area. On
    // failure left and right keep what the caller put there; ItemPart relies on that to fall back
    // to the row's edges.
    RECT rect;
    if (!st.header || !SendMessage(st.header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                   reinterpret_cast<LPARAM>(&rect)))
        return false;
    left = rect.left - st.hscroll;
    right = rect.right - st.hscroll;
    return true;
}

// The right edge of the column displayed last, whichever column that is.
int TotalWidth(const ListState& st) {
    int total = 0;
    const int columns = ColumnCount(st);
    // The columns can be displayed in another order than their indexes, so each is looked at.
    // Adding hscroll back turns the client edge into a content width that does not depend on
    // scrolling.
    for (int column = 0; column < columns; ++column) {
        int left = 0;
        int right = 0;
        if (ColumnEdges(st, column, left, right))
            total = std::max(total, right + st.hscroll);
    }
    return total;
}

// Rows (or symbols) per line and lines per page of the current view.
struct Grid {
    // The defaults of 1 matter: the cell sizes and perLine are used as divisors, and the report
    // view keeps perLine at 1, which lets CountPerPage use one formula for the views.
    int cellWidth = 1;
    int cellHeight = 1;
    int perLine = 1; // symbols per line (row-major) or rows per column (list view)
    int lines = 0;   // full lines on the page
};

// The one source of the layout for painting, hit testing and scrolling. In a client area of 300 by
// 210, icon cells of 75 by 70 give 4 per line and 3 lines. In the report view with a header of 21
// and rows of 17, (210 - 21) / 17 gives 11 full rows.
Grid GridOf(ListState& st) {
    const RECT client = Client(st);
    Grid grid;
    switch (View(st)) {
    case LVS_ICON:
        grid.cellWidth = std::max(1, st.spacingX);
        grid.cellHeight = std::max(1, st.spacingY);
        break;
    case LVS_SMALLICON:
        // A spacing counts here only when it is above the icon default of 75: 75 or less gives
        // cells of 120, and 150 gives cells of 150.
        grid.cellWidth =
            std::max(1, st.spacingX > DefaultIconSpacingX ? st.spacingX : SmallIconCellWidth);
        grid.cellHeight = RowHeight(st);
        break;
    case LVS_LIST:
        grid.cellWidth = std::max(1, st.listColumnWidth);
        grid.cellHeight = RowHeight(st);
        // The list view fills columns from top to bottom, so here perLine is the number of rows
        // down one column and lines the number of columns side by side. ItemBounds and RowAt swap
        // their two axes to match.
        grid.perLine = std::max(1, static_cast<int>(client.bottom) / grid.cellHeight);
        grid.lines = std::max(1, static_cast<int>(client.right) / grid.cellWidth);
        return grid;
    default:
        grid.cellWidth = std::max(1, static_cast<int>(client.right));
        grid.cellHeight = RowHeight(st);
        // Unlike the other views this can be 0, when the window is not tall enough for the header
        // and one row. Callers that need a page to move by raise it to 1.
        grid.lines =
            std::max(0, static_cast<int>(client.bottom) - HeaderHeight(st)) / grid.cellHeight;
        return grid;
    }
    grid.perLine = std::max(1, static_cast<int>(client.right) / grid.cellWidth);
    grid.lines = std::max(1, static_cast<int>(client.bottom) / grid.cellHeight);
    return grid;
}

// Counts full lines only; a line cut off at the edge is not included, and callers that must cover
// it add to the result.
int CountPerPage(ListState& st) {
    const Grid grid = GridOf(st);
    return grid.perLine * grid.lines;
}

int MaxTop(ListState& st) {
    const Grid grid = GridOf(st);
    // The last page is filled as far as possible. Outside the report view whole lines scroll, so
    // the count is rounded up to lines first: 10 icons at 4 per line make 3 lines, and with 2 of
    // them shown the largest top is row 4.
    if (IsReport(st))
        return std::max(0, st.count - grid.lines);
    const int lines = (st.count + grid.perLine - 1) / grid.perLine;
    return std::max(0, lines - grid.lines) * grid.perLine;
}

// The row's whole rectangle in client coordinates.
RECT ItemBounds(ListState& st, int row) {
    const Grid grid = GridOf(st);
    // A report row is as wide as its columns together, not as the window, and at least 1 pixel
    // wide when there are no columns.
    if (IsReport(st)) {
        const int top = HeaderHeight(st) + (row - st.top) * grid.cellHeight;
        const int width = std::max(TotalWidth(st), 1);
        return RECT{-st.hscroll, top, width - st.hscroll, top + grid.cellHeight};
    }
    const int offset = row - st.top;
    int column = offset % grid.perLine;
    int line = offset / grid.perLine;
    if (offset < 0) {
        line = -((-offset + grid.perLine - 1) / grid.perLine);
        column = offset - line * grid.perLine;
    }
    if (View(st) == LVS_LIST)
        std::swap(column, line);
    const int left = column * grid.cellWidth;
    const int top = line * grid.cellHeight;
    return RECT{left, top, left + grid.cellWidth, top + grid.cellHeight};
}

// Splits a row's rectangle into icon and label; a kind that is neither bounds nor icon gets the
// label. In the icon view the label lies below the image, in the others to its right. Without
// images the icon part has no width there and the label starts at the left edge.
RECT ItemPart(ListState& st, int row, int kind) {
    RECT bounds = ItemBounds(st, row);
    if (kind == LVIR_BOUNDS)
        return bounds;
    const bool bigIcons = View(st) == LVS_ICON;
    const CImageList* images = bigIcons ? st.large : st.small;
    if (bigIcons) {
        // The image is centred in its cell and the label takes what is left below it, after a gap
        // of 2 pixels. An image 32 wide in a cell of 75 starts (75 - 32) / 2 = 21 pixels in; one
        // wider than the cell starts at its left edge.
        const int iconBottom = bounds.top + ImageHeight(images) + 2;
        const int iconLeft =
            bounds.left +
            std::max(0, static_cast<int>(bounds.right - bounds.left) - ImageWidth(images)) / 2;
        if (kind == LVIR_ICON)
            return RECT{iconLeft, bounds.top, bounds.right, iconBottom};
        return RECT{bounds.left, iconBottom, bounds.right, bounds.bottom};
    }
    int left = bounds.left;
    int right = bounds.right;
    // The icon and label belong to column 0, which may be displayed anywhere in the row, so its
    // own edges replace those of the whole row.
    if (IsReport(st) && ColumnCount(st) > 0)
        ColumnEdges(st, 0, left, right);
    const int iconRight = left + ImageWidth(images);
    if (kind == LVIR_ICON)
        return RECT{left, bounds.top, iconRight, bounds.bottom};
    // A column narrower than the image would give a right edge left of the left one; the label
    // then becomes empty instead.
    return RECT{iconRight, bounds.top, std::max(iconRight, right), bounds.bottom};
}

// The column under x in the report view; -1 when none.
int ColumnAt(const ListState& st, int x) {
    // The left edge belongs to a column and the right edge to its neighbour, so a point on the
    // border matches one column.
    const int columns = ColumnCount(st);
    for (int column = 0; column < columns; ++column) {
        int left = 0;
        int right = 0;
        if (ColumnEdges(st, column, left, right) && x >= left && x < right)
            return column;
    }
    return -1;
}

// The row under the point; -1 for empty space and the header.
int RowAt(ListState& st, POINT pt) {
    const Grid grid = GridOf(st);
    if (IsReport(st)) {
        const int y = pt.y - HeaderHeight(st);
        // Space beside the last column belongs to no row, so a click there counts as one on empty
        // space.
        if (y < 0 || pt.x < -st.hscroll || pt.x >= TotalWidth(st) - st.hscroll)
            return -1;
        const int row = st.top + y / grid.cellHeight;
        return row < st.count ? row : -1;
    }
    // Tested before the division, since a small negative coordinate would be rounded to 0 and hit
    // the first cell.
    if (pt.x < 0 || pt.y < 0)
        return -1;
    int column = pt.x / grid.cellWidth;
    int line = pt.y / grid.cellHeight;
    if (View(st) == LVS_LIST)
        std::swap(column, line);
    // Rejects the strip left over after the last full cell. With cells of 75 in a width of 320
    // there are 4 per line, and x = 310 gives column 4; without the test it would be taken for the
    // first cell of the next line. After the swap this guards the strip below a list view column.
    if (column >= grid.perLine)
        return -1;
    const int row = st.top + line * grid.perLine + column;
    return row < st.count ? row : -1;
}

// Indexes outside the list are ignored, so callers may pass a focused or edited row that is -1.
void InvalidateRow(ListState& st, int row) {
    if (row < 0 || row >= st.count)
        return;
    RECT bounds = ItemBounds(st, row);
    // Takes in the space to the right of the columns, which the bounds of a report row leave out.
    if (IsReport(st))
        bounds.right = std::max(bounds.right, static_cast<LONG>(Client(st).right));
    InvalidateRect(st.hwnd, &bounds, 1);
}

void LayoutHeader(ListState& st) {
    if (st.header == nullptr)
        return;
    const RECT client = Client(st);
    const int height = HeaderHeight(st);
    if (height == 0) {
        ShowWindow(st.header, SW_HIDE);
        return;
    }
    // The header is moved left by hscroll and must be that much wider to still reach the right
    // edge: scrolled by 40 in a client width of 300, it sits at -40 and is at least 340 wide.
    const int width = std::max(static_cast<int>(client.right) + st.hscroll, TotalWidth(st));
    MoveWindow(st.header, -st.hscroll, 0, width, height, 1);
    ShowWindow(st.header, SW_SHOW);
}

// Scrolling by message, key or wheel comes through here, so callers can pass any row, even a
// negative one. The answer tells whether the top moved; when it did not, nothing is repainted.
bool SetTop(ListState& st, int top) {
    top = std::clamp(top, 0, MaxTop(st));
    if (!IsReport(st)) {
        const int perLine = GridOf(st).perLine;
        // Outside the report view the first row shown has to start a line, or the cells would
        // shift sideways: 13 at 5 per line becomes 10.
        top -= top % perLine;
    }
    if (top == st.top)
        return false;
    st.top = top;
    InvalidateRect(st.hwnd, nullptr, 1);
    // A long list gives the shown rows: they changed.
    if (st.count > AccessibleRowLimit)
        NotifyWinEvent(EVENT_OBJECT_REORDER, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

// The answer tells whether the row exists, not whether the list scrolled. In the report view with
// 11 rows per page, going to row 20 from above makes row 10 the top, so that 20 is the last full
// row.
bool EnsureVisible(ListState& st, int row) {
    if (row < 0 || row >= st.count)
        return false;
    const int page = std::max(1, CountPerPage(st));
    if (row < st.top)
        SetTop(st, row);
    else if (row >= st.top + page)
        SetTop(st, row - page + 1);
    return true;
}

// ---- Cells ----

std::string CellText(const ListState& st, int row, int column) {
    // The owner may write into the buffer or point pszText at a string of its own, so the pointer
    // is read back after the notice. The buffer starts zeroed, and an owner that does not answer
    // gives an empty text. The copy is needed because the buffer ends with this call.
    char buffer[TextBufferSize] = {};
    NMLVDISPINFO info;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = buffer;
    info.item.cchTextMax = TextBufferSize;
    Notify(st, LVN_GETDISPINFOA, &info.hdr);
    return info.item.pszText ? std::string(info.item.pszText) : std::string();
}

int CellImage(const ListState& st, int row) {
    NMLVDISPINFO info;
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = row;
    Notify(st, LVN_GETDISPINFOA, &info.hdr);
    return info.item.iImage;
}

// Built from the sets at each call. SetItemState calls it before and after a change to find out
// what really changed.
UINT RowState(const ListState& st, int row) {
    UINT state = 0;
    if (row == st.focused)
        state |= LVIS_FOCUSED;
    if (st.selected.Contains(row))
        state |= LVIS_SELECTED;
    if (st.cut.Contains(row))
        state |= LVIS_CUT;
    if (st.dropped.Contains(row))
        state |= LVIS_DROPHILITED;
    return state;
}

// ---- What a screen reader sees ----

// The rows the list gives as its items: all of a short list, the shown ones of a long one.
AccessibleRows AccessibleRowsOfList(ListState& st) {
    // One more than the full rows, for the row that is partly visible at the bottom of a report.
    return AccessibleRowsOf(st.count, st.top, CountPerPage(st) + 1);
}

// Tells the accessibility tree of a change to the row (its item, when the list gives it).
void TellRow(ListState& st, DWORD event, int row) {
    const AccessibleRows rows = AccessibleRowsOfList(st);
    // Child ids count from 1 within the rows the list gives, as 0 stands for the list itself. When
    // those start at row 200, row 205 is child 6. For a row outside them no event is sent.
    if (row >= rows.first && row < rows.first + rows.count)
        NotifyWinEvent(event, st.hwnd, OBJID_CLIENT, row - rows.first + 1);
}

// A row reads as its cells' texts, the first column first.
std::string RowName(ListState& st, int row) {
    std::string name = CellText(st, row, 0);
    const int columns = IsReport(st) ? ColumnCount(st) : 1;
    for (int column = 1; column < columns; ++column) {
        const std::string cell = CellText(st, row, column);
        // Empty cells are skipped so that no stray separators are read out: the cells "a", "" and
        // "c" give "a, c".
        if (cell.empty())
            continue;
        if (!name.empty())
            name += ", ";
        name += cell;
    }
    return name;
}

// A list of rows (the shown ones of a long list), each chosen, focused or not; a row takes a
// choice and an activation (a double click).
void DescribeListView(ListState& st, AccessibleQuery& query) {
    query.role = AccessibleRole::List;
    query.name = AccessibleLabelOf(st.hwnd);
    query.selectableItems = true;
    query.multiSelectable = !(Style(st) & LVS_SINGLESEL);
    const RECT client = Client(st);
    const AccessibleRows rows = AccessibleRowsOfList(st);
    query.items.reserve(static_cast<std::size_t>(rows.count));
    for (int row = rows.first; row < rows.first + rows.count; ++row) {
        AccessibleItem item;
        item.role = AccessibleRole::ListItem;
        item.name = RowName(st, row);
        item.selected = st.selected.Contains(row);
        item.focused = row == st.focused;
        const RECT bounds = ItemBounds(st, row);
        // Rows of a short list are described even when scrolled out of view, and these keep the
        // rectangle the item was made with. Shown ones are cut to the client area at the left and
        // right sides.
        if (row >= st.top && bounds.top < client.bottom && bounds.bottom > client.top)
            item.rect = RECT{std::max(bounds.left, client.left), bounds.top,
                             std::min(bounds.right, client.right), bounds.bottom};
        query.items.push_back(std::move(item));
    }
    // OnAccessibleAction carries out these two and refuses others.
    query.actions = {AccessibleSelect, AccessiblePress};
}

void NotifyChanged(ListState& st, int row, UINT oldState, UINT newState) {
    NMLISTVIEW change;
    change.iItem = row;
    change.uOldState = oldState;
    change.uNewState = newState;
    change.uChanged = LVIF_STATE;
    Notify(st, LVN_ITEMCHANGED, &change.hdr);
}

// Changes the bits named in the mask and leaves the rest alone. The change to the row itself is
// reported by SetItemState, not here; code that calls this directly would leave the owner
// uninformed.
void ApplyRowState(ListState& st, int row, UINT state, UINT mask) {
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED) {
            const int before = st.focused;
            if (before != row && before >= 0) {
                // There is one focused row, so giving the focus to another takes it from the old
                // one. That row is a second change which the caller's before and after comparison
                // cannot see, so it is repainted and reported here. RowState is read after the
                // focus is gone, hence the bit added for the old state.
                st.focused = -1;
                InvalidateRow(st, before);
                NotifyChanged(st, before, RowState(st, before) | LVIS_FOCUSED,
                              RowState(st, before));
            }
            st.focused = row;
        } else if (st.focused == row) {
            st.focused = -1;
        }
    }
    const auto apply = [&](RowSet& set, UINT bit) {
        if (!(mask & bit))
            return;
        if (state & bit)
            set.Insert(row);
        else
            set.Erase(row);
    };
    apply(st.selected, LVIS_SELECTED);
    apply(st.cut, LVIS_CUT);
    apply(st.dropped, LVIS_DROPHILITED);
}

// Sets the state bits of a row (-1: every row) and tells the owner what changed.
BOOL SetItemState(ListState& st, int row, UINT state, UINT mask) {
    if (row >= st.count || row < -1)
        return 0;
    if (row >= 0) {
        // Only a real difference leads to a repaint and a notice, so setting a state twice tells
        // the owner once. The answer is 1 in both cases, as it says that the row exists.
        const UINT before = RowState(st, row);
        ApplyRowState(st, row, state, mask);
        const UINT after = RowState(st, row);
        if (before != after) {
            InvalidateRow(st, row);
            if ((before ^ after) & LVIS_SELECTED)
                TellRow(st, EVENT_OBJECT_SELECTION, row);
            // A screen reader follows the keyboard focus, so a focused row is announced only while
            // the list itself has it.
            if ((after & ~before & LVIS_FOCUSED) && GetFocus() == st.hwnd)
                TellRow(st, EVENT_OBJECT_FOCUS, row);
            NotifyChanged(st, row, before, after);
        }
        return 1;
    }
    // With row -1 the sets are changed whole: selecting a million rows stores one range and sends
    // one notice with row -1, where a loop would send a million.
    const auto applyAll = [&](RowSet& set, UINT bit) {
        if (!(mask & bit))
            return;
        if (state & bit)
            set.InsertAll(st.count);
        else
            set.Clear();
    };
    applyAll(st.selected, LVIS_SELECTED);
    applyAll(st.cut, LVIS_CUT);
    applyAll(st.dropped, LVIS_DROPHILITED);
    // Clearing the focus for every row makes sense, but as just one row can have it, a request to
    // set it is ignored.
    if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
        st.focused = -1;
    InvalidateRect(st.hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyChanged(st, -1, 0, state & mask);
    return 1;
}

// The selected rows are walked and the others taken out one by one, so the owner hears of each. A
// row that stays selected is not turned off and on again: with 2, 5 and 7 selected, choosing 5
// reports 2 and 7, and 5 only if the focus moves. Row -1 clears the selection and leaves the focus
// alone.
void SelectOnly(ListState& st, int row) {
    int other = st.selected.Next(-1);
    while (other >= 0) {
        const int next = st.selected.Next(other);
        if (other != row)
            SetItemState(st, other, 0, LVIS_SELECTED);
        other = next;
    }
    if (row >= 0)
        SetItemState(st, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Takes its ends in either order, both included. Rows that were selected already cause no notice,
// so growing a range reports just the new rows. The focus is left to the callers, which place it
// on the moving end.
void SelectRange(ListState& st, int from, int to, bool clearOthers) {
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    if (clearOthers) {
        int other = st.selected.Next(-1);
        while (other >= 0) {
            const int next = st.selected.Next(other);
            if (other < first || other > last)
                SetItemState(st, other, 0, LVIS_SELECTED);
            other = next;
        }
    }
    for (int row = first; row <= last; ++row)
        SetItemState(st, row, LVIS_SELECTED, LVIS_SELECTED);
}

void ClickSelect(ListState& st, int row, WPARAM keys) {
    const bool single = (Style(st) & LVS_SINGLESEL) != 0;
    // A click on empty space clears the selection unless Ctrl or Shift is held, which protects a
    // selection being put together from a missed click.
    if (row < 0) {
        if (!(keys & (MK_CONTROL | MK_SHIFT)))
            SelectOnly(st, -1);
        return;
    }
    if ((keys & MK_SHIFT) && !single && st.mark >= 0) {
        // The mark stays where it is, so further Shift clicks turn around the same row: with the
        // mark at 3, a click on 6 selects 3 to 6, and one on 1 then selects 1 to 3. With Ctrl held
        // too, the rows outside the range keep their selection.
        SelectRange(st, st.mark, row, !(keys & MK_CONTROL));
        SetItemState(st, row, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    // Ctrl turns the one row on or off and moves the focus there in either case. In a
    // single-selection list it counts as a plain click, which keeps a second row from being added.
    if ((keys & MK_CONTROL) && !single) {
        const bool on = st.selected.Contains(row);
        SetItemState(st, row, (on ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
                     LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        SelectOnly(st, row);
    }
    st.mark = row;
}

// ---- Label editing ----

void EndEdit(ListState& st, bool keep) {
    if (st.editRow < 0)
        return;
    const int row = st.editRow;
    // Cleared before the owner is told, because the notice can lead back here, for instance
    // through a loss of focus; the second call then finds no edit and the owner hears of the end
    // once.
    st.editRow = -1;
    // A copy, so the text the notice points to stays unchanged if the owner starts another edit
    // while handling it.
    std::string text = st.editText;
    NMLVDISPINFO info;
    info.item.iItem = row;
    info.item.mask = LVIF_TEXT;
    // A null text tells the owner that the edit was cancelled. The list stores no label itself: a
    // kept text shows after the edit only if the owner takes it over and gives it back on the next
    // request.
    info.item.pszText = keep ? text.data() : nullptr;
    Notify(st, LVN_ENDLABELEDITA, &info.hdr);
    InvalidateRow(st, row);
}

BOOL BeginEdit(ListState& st, int row) {
    // An edit in progress is finished and kept first, as there is one editRow and one text. This
    // happens even when the new row turns out to be invalid and the answer is 0.
    EndEdit(st, true);
    if (row < 0 || row >= st.count)
        return 0;
    EnsureVisible(st, row);
    st.editRow = row;
    st.editText = CellText(st, row, 0);
    SetFocus(st.hwnd);
    InvalidateRow(st, row);
    return 1;
}

// While a label is edited every key is reported as used, so the arrows and Home do not move the
// selection behind the editor. Printable characters arrive separately, through WM_CHAR.
bool EditKey(ListState& st, WPARAM key) {
    if (st.editRow < 0)
        return false;
    if (key == VK_RETURN)
        EndEdit(st, true);
    else if (key == VK_ESCAPE)
        EndEdit(st, false);
    else if (key == VK_BACK && !st.editText.empty()) {
        st.editText.pop_back();
        InvalidateRow(st, st.editRow);
    }
    return true;
}

// ---- Painting ----

struct PaintContext {
    HDC dc = nullptr;
    RECT area;
    // The owner's answer for the whole list. Rows look here to learn whether the owner wants to be
    // asked about each of them.
    LRESULT drawFlags = CDRF_DODEFAULT;
};

// Sends one drawing stage to the owner and returns its CDRF flags, which decide about the next
// finer stage: the list's answer about rows, a row's answer about its cells. The rectangle is
// passed on as a copy, so the owner cannot move the caller's layout.
LRESULT CustomDraw(const ListState& st, HDC dc, DWORD stage, int row, int column, RECT rect,
                   UINT itemState) {
    NMLVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = rect;
    draw.nmcd.dwItemSpec = static_cast<std::uintptr_t>(row);
    draw.nmcd.uItemState = itemState;
    draw.iSubItem = column;
    draw.clrTextBk = st.textBackground;
    return Notify(st, NM_CUSTOMDRAW, &draw.nmcd.hdr);
}

// Decides how a row looks, not whether it is selected: without the focus the selection is hidden
// unless LVS_SHOWSELALWAYS is set. A drop target is shown in either case, since the focus may be
// elsewhere during a drag.
bool ShowsSelected(const ListState& st, int row) {
    if (st.dropped.Contains(row))
        return true;
    return st.selected.Contains(row) &&
           (GetFocus() == st.hwnd || (Style(st) & LVS_SHOWSELALWAYS) != 0);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
}

void DrawCellText(HDC dc, const std::string& text, RECT rect, int format) {
    UINT align = DT_LEFT;
    if ((format & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        align = DT_RIGHT;
    else if ((format & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        align = DT_CENTER;
    rect.left += 2;
    // Keeps a column narrower than the margins from producing a rectangle with its sides crossed.
    rect.right = std::max(rect.left, rect.right - 2);
    // DT_NOPREFIX lets an ampersand in the text appear as it is instead of underlining the next
    // letter.
    DrawTextA(dc, text.c_str(), -1, &rect,
              align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// The editor is painted and not a window of its own: a filled label area, a frame of one pixel and
// the text. The bar at the end stands for the caret and is added for drawing only, so it does not
// get into editText.
void DrawEditor(ListState& st, HDC dc) {
    RECT box = ItemPart(st, st.editRow, LVIR_LABEL);
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    const HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    RECT edges[4] = {{box.left, box.top, box.right, box.top + 1},
                     {box.left, box.bottom - 1, box.right, box.bottom},
                     {box.left, box.top, box.left + 1, box.bottom},
                     {box.right - 1, box.top, box.right, box.bottom}};
    for (const RECT& edge : edges)
        FillRect(dc, edge, frame);
    DeleteObject(frame);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawCellText(dc, st.editText + "|", box, LVCFMT_LEFT);
}

void DrawRowDefault(ListState& st, const PaintContext& paint, int row) {
    const RECT bounds = ItemBounds(st, row);
    const bool selected = ShowsSelected(st, row);
    const UINT itemState = (selected ? CDIS_SELECTED : 0) | (row == st.focused ? CDIS_FOCUS : 0);
    LRESULT rowFlags = CDRF_DODEFAULT;
    // Rows are announced only when the owner asked for it at the CDDS_PREPAINT stage; otherwise
    // rowFlags stays at the default and the cells are not announced either.
    if (paint.drawFlags & CDRF_NOTIFYITEMDRAW)
        rowFlags = CustomDraw(st, paint.dc, CDDS_ITEMPREPAINT, row, 0, bounds, itemState);
    if (rowFlags & CDRF_SKIPDEFAULT)
        return;
    // The highlight covers the whole row in a report but just the label in the other views. It has
    // to come before image and text, which are drawn over it.
    if (selected)
        FillSolid(paint.dc, IsReport(st) ? bounds : ItemPart(st, row, LVIR_LABEL),
                  GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(paint.dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const CImageList* images = View(st) == LVS_ICON ? st.large : st.small;
    const RECT icon = ItemPart(st, row, LVIR_ICON);
    // The owner is asked for an image number only when there is a list to take it from.
    if (images != nullptr)
        ImageList_Draw(images, CellImage(st, row), paint.dc, icon.left, icon.top,
                       ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
    // At least one pass, so that a report without columns still shows the first text of each row.
    const int columns = IsReport(st) ? std::max(1, ColumnCount(st)) : 1;
    for (int column = 0; column < columns; ++column) {
        RECT cell = ItemPart(st, row, LVIR_LABEL);
        HDITEM item;
        item.mask = HDI_FORMAT;
        // Column 0 keeps the label part, to the right of the icon; the others take their full
        // width from the header.
        if (column > 0) {
            int left = 0;
            int right = 0;
            ColumnEdges(st, column, left, right);
            cell = RECT{left, bounds.top, right, bounds.bottom};
        }
        if (IsReport(st) && st.header)
            SendMessage(st.header, HDM_GETITEM, static_cast<WPARAM>(column),
                        reinterpret_cast<LPARAM>(&item));
        // A cell the owner draws itself is skipped, and the following columns are still drawn.
        if ((rowFlags & CDRF_NOTIFYSUBITEMDRAW) &&
            (CustomDraw(st, paint.dc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, column, cell,
                        itemState) &
             CDRF_SKIPDEFAULT))
            continue;
        const int format = View(st) == LVS_ICON ? LVCFMT_CENTER : item.fmt;
        DrawCellText(paint.dc, CellText(st, row, column), cell, format);
    }
    // Drawn last so that no cell covers it, and only while the list has the keyboard focus.
    if (row == st.focused && GetFocus() == st.hwnd)
        DrawFocusRect(paint.dc, bounds);
}

void DrawRowOwner(ListState& st, const PaintContext& paint, int row) {
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(st.hwnd));
    draw.itemID = static_cast<UINT>(row);
    draw.itemAction = ODA_DRAWENTIRE;
    // The selection is handed over as it is, without the focus rule of ShowsSelected; how it looks
    // in an inactive list is for the owner to decide.
    draw.itemState = (st.selected.Contains(row) ? ODS_SELECTED : 0) |
                     (row == st.focused && GetFocus() == st.hwnd ? ODS_FOCUS : 0);
    draw.hwndItem = st.hwnd;
    draw.hDC = paint.dc;
    draw.rcItem = ItemBounds(st, row);
    SendReflected(st.hwnd, OCM_DRAWITEM, WM_DRAWITEM, reinterpret_cast<LPARAM>(&draw));
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not count and the
// neighbours of an invalid row are not redrawn.
bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Paint(ListState& st) {
    PAINTSTRUCT ps;
    PaintContext paint;
    paint.dc = BeginPaint(st.hwnd, &ps);
    paint.area = ps.rcPaint;
    if (paint.dc != nullptr) {
        const HGDIOBJ oldFont = SelectObject(paint.dc, st.font);
        SetBkMode(paint.dc, TRANSPARENT);
        SetTextColor(paint.dc, GetSysColor(COLOR_WINDOWTEXT));
        const RECT client = Client(st);
        paint.drawFlags = CustomDraw(st, paint.dc, CDDS_PREPAINT, 0, 0, client, 0);
        if (!(paint.drawFlags & CDRF_SKIPDEFAULT)) {
            // One line more than the full ones covers the line cut off at the bottom. With 11 full
            // report rows and the top at 5, rows 5 to 16 are looked at. Bounding the loop this way
            // makes the cost depend on the window and not on the length of the list.
            const int last = std::min(st.count, st.top + CountPerPage(st) + GridOf(st).perLine);
            for (int row = st.top; row < last; ++row) {
                if (!Intersects(ItemBounds(st, row), paint.area))
                    continue;
                if (IsOwnerDrawn(st))
                    DrawRowOwner(st, paint, row);
                else
                    DrawRowDefault(st, paint, row);
            }
            // After the rows, as the editor has to cover the label drawn underneath.
            if (st.editRow >= st.top && st.editRow < last)
                DrawEditor(st, paint.dc);
        }
        // Sent even when the owner skipped the default drawing, since the two flags are
        // independent.
        if (paint.drawFlags & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(st, paint.dc, CDDS_POSTPAINT, 0, 0, client, 0);
        // The font must be taken out of the device context before it is given back.
        SelectObject(paint.dc, oldFont);
    }
    EndPaint(st.hwnd, &ps);
}

// ---- Fonts ----

void SetFont(ListState& st, HFONT font) {
    // Null means the list's own font, which is how OnCreate sets up a new list. The row and header
    // heights depend on the text height, so the measured height is dropped and the header laid out
    // again here.
    st.font = font != nullptr ? font : st.ownFont;
    st.textHeight = FontTextHeight(st.font, st.textHeight);
    st.measuredHeight = 0;
    if (st.header)
        SendMessage(st.header, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), 0);
    LayoutHeader(st);
}

// ---- Messages ----

NMITEMACTIVATE Activation(ListState& st, int row, POINT pt, WPARAM keys) {
    NMITEMACTIVATE click;
    click.iItem = row;
    // A point beside the columns gives column 0 rather than -1; whether a row was hit is told by
    // iItem alone.
    click.iSubItem = IsReport(st) ? std::max(0, ColumnAt(st, pt.x)) : 0;
    click.ptAction = pt;
    click.uKeyFlags =
        ((keys & MK_CONTROL) ? LVKF_CONTROL : 0) | ((keys & MK_SHIFT) ? LVKF_SHIFT : 0);
    return click;
}

POINT PointOf(LPARAM lParam) {
    return POINT{PointParamX(lParam), PointParamY(lParam)};
}

LRESULT OnLeftDown(ListState& st, WPARAM keys, LPARAM lParam) {
    // The edit ends before the row is looked up, because the owner may change the list when it
    // receives the new label.
    EndEdit(st, true);
    if (GetFocus() != st.hwnd)
        SetFocus(st.hwnd);
    const POINT pt = PointOf(lParam);
    const int row = RowAt(st, pt);
    ClickSelect(st, row, keys);
    st.pressRow = row;
    st.pressPoint = pt;
    st.pressed = true;
    st.dragging = false;
    // The capture brings the moves and the release here even when the pointer leaves the window,
    // which a drag out of the list needs.
    SetCapture(st.hwnd);
    return 0;
}

LRESULT OnMouseMove(ListState& st, LPARAM lParam) {
    if (!st.pressed || st.dragging || st.pressRow < 0)
        return 0;
    const POINT pt = PointOf(lParam);
    // A drag starts once either axis has moved by more than DragDistance, so a slight tremble of
    // the hand still counts as a click.
    if (std::abs(pt.x - st.pressPoint.x) <= DragDistance &&
        std::abs(pt.y - st.pressPoint.y) <= DragDistance)
        return 0;
    // Both flags change before the owner is told, since it may run the whole drag inside the
    // notice. With pressed off, the later release does not report a click. The notice carries the
    // place of the press, not the present one, so the owner can tell which part of the row was
    // grabbed.
    st.dragging = true;
    st.pressed = false;
    if (GetCapture() == st.hwnd)
        ReleaseCapture();
    NMLISTVIEW drag;
    drag.iItem = st.pressRow;
    drag.ptAction = st.pressPoint;
    Notify(st, LVN_BEGINDRAG, &drag.hdr);
    return 0;
}

LRESULT OnLeftUp(ListState& st, WPARAM keys) {
    if (!st.pressed)
        return 0;
    st.pressed = false;
    if (GetCapture() == st.hwnd)
        ReleaseCapture();
    // The click is reported for the row and point of the press, even if the pointer was let go a
    // little further on.
    NMITEMACTIVATE click = Activation(st, st.pressRow, st.pressPoint, keys);
    Notify(st, NM_CLICK, &click.hdr);
    return 0;
}

LRESULT OnKeyDown(ListState& st, WPARAM key) {
    if (EditKey(st, key))
        return 0;
    if (key == 0x71 /* F2 */ && (Style(st) & LVS_EDITLABELS)) {
        BeginEdit(st, st.focused);
        return 0;
    }
    // Return activates the focused row, as a double click does.
    if (key == VK_RETURN) {
        NMHDR block;
        Notify(st, NM_RETURN, &block);
        return 0;
    }
    const int page = std::max(1, CountPerPage(st));
    const int step = IsReport(st) ? 1 : GridOf(st).perLine;
    int target = st.focused;
    switch (key) {
    case VK_UP:
        // Along a column the rows follow each other in the report and list views, so Up and Down
        // move by 1 there. In the icon views they move by a line: at 4 per line, Down goes from 5
        // to 9. Left and Right do the reverse, jumping a whole column in the list view.
        target -= IsReport(st) || View(st) == LVS_LIST ? 1 : step;
        break;
    case VK_DOWN:
        target += IsReport(st) || View(st) == LVS_LIST ? 1 : step;
        break;
    case VK_LEFT:
        target -= View(st) == LVS_LIST ? GridOf(st).perLine : 1;
        break;
    case VK_RIGHT:
        target += View(st) == LVS_LIST ? GridOf(st).perLine : 1;
        break;
    case VK_PRIOR:
        target -= page;
        break;
    case VK_NEXT:
        target += page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = st.count - 1;
        break;
    default:
        return 0;
    }
    // Must come before the clamp, whose upper bound would be -1 in an empty list, below the lower
    // one.
    if (st.count == 0)
        return 0;
    // Also settles the start without a focused row: from -1, Down leads to row 0, and Up gives -2
    // and so row 0 too.
    target = std::clamp(target, 0, st.count - 1);
    const bool shift = (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0;
    // The mark is left in place while Shift is held, so the range shrinks again when the keys go
    // back toward it. Without Shift the target becomes the new mark.
    if (shift && st.mark >= 0 && !(Style(st) & LVS_SINGLESEL)) {
        SelectRange(st, st.mark, target, true);
        SetItemState(st, target, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        SelectOnly(st, target);
        st.mark = target;
    }
    EnsureVisible(st, target);
    return 0;
}

LRESULT OnScroll(ListState& st, WPARAM wParam) {
    const int code = static_cast<int>(wParam & 0xFFFF);
    const int position = static_cast<int>((wParam >> 16) & 0xFFFF);
    const int line = IsReport(st) ? 1 : GridOf(st).perLine;
    const int page = std::max(line, CountPerPage(st));
    switch (code) {
    case SB_LINEUP:
        // Going past either end is harmless here and below, as SetTop limits the row.
        SetTop(st, st.top - line);
        break;
    case SB_LINEDOWN:
        SetTop(st, st.top + line);
        break;
    case SB_PAGEUP:
        SetTop(st, st.top - page);
        break;
    case SB_PAGEDOWN:
        SetTop(st, st.top + page);
        break;
    case SB_TOP:
        SetTop(st, 0);
        break;
    case SB_BOTTOM:
        SetTop(st, MaxTop(st));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The 16-bit thumb position covers lists of any length proportionally.
        const int maxTop = MaxTop(st);
        // Small lists use the position as the row. Beyond 65535 it is scaled: with a largest top
        // of 200000, position 32768 gives row 100001. The product is above 6 billion there, which
        // is why it is computed in long long.
        const long long top =
            maxTop <= 0xFFFF ? position : static_cast<long long>(position) * maxTop / 0xFFFF;
        SetTop(st, static_cast<int>(top));
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT OnHeaderNotify(ListState& st, const NMHDR* block) {
    // The sender is checked before the cast below, because a notice from another window need not
    // be an NMHEADER.
    if (block == nullptr || block->hwndFrom != st.header)
        return 0;
    const auto* header = reinterpret_cast<const NMHEADER*>(block);
    if (block->code == HDN_ITEMCLICKA) {
        NMLISTVIEW click;
        // Row -1 tells the owner that the click was on the header and not in a row.
        click.iItem = -1;
        click.iSubItem = header->iItem;
        Notify(st, LVN_COLUMNCLICK, &click.hdr);
    } else if (block->code == HDN_ITEMCHANGEDA) {
        LayoutHeader(st);
        InvalidateRect(st.hwnd, nullptr, 1);
    }
    return 0;
}

LRESULT OnColumn(ListState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    const int column = static_cast<int>(wParam);
    const bool carriesColumn =
        message == LVM_INSERTCOLUMNA || message == LVM_SETCOLUMNA || message == LVM_GETCOLUMNA;
    // For these three messages lParam is a pointer to a column; for the others it is a width or
    // unused and must not be read as one.
    auto* request = carriesColumn ? reinterpret_cast<LVCOLUMN*>(lParam) : nullptr;
    HDITEM item;
    if (request != nullptr) {
        // Carries over just the fields the caller marked, so setting a width leaves the title and
        // alignment of the column alone. HDF_STRING marks the header item as text and is taken off
        // again for LVM_GETCOLUMNA.
        item.mask = ((request->mask & LVCF_WIDTH) ? HDI_WIDTH : 0) |
                    ((request->mask & LVCF_TEXT) ? HDI_TEXT : 0) |
                    ((request->mask & LVCF_FMT) ? HDI_FORMAT : 0);
        item.cxy = request->cx;
        item.pszText = request->pszText;
        item.cchTextMax = request->cchTextMax;
        item.fmt = request->fmt | HDF_STRING;
    }
    LRESULT result = -1;
    switch (message) {
    case LVM_INSERTCOLUMNA:
        if (request == nullptr || st.header == nullptr)
            return -1;
        result = SendMessage(st.header, HDM_INSERTITEM, wParam, reinterpret_cast<LPARAM>(&item));
        break;
    case LVM_SETCOLUMNA:
        if (request == nullptr || st.header == nullptr)
            return 0;
        result = SendMessage(st.header, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&item));
        break;
    case LVM_GETCOLUMNA:
        if (request == nullptr || st.header == nullptr ||
            !SendMessage(st.header, HDM_GETITEM, wParam, reinterpret_cast<LPARAM>(&item)))
            return 0;
        request->cx = item.cxy;
        request->fmt = item.fmt & ~HDF_STRING & ~HDF_OWNERDRAW;
        request->iSubItem = column;
        return 1;
    case LVM_DELETECOLUMN:
        result = st.header ? SendMessage(st.header, HDM_DELETEITEM, wParam, 0) : 0;
        break;
    case LVM_GETCOLUMNWIDTH: {
        // In the list view the columns are made by the layout and share one width, so the header
        // is not asked.
        if (View(st) == LVS_LIST)
            return st.listColumnWidth;
        int left = 0;
        int right = 0;
        return ColumnEdges(st, column, left, right) ? right - left : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
        // The width is the low word, read as signed. In the list view a negative one ends up as 1,
        // through the limit below.
        const int width = static_cast<std::int16_t>(lParam & 0xFFFF);
        if (View(st) == LVS_LIST || ColumnCount(st) <= column) {
            st.listColumnWidth = std::max(1, width);
            result = 1;
            break;
        }
        item.mask = HDI_WIDTH;
        item.cxy = width;
        result = SendMessage(st.header, HDM_SETITEM, wParam, reinterpret_cast<LPARAM>(&item));
        break;
    }
    default:
        return 0;
    }
    // Reached by the messages that change something; the queries have returned before this,
    // without a repaint.
    LayoutHeader(st);
    InvalidateRect(st.hwnd, nullptr, 1);
    return result;
}

LRESULT OnGetItem(ListState& st, LVITEM* item) {
    if (item == nullptr || item->iItem < 0 || item->iItem >= st.count)
        return 0;
    // The caller receives the state bits it named in stateMask and no others.
    if (item->mask & LVIF_STATE)
        item->state = RowState(st, item->iItem) & item->stateMask;
    if (item->mask & (LVIF_TEXT | LVIF_IMAGE)) {
        NMLVDISPINFO info;
        // The request is passed on as a copy that still points to the caller's text buffer, so an
        // owner that fills the buffer has already delivered the text. The image number is in the
        // copy and has to be brought back.
        info.item = *item;
        info.item.mask &= LVIF_TEXT | LVIF_IMAGE;
        Notify(st, LVN_GETDISPINFOA, &info.hdr);
        if (item->mask & LVIF_IMAGE)
            item->iImage = info.item.iImage;
        // A changed pointer means that the owner answered with a string of its own, which is then
        // copied within the caller's limit. With the same pointer there is nothing to copy.
        if ((item->mask & LVIF_TEXT) && info.item.pszText != item->pszText && info.item.pszText)
            CopyItemText(info.item.pszText, item->pszText, item->cchTextMax);
    }
    return 1;
}

LRESULT OnItemRect(ListState& st, UINT message, WPARAM wParam, RECT* rect) {
    const int row = static_cast<int>(wParam);
    if (rect == nullptr || row < 0 || row >= st.count)
        return 0;
    // The rectangle is input as well as output: left holds the part wanted and, for a sub-item,
    // top holds the column. They must be read before the answer overwrites them.
    const int kind = rect->left;
    // Column 0 goes on to ItemPart, which can tell its icon from its label; the columns after it
    // have one part only.
    if (message == LVM_GETSUBITEMRECT && rect->top > 0) {
        int left = 0;
        int right = 0;
        if (!ColumnEdges(st, rect->top, left, right))
            return 0;
        const RECT bounds = ItemBounds(st, row);
        *rect = RECT{left, bounds.top, right, bounds.bottom};
        return 1;
    }
    *rect = ItemPart(st, row, kind);
    return 1;
}

LRESULT OnHitTest(ListState& st, LVHITTESTINFO* info) {
    if (info == nullptr)
        return -1;
    info->iItem = RowAt(st, info->pt);
    info->iSubItem = IsReport(st) ? std::max(0, ColumnAt(st, info->pt.x)) : 0;
    // Any place in a row counts as its label unless the test below finds the point on the icon.
    info->flags = info->iItem < 0 ? LVHT_NOWHERE : LVHT_ONITEMLABEL;
    if (info->iItem >= 0) {
        const RECT icon = ItemPart(st, info->iItem, LVIR_ICON);
        if (info->pt.x >= icon.left && info->pt.x < icon.right && info->pt.y >= icon.top &&
            info->pt.y < icon.bottom)
            info->flags = LVHT_ONITEMICON;
    }
    return info->iItem;
}

LRESULT OnNextItem(const ListState& st, int start, LPARAM flags) {
    if (flags & LVNI_SELECTED) {
        // The search begins after start, so -1 finds the first row and passing each answer back
        // walks through the selection. With rows 2 to 4 selected, 2 leads to 3 and 4 to -1. If the
        // focus is asked for too, selected rows without it are passed over.
        int row = st.selected.Next(start);
        while (row >= 0 && (flags & LVNI_FOCUSED) && row != st.focused)
            row = st.selected.Next(row);
        return row;
    }
    if (flags & LVNI_FOCUSED)
        return st.focused > start ? st.focused : -1;
    return start + 1 < st.count ? start + 1 : -1;
}

LRESULT OnSetCount(ListState& st, WPARAM count) {
    // A larger number would turn negative as an int and upset every range check.
    st.count = static_cast<int>(std::min<WPARAM>(count, 0x7FFFFFFF));
    // States of rows past the new end are dropped, so they do not come back when the list grows
    // again. The rows that remain keep theirs, and no change notices are sent for the lost ones.
    st.selected.Truncate(st.count);
    st.cut.Truncate(st.count);
    st.dropped.Truncate(st.count);
    if (st.focused >= st.count)
        st.focused = -1;
    if (st.mark >= st.count)
        st.mark = -1;
    if (st.editRow >= st.count)
        st.editRow = -1;
    // After the count is set, since MaxTop depends on it: a list that became shorter is pulled
    // back so that rows are in view.
    st.top = std::clamp(st.top, 0, MaxTop(st));
    InvalidateRect(st.hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_REORDER, st.hwnd, OBJID_CLIENT, CHILDID_SELF);
    return 1;
}

// A screen reader chooses a row (as a click does) or activates it (as a double click does).
LRESULT OnAccessibleAction(ListState& st, WPARAM action, LPARAM item) {
    const AccessibleRows rows = AccessibleRowsOfList(st);
    // The item counts from 0 within the rows given to the reader, unlike the child ids of the
    // events: item 3 of rows that start at 200 is row 203. A disabled list refuses, as it would
    // refuse the mouse.
    if (item < 0 || item >= rows.count || !IsWindowEnabled(st.hwnd) ||
        (action != AccessibleSelect && action != AccessiblePress))
        return 0;
    const int row = rows.first + static_cast<int>(item);
    SelectOnly(st, row);
    st.mark = row;
    EnsureVisible(st, row);
    if (action == AccessiblePress) {
        NMITEMACTIVATE click;
        click.iItem = row;
        click.iSubItem = 0;
        const RECT bounds = ItemBounds(st, row);
        // There was no pointer, so a point just inside the row's corner is reported, for owners
        // that look the row up from it.
        click.ptAction = POINT{bounds.left + 1, bounds.top + 1};
        click.uKeyFlags = 0;
        Notify(st, NM_DBLCLK, &click.hdr);
    }
    return 1;
}

LRESULT OnListMessage(ListState& st, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LVM_GETBKCOLOR:
        return st.background;
    case LVM_SETBKCOLOR:
        st.background = static_cast<COLORREF>(lParam);
        InvalidateRect(st.hwnd, nullptr, 1);
        return 1;
    case LVM_SETTEXTBKCOLOR:
        st.textBackground = static_cast<COLORREF>(lParam);
        return 1;
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL ? st.small : st.large);
    case LVM_SETIMAGELIST: {
        // A reference to the slot in question, so the same lines serve both sizes. The old list is
        // returned because the caller still owns it and may want to delete it.
        const CImageList*& slot = wParam == LVSIL_SMALL ? st.small : st.large;
        const CImageList* before = slot;
        slot = reinterpret_cast<const CImageList*>(lParam);
        InvalidateRect(st.hwnd, nullptr, 1);
        return reinterpret_cast<LRESULT>(before);
    }
    case LVM_GETITEMCOUNT:
        return st.count;
    case LVM_SETITEMCOUNT:
        return OnSetCount(st, wParam);
    case LVM_GETITEMA:
        return OnGetItem(st, reinterpret_cast<LVITEM*>(lParam));
    case LVM_GETITEMTEXTA: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (item == nullptr || static_cast<int>(wParam) >= st.count)
            return 0;
        item->iItem = static_cast<int>(wParam);
        // Whatever mask the caller left is replaced, so that only the text is asked for.
        item->mask = LVIF_TEXT;
        OnGetItem(st, item);
        return item->pszText ? static_cast<LRESULT>(std::strlen(item->pszText)) : 0;
    }
    case LVM_GETITEMSTATE:
        return static_cast<int>(wParam) < st.count
                   ? RowState(st, static_cast<int>(wParam)) & static_cast<UINT>(lParam)
                   : 0;
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        return item ? SetItemState(st, static_cast<int>(wParam), item->state, item->stateMask) : 0;
    }
    case LVM_GETNEXTITEM:
        return OnNextItem(st, static_cast<int>(wParam), lParam);
    case LVM_GETSELECTEDCOUNT:
        return st.selected.Count();
    case LVM_GETSELECTIONMARK:
        return st.mark;
    case LVM_SETSELECTIONMARK: {
        const int before = st.mark;
        st.mark = static_cast<int>(lParam);
        return before;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT:
        return OnItemRect(st, message, wParam, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
        return OnHitTest(st, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(st, static_cast<int>(wParam));
    case LVM_SCROLL: {
        const int dy = static_cast<int>(lParam);
        // The distance is given in pixels but the list scrolls by whole rows: 40 pixels at 17 per
        // row move it by 2, and less than one height does not move it.
        const int rows = dy / std::max(1, GridOf(st).cellHeight);
        SetTop(st, st.top + (IsReport(st) ? rows : rows * GridOf(st).perLine));
        return 1;
    }
    case LVM_GETTOPINDEX:
        return st.top;
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage(st);
    case LVM_REDRAWITEMS:
        // Limited to the rows on the page and one more, so a request to redraw a whole huge list
        // costs no more than one for the page.
        for (int row = std::max(static_cast<int>(wParam), st.top);
             row <= static_cast<int>(lParam) && row < st.top + CountPerPage(st) + 1; ++row)
            InvalidateRow(st, row);
        return 1;
    case LVM_UPDATE:
        InvalidateRow(st, static_cast<int>(wParam));
        // Paints at once instead of waiting for the next paint message.
        UpdateWindow(st.hwnd);
        return 1;
    case LVM_ARRANGE:
        SetTop(st, 0);
        InvalidateRect(st.hwnd, nullptr, 1);
        return 1;
    case LVM_EDITLABELA:
        return BeginEdit(st, static_cast<int>(wParam));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(st.header);
    case LVM_SETICONSPACING: {
        const LRESULT before =
            MAKELPARAM(static_cast<unsigned>(st.spacingX), static_cast<unsigned>(st.spacingY));
        st.spacingX = static_cast<int>(lParam & 0xFFFF);
        st.spacingY = static_cast<int>((lParam >> 16) & 0xFFFF);
        InvalidateRect(st.hwnd, nullptr, 1);
        return before;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD before = st.exStyle;
        // A mask of 0 stands for all bits. Otherwise the bits outside it are kept: with 0x30 set,
        // a mask of 0x10 and a value of 0 leave 0x20.
        const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        st.exStyle = (st.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return before;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return st.exStyle;
    case LVM_GETCOLUMNORDERARRAY:
        return st.header ? SendMessage(st.header, HDM_GETORDERARRAY, wParam, lParam) : 0;
    case LVM_SETCOLUMNORDERARRAY: {
        if (st.header == nullptr || !SendMessage(st.header, HDM_SETORDERARRAY, wParam, lParam))
            return 0;
        LayoutHeader(st);
        InvalidateRect(st.hwnd, nullptr, 1);
        return 1;
    }
    default:
        // What is not handled above goes to the column messages, which answer 0 for a message they
        // do not know either.
        return OnColumn(st, message, wParam, lParam);
    }
}

// The whole block of numbers is taken from the switch in ListViewProc, so a message in this range
// does not reach DefWindowProc.
bool IsListMessage(UINT message) {
    return message >= LVM_FIRST && message <= LVM_FIRST + 0xFF;
}

LRESULT OnCreate(HWND hwnd) {
    auto st = std::make_unique<ListState>();
    st->hwnd = hwnd;
    st->background = GetSysColor(COLOR_WINDOW);
    st->textBackground = st->background;
    st->ownFont = CreateControlFont();
    RegisterHeaderClass();
    // Made for every view, as the view can change later. It starts hidden at a size of 1 by 1;
    // LayoutHeader gives it its place and shows it in the report view.
    st->header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD, 0, 0, 1, 1, hwnd, 0);
    // Taken before the move, after which st is empty. The object itself does not move, so the
    // reference stays good, and SetFont finds the state already in the map should a message arrive
    // meanwhile.
    ListState& state = *st;
    ListStates()[hwnd] = std::move(st);
    SetFont(state, nullptr);
    return 0;
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return OnCreate(hwnd);
    ListState* found = FindList(hwnd);
    if (found == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ListState& st = *found;
    if (IsListMessage(message))
        return OnListMessage(st, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        if (st.ownFont != nullptr)
            DeleteObject(st.ownFont);
        // This frees the state that st refers to, so nothing may use st afterwards. Later messages
        // of the window find no state and go to DefWindowProc.
        ListStates().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(st);
        return 0;
    case WM_ERASEBKGND: {
        FillSolid(reinterpret_cast<HDC>(wParam), Client(st), st.background);
        return 1;
    }
    case WM_SETREDRAW:
        SetRedraw(hwnd, static_cast<BOOL>(wParam));
        return 0;
    case WM_SETFONT:
        SetFont(st, reinterpret_cast<HFONT>(wParam));
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.font);
    case WM_SIZE:
        LayoutHeader(st);
        // A larger window shows more rows, which lowers the largest top; without the limit there
        // would be empty space below the last row.
        st.top = std::clamp(st.top, 0, MaxTop(st));
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_WINDOWPOSCHANGED:
        st.measuredHeight = 0;
        LayoutHeader(st);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Leaving the list keeps the typed text, as Return would; only Escape throws it away.
        if (message == WM_KILLFOCUS)
            EndEdit(st, true);
        // The highlight and the focus rectangle depend on the keyboard focus, so the rows look
        // different after the change.
        InvalidateRect(hwnd, nullptr, 1);
        if (message == WM_SETFOCUS)
            TellRow(st, EVENT_OBJECT_FOCUS, st.focused);
        NMHDR block;
        Notify(st, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &block);
        return 0;
    }
    case WM_GETOBJECT:
        if (lParam)
            DescribeListView(st, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        return OnAccessibleAction(st, wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLeftDown(st, wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(st, lParam);
    case WM_LBUTTONUP:
        return OnLeftUp(st, wParam);
    case WM_LBUTTONDBLCLK: {
        NMITEMACTIVATE click = Activation(st, RowAt(st, PointOf(lParam)), PointOf(lParam), wParam);
        Notify(st, NM_DBLCLK, &click.hdr);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        st.rightRow = RowAt(st, PointOf(lParam));
        // A press on a selected row keeps the selection, so that a menu opened by the release can
        // act on the whole group. Another row is selected alone first, and empty space changes
        // nothing.
        if (st.rightRow >= 0 && !st.selected.Contains(st.rightRow)) {
            SelectOnly(st, st.rightRow);
            st.mark = st.rightRow;
        }
        return 0;
    }
    case WM_RBUTTONUP: {
        NMITEMACTIVATE click = Activation(st, st.rightRow, PointOf(lParam), wParam);
        // Reset before the owner is told, since it may handle other messages, such as those of a
        // menu, inside the notice.
        st.rightRow = -1;
        Notify(st, NM_RCLICK, &click.hdr);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
        const int line = IsReport(st) ? 1 : GridOf(st).perLine;
        // The high word is signed and positive when turned away from the user: 240 is 2 notches
        // and moves a report up by 6 rows, and -120 moves it down by 3. The icon and list views
        // move by as many lines.
        SetTop(st, st.top - delta / WheelDelta * WheelLines * line);
        return 0;
    }
    case WM_VSCROLL:
        return OnScroll(st, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(st, wParam);
    case WM_CHAR:
        // Backspace, Return and Escape can also arrive as characters; EditKey has dealt with them,
        // so control codes must not get into the text. The upper limit keeps each value within one
        // byte.
        if (st.editRow >= 0 && wParam >= 0x20 && wParam < 0x100 && wParam != 0x7F) {
            st.editText.push_back(static_cast<char>(wParam));
            InvalidateRow(st, st.editRow);
        }
        return 0;
    case WM_NOTIFY:
        return OnHeaderNotify(st, reinterpret_cast<const NMHDR*>(lParam));
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // The press is given up when the capture is lost, so a release that comes later does not
        // count as a click.
        st.pressed = false;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterListViewClass() {
    // OnCreate needs the header class to make its child window, and it registers the class itself
    // as well, so repeated calls must be possible.
    RegisterHeaderClass();
    RegisterControlClass(WC_LISTVIEW, &ListViewProc);
}

} // namespace plat
