/*
 * Paints a list control and its column header by hand and translates the list's notifications into
 * calls on the owning ListControl. Draw requests reach RZListCtrl::OnWndMsg: those for rows go to
 * DrawItem, which paints the first column and hands the others to DrawCells, while those for
 * header items go to RZHeaderCtrl::DrawItem. The owner may draw a cell or its text itself before
 * the default drawing applies. AttachHeader has to run once the list window and its header exist,
 * since it installs the header's window procedure. Fast thumb dragging sets scrollPending, which
 * holds back most row painting until a timer or the end of the scroll invalidates the owner.
 */
#include "framework/window/rzlistctrl.h"

#include "framework/base/ustring.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/window/listcontrol.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"
#include "platform/controls/commoncontrols.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// A control's parent receives WM_DRAWITEM and WM_MEASUREITEM; adding OCM__BASE gives the numbers
// under which they are reflected to the control itself. The list thereby tells requests about its
// own rows from the plain WM_DRAWITEM that its header child sends it.
constexpr plat::UINT OCM_DRAWITEM = plat::OCM__BASE + plat::WM_DRAWITEM;
constexpr plat::UINT OCM_MEASUREITEM = plat::OCM__BASE + plat::WM_MEASUREITEM;
constexpr int MinRowHeight = 17;
constexpr int ScrollStepLimit = 10;
constexpr unsigned long ScrollDelay = 200;
constexpr int ColumnTitleLimit = 500;
// The buffer size includes the terminating zero, so at most 259 characters of a cell are fetched
// for drawing.
constexpr int CellTextLimit = 260;
// The tip's fixed text field, and the width of tips with longer texts.
constexpr std::size_t TipFieldSize = 80;
constexpr int LongTipWidth = 300;
constexpr plat::UINT TTM_SETMAXTIPWIDTH = plat::WM_USER + 24;
constexpr int HeaderTextLimit = 256;
// The sort mark: two red lines inside the sorted column's title.
constexpr int SortMarkInset = 2;
constexpr int SortMarkRightInset = 4;
constexpr int SortMarkBottomInset = 3;

plat::RECT ToRect(const CRectangle& rect) {
    return plat::RECT{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
}

// One and a half times the width of a space in the context's font.
int TextMargin(plat::HDC dc) {
    // The division is in whole pixels and rounds down: a space 4 pixels wide gives 6, one 3 pixels
    // wide gives 4. The font must already be selected into the context, because the measurement
    // depends on it.
    plat::SIZE space;
    plat::GetTextExtentPoint32A(dc, " ", 1, &space);
    return space.cx * 3 / 2;
}

// The rectangle inset by `margin` on both sides, its right edge never left of its left edge.
CRectangle InsetSides(const CRectangle& rect, int margin) {
    // With edges 10 and 100 and a margin of 6 the result runs from 16 to 94. With edges 10 and 18
    // the right edge would be 12, so it is raised to 16 and the rectangle is empty instead of
    // inverted.
    const int left = rect.Left() + margin;
    return CRectangle(left, rect.Top(), std::max(left, rect.Right() - margin), rect.Bottom());
}

void FillSolid(plat::HDC dc, const CRectangle& rect, const Color& color) {
    // The brush lives for this one fill and is deleted at once; painting calls this for every row,
    // so a brush left behind would soon use up the process's GDI handles.
    const plat::HBRUSH brush = plat::CreateSolidBrush(static_cast<unsigned long>(color));
    plat::FillRect(dc, ToRect(rect), brush);
    plat::DeleteObject(brush);
}

// The header objects by window, for the subclass procedure.
std::unordered_map<plat::HWND, RZHeaderCtrl*>& Headers() {
    static std::unordered_map<plat::HWND, RZHeaderCtrl*> headers;
    return headers;
}

unsigned AlignmentOf(int format) {
    // The mask removes the other format flags, such as those for images, before the comparison.
    // Unlisted values fall back to left alignment.
    switch (format & plat::LVCFMT_JUSTIFYMASK) {
    case plat::LVCFMT_RIGHT:
        return plat::DT_RIGHT;
    case plat::LVCFMT_CENTER:
        return plat::DT_CENTER;
    default:
        return plat::DT_LEFT;
    }
}

// DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a cell or
// title visible instead of turning it into an underline.
constexpr unsigned CellFormat =
    plat::DT_VCENTER | plat::DT_SINGLELINE | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX;

} // namespace

// ---- RZHeaderCtrl ----

RZHeaderCtrl::~RZHeaderCtrl() {
    // A header window may outlive this object, so its former procedure is put back first. The map
    // entry goes too, otherwise HeaderProc could find a pointer to a destroyed object. After
    // WM_DESTROY the handle is already null and this part is skipped.
    if (m_hWnd != nullptr) {
        if (plat::IsWindow(m_hWnd) && headerProc != nullptr)
            plat::SetWindowLongPtr(m_hWnd, plat::GWLP_WNDPROC,
                                   reinterpret_cast<plat::LONG_PTR>(headerProc));
        Headers().erase(m_hWnd);
    }
    if (themeHandle != nullptr)
        UXThemeLib().CloseThemeData(themeHandle);
}

// One object serves one window at a time: a null handle or a second call while a window is held
// returns false and changes nothing.
bool RZHeaderCtrl::SubclassWindow(plat::HWND header) {
    if (header == nullptr || m_hWnd != nullptr)
        return false;
    m_hWnd = header;
    // The entry is made before the procedure is exchanged, because HeaderProc finds its object
    // only through this map. The former procedure is kept, since WindowProc forwards to it and the
    // destructor restores it.
    Headers()[header] = this;
    headerProc = reinterpret_cast<plat::WNDPROC>(plat::SetWindowLongPtr(
        header, plat::GWLP_WNDPROC, reinterpret_cast<plat::LONG_PTR>(&HeaderProc)));
    return true;
}

