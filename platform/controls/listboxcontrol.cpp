#include "platform/controls/listboxcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>
#include <vector>

namespace plat {

namespace {

struct ListBoxLine {
    std::string text;
    LRESULT data = 0;
};

struct ListBoxState {
    std::vector<ListBoxLine> lines;
    int selected = -1;
    int top = 0;
    int lineHeight = 0; // 0: from the font
    HFONT font = nullptr;
    HFONT ownFont = nullptr;
};

std::map<HWND, ListBoxState>& ListBoxStates() {
    static std::map<HWND, ListBoxState> states;
    return states;
}

int ListBoxLineHeight(const ListBoxState& state) {
    if (state.lineHeight > 0)
        return state.lineHeight;
    return FontTextHeight(state.font ? state.font : state.ownFont, 13) + 1;
}

int ListBoxVisibleLines(HWND hwnd, const ListBoxState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, (client.bottom - client.top - 2) / ListBoxLineHeight(state));
}

void ListBoxNotify(HWND hwnd, UINT code) {
    if (GetWindowStyle(hwnd) & LBS_NOTIFY)
        SendMessage(GetParent(hwnd), WM_COMMAND,
                    MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(hwnd)), code),
                    reinterpret_cast<LPARAM>(hwnd));
}

// Keeps the selected line within the visible lines.
void ListBoxReveal(HWND hwnd, ListBoxState& state) {
    if (state.selected < 0)
        return;
    const int visible = ListBoxVisibleLines(hwnd, state);
    if (state.selected < state.top)
        state.top = state.selected;
    else if (state.selected >= state.top + visible)
        state.top = state.selected - visible + 1;
}

// The lines the list box gives as its items (all, or the shown ones of a long list).
AccessibleRows ListBoxAccessibleRows(HWND hwnd, const ListBoxState& state) {
    return AccessibleRowsOf(static_cast<int>(state.lines.size()), state.top,
                            ListBoxVisibleLines(hwnd, state) + 1);
}

// Tells the accessibility tree which line is now selected and has the keyboard.
void ListBoxTellSelection(HWND hwnd, const ListBoxState& state) {
    const AccessibleRows rows = ListBoxAccessibleRows(hwnd, state);
    const int item = state.selected - rows.first;
    if (item < 0 || item >= rows.count)
        return;
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, item + 1);
    if (GetFocus() == hwnd)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, item + 1);
}

void ListBoxSelect(HWND hwnd, ListBoxState& state, int index, bool notify) {
    if (state.lines.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(state.lines.size()) - 1);
    const bool changed = index != state.selected;
    state.selected = index;
    ListBoxReveal(hwnd, state);
    InvalidateRect(hwnd, nullptr, 1);
    if (changed)
        ListBoxTellSelection(hwnd, state);
    if (changed && notify)
        ListBoxNotify(hwnd, LBN_SELCHANGE);
}

// A list of its lines (the shown ones of a long list), the selected one chosen; each line
// takes a choice and a double click.
void DescribeListBox(HWND hwnd, const ListBoxState& state, AccessibleQuery& query) {
    query.role = AccessibleRole::List;
    query.name = AccessibleLabelOf(hwnd);
    query.selectableItems = true;
    RECT client;
    GetClientRect(hwnd, &client);
    const int height = ListBoxLineHeight(state);
    const AccessibleRows rows = ListBoxAccessibleRows(hwnd, state);
    query.items.reserve(static_cast<std::size_t>(rows.count));
    for (int index = rows.first; index < rows.first + rows.count; ++index) {
        AccessibleItem item;
        item.role = AccessibleRole::ListItem;
        item.name = state.lines[static_cast<std::size_t>(index)].text;
        std::replace(item.name.begin(), item.name.end(), '\t', ' ');
        item.selected = index == state.selected;
        item.focused = item.selected || (state.selected < 0 && index == state.top);
        const int top = client.top + 2 + (index - state.top) * height;
        if (index >= state.top && top < client.bottom - 2)
            item.rect = RECT{client.left + 2, top, client.right - 2,
                             std::min<int>(top + height, client.bottom - 2)};
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessibleSelect, AccessiblePress};
}

// A screen reader's choice of a line, or its double click.
LRESULT ListBoxAction(HWND hwnd, ListBoxState& state, WPARAM action, LPARAM item) {
    const AccessibleRows rows = ListBoxAccessibleRows(hwnd, state);
    if (item < 0 || item >= rows.count || !IsWindowEnabled(hwnd))
        return 0;
    const int index = rows.first + static_cast<int>(item);
    if (action == AccessibleSelect) {
        ListBoxSelect(hwnd, state, index, true);
        return 1;
    }
    if (action == AccessiblePress) {
        ListBoxSelect(hwnd, state, index, true);
        ListBoxNotify(hwnd, LBN_DBLCLK);
        return 1;
    }
    return 0;
}

