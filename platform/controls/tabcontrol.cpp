/*
 * Keeps a strip of tabs for each window of the tab control class and draws, scrolls and selects
 * them. TabControlProc finds the window's entry in one shared map, handles window and input
 * messages itself and passes the rest to TabMessage. The layout is not stored: painting, hit
 * testing, scrolling and the accessibility description each measure the texts again through
 * StripOf, so a changed text, font or size needs no cache refreshed. Choices by mouse, keyboard or
 * screen reader pass through TabChooseByUser, which lets the parent refuse. CTabCtrl only turns
 * its calls into messages to the window.
 */
#include "platform/controls/tabcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace plat {

namespace {

// Space around a tab's text and the strip's margins, in pixels.
constexpr int TabTextMargin = 6;
// The first tab shown starts here; every sum of tab widths therefore begins with this margin.
constexpr int TabStripLeft = 2;
// Unselected tabs start this far below the control's top; the selected one is drawn from 0, so it
// stands out above its neighbours.
constexpr int TabRaise = 2;

// The data value belongs to the caller: it is stored and handed back, and nothing here interprets
// it.
struct TabItem {
    std::string text;
    LPARAM data = 0;
};

// The selected index is -1 only while no tab is selected, as in an empty control. The state owns
// ownFont, created in WM_CREATE and deleted in WM_DESTROY; font is the handle passed to WM_SETFONT
// and is not deleted here.
struct TabControlState {
    std::vector<TabItem> items;
    int selected = -1;
    // The first tab shown at the strip's left while the tabs are wider than the control and
    // the strip scrolls; 0 otherwise.
    int firstShown = 0;
    HFONT font = nullptr;
    HFONT ownFont = nullptr;
};

// An entry lives from WM_CREATE to WM_DESTROY. Since std::map does not move its elements, a
// reference to one window's state stays valid while entries of other windows come and go.
std::map<HWND, TabControlState>& TabControlStates() {
    static std::map<HWND, TabControlState> states;
    return states;
}

// A font given by WM_SETFONT wins; setting a null one brings back the control's own.
HFONT TabFont(const TabControlState& state) {
    return state.font ? state.font : state.ownFont;
}

int TabStripHeight(const TabControlState& state) {
    // A text height of 13 gives 13 + 6 + 2 + 2 = 23 pixels: the margin counts half above and half
    // below the text, then come the raise and two pixels for the edges.
    return FontTextHeight(TabFont(state), 13) + 2 * TabTextMargin / 2 + TabRaise + 2;
}

// The widths of every tab, left to right.
std::vector<int> TabWidths(HWND hwnd, const TabControlState& state) {
    std::vector<int> widths;
    // Measuring must use the same font as TabPaint, or the texts would not fit their tabs. An
    // empty text still gives a tab 12 pixels wide, the two margins.
    const HDC dc = GetDC(hwnd);
    const HGDIOBJ oldFont = SelectObject(dc, TabFont(state));
    for (const TabItem& item : state.items) {
        SIZE size{};
        GetTextExtentPoint32A(dc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
        widths.push_back(size.cx + 2 * TabTextMargin);
    }
    // The old font goes back before the device context is released, so that the context no longer
    // holds the control's font.
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd, dc);
    return widths;
}

// How the strip lies: when the tabs are wider than the control, two arrow buttons at the
// strip's right end scroll them a tab at a time (as a single-line tab strip does), and the
// tabs end where the arrows begin.
struct TabStrip {
    std::vector<int> widths;
    bool scrolls = false;
    // The left edge of the arrows (the control's width when there are none).
    int tabsEnd = 0;
    // The highest first tab: from it on, every tab fits before the arrows.
    int lastFirst = 0;
    RECT leftArrow{};
    RECT rightArrow{};
};

// Three tabs of 80 in a control 200 wide need 2 + 240 = 242 pixels, so the strip scrolls. With a
// strip 23 high each arrow is 19 wide and the tabs end at 162. Counting from the right, two tabs
// fit exactly (2 + 80 + 80 = 162), which makes 1 the highest first tab.
TabStrip StripOf(HWND hwnd, const TabControlState& state) {
    TabStrip strip;
    strip.widths = TabWidths(hwnd, state);
    RECT client;
    GetClientRect(hwnd, &client);
    strip.tabsEnd = client.right;
    int total = TabStripLeft;
    for (const int width : strip.widths)
        total += width;
    // Tabs that fill the width exactly still fit; the arrows stay empty rectangles and the highest
    // first tab stays 0.
    if (total <= client.right)
        return strip;
    strip.scrolls = true;
    // The arrow buttons are square, their side being the strip's height without the raise and the
    // two edge pixels.
    const int arrow = TabStripHeight(state) - TabRaise - 2;
    strip.tabsEnd = client.right - 2 * arrow;
    strip.leftArrow = RECT{strip.tabsEnd, TabRaise, strip.tabsEnd + arrow, TabRaise + arrow};
    strip.rightArrow = RECT{strip.tabsEnd + arrow, TabRaise, client.right, TabRaise + arrow};
    // Walks back from the last tab, adding widths while they fit, to find the leftmost tab from
    // which the rest can be seen whole.
    int fit = TabStripLeft;
    strip.lastFirst = static_cast<int>(strip.widths.size());
    while (strip.lastFirst > 0 &&
           fit + strip.widths[static_cast<std::size_t>(strip.lastFirst - 1)] <= strip.tabsEnd) {
        --strip.lastFirst;
        fit += strip.widths[static_cast<std::size_t>(strip.lastFirst)];
    }
    // A tab wider than the room before the arrows still gets its turn at the left.
    strip.lastFirst = std::min(strip.lastFirst, static_cast<int>(strip.widths.size()) - 1);
    return strip;
}

// The first tab shown, kept between 0 and the strip's highest first tab.
int ClampedFirst(const TabStrip& strip, int first) {
    // The stored first tab can be out of date after tabs were deleted or texts changed, so its
    // users pass it through here before relying on it.
    return strip.scrolls ? std::clamp(first, 0, strip.lastFirst) : 0;
}

// The rectangles of every tab, left to right along the top; the tabs before the first shown
// lie left of the control.
std::vector<RECT> TabRects(HWND hwnd, const TabControlState& state) {
    const TabStrip strip = StripOf(hwnd, state);
    const int first = ClampedFirst(strip, state.firstShown);
    int x = TabStripLeft;
    // Starting left of the control by the widths of the hidden tabs puts the first shown one at
    // the margin. With widths of 80 and first tab 1, x starts at -78 and tab 1 lies from 2 to 82.
    for (int index = 0; index < first; ++index)
        x -= strip.widths[static_cast<std::size_t>(index)];
    std::vector<RECT> rects;
    const int height = TabStripHeight(state);
    for (const int width : strip.widths) {
        rects.push_back(RECT{x, TabRaise, x + width, height});
        x += width;
    }
    return rects;
}

// Scrolls the strip so that the tab lies whole before the arrows (as far as it can).
void ScrollTabIntoView(HWND hwnd, TabControlState& state, int index) {
    const TabStrip strip = StripOf(hwnd, state);
    int first = ClampedFirst(strip, state.firstShown);
    // When the strip does not scroll, or the index is -1, only the clamped first tab is stored.
    if (strip.scrolls && index >= 0 && index < static_cast<int>(strip.widths.size())) {
        if (index < first)
            first = index;
        auto endOf = [&](int from) {
            int x = TabStripLeft;
            for (int i = from; i <= index; ++i)
                x += strip.widths[static_cast<std::size_t>(i)];
            return x;
        };
        // Moves one tab at a time, just as far as needed. With three tabs of 80 and room to 162,
        // tab 2 ends at 242 from first tab 0 and at 162 from first tab 1, so it stops at 1. It
        // also stops at the tab itself, so one wider than the room shows its beginning.
        while (first < index && first < strip.lastFirst && endOf(first) > strip.tabsEnd)
            ++first;
    }
    if (first != state.firstShown) {
        state.firstShown = first;
        InvalidateRect(hwnd, nullptr, 1);
    }
}

// Draws a scroll arrow button pointing left or right, greyed when it cannot scroll further.
void DrawScrollArrow(HDC dc, RECT box, bool left, bool enabled) {
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const COLORREF colour = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    const HBRUSH ink = CreateSolidBrush(colour);
    const HGDIOBJ oldBrush = SelectObject(dc, ink);
    // The outline in the same colour, so that a greyed arrow is grey all over.
    const HPEN outline = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ oldPen = SelectObject(dc, outline);
    POINT triangle[3];
    if (left) {
        triangle[0] = POINT{cx + 1, cy - 3};
        triangle[1] = POINT{cx + 1, cy + 3};
        triangle[2] = POINT{cx - 2, cy};
    } else {
        triangle[0] = POINT{cx - 1, cy - 3};
        triangle[1] = POINT{cx - 1, cy + 3};
        triangle[2] = POINT{cx + 2, cy};
    }
    Polygon(dc, triangle, 3);
    // Pen and brush are deselected before they are deleted, as GDI objects must not be deleted
    // while selected into a device context.
    SelectObject(dc, oldPen);
    DeleteObject(outline);
    SelectObject(dc, oldBrush);
    DeleteObject(ink);
}

// Hands the inside of an owner-drawn tab to the control's object, else to the parent.
void TabOwnerDraw(HWND hwnd, HDC dc, const RECT& tab, std::size_t index, bool selected) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_TAB;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED : 0;
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = RECT{tab.left + 2, tab.top + 2, tab.right - 2, tab.bottom};
    // The control's own object gets the first chance through the reflected message; an answer of 0
    // means it did not draw, and the parent is asked instead.
    if (SendMessage(hwnd, OCM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item)) == 0)
        SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void TabPaint(HWND hwnd, const TabControlState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    // The background is filled by the control's own WM_ERASEBKGND handler, and must come before
    // the edges and tabs, which it would otherwise cover.
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int strip = TabStripHeight(state);
    RECT display{client.left, strip - 1, client.right, client.bottom};
    DrawEdge(dc, &display, EDGE_RAISED, BF_RECT);
    const HGDIOBJ oldFont = SelectObject(dc, TabFont(state));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::vector<RECT> rects = TabRects(hwnd, state);
    for (std::size_t index = 0; index < rects.size(); ++index) {
        RECT tab = rects[index];
        const bool selected = static_cast<int>(index) == state.selected;
        // The selected tab grows by two pixels to each side, up to the top and down past the
        // page's upper edge at strip - 1. Its face hides that piece of the edge, so the tab looks
        // joined to the page.
        if (selected)
            tab = RECT{tab.left - 2, 0, tab.right + 2, strip + 1};
        const HBRUSH tabFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, tab, tabFace);
        DeleteObject(tabFace);
        RECT edge = tab;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        if (GetWindowStyle(hwnd) & TCS_OWNERDRAWFIXED) {
            TabOwnerDraw(hwnd, dc, tab, index, selected);
        } else {
            RECT text = tab;
            const std::string& value = state.items[index].text;
            DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &text,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        if (selected && GetFocus() == hwnd) {
            RECT focus{tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 3};
            DrawFocusRect(dc, focus);
        }
    }
    const TabStrip layout = StripOf(hwnd, state);
    if (layout.scrolls) {
        // The arrows cover the strip's right end, and the tab cut off beneath them.
        RECT end{layout.tabsEnd, 0, client.right, layout.leftArrow.bottom};
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, end, face);
        DeleteObject(face);
        // Each arrow is greyed at its own end of the range: the left one at first tab 0, the right
        // one at the highest first tab.
        const int first = ClampedFirst(layout, state.firstShown);
        DrawScrollArrow(dc, layout.leftArrow, true, first > 0);
        DrawScrollArrow(dc, layout.rightArrow, false, first < layout.lastFirst);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// Selects a tab as the user does: asks the parent first, tells it afterwards.
// Tells the accessibility tree that the tab is now the current one.
void TellTab(HWND hwnd, int index) {
    // Child numbers in these events start at 1, because 0 (CHILDID_SELF) stands for the control
    // itself; tab 0 is reported as child 1.
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, index + 1);
    if (GetFocus() == hwnd)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, index + 1);
}