plat::LRESULT RZHeaderCtrl::HeaderProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    // The platform calls a static function that has no object, so the window handle serves as the
    // key. A window without an entry gets the default handling.
    const auto found = Headers().find(hwnd);
    if (found == Headers().end())
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return found->second->WindowProc(message, wParam, lParam);
}

plat::LRESULT RZHeaderCtrl::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                       plat::LPARAM lParam) {
    // Both values are copied up front because the WM_DESTROY branch clears m_hWnd, yet the message
    // must still be forwarded to the same window at the end.
    const plat::WNDPROC platform = headerProc;
    const plat::HWND hwnd = m_hWnd;
    if (message == plat::WM_ERASEBKGND && EraseBackground(reinterpret_cast<plat::HDC>(wParam)))
        return 1;
    // The column and the screen position are worked out from the client coordinates in lParam. The
    // column is stored before the link is called, so GetNClickedCol already gives the new value
    // inside the handler; it is -1 for a click beside all columns. The message still goes on to
    // the platform afterwards.
    if (message == plat::WM_RBUTTONDOWN) {
        RightClick click;
        click.column = GetColumnOfX(plat::PointParamX(lParam));
        plat::POINT point{plat::PointParamX(lParam), plat::PointParamY(lParam)};
        plat::ClientToScreen(hwnd, &point);
        click.screenPoint = Point(point.x, point.y);
        clickedColumn = click.column;
        rightClickHdl.Call(&click);
    }
    // The object lets go of the window here, which makes GetSafeHwnd null, so a later AttachHeader
    // can take a new header.
    if (message == plat::WM_DESTROY) {
        Headers().erase(hwnd);
        m_hWnd = nullptr;
    }
    return plat::CallWindowProc(platform, hwnd, message, wParam, lParam);
}

// False leaves erasing to the platform, which is the case with visual styles. True tells
// WindowProc to answer 1 and stop, even for a null context, where nothing is drawn.
bool RZHeaderCtrl::EraseBackground(plat::HDC dc) {
    if (GetPZWData() != nullptr && GetPZWData()->HasVisualStyles())
        return false;
    if (dc == nullptr)
        return true;
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT window;
    plat::GetWindowRect(m_hWnd, &window);
    OutputDevice device(dc);
    const CRectangle area(0, 0, client.right, client.bottom);
    device.Erase(hasTexture ? headerTexture : Texture(headerColor), area, window.left, window.top);
    return true;
}

void RZHeaderCtrl::SetTexture(const Texture& texture) {
    // With a window, the texture's colour is determined for the header's own device context, which
    // must be released again. Before a window is attached only the texture itself can be asked.
    if (m_hWnd != nullptr) {
        const plat::HDC dc = plat::GetDC(m_hWnd);
        OutputDevice device(dc);
        headerColor = Texture(texture).GetColor(&device);
        plat::ReleaseDC(m_hWnd, dc);
    } else {
        headerColor = texture.GetColor();
    }
    Color light = headerColor;
    headerTexture = Texture(VerticalGradient(ColorPair(light.Lighten(25, 1), 10)));
    hasTexture = true;
}