// Asks for an owner-drawn line: reflected to the list box's object first, then its parent.
void ListBoxDrawItem(HWND hwnd, const ListBoxState& state, HDC dc, int index, const RECT& line) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    if (index == state.selected)
        item.itemState = ODS_SELECTED | (GetFocus() == hwnd ? ODS_FOCUS : 0);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = line;
    item.itemData = static_cast<std::uintptr_t>(state.lines[static_cast<std::size_t>(index)].data);
    const LPARAM block = reinterpret_cast<LPARAM>(&item);
    if (!SendMessage(hwnd, OCM_DRAWITEM, item.CtlID, block))
        SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, block);
}

// Draws a line of a list with tab stops: each part after a tab starts at the next stop, the
// stops standing every eight average character widths from the text's left edge.
void DrawTabbedLine(HDC dc, const std::string& value, const RECT& text) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const int stop = std::max<LONG>(1, metrics.tmAveCharWidth) * 8;
    int x = text.left;
    std::size_t begin = 0;
    while (begin <= value.size()) {
        const std::size_t end = std::min(value.find('\t', begin), value.size());
        const std::string part = value.substr(begin, end - begin);
        RECT place{x, text.top, text.right, text.bottom};
        DrawTextA(dc, part.c_str(), static_cast<int>(part.size()), &place,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SIZE size{};
        GetTextExtentPoint32A(dc, part.c_str(), static_cast<int>(part.size()), &size);
        x = text.left + ((x - text.left + size.cx) / stop + 1) * stop;
        if (x >= text.right)
            break;
        begin = end + 1;
    }
}

void ListBoxPaint(HWND hwnd, ListBoxState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    const LRESULT answer =
        SendMessage(GetParent(hwnd), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                    reinterpret_cast<LPARAM>(hwnd));
    const HBRUSH background =
        answer ? reinterpret_cast<HBRUSH>(answer) : CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, client, background);
    if (!answer)
        DeleteObject(background);
    RECT frame = client;
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    const HGDIOBJ oldFont = SelectObject(dc, state.font ? state.font : state.ownFont);
    SetBkMode(dc, TRANSPARENT);
    const int height = ListBoxLineHeight(state);
    const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    const bool ownerDrawn = (GetWindowStyle(hwnd) & LBS_OWNERDRAWFIXED) != 0;
    const bool tabStops = (GetWindowStyle(hwnd) & LBS_USETABSTOPS) != 0;
    int y = client.top + 2;
    for (int index = state.top; index < static_cast<int>(state.lines.size()); ++index) {
        if (y >= client.bottom - 2)
            break;
        RECT line{client.left + 2, y, client.right - 2, std::min(y + height, client.bottom - 2)};
        const bool selected = index == state.selected;
        if (ownerDrawn) {
            ListBoxDrawItem(hwnd, state, dc, index, line);
            y += height;
            continue;
        }
        if (selected)
            FillRect(dc, line, highlight);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = line;
        text.left += 2;
        const std::string& value = state.lines[static_cast<std::size_t>(index)].text;
        if (tabStops)
            DrawTabbedLine(dc, value, text);
        else
            DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The focus mark is on the selected line, or on the first shown while none is.
        const bool caretLine = selected || (state.selected < 0 && index == state.top);
        if (caretLine && GetFocus() == hwnd)
            DrawFocusRect(dc, line);
        y += height;
    }
    DeleteObject(highlight);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

int ListBoxLineAt(HWND hwnd, const ListBoxState& state, LPARAM point) {
    const int y = PointParamY(point) - 2;
    if (y < 0)
        return -1;
    const int index = state.top + y / ListBoxLineHeight(state);
    return index < static_cast<int>(state.lines.size()) ? index : -1;
}

LRESULT ListBoxInsert(HWND hwnd, ListBoxState& state, int index, const char* text) {
    if (!text)
        return LB_ERR;
    const int count = static_cast<int>(state.lines.size());
    if (index < 0 || index > count)
        index = count;
    state.lines.insert(state.lines.begin() + index, ListBoxLine{text, 0});
    if (state.selected >= index)
        ++state.selected;
    InvalidateRect(hwnd, nullptr, 1);
    NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
    return index;
}

bool ListBoxValid(const ListBoxState& state, WPARAM index) {
    return index < state.lines.size();
}

LRESULT ListBoxKey(HWND hwnd, ListBoxState& state, WPARAM key) {
    const int last = static_cast<int>(state.lines.size()) - 1;
    const int page = ListBoxVisibleLines(hwnd, state);
    switch (key) {
    case VK_UP:
        ListBoxSelect(hwnd, state, state.selected < 0 ? 0 : state.selected - 1, true);
        return 0;
    case VK_DOWN:
        ListBoxSelect(hwnd, state, state.selected + 1, true);
        return 0;
    case VK_PRIOR:
        ListBoxSelect(hwnd, state, state.selected - page, true);
        return 0;
    case VK_NEXT:
        ListBoxSelect(hwnd, state, state.selected + page, true);
        return 0;
    case VK_HOME:
        ListBoxSelect(hwnd, state, 0, true);
        return 0;
    case VK_END:
        ListBoxSelect(hwnd, state, last, true);
        return 0;
    default:
        return 0;
    }
}