// An index outside the tabs is ignored, so callers may pass -1 from a missed click or a step past
// either end. Choosing the current tab again sends the parent nothing.
void TabChooseByUser(HWND hwnd, TabControlState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.items.size()) || index == state.selected)
        return;
    NMHDR block;
    // The selection is still the old one while the parent is asked, so it can read the tab being
    // left; a nonzero answer keeps that tab.
    if (SendControlNotify(hwnd, TCN_SELCHANGING, &block) != 0)
        return;
    // The parent may have changed the tabs while it was asked.
    if (index >= static_cast<int>(state.items.size()))
        return;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for the current tab in its handler
    // gets the new one.
    state.selected = index;
    ScrollTabIntoView(hwnd, state, index);
    InvalidateRect(hwnd, nullptr, 1);
    TellTab(hwnd, index);
    NMHDR changed;
    SendControlNotify(hwnd, TCN_SELCHANGE, &changed);
}

// The tabs as a screen reader sees them: the current one chosen, the ones scrolled out of
// the strip off the screen; a tab is chosen as a click chooses it.
void DescribeTabs(HWND hwnd, const TabControlState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::PageTabList;
    query.name = AccessibleLabelOf(hwnd);
    query.selectableItems = true;
    const std::vector<RECT> rects = TabRects(hwnd, state);
    const TabStrip layout = StripOf(hwnd, state);
    for (std::size_t index = 0; index < state.items.size(); ++index) {
        AccessibleItem item;
        item.role = AccessibleRole::PageTab;
        item.name = WithoutMnemonics(state.items[index].text);
        item.selected = item.focused = static_cast<int>(index) == state.selected;
        // A tab that starts at or beyond the arrows gets no rectangle. One scrolled off to the
        // left keeps its own, whose coordinates lie left of the first shown tab.
        if (index < rects.size() && rects[index].right > rects[index].left &&
            (!layout.scrolls || rects[index].left < layout.tabsEnd))
            item.rect = rects[index];
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessibleSelect};
}