void RZHeaderCtrl::SetSorted(int column, bool ascending) {
    sortColumn = column;
    sortAscending = ascending;
    // The whole header is redrawn with its background erased, because the mark has to vanish from
    // the old column as well as appear in the new one.
    if (m_hWnd != nullptr)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

int RZHeaderCtrl::GetColumnOfX(int x) const {
    if (m_hWnd == nullptr)
        return -1;
    const int count = static_cast<int>(plat::SendMessage(m_hWnd, plat::HDM_GETITEMCOUNT, 0, 0));
    // Both edges count as inside and the first match wins. With columns at 0 to 100 and 100 to
    // 180, x = 100 gives column 0 and x = 101 gives column 1. A position past the last column
    // gives -1.
    for (int column = 0; column < count; ++column) {
        plat::RECT rect;
        if (plat::SendMessage(m_hWnd, plat::HDM_GETITEMRECT, static_cast<plat::WPARAM>(column),
                              reinterpret_cast<plat::LPARAM>(&rect)) &&
            x >= rect.left && x <= rect.right)
            return column;
    }
    return -1;
}

void RZHeaderCtrl::DrawItem(plat::DRAWITEMSTRUCT* draw) {
    if (draw == nullptr || draw->hDC == nullptr)
        return;
    const plat::HDC dc = draw->hDC;
    const int column = static_cast<int>(draw->itemID);
    // The title is fetched from the header for each drawing and is cut at 255 characters plus the
    // terminating zero. The zeroed buffer leaves an empty title if the request fails.
    char text[HeaderTextLimit] = {};
    plat::HDITEM item;
    item.mask = plat::HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = HeaderTextLimit;
    plat::SendMessage(m_hWnd, plat::HDM_GETITEM, static_cast<plat::WPARAM>(column),
                      reinterpret_cast<plat::LPARAM>(&item));
    plat::RECT frame = draw->rcItem;
    plat::RECT inner = frame;
    const bool styled = GetPZWData() != nullptr && GetPZWData()->HasVisualStyles();
    // The fill stays one pixel inside the item on each side, which leaves the border to the raised
    // edge drawn after it.
    const CRectangle area(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1);
    if (!hasTexture || styled) {
        FillSolid(dc, area, headerColor);
    } else {
        OutputDevice device(dc);
        plat::RECT window;
        plat::GetWindowRect(m_hWnd, &window);
        device.Erase(headerTexture, area, window.left, window.top);
    }
    plat::DrawEdge(dc, &frame, plat::EDGE_RAISED, plat::BF_RECT);
    // The margin is measured with the list's font on a fresh context of the list window.
    int margin = 0;
    // Using the list's font gives titles the same side margin as the cells below them. Without a
    // list window the margin stays 0. The old font must be selected back before the context is
    // released.
    if (listWindow != nullptr) {
        const plat::HDC listDC = plat::GetDC(listWindow);
        const auto font =
            reinterpret_cast<plat::HFONT>(plat::SendMessage(listWindow, plat::WM_GETFONT, 0, 0));
        const plat::HGDIOBJ old = plat::SelectObject(listDC, font);
        margin = TextMargin(listDC);
        plat::SelectObject(listDC, old);
        plat::ReleaseDC(listWindow, listDC);
    }
    plat::RECT textRect{inner.left + margin, inner.top,
                        std::max(inner.left + margin, inner.right - margin), inner.bottom};
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::DrawTextA(dc, text, -1, &textRect, plat::DT_LEFT | CellFormat);
    // The handler gets the address of the column number and may replace it, so a displayed column
    // can stand for a different sort column. Only the number left after the call is compared with
    // sortColumn.
    int sortedAs = column;
    columnTranslationHdl.Call(&sortedAs);
    if (sortedAs == sortColumn) {
        const plat::HPEN pen =
            plat::CreatePen(plat::PS_SOLID, 1, static_cast<unsigned long>(Color(ColorRed)));
        const plat::HGDIOBJ old = plat::SelectObject(dc, pen);
        // For an item from 0 to 100 across and 0 to 20 down, the lines stand at x = 2 and x = 96
        // and run from y = 2 to y = 17, with the end point itself not drawn.
        for (int x : {inner.left + SortMarkInset, inner.right - SortMarkRightInset}) {
            plat::MoveToEx(dc, x, inner.top + SortMarkInset, nullptr);
            plat::LineTo(dc, x, inner.bottom - SortMarkBottomInset);
        }
        // The pen must be out of the context before it is deleted, as GDI objects may not be
        // deleted while selected.
        plat::SelectObject(dc, old);
        plat::DeleteObject(pen);
    }
}

// ---- RZListCtrl ----

RZListCtrl::RZListCtrl(ListControl* owner)
    : backgroundColor(ColorLightGray), backgroundTexture(Color(ColorLightGray)),
      header(std::make_unique<RZHeaderCtrl>()), owner(owner) {
    // The timer reports to ScrollTimerHdl, but it runs only after OnVScroll has started it. The
    // header object exists from here on, so links and textures can be set on it before there is a
    // header window.
    scrollTimer.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&RZListCtrl::ScrollTimerHdl)));
}

RZListCtrl::~RZListCtrl() {
    // The timer is stopped first so that it cannot call back into an object that is being
    // destroyed.
    scrollTimer.Stop();
    if (gridPen != nullptr)
        plat::DeleteObject(gridPen);
}

