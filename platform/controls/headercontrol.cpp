/*
 * Implements a row of column headings that can be clicked, resized by dragging their dividers and
 * shown in an order of their own. HeaderProc finds the window's HeaderState and passes messages to
 * the handlers, which change the state, ask for a redraw and report clicks and width changes to
 * the parent through WM_NOTIFY. Items are addressed by index, while their place on screen comes
 * from a separate order list. Inserting and deleting must update both together. Drawing, hit
 * testing and the accessible description all work out positions from that list and the widths.
 */
#include "platform/controls/headercontrol.h"

#include "platform/controls/controlwnd.h"
#include "platform/window/accessibility.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

// Pixels on either side of an item's right edge that grab the divider.
constexpr int DividerGrip = 3;

struct HeaderItem {
    // The defaults are what an inserted item has for the fields its request's mask leaves out.
    std::string text;
    int width = 0;
    int format = HDF_STRING;
};

struct HeaderState {
    std::vector<HeaderItem> items;
    // Holds each index from 0 to items.size() - 1 exactly once; the code that walks it indexes
    // `items` without checking.
    std::vector<int> order; // entry p: the item shown at display position p
    // The font in use: either ownFont or one set with WM_SETFONT, which is not deleted here.
    HFONT font = nullptr;
    // Made on WM_CREATE and deleted on WM_DESTROY. It is kept while another font is in use, so
    // that WM_SETFONT with 0 can return to it.
    HFONT ownFont = nullptr;
    int pressed = -1;  // item pressed with the left button
    int tracking = -1; // item whose divider is dragged
    // Pointer position and item width at the start of a drag; OnMouseMove computes from these.
    int trackStartX = 0;
    int trackStartWidth = 0;
};

std::unordered_map<HWND, std::unique_ptr<HeaderState>>& HeaderStates() {
    static std::unordered_map<HWND, std::unique_ptr<HeaderState>> states;
    return states;
}

// Null before WM_CREATE and after WM_DESTROY, when HeaderProc leaves messages to DefWindowProc.
HeaderState* FindHeader(HWND hwnd) {
    const auto found = HeaderStates().find(hwnd);
    return found == HeaderStates().end() ? nullptr : found->second.get();
}

// The index must be valid; it is not checked here.
int WidthOf(const HeaderState& state, int index) {
    return state.items[static_cast<std::size_t>(index)].width;
}

// Items lie side by side in display order, not in index order.
RECT ItemRect(HWND hwnd, const HeaderState& state, int index) {
    RECT client;
    GetClientRect(hwnd, &client);
    int left = 0;
    // Adds up the widths of the items shown before this one. With widths 50, 80 and 30 and the
    // order 2, 0, 1, item 0 reaches from 30 to 80.
    for (const int shown : state.order) {
        if (shown == index)
            break;
        left += WidthOf(state, shown);
    }
    return RECT{left, 0, left + WidthOf(state, index), client.bottom};
}

// The item under x (left <= x < right), -1 when none.
int ItemAt(const HeaderState& state, int x) {
    int left = 0;
    for (const int shown : state.order) {
        const int right = left + WidthOf(state, shown);
        // The right edge belongs to the next item, and an item of width 0 is not found at all.
        if (x >= left && x < right)
            return shown;
        left = right;
    }
    return -1;
}

// The item whose right edge is within the grip of x, -1 when none.
int DividerAt(const HeaderState& state, int x) {
    int right = 0;
    for (const int shown : state.order) {
        right += WidthOf(state, shown);
        // With widths 50 and 80 the edges are at 50 and 130, so x from 47 to 53 grabs the first
        // item's divider. When two edges are this close, the one shown further left wins.
        if (x >= right - DividerGrip && x <= right + DividerGrip)
            return shown;
    }
    return -1;
}

// Gives order.size() for an index that is not in the list.
int DisplayPosition(const HeaderState& state, int index) {
    const auto at = std::find(state.order.begin(), state.order.end(), index);
    return static_cast<int>(at - state.order.begin());
}

// A new item at `index` is shown at display position `index` (or last); the items at and
// after it move up one number.
void InsertIntoOrder(HeaderState& state, int index) {
    // Renumbers before inserting, so the new index is not raised too. Inserting at 0 into the
    // order 1, 0 first gives 2, 1 and then 0, 2, 1.
    for (int& shown : state.order)
        shown += shown >= index ? 1 : 0;
    const int position = std::min(index, static_cast<int>(state.order.size()));
    state.order.insert(state.order.begin() + position, index);
}

void EraseFromOrder(HeaderState& state, int index) {
    // The index must be in the list. Its entry goes first and the higher numbers then close the
    // gap: removing 0 from 2, 0, 1 leaves 2, 1, which becomes 1, 0.
    state.order.erase(state.order.begin() + DisplayPosition(state, index));
    for (int& shown : state.order)
        shown -= shown > index ? 1 : 0;
}