// The index is unsigned, so a negative number cast to WPARAM becomes huge and fails the same test.
bool TabValid(const TabControlState& state, WPARAM index) {
    return index < state.items.size();
}

// Only the fields named in the mask are filled in; the text goes through CopyItemText with the
// room the caller states.
LRESULT TabGetItem(const TabControlState& state, WPARAM index, TCITEM* item) {
    if (!TabValid(state, index) || !item)
        return 0;
    if (item->mask & TCIF_TEXT)
        CopyItemText(state.items[index].text, item->pszText, item->cchTextMax);
    if (item->mask & TCIF_PARAM)
        item->lParam = state.items[index].data;
    return 1;
}

// Fields missing from the mask, and a null text, leave the target as it was. For a newly inserted
// tab that means an empty text and data 0.
void TabSetItem(TabItem& target, const TCITEM& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText)
        target.text = item.pszText;
    if (item.mask & TCIF_PARAM)
        target.data = item.lParam;
}

// Turns the control's rectangle into the page's, or back when larger is nonzero. With a strip 23
// high, (0, 0, 200, 100) becomes (4, 26, 196, 96), and the opposite sign restores it exactly.
LRESULT TabAdjust(const TabControlState& state, WPARAM larger, RECT* rect) {
    if (!rect)
        return 0;
    const int strip = TabStripHeight(state);
    const int sign = larger ? -1 : 1;
    rect->left += sign * 4;
    rect->right -= sign * 4;
    rect->top += sign * (strip + 3);
    rect->bottom -= sign * 4;
    return 0;
}