// Without a window every message answers 0. Callers rely on this: rectangle queries then report
// failure, and the header handle comes out null.
plat::LRESULT RZListCtrl::Send(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const {
    return m_hWnd ? plat::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

void RZListCtrl::AttachHeader() {
    const auto hwnd = reinterpret_cast<plat::HWND>(Send(plat::LVM_GETHEADER, 0, 0));
    // Repeated calls are harmless, because a header that already holds a window is left alone. The
    // list window is passed on so that the header can measure its margin with the list's font.
    if (hwnd != nullptr && header->GetSafeHwnd() == nullptr) {
        header->SubclassWindow(hwnd);
        header->SetListWindow(m_hWnd);
    }
}

void RZListCtrl::SetHeaderRightClickHdl(const Link& link) {
    header->SetRightClickHdl(link);
}

int RZListCtrl::GetNClickedCol() const {
    return header->GetClickedColumn();
}

SString RZListCtrl::GetColumnTitle(int column) const {
    char text[ColumnTitleLimit] = {};
    const auto hwnd = reinterpret_cast<plat::HWND>(Send(plat::LVM_GETHEADER, 0, 0));
    if (hwnd == nullptr)
        return SString();
    plat::HDITEM item;
    item.mask = plat::HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = ColumnTitleLimit;
    plat::SendMessage(hwnd, plat::HDM_GETITEM, static_cast<plat::WPARAM>(column),
                      reinterpret_cast<plat::LPARAM>(&item));
    return SString(text);
}

int RZListCtrl::GetColumnCount() const {
    // The number is taken from the header, so a list without one counts 0 columns.
    const auto hwnd = reinterpret_cast<plat::HWND>(Send(plat::LVM_GETHEADER, 0, 0));
    return hwnd ? static_cast<int>(plat::SendMessage(hwnd, plat::HDM_GETITEMCOUNT, 0, 0)) : 0;
}

bool RZListCtrl::GetCellRect(int row, int column, int code, plat::CRect& rect) const {
    // The rectangle is input as well as output: the message expects the wanted part in `left` and
    // the column in `top`, and overwrites both with the result.
    if (column > 0) {
        rect.left = code;
        rect.top = column;
        return Send(plat::LVM_GETSUBITEMRECT, static_cast<plat::WPARAM>(row),
                    reinterpret_cast<plat::LPARAM>(&rect)) != 0;
    }
    rect.left = code;
    if (!Send(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
              reinterpret_cast<plat::LPARAM>(&rect)))
        return false;
    // For column 0 the platform's bounds cover the whole row. With a single column that is already
    // the cell, so no trimming is needed.
    if (GetColumnCount() == 1)
        return true;
    // The first column ends at its header item's right edge, wherever it is displayed.
    plat::CRect whole;
    whole.left = plat::LVIR_BOUNDS;
    plat::RECT item;
    const auto hwnd = reinterpret_cast<plat::HWND>(Send(plat::LVM_GETHEADER, 0, 0));
    if (hwnd == nullptr ||
        !Send(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
              reinterpret_cast<plat::LPARAM>(&whole)) ||
        !plat::SendMessage(hwnd, plat::HDM_GETITEMRECT, 0, reinterpret_cast<plat::LPARAM>(&item)))
        return false;
    // Header positions are relative to the row's left edge, which moves with horizontal scrolling.
    // If the row starts at -30 and the header item spans 80 to 200, the cell spans 50 to 170. For
    // codes other than the bounds, the left edge found above is kept and only the right edge is
    // replaced.
    if (code == plat::LVIR_BOUNDS)
        rect.left = whole.left + item.left;
    rect.right = whole.left + item.right;
    return true;
}

int RZListCtrl::InsertCol(int column, const SString& title, int format, int width) {
    plat::LVCOLUMN request;
    request.mask = plat::LVCF_TEXT | plat::LVCF_FMT | plat::LVCF_WIDTH | plat::LVCF_SUBITEM;
    request.fmt = format;
    request.cx = width;
    // The request holds a plain pointer to the title, so this copy has to stay alive until the
    // message has returned.
    SString text = title;
    request.pszText = const_cast<char*>(text.GetStr());
    request.iSubItem = column;
    return static_cast<int>(Send(plat::LVM_INSERTCOLUMNA, static_cast<plat::WPARAM>(column),
                                 reinterpret_cast<plat::LPARAM>(&request)));
}

// Entry i of the result is the column shown at position i, counted from the left. The caller owns
// the array and must free it with delete[]; DrawCells does so through a unique_ptr.
int* RZListCtrl::CreateColumnArray() const {
    const int count = GetColumnCount();
    // At least one element is allocated, even for a list without columns. If the query fails, the
    // loop below fills in the natural order.
    int* order = new int[static_cast<std::size_t>(std::max(count, 1))];
    if (!Send(plat::LVM_GETCOLUMNORDERARRAY, static_cast<plat::WPARAM>(count),
              reinterpret_cast<plat::LPARAM>(order))) {
        for (int i = 0; i < count; ++i)
            order[i] = i;
    }
    return order;
}

void RZListCtrl::SetBackgroundTexture(const Texture& texture) {
    // With visual styles the given texture is ignored: the background comes from the theme, and a
    // slightly darker pen is made for the grid lines. The stylist is created once, on first use,
    // while the pen is replaced on every call, so the old one is deleted first. Otherwise the list
    // takes a lightened form of the texture's colour and the texture goes on to the header.
    if (GetPZWData() != nullptr && GetPZWData()->HasVisualStyles()) {
        if (!visualStylist)
            visualStylist = std::make_unique<VisualStylist>(m_hWnd, SString("ListView"), 5, 0);
        backgroundColor = visualStylist->GetBackgroundColor();
        if (gridPen != nullptr)
            plat::DeleteObject(gridPen);
        Color grid = backgroundColor;
        gridPen = plat::CreatePen(plat::PS_SOLID, 1, static_cast<unsigned long>(grid.Darken(4)));
    } else {
        backgroundTexture = texture;
        Color color = backgroundTexture.GetColor(owner);
        backgroundColor = color.Lighten(5, 5, 5);
        header->SetTexture(texture);
    }
    // The text background gets the same colour as the list, so text the platform draws does not
    // stand in boxes of another shade.
    const auto word = static_cast<plat::LPARAM>(static_cast<unsigned long>(backgroundColor));
    Send(plat::LVM_SETBKCOLOR, 0, word);
    Send(plat::LVM_SETTEXTBKCOLOR, 0, word);
}

long RZListCtrl::ScrollTimerHdl(void*) {
    // The flag is cleared before the repaint is requested; DrawItem would otherwise go on skipping
    // every row but the top one.
    scrollPending = false;
    if (owner != nullptr)
        owner->Invalidate();
    return 0;
}

void RZListCtrl::DrawTextA(plat::HDC dc, const SString& text, const CRectangle& rect,
                           unsigned format) {
    plat::RECT area = ToRect(rect);
    // Text marked as a transcript is converted to wide characters and drawn with the wide
    // function; other text is drawn as bytes. Both ways use the same rectangle and format.
    if (text.IsTranscript()) {
        UString wide;
        wide.SetTranscript(text);
        plat::DrawTextW(dc, wide.GetStr(), static_cast<int>(wide.Len()), &area, format);
    } else {
        plat::DrawTextA(dc, text.GetStr(), static_cast<int>(text.Len()), &area, format);
    }
}

void RZListCtrl::MeasureItem(plat::MEASUREITEMSTRUCT* measure) {
    // A height set explicitly wins over the font and is not raised to the minimum.
    if (lineHeight > 0) {
        measure->itemHeight = static_cast<plat::UINT>(lineHeight);
        return;
    }
    // A memory context is enough for measuring, and the list's font has to be selected into it to
    // get its metrics.
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const auto font = reinterpret_cast<plat::HFONT>(Send(plat::WM_GETFONT, 0, 0));
    const plat::HGDIOBJ old = plat::SelectObject(dc, font);
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    // A font height of 13 without leading gives 14, which is raised to 17; a height of 20 gives
    // 21.
    const int height = metrics.tmHeight + metrics.tmExternalLeading + 1;
    measure->itemHeight = static_cast<plat::UINT>(std::max(height, MinRowHeight));
}

void RZListCtrl::DrawItem(plat::DRAWITEMSTRUCT* draw) {
    if (draw == nullptr || owner == nullptr)
        return;
    const int row = static_cast<int>(draw->itemID);
    const plat::HDC dc = draw->hDC;
    plat::LVITEM item;
    item.mask = plat::LVIF_STATE | plat::LVIF_IMAGE;
    item.iItem = row;
    item.stateMask = 0xFFFF;
    Send(plat::LVM_GETITEMA, 0, reinterpret_cast<plat::LPARAM>(&item));
    // While a fast drag is pending only the top visible row is painted, which keeps dragging quick
    // and still shows the position. The other rows follow when the owner is invalidated.
    if (scrollPending && row != static_cast<int>(Send(plat::LVM_GETTOPINDEX, 0, 0)))
        return;
    const plat::COLORREF oldText = plat::GetTextColor(dc);
    const plat::COLORREF oldBack = plat::GetBkColor(dc);
    const bool focused = plat::GetFocus() == m_hWnd;
    const bool showAlways = (plat::GetWindowStyle(m_hWnd) & plat::LVS_SHOWSELALWAYS) != 0;
    // A drop target is always highlighted. A selected row is highlighted only while the list has
    // the focus or carries the style that shows the selection at all times.
    const bool selected = (item.state & plat::LVIS_DROPHILITED) ||
                          ((item.state & plat::LVIS_SELECTED) && (focused || showAlways));
    plat::CRect bounds;
    plat::CRect label;
    plat::CRect icon;
    // Each rectangle carries the code of the wanted part in `left` when it is sent and comes back
    // filled with that part's position.
    bounds.left = plat::LVIR_BOUNDS;
    label.left = plat::LVIR_LABEL;
    icon.left = plat::LVIR_ICON;
    Send(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
         reinterpret_cast<plat::LPARAM>(&bounds));
    Send(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
         reinterpret_cast<plat::LPARAM>(&label));
    Send(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
         reinterpret_cast<plat::LPARAM>(&icon));
    const CRectangle rowRect(bounds);
    if (selected) {
        // These colours stay set in the context while the cells are drawn, so the default text
        // drawing picks them up. The values saved above are put back at the end.
        plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_HIGHLIGHTTEXT));
        plat::SetBkColor(dc, plat::GetSysColor(plat::COLOR_HIGHLIGHT));
        FillSolid(dc, rowRect,
                  Color(static_cast<unsigned long>(plat::GetSysColor(plat::COLOR_HIGHLIGHT))));
    } else {
        FillSolid(dc, rowRect, backgroundColor);
        if (gridPen != nullptr && GetPZWData() != nullptr && GetPZWData()->HasVisualStyles()) {
            const plat::HGDIOBJ old = plat::SelectObject(dc, gridPen);
            // One path draws the row's bottom line from left to right and then its right edge
            // upwards.
            plat::MoveToEx(dc, bounds.left, bounds.bottom - 1, nullptr);
            plat::LineTo(dc, bounds.right - 1, bounds.bottom - 1);
            plat::LineTo(dc, bounds.right - 1, bounds.top - 1);
            plat::SelectObject(dc, old);
        }
    }
    const auto* images = reinterpret_cast<const plat::CImageList*>(
        Send(plat::LVM_GETIMAGELIST, plat::LVSIL_SMALL, 0));
    if (images != nullptr)
        plat::ImageList_Draw(images, item.iImage, dc, icon.left, icon.top,
                             plat::ILD_TRANSPARENT | (selected ? plat::ILD_BLEND50 : 0));
    const int margin = TextMargin(dc);
    const CRectangle labelRect = InsetSides(CRectangle(label), margin);
    // The owner is asked first and a true answer ends the work on this cell. Otherwise the text is
    // fetched and goes to the owner's text drawing if it has one, or else to the default drawing,
    // which is always left-aligned for this column.
    if (!owner->OnCustomDrawCell(dc, row, 0, labelRect, backgroundColor, selected)) {
        char text[CellTextLimit] = {};
        plat::LVITEM cell;
        cell.iSubItem = 0;
        cell.pszText = text;
        cell.cchTextMax = CellTextLimit;
        Send(plat::LVM_GETITEMTEXTA, static_cast<plat::WPARAM>(row),
             reinterpret_cast<plat::LPARAM>(&cell));
        if (owner->HasCustomDrawText())
            owner->OnCustomDrawText(dc, row, 0, plat::CString(text), labelRect, selected);
        else
            DrawTextA(dc, SString(text), labelRect, plat::DT_LEFT | CellFormat | plat::DT_NOCLIP);
    }
    const plat::HRGN clip =
        plat::CreateRectRgn(bounds.left, bounds.top, bounds.right, bounds.bottom);
    // The clip region keeps the remaining cells inside the row. The context works with a copy of
    // the region, so the handle is still to be deleted here, and the null region afterwards lifts
    // the clipping before the focus frame is drawn.
    plat::SelectClipRgn(dc, clip);
    DrawCells(dc, row, rowRect, selected, margin);
    plat::SelectClipRgn(dc, nullptr);
    plat::DeleteObject(clip);
    if (item.state & plat::LVIS_FOCUSED)
        plat::DrawFocusRect(dc, bounds);
    plat::SetTextColor(dc, oldText);
    plat::SetBkColor(dc, oldBack);
}