LRESULT ListBoxMessage(HWND hwnd, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        return ListBoxInsert(hwnd, state, -1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING:
        return ListBoxInsert(hwnd, state, static_cast<int>(wParam),
                             reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING:
        if (!ListBoxValid(state, wParam))
            return LB_ERR;
        state.lines.erase(state.lines.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (state.selected == static_cast<int>(wParam))
            state.selected = -1;
        else if (state.selected > static_cast<int>(wParam))
            --state.selected;
        state.top = std::min(state.top, std::max(0, static_cast<int>(state.lines.size()) - 1));
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return static_cast<LRESULT>(state.lines.size());
    case LB_RESETCONTENT:
        state.lines.clear();
        state.selected = -1;
        state.top = 0;
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return 0;
    case LB_SETCURSEL:
        if (static_cast<int>(wParam) == -1) {
            state.selected = -1;
            InvalidateRect(hwnd, nullptr, 1);
            NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, CHILDID_SELF);
            return LB_ERR;
        }
        if (!ListBoxValid(state, wParam))
            return LB_ERR;
        ListBoxSelect(hwnd, state, static_cast<int>(wParam), false);
        return state.selected;
    case LB_GETCURSEL:
        return state.selected;
    case LB_GETTEXTLEN:
        return ListBoxValid(state, wParam) ? static_cast<LRESULT>(state.lines[wParam].text.size())
                                           : LB_ERR;
    case LB_GETTEXT: {
        if (!ListBoxValid(state, wParam) || !lParam)
            return LB_ERR;
        const std::string& text = state.lines[wParam].text;
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETCOUNT:
        return static_cast<LRESULT>(state.lines.size());
    case LB_GETTOPINDEX:
        return state.top;
    case LB_SETTOPINDEX:
        if (!ListBoxValid(state, wParam))
            return LB_ERR;
        state.top = static_cast<int>(wParam);
        InvalidateRect(hwnd, nullptr, 1);
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return 0;
    case LB_FINDSTRINGEXACT: {
        const char* wanted = reinterpret_cast<const char*>(lParam);
        for (std::size_t index = 0; wanted && index < state.lines.size(); ++index)
            if (strcasecmp(state.lines[index].text.c_str(), wanted) == 0)
                return static_cast<LRESULT>(index);
        return LB_ERR;
    }
    case LB_GETITEMDATA:
        return ListBoxValid(state, wParam) ? state.lines[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!ListBoxValid(state, wParam))
            return LB_ERR;
        state.lines[wParam].data = lParam;
        return 0;
    case LB_SETITEMHEIGHT:
        state.lineHeight = std::clamp(static_cast<int>(lParam & 0xFFFF), 1, 255);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case LB_GETITEMHEIGHT:
        return ListBoxLineHeight(state);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ListBoxStates()[hwnd].ownFont = CreateControlFont();
        return 0;
    }
    auto found = ListBoxStates().find(hwnd);
    if (found == ListBoxStates().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    ListBoxState& state = found->second;
    switch (message) {
    case WM_DESTROY:
        DeleteObject(state.ownFont);
        ListBoxStates().erase(found);
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        ListBoxPaint(hwnd, state);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, 1);
        ListBoxTellSelection(hwnd, state);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    case WM_GETOBJECT:
        if (lParam)
            DescribeListBox(hwnd, state, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION:
        return ListBoxAction(hwnd, state, wParam, lParam);
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const int index = ListBoxLineAt(hwnd, state, lParam);
        if (index >= 0)
            ListBoxSelect(hwnd, state, index, true);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        if (ListBoxLineAt(hwnd, state, lParam) >= 0)
            ListBoxNotify(hwnd, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN:
        return ListBoxKey(hwnd, state, wParam);
    case WM_MOUSEWHEEL: {
        const int steps = -static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) / 120 * 3;
        const int last =
            std::max(0, static_cast<int>(state.lines.size()) - ListBoxVisibleLines(hwnd, state));
        state.top = std::clamp(state.top + steps, 0, last);
        InvalidateRect(hwnd, nullptr, 1);
        return 0;
    }
    default:
        return ListBoxMessage(hwnd, state, message, wParam, lParam);
    }
}

} // namespace

void RegisterListBoxClass() {
    RegisterControlClass(WC_LISTBOX, &ListBoxProc);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    RegisterListBoxClass();
    if (!parent)
        return 0;
    m_hWnd = CreateWindowEx(0, WC_LISTBOX, "", style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent->m_hWnd, id);
    return m_hWnd != nullptr;
}

int CListBox::AddString(const std::string& text) {
    return static_cast<int>(
        SendMessage(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(m_hWnd, LB_GETCOUNT, 0, 0));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(m_hWnd, LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

std::string CListBox::GetText(int index) const {
    const LRESULT length = SendMessage(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void CListBox::ResetContent() {
    SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
}

} // namespace plat