LRESULT TabMessage(HWND hwnd, TabControlState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.items.size());
    case TCM_GETITEM:
        return TabGetItem(state, wParam, reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEM:
        if (!TabValid(state, wParam) || !lParam)
            return 0;
        TabSetItem(state.items[wParam], *reinterpret_cast<const TCITEM*>(lParam));
        InvalidateRect(hwnd, nullptr, 1);
        return 1;
    case TCM_INSERTITEM: {
        if (!lParam)
            return -1;
        // An index beyond the last tab appends; the index really used is returned.
        const int index = std::min(static_cast<int>(wParam), static_cast<int>(state.items.size()));
        TabItem item;
        TabSetItem(item, *reinterpret_cast<const TCITEM*>(lParam));
        state.items.insert(state.items.begin() + index, item);
        // The first tab put into an empty control becomes selected without any notification to the
        // parent. Otherwise the selection follows its tab: with tab 1 selected, inserting at 0
        // makes it 2.
        if (state.selected < 0)
            state.selected = 0;
        else if (state.selected >= index)
            ++state.selected;
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return index;
    }
    case TCM_DELETEITEM:
        if (!TabValid(state, wParam))
            return 0;
        state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        // Keeps the selection within the remaining tabs: deleting tab 2 of three while it is
        // selected selects tab 1, and deleting the only tab gives -1.
        if (state.selected >= static_cast<int>(state.items.size()))
            state.selected = static_cast<int>(state.items.size()) - 1;
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return 1;
    case TCM_DELETEALLITEMS:
        state.items.clear();
        state.selected = -1;
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return 1;
    case TCM_GETITEMRECT: {
        // These are the plain rectangles, without the extra pixels the selected tab is drawn with.
        const std::vector<RECT> rects = TabRects(hwnd, state);
        if (wParam >= rects.size() || !lParam)
            return 0;
        *reinterpret_cast<RECT*>(lParam) = rects[wParam];
        return 1;
    }
    case TCM_GETCURSEL:
        return state.selected;
    case TCM_SETCURSEL: {
        if (!TabValid(state, wParam))
            return -1;
        // Selecting by message neither asks nor tells the parent, unlike TabChooseByUser. The
        // previous index is returned, and the tab is scrolled into view even when it was already
        // selected.
        const int before = state.selected;
        state.selected = static_cast<int>(wParam);
        ScrollTabIntoView(hwnd, state, state.selected);
        InvalidateRect(hwnd, nullptr, 1);
        if (before != state.selected)
            TellTab(hwnd, state.selected);
        return before;
    }
    case TCM_GETCURFOCUS:
        return state.selected;
    case TCM_SETCURFOCUS:
        // Unlike TCM_SETCURSEL this takes the user's path, so the parent is notified and can
        // refuse.
        TabChooseByUser(hwnd, state, static_cast<int>(wParam));
        return 0;
    case TCM_ADJUSTRECT:
        return TabAdjust(state, wParam, reinterpret_cast<RECT*>(lParam));
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Only the visible part of a tab counts, between the control's left edge and the arrows. The right
// edge is exclusive, so x = 82 between tabs 2 to 82 and 82 to 162 hits the second. The raised
// strip above the tabs counts too, since y starts at 0.
int TabAt(HWND hwnd, const TabControlState& state, LPARAM point) {
    const std::vector<RECT> rects = TabRects(hwnd, state);
    const int x = PointParamX(point);
    const int y = PointParamY(point);
    const int end = StripOf(hwnd, state).tabsEnd;
    for (std::size_t index = 0; index < rects.size(); ++index)
        if (x >= std::max(rects[index].left, 0) && x < std::min<int>(rects[index].right, end) &&
            y >= 0 && y < rects[index].bottom)
            return static_cast<int>(index);
    return -1;
}

bool InsideRect(const RECT& rect, const POINT& at) {
    return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
}

// A press on a scroll arrow scrolls the strip by a tab; false when the press was elsewhere.
bool TabScrollAt(HWND hwnd, TabControlState& state, LPARAM point) {
    const TabStrip strip = StripOf(hwnd, state);
    if (!strip.scrolls)
        return false;
    const POINT at{PointParamX(point), PointParamY(point)};
    const int first = ClampedFirst(strip, state.firstShown);
    int next = first;
    if (InsideRect(strip.leftArrow, at))
        next = first - 1;
    else if (InsideRect(strip.rightArrow, at))
        next = first + 1;
    else
        return false;
    // A press on a greyed arrow is clamped back to the same first tab, yet still counts as
    // handled, so it does not reach the tab cut off beneath the arrow. The selection does not
    // change and may scroll out of sight.
    next = ClampedFirst(strip, next);
    if (next != state.firstShown) {
        state.firstShown = next;
        InvalidateRect(hwnd, nullptr, 1);
    }
    return true;
}

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // Indexing the map creates the window's entry; later messages find it there.
        TabControlStates()[hwnd].ownFont = CreateControlFont();
        return 0;
    }
    // Messages that arrive before WM_CREATE or after WM_DESTROY find no entry and get the default
    // handling.
    auto found = TabControlStates().find(hwnd);
    if (found == TabControlStates().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    TabControlState& state = found->second;
    switch (message) {
    case WM_DESTROY:
        // Erasing the entry ends the life of the state reference, so the font is deleted first and
        // nothing touches the state afterwards.
        DeleteObject(state.ownFont);
        TabControlStates().erase(found);
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        // Returns null while no font has been set, although the control then draws with its own.
        return reinterpret_cast<LRESULT>(state.font);
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(reinterpret_cast<HDC>(wParam), client, face);
        DeleteObject(face);
        return 1;
    }
    case WM_PAINT:
        TabPaint(hwnd, state);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeTabs(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        // The tab number here counts from 0, unlike the child numbers in the events TellTab sends.
        // A disabled control refuses, and 1 means the request was passed on, even if the parent
        // then keeps the old tab.
        if ((wParam != AccessibleSelect && wParam != AccessiblePress) || lParam < 0 ||
            static_cast<std::size_t>(lParam) >= state.items.size() || !IsWindowEnabled(hwnd))
            return 0;
        TabChooseByUser(hwnd, state, static_cast<int>(lParam));
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle is drawn only while the control has the focus, so both changes need
        // a repaint.
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_LBUTTONDOWN:
        // The arrows are tested first because they lie over the tabs; pressing one does not move
        // the focus.
        if (TabScrollAt(hwnd, state, lParam))
            return 0;
        // Taking the focus before choosing lets TellTab report the new tab as focused too.
        SetFocus(hwnd);
        TabChooseByUser(hwnd, state, TabAt(hwnd, state, lParam));
        return 0;
    case WM_SIZE:
        // A wider control may need a lower first tab: three tabs of 80 at first tab 1 go back to 0
        // once the width reaches 242. After that the selected tab is brought into view for the new
        // width.
        state.firstShown = ClampedFirst(StripOf(hwnd, state), state.firstShown);
        ScrollTabIntoView(hwnd, state, state.selected);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        // The arrow keys do not wrap around: a step before the first or past the last tab is an
        // invalid index, which TabChooseByUser ignores.
        if (wParam == VK_LEFT)
            TabChooseByUser(hwnd, state, state.selected - 1);
        else if (wParam == VK_RIGHT)
            TabChooseByUser(hwnd, state, state.selected + 1);
        return 0;
    default:
        return TabMessage(hwnd, state, message, wParam, lParam);
    }
}

} // namespace