void RZListCtrl::DrawCells(plat::HDC dc, int row, const CRectangle& bounds, bool selected,
                           int margin) {
    const int count = GetColumnCount();
    const std::unique_ptr<int[]> order(CreateColumnArray());
    for (int i = 0; i < count; ++i) {
        // The columns are visited in the order shown, but `column` is the logical number used for
        // texts and for calls to the owner.
        const int column = order[static_cast<std::size_t>(i)];
        plat::LVCOLUMN request;
        request.mask = plat::LVCF_FMT | plat::LVCF_WIDTH;
        if (!Send(plat::LVM_GETCOLUMNA, static_cast<plat::WPARAM>(column),
                  reinterpret_cast<plat::LPARAM>(&request)))
            break;
        // DrawItem has already painted the first column. It may stand anywhere in the order, so it
        // is skipped here and the loop does not simply start at 1.
        if (column == 0)
            continue;
        plat::CRect sub;
        if (!GetCellRect(row, column, plat::LVIR_BOUNDS, sub))
            continue;
        // The sides come from the cell and the top and bottom from the row, so cells fill the full
        // row height.
        const CRectangle cell(sub.left, bounds.Top(), sub.right, bounds.Bottom());
        if (owner->OnCustomDrawCell(dc, row, column, cell, backgroundColor, selected))
            continue;
        char text[CellTextLimit] = {};
        plat::LVITEM item;
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = CellTextLimit;
        Send(plat::LVM_GETITEMTEXTA, static_cast<plat::WPARAM>(row),
             reinterpret_cast<plat::LPARAM>(&item));
        // An empty cell ends here, so the owner's text drawing is not called for it. Drawing of
        // the whole cell was already offered above.
        if (text[0] == 0)
            continue;
        const CRectangle textRect = InsetSides(cell, margin);
        if (owner->HasCustomDrawText()) {
            // The owner's text rectangle is cut at the row's right edge, in case the column
            // reaches beyond it.
            const CRectangle cut(textRect.Left(), textRect.Top(),
                                 std::min(textRect.Right(), bounds.Right()), textRect.Bottom());
            owner->OnCustomDrawText(dc, row, column, plat::CString(text), cut, selected);
        } else {
            DrawTextA(dc, SString(text), textRect, AlignmentOf(request.fmt) | CellFormat);
        }
    }
}