// Takes a new display order when it names every item exactly once.
LRESULT SetOrder(HWND hwnd, HeaderState& state, WPARAM count, const int* order) {
    if (order == nullptr || count != state.items.size())
        return 0;
    // Sorted, a valid order reads 0, 1, 2 and so on. A duplicate such as 0, 0, 2 fails at the
    // second place, and the old order stays in force.
    std::vector<int> sorted(order, order + count);
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i))
            return 0;
    state.order.assign(order, order + count);
    InvalidateRect(hwnd, nullptr, 1);
    return 1;
}

// The parent answers before this returns, so the structure can live on the stack. The control id
// is sent as 0, which leaves the window handle to tell one header from another.
LRESULT Notify(HWND hwnd, UINT code, int item, int button) {
    NMHEADER header;
    header.hdr = NMHDR{hwnd, 0, code};
    header.iItem = item;
    header.iButton = button;
    return SendMessage(GetParent(hwnd), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

// Changes just the fields named in the mask, so one function serves both new items and partial
// updates. A negative width becomes 0, as the position sums rely on widths not running backwards.
void ApplyItem(HeaderItem& item, const HDITEM& request) {
    if (request.mask & HDI_WIDTH)
        item.width = std::max(0, request.cxy);
    if ((request.mask & HDI_TEXT) && request.pszText != nullptr)
        item.text = request.pszText;
    if (request.mask & HDI_FORMAT)
        item.format = request.fmt;
}

void PaintItem(HWND hwnd, HDC dc, const HeaderState& state, int index) {
    RECT rect = ItemRect(hwnd, state, index);
    const HeaderItem& item = state.items[static_cast<std::size_t>(index)];
    // An owner-drawn item is left wholly to the parent, edge included; the pressed state reaches
    // it as ODS_SELECTED.
    if (item.format & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_HEADER;
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state.pressed == index ? ODS_SELECTED : 0;
        draw.hwndItem = hwnd;
        draw.hDC = dc;
        draw.rcItem = rect;
        SendMessage(GetParent(hwnd), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    DrawEdge(dc, &rect, state.pressed == index ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Leaves 6 pixels on either side. In an item 8 pixels wide the right side would fall at 2,
    // left of the start at 6, so it is raised to 6 and the rectangle is empty, not reversed.
    RECT text{rect.left + 6, rect.top, std::max(rect.left + 6, rect.right - 6), rect.bottom};
    UINT align = DT_LEFT;
    // The justification is a value within several bits, so it is masked out and compared as a
    // whole.
    if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT)
        align = DT_RIGHT;
    else if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER)
        align = DT_CENTER;
    DrawTextA(dc, item.text.c_str(), -1, &text,
              align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void Paint(HWND hwnd, HeaderState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc != nullptr) {
        const HGDIOBJ oldFont = SelectObject(dc, state.font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
            PaintItem(hwnd, dc, state, i);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

LRESULT OnButtonDown(HWND hwnd, HeaderState& state, LPARAM lParam) {
    const int x = PointParamX(lParam);
    // Dividers are tried first because their grip reaches into the items on both sides; a press 2
    // pixels inside an item's edge starts a drag, not a click.
    state.tracking = DividerAt(state, x);
    if (state.tracking >= 0) {
        state.trackStartX = x;
        state.trackStartWidth = state.items[static_cast<std::size_t>(state.tracking)].width;
    } else {
        state.pressed = ItemAt(state, x);
        InvalidateRect(hwnd, nullptr, 1);
    }
    // Keeps the moves and the release coming here even when the pointer leaves the header.
    SetCapture(hwnd);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, HeaderState& state, LPARAM lParam) {
    if (state.tracking < 0)
        return 0;
    // Reckons from the start of the drag, not from the last move, so the edge meets the pointer
    // again after going past 0. From width 80 at x = 130, x = 150 gives 100 and x = 20 gives 0.
    const int width = std::max(0, state.trackStartWidth + PointParamX(lParam) - state.trackStartX);
    state.items[static_cast<std::size_t>(state.tracking)].width = width;
    InvalidateRect(hwnd, nullptr, 1);
    // Sent after the width is stored, so a parent that asks for the item gets the new one.
    Notify(hwnd, HDN_ITEMCHANGEDA, state.tracking, 0);
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, HeaderState& state, LPARAM lParam) {
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // The press is copied and cleared before the parent is notified, so a handler that sends
    // messages back finds the header at rest.
    const int pressed = state.pressed;
    state.pressed = -1;
    state.tracking = -1;
    if (pressed >= 0) {
        InvalidateRect(hwnd, nullptr, 1);
        // A click counts when the button comes up over the item it went down on; sliding off to
        // another item cancels it.
        if (ItemAt(state, PointParamX(lParam)) == pressed)
            Notify(hwnd, HDN_ITEMCLICKA, pressed, 0);
    }
    return 0;
}

LRESULT HitTest(HWND hwnd, const HeaderState& state, HDHITTESTINFO* info) {
    if (info == nullptr)
        return -1;
    RECT client;
    GetClientRect(hwnd, &client);
    info->iItem = ItemAt(state, info->pt.x);
    if (info->iItem >= 0 && info->pt.y >= 0 && info->pt.y < client.bottom)
        info->flags = HHT_ONHEADER;
    else
        info->flags = info->iItem < 0 && info->pt.x >= 0 ? HHT_TORIGHT : HHT_NOWHERE;
    return info->flags == HHT_ONHEADER ? info->iItem : -1;
}

LRESULT OnItemMessage(HWND hwnd, HeaderState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(wParam);
    const int count = static_cast<int>(state.items.size());
    auto* request = reinterpret_cast<HDITEM*>(lParam);
    switch (message) {
    case HDM_INSERTITEM: {
        if (request == nullptr)
            return -1;
        HeaderItem item;
        ApplyItem(item, *request);
        // An index out of range is moved to the nearest end: 99 with 3 items becomes 3. The answer
        // is the index the item really got.
        const int at = std::clamp(index, 0, count);
        state.items.insert(state.items.begin() + at, item);
        // Has to follow the insertion into `items` at once, since the two lists must describe the
        // same set of items.
        InsertIntoOrder(state, at);
        InvalidateRect(hwnd, nullptr, 1);
        return at;
    }
    case HDM_DELETEITEM:
        if (index < 0 || index >= count)
            return 0;
        state.items.erase(state.items.begin() + index);
        EraseFromOrder(state, index);
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    case HDM_GETITEM: {
        if (request == nullptr || index < 0 || index >= count)
            return 0;
        const HeaderItem& item = state.items[static_cast<std::size_t>(index)];
        if (request->mask & HDI_WIDTH)
            request->cxy = item.width;
        // The caller supplies the buffer and its size; the text is copied, not lent.
        if (request->mask & HDI_TEXT)
            CopyItemText(item.text, request->pszText, request->cchTextMax);
        if (request->mask & HDI_FORMAT)
            request->fmt = item.format;
        if (request->mask & HDI_ORDER)
            request->iOrder = DisplayPosition(state, index);
        return 1;
    }
    case HDM_SETITEM:
        if (request == nullptr || index < 0 || index >= count)
            return 0;
        ApplyItem(state.items[static_cast<std::size_t>(index)], *request);
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    default:
        return 0;
    }
}

// The header's items, as the columns show them from left to right; a click sorts by one.
void DescribeHeader(HWND hwnd, const HeaderState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::Pane;
    // Goes by display order, so an entry's place in the query is its display position, which
    // WM_ACCESSIBLEACTION turns back into an index.
    for (const int index : state.order) {
        AccessibleItem item;
        item.role = AccessibleRole::ColumnHeader;
        item.name = state.items[static_cast<std::size_t>(index)].text;
        item.rect = ItemRect(hwnd, state, index);
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessiblePress};
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto state = std::make_unique<HeaderState>();
        state->ownFont = CreateControlFont();
        state->font = state->ownFont;
        HeaderStates()[hwnd] = std::move(state);
        return 0;
    }
    HeaderState* state = FindHeader(hwnd);
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        if (state->ownFont != nullptr)
            DeleteObject(state->ownFont);
        // Frees the state, so the pointer must not be used after this; the font is deleted first
        // because its handle is kept there.
        HeaderStates().erase(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *state);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeHeader(hwnd, *state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        // lParam is a display position. The sign is checked before the cast, which would turn a
        // negative value into a huge one.
        if (wParam != AccessiblePress || lParam < 0 ||
            static_cast<std::size_t>(lParam) >= state->order.size())
            return 0;
        // Sends the same notification as a mouse click, so the parent needs no separate handling.
        Notify(hwnd, HDN_ITEMCLICKA, state->order[static_cast<std::size_t>(lParam)], 0);
        return 1;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        // Covers the whole client area, so the stretch to the right of the last item has the face
        // colour too.
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(reinterpret_cast<HDC>(wParam), client, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_SETFONT:
        state->font = wParam != 0 ? reinterpret_cast<HFONT>(wParam) : state->ownFont;
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_LBUTTONDOWN:
        return OnButtonDown(hwnd, *state, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(hwnd, *state, lParam);
    case WM_LBUTTONUP:
        return OnButtonUp(hwnd, *state, lParam);
    case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(state->items.size());
    case HDM_INSERTITEM:
    case HDM_DELETEITEM:
    case HDM_GETITEM:
    case HDM_SETITEM:
        return OnItemMessage(hwnd, *state, message, wParam, lParam);
    case HDM_GETITEMRECT: {
        const int index = static_cast<int>(wParam);
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || index < 0 || index >= static_cast<int>(state->items.size()))
            return 0;
        *rect = ItemRect(hwnd, *state, index);
        return 1;
    }
    case HDM_HITTEST:
        return HitTest(hwnd, *state, reinterpret_cast<HDHITTESTINFO*>(lParam));
    case HDM_GETORDERARRAY: {
        auto* order = reinterpret_cast<int*>(lParam);
        // The count must match exactly, because the whole order is copied into the caller's array.
        if (order == nullptr || wParam != state->items.size())
            return 0;
        std::copy(state->order.begin(), state->order.end(), order);
        return 1;
    }
    case HDM_SETORDERARRAY:
        return SetOrder(hwnd, *state, wParam, reinterpret_cast<const int*>(lParam));
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterHeaderClass() {
    RegisterControlClass(WC_HEADER, &HeaderProc);
}

} // namespace plat