void RegisterTabControlClass() {
    RegisterControlClass(WC_TABCONTROL, &TabControlProc);
}

// Registers the class before creating the window, which needs it. A null parent fails without
// creating one, and the rectangle's edges are turned into a position and a size.
BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterTabControlClass();
    if (!parent)
        return 0;
    m_hWnd = CreateWindowEx(0, WC_TABCONTROL, "", style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd, id);
    return m_hWnd != nullptr;
}

int CTabCtrl::InsertItem(int index, const std::string& text) {
    TCITEM item;
    item.mask = TCIF_TEXT;
    // The item structure takes a writable pointer, hence the copy. It needs to live only until
    // SendMessage returns, because the control stores the text in a string of its own.
    std::string copy = text;
    item.pszText = copy.data();
    return static_cast<int>(SendMessage(m_hWnd, TCM_INSERTITEM, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(&item)));
}

int CTabCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0));
}

int CTabCtrl::GetCurSel() const {
    return static_cast<int>(SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0));
}

// Returns the tab selected before, or -1 for an index that does not exist, in which case the
// selection stays.
int CTabCtrl::SetCurSel(int index) {
    return static_cast<int>(SendMessage(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
    return static_cast<BOOL>(SendMessage(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(rect)));
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
    SendMessage(m_hWnd, TCM_ADJUSTRECT, static_cast<WPARAM>(larger),
                reinterpret_cast<LPARAM>(rect));
}

} // namespace plat