void RZListCtrl::OnGetDispInfo(plat::NMLVDISPINFO* info) {
    plat::LVITEM& item = info->item;
    // The list asks for a cell's content only when it needs it. The callback gets the mask, row
    // and column, and only the parts named in the mask are copied back from its answer.
    if (cellCallback.IsSet()) {
        ListItemCallBackData data(static_cast<int>(item.mask), item.iItem, item.iSubItem);
        cellCallback.Call(&data);
        if (item.mask & plat::LVIF_IMAGE)
            item.iImage = data.image;
        if (item.mask & plat::LVIF_TEXT)
            plat::CopyItemText({data.text.GetStr(), data.text.Len()}, item.pszText,
                               item.cchTextMax);
        return;
    }
    // Without a callback, cells get image 0 and a placeholder text: "No: " with the row number in
    // the first column, "Sub: " with the column number in the others.
    if (item.mask & plat::LVIF_IMAGE)
        item.iImage = 0;
    if (item.mask & plat::LVIF_TEXT) {
        SString text(item.iSubItem == 0 ? "No: " : "Sub: ");
        text += item.iSubItem == 0 ? item.iItem : item.iSubItem;
        plat::CopyItemText({text.GetStr(), text.Len()}, item.pszText, item.cchTextMax);
    }
}

// Each answer requests the next stage: the first asks for notifications per row and after
// painting, the row stage asks for them per cell. Leaving out one of these flags would stop the
// owner's calls for the stages that depend on it. At the cell stage, a true answer from the owner
// suppresses the platform's own drawing.
plat::LRESULT RZListCtrl::OnCustomDraw(plat::NMLVCUSTOMDRAW* draw) {
    const plat::HDC dc = draw->nmcd.hdc;
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    switch (draw->nmcd.dwDrawStage) {
    case plat::CDDS_PREPAINT:
        owner->OnPrePaint(dc);
        return plat::CDRF_NOTIFYITEMDRAW | plat::CDRF_NOTIFYPOSTPAINT;
    case plat::CDDS_POSTPAINT:
        owner->OnPostPaint(dc);
        return plat::CDRF_DODEFAULT;
    case plat::CDDS_ITEMPREPAINT:
        owner->OnItemPrePaint(dc, row);
        return plat::CDRF_NOTIFYSUBITEMDRAW;
    case plat::CDDS_ITEMPREPAINT | plat::CDDS_SUBITEM: {
        plat::CRect cell;
        GetCellRect(row, draw->iSubItem, plat::LVIR_BOUNDS, cell);
        return owner->OnCustomDrawCell(dc, row, draw->iSubItem, CRectangle(cell), backgroundColor,
                                       false)
                   ? plat::CDRF_SKIPDEFAULT
                   : plat::CDRF_DODEFAULT;
    }
    default:
        return plat::CDRF_DODEFAULT;
    }
}

void RZListCtrl::OnVScroll(plat::WPARAM wParam) {
    const int code = static_cast<int>(wParam & 0xFFFF);
    const int position = static_cast<int>((wParam >> 16) & 0xFFFF);
    // Only a jump of more than 10 positions since the last scroll message counts as fast: from 40
    // to 55 it does, from 40 to 48 it does not. Restarting the timer on each such jump puts off
    // the full repaint while fast dragging goes on.
    if (code == plat::SB_THUMBTRACK && std::abs(position - lastThumbPosition) > ScrollStepLimit) {
        scrollTimer.Stop();
        scrollTimer.Start(ScrollDelay);
        scrollPending = true;
    } else if (code == plat::SB_ENDSCROLL && scrollPending) {
        scrollTimer.Stop();
        scrollPending = false;
        if (owner != nullptr)
            owner->Invalidate();
    }
    lastThumbPosition = position;
}

plat::LRESULT RZListCtrl::OnNotify(plat::NMHDR* block) {
    // Both pointers view the same block, whose real type depends on the code. Each may be read
    // only in the cases whose notification carries that structure.
    const auto* click = reinterpret_cast<const plat::NMITEMACTIVATE*>(block);
    const auto* change = reinterpret_cast<const plat::NMLISTVIEW*>(block);
    switch (block->code) {
    case plat::NM_CLICK:
        // A click on empty space has row -1 and is dropped. The right click further down is passed
        // on even then, so the owner has to expect a negative row.
        if (click->iItem >= 0)
            owner->OnItemClick(click->iItem, click->iSubItem, click->uKeyFlags, false);
        return 0;
    case plat::NM_DBLCLK:
        if (click->iItem >= 0)
            owner->OnItemDoubleClick(click->iItem, click->uKeyFlags, false);
        return 0;
    case plat::NM_RETURN: {
        // Return on a row opens it as a double click does: the keyboard's way to a row.
        const int focused = static_cast<int>(
            Send(plat::LVM_GETNEXTITEM, static_cast<plat::WPARAM>(-1), plat::LVNI_FOCUSED));
        if (focused >= 0)
            owner->OnItemDoubleClick(focused, 0, false);
        return 0;
    }
    case plat::NM_RCLICK:
        owner->OnItemRClick(click->iItem, click->iSubItem, click->uKeyFlags, true,
                            Point(click->ptAction.x, click->ptAction.y));
        return 0;
    case plat::LVN_COLUMNCLICK:
        owner->OnColumnClick(change->iSubItem);
        return 0;
    case plat::LVN_ENDLABELEDITA: {
        auto* info = reinterpret_cast<plat::NMLVDISPINFO*>(block);
        // The text pointer is null when the user cancelled the editing, and it is passed on as it
        // is.
        owner->OnEndLabelEdit(info->item.iItem, info->item.pszText);
        return 0;
    }
    case plat::LVN_BEGINDRAG:
        owner->OnBeginDrag(change->iItem, Point(change->ptAction.x, change->ptAction.y));
        return 0;
    case plat::LVN_ITEMCHANGED:
        // State changes also report lost selections and focus moves; only a new state that
        // includes the selection reaches the owner.
        if ((change->uChanged & plat::LVIF_STATE) && (change->uNewState & plat::LVIS_SELECTED))
            owner->OnItemSelected(change->iItem);
        return 0;
    case plat::LVN_GETDISPINFOA:
        OnGetDispInfo(reinterpret_cast<plat::NMLVDISPINFO*>(block));
        return 0;
    case plat::LVN_ODFINDITEMA:
        // -1 tells the list that no row matches a search by typed text.
        return -1;
    case plat::NM_CUSTOMDRAW:
        return customDrawCells ? OnCustomDraw(reinterpret_cast<plat::NMLVCUSTOMDRAW*>(block))
                               : plat::CDRF_DODEFAULT;
    default:
        return 0;
    }
}

plat::BOOL RZListCtrl::OnChildNotify(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                     plat::LRESULT* result) {
    // OnNotify and the functions it calls use the owner without checking it, so a null owner has
    // to be turned away here.
    if (message != plat::WM_NOTIFY || owner == nullptr || lParam == 0)
        return 0;
    auto* block = reinterpret_cast<plat::NMHDR*>(lParam);
    // Notifications from other windows, such as the header or the tool tip, are left alone.
    if (block->hwndFrom != m_hWnd)
        return 0;
    *result = OnNotify(block);
    return 1;
}

// A return of 1 means the message is finished and its answer stands in *result. With 0 it goes on
// to the normal handling, even where this function has already used it, as for scrolling and mouse
// moves.
plat::BOOL RZListCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                plat::LRESULT* result) {
    switch (message) {
    case OCM_DRAWITEM:
        DrawItem(reinterpret_cast<plat::DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case OCM_MEASUREITEM:
        MeasureItem(reinterpret_cast<plat::MEASUREITEMSTRUCT*>(lParam));
        *result = 1;
        return 1;
    case plat::WM_DRAWITEM: {
        // The header is a child of the list, so its draw requests arrive here unreflected. The
        // window is compared to leave other children's requests alone.
        auto* draw = reinterpret_cast<plat::DRAWITEMSTRUCT*>(lParam);
        if (draw == nullptr || draw->hwndItem != header->GetSafeHwnd())
            return 0;
        header->DrawItem(draw);
        *result = 1;
        return 1;
    }
    case plat::WM_SIZE: {
        *result = DefWindowProc(message, wParam, lParam);
        // The default handling has run first, so the header already has its new size when it is
        // measured. A hidden header counts as height 0.
        const plat::HWND headerWindow =
            reinterpret_cast<plat::HWND>(Send(plat::LVM_GETHEADER, 0, 0));
        if (headerWindow != nullptr) {
            plat::RECT rect;
            plat::GetClientRect(headerWindow, &rect);
            const bool shown = (plat::GetWindowStyle(headerWindow) & plat::WS_VISIBLE) != 0;
            headerHeight = shown ? rect.bottom : 0;
        }
        return 1;
    }
    case plat::WM_VSCROLL:
        if (delayedScrolling)
            OnVScroll(wParam);
        return 0;
    case plat::WM_MOUSEMOVE:
        // Nothing uses the returned number here; the call serves to record the mouse position in
        // lastToolHit.
        OnToolHitTest(plat::POINT{plat::PointParamX(lParam), plat::PointParamY(lParam)}, nullptr);
        return 0;
    case plat::WM_NOTIFY:
        if (!OnToolTipText(reinterpret_cast<plat::NMHDR*>(lParam)))
            return 0;
        *result = 0;
        return 1;
    default:
        return 0;
    }
}

int RZListCtrl::OnToolHitTest(const plat::POINT& point, plat::TOOLINFOA* info) {
    lastToolHit = point;
    plat::LVHITTESTINFO hit;
    hit.pt = point;
    const int row =
        static_cast<int>(Send(plat::LVM_HITTEST, 0, reinterpret_cast<plat::LPARAM>(&hit)));
    if (row < 0)
        return -1;
    // Numbers start at 1 for the top visible row, because 0 means no tip in OnToolTipText. With
    // row 10 at the top, row 12 gets number 3.
    const int id = row - GetTopIndex() + 1;
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = static_cast<plat::UINT_PTR>(id);
        // The callback value makes the tool tip ask for its text when it is about to show, which
        // leads to OnToolTipText.
        info->lpszText = plat::LPSTR_TEXTCALLBACKA;
    }
    return id;
}

bool RZListCtrl::OnToolTipText(plat::NMHDR* block) {
    if (block == nullptr || owner == nullptr)
        return false;
    // Showing and hiding are only reported to the owner. The false answer lets the platform handle
    // them as usual.
    if (block->code == static_cast<plat::UINT>(plat::TTN_SHOW) ||
        block->code == static_cast<plat::UINT>(plat::TTN_POP)) {
        if (block->code == static_cast<plat::UINT>(plat::TTN_SHOW))
            owner->OnPushToolTip();
        else
            owner->OnPopToolTip();
        return false;
    }
    // The narrow and the wide request use different structures, so the flag decides which of the
    // two views below may be read.
    const bool narrow = block->code == static_cast<plat::UINT>(plat::TTN_NEEDTEXTA);
    if (!narrow && block->code != static_cast<plat::UINT>(plat::TTN_NEEDTEXTW))
        return false;
    auto* narrowInfo = reinterpret_cast<plat::NMTTDISPINFOA*>(block);
    auto* wideInfo = reinterpret_cast<plat::NMTTDISPINFOW*>(block);
    const plat::UINT flags = narrow ? narrowInfo->uFlags : wideInfo->uFlags;
    int id = static_cast<int>(block->idFrom);
    // With this flag idFrom holds a window handle instead of a number, and the control's
    // identifier is used in its place.
    if (flags & plat::TTF_IDISHWND)
        id = plat::GetDlgCtrlID(reinterpret_cast<plat::HWND>(block->idFrom));
    if (id == 0)
        return false;
    owner->SetCurrentToolTipId(id);
    const int top = static_cast<int>(Send(plat::LVM_GETTOPINDEX, 0, 0));
    // This reverses the numbering of OnToolHitTest: with top row 10, number 3 leads back to row
    // 12.
    toolTipText = owner->GetToolTipText(top + id - 1);
    if (toolTipText.Len() == 0)
        return false;
    // The fixed field also has to hold the terminating zero, so 79 characters fit and 80 already
    // count as long. Setting a maximum width lets the tool tip break such a text into several
    // lines.
    const bool isLong = toolTipText.Len() >= TipFieldSize;
    if (isLong)
        plat::SendMessage(block->hwndFrom, TTM_SETMAXTIPWIDTH, 0, LongTipWidth);
    if (narrow) {
        const std::size_t length = toolTipText.Len();
        if (!isLong) {
            plat::CopyItemText({toolTipText.GetStr(), length}, narrowInfo->szText,
                               static_cast<int>(TipFieldSize));
            narrowInfo->lpszText = narrowInfo->szText;
            return true;
        }
        // The tool tip reads the text through this pointer after the function has returned, so the
        // buffer belongs to the object and lasts until the next long tip replaces it. The extra
        // byte takes the terminating zero.
        longTip = std::make_unique<char[]>(length + 1);
        std::memcpy(longTip.get(), toolTipText.GetStr(), length + 1);
        narrowInfo->lpszText = longTip.get();
        return true;
    }
    const UString wide(toolTipText);
    const std::size_t length = wide.Len();
    // A short text is written straight into the structure's own field. A long one goes to a buffer
    // kept in the object, for the same reason as in the narrow case.
    char16_t* target = wideInfo->szText;
    if (isLong) {
        longTipW = std::make_unique<char16_t[]>(length + 1);
        target = longTipW.get();
    }
    std::copy(wide.GetStr(), wide.GetStr() + length, target);
    target[length] = 0;
    wideInfo->lpszText = target;
    return true;
}
