#include "platform/controls/popupmenu.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"
#include "platform/controls/mnemonictext.h"

#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

struct plat::HMENU__ {
    struct Item {
        UINT_PTR id = 0;
        std::string text;
        bool separator = false;
        HMENU subMenu = nullptr; // owned: destroyed with the menu
        UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED
    };
    std::vector<Item> items;
};

namespace plat {

namespace {

constexpr const char* MenuClass = "#32768";
constexpr int ItemPadding = 4;
constexpr int SeparatorHeight = 6;
constexpr int MinimumWidth = 80;
// The column at the left of the texts, where a check mark stands.
constexpr int CheckSpace = 18;
// The least room between an item's text and its shortcut.
constexpr int ShortcutGap = 24;
// Room at the right of a menu for the arrow of its submenu entries.
constexpr int ArrowSpace = 14;

MenuTracker& Tracker() {
    static MenuTracker tracker;
    return tracker;
}

// One menu shown in a window of its own: the outermost menu or an opened submenu.
struct MenuLevel {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int hot = -1;
};

// The menus being shown (outermost first) and how their tracking ends.
struct PopupTracking {
    std::vector<MenuLevel> levels;
    UINT_PTR chosen = 0;
    bool done = false;
    int itemHeight = 16;
    // Whether the pointer moved or a button was pressed since the menu opened: only then does a
    // release choose the item under it. The release of the click that opened the menu lands on
    // an item when the menu had to move over the pointer to stay on the screen (a menu bar near
    // a small screen's foot), and that click chose nothing.
    bool pointerUsed = false;
};

PopupTracking*& CurrentPopup() {
    static PopupTracking* current = nullptr;
    return current;
}

// An item's text parted at its first tab: the label and the shortcut shown right-aligned.
struct ItemColumns {
    std::string label;
    std::string shortcut;
};

ItemColumns Columns(const std::string& text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

bool Selectable(const HMENU__::Item& item) {
    return !item.separator && !(item.state & (MF_GRAYED | MF_DISABLED));
}

int ItemHeight(const PopupTracking& tracking, const HMENU__::Item& item) {
    return item.separator ? SeparatorHeight : tracking.itemHeight;
}

int ItemTop(const PopupTracking& tracking, HMENU menu, int index) {
    int top = 1;
    for (int i = 0; i < index; ++i)
        top += ItemHeight(tracking, menu->items[i]);
    return top;
}

// The entry under the client row y; -1 for none or a separator.
int ItemAt(const PopupTracking& tracking, HMENU menu, int y) {
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
        const int top = ItemTop(tracking, menu, i);
        if (y >= top && y < top + ItemHeight(tracking, menu->items[i]))
            return menu->items[i].separator ? -1 : i;
    }
    return -1;
}

// The right-pointing arrow of a submenu entry, in the text colour.
void PaintArrow(HDC dc, int right, int top, int height, COLORREF colour) {
    const int middle = top + height / 2;
    const POINT points[3] = {
        {right - 10, middle - 4}, {right - 6, middle}, {right - 10, middle + 4}};
    const HBRUSH brush = CreateSolidBrush(colour);
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, points, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// The check mark of a checked item, in the check column.
void PaintCheck(HDC dc, int top, int height, COLORREF colour) {
    const int middle = top + height / 2;
    const HPEN pen = CreatePen(PS_SOLID, 2, colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, 5, middle, nullptr);
    LineTo(dc, 8, middle + 3);
    LineTo(dc, 13, middle - 3);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

COLORREF ItemTextColour(const HMENU__::Item& item, bool hot) {
    if (item.state & MF_GRAYED)
        return GetMenuSysColor(COLOR_GRAYTEXT);
    return GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

void PaintMenu(HWND hwnd, HDC dc, const PopupTracking& tracking, const MenuLevel& level) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_MENU));
    FillRect(dc, client, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(level.menu->items.size()); ++i) {
        const auto& item = level.menu->items[i];
        const int top = ItemTop(tracking, level.menu, i);
        if (item.separator) {
            RECT line{client.left + 2, top + SeparatorHeight / 2 - 1, client.right - 2,
                      top + SeparatorHeight / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        if (i == level.hot) {
            const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, RECT{client.left, top, client.right, top + tracking.itemHeight},
                     highlight);
            DeleteObject(highlight);
        }
        const COLORREF text = ItemTextColour(item, i == level.hot);
        SetTextColor(dc, text);
        const ItemColumns columns = Columns(item.text);
        const int textTop = top + ItemPadding / 2;
        DrawMnemonicText(dc, client.left + CheckSpace, textTop, columns.label);
        if (!columns.shortcut.empty()) {
            SIZE size{0, 0};
            GetTextExtentPoint32A(dc, columns.shortcut.c_str(),
                                  static_cast<int>(columns.shortcut.size()), &size);
            TextOutA(dc, client.right - ArrowSpace - size.cx, textTop, columns.shortcut.c_str(),
                     static_cast<int>(columns.shortcut.size()));
        }
        if (item.state & MF_CHECKED)
            PaintCheck(dc, top, tracking.itemHeight, text);
        if (item.subMenu)
            PaintArrow(dc, client.right, top, tracking.itemHeight, text);
    }
}

// The width a menu needs: the check column, the widest label, the widest shortcut after a gap,
// and the arrow column.
int MenuWidth(HDC dc, HMENU menu) {
    int label = 0;
    int shortcut = 0;
    for (const auto& item : menu->items) {
        const ItemColumns columns = Columns(item.text);
        label = std::max<int>(label, MnemonicTextSize(dc, columns.label).cx);
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, columns.shortcut.c_str(),
                              static_cast<int>(columns.shortcut.size()), &size);
        shortcut = std::max<int>(shortcut, size.cx);
    }
    const int width = CheckSpace + label + (shortcut > 0 ? ShortcutGap + shortcut : 0) + ArrowSpace;
    return std::max(width, MinimumWidth);
}

// Opens the menu in a window at the screen point as the next level; where it has no room below
// the point it ends above `aboveY`.
void OpenLevel(PopupTracking& tracking, HMENU menu, int x, int y, int aboveY) {
    const HDC screen = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFont = SelectObject(screen, GetMenuFont());
    TEXTMETRIC metrics;
    GetTextMetrics(screen, &metrics);
    tracking.itemHeight = metrics.tmHeight + ItemPadding;
    const int width = MenuWidth(screen, menu);
    SelectObject(screen, oldFont);
    DeleteDC(screen);
    // The client area holds the items and a pixel above and below them; the border adds one
    // pixel on every side.
    const int height = ItemTop(tracking, menu, static_cast<int>(menu->items.size())) + 1 + 2;
    // A menu that would reach past the work area's bottom or right edge (the screen without the
    // desktop's panels) opens above or left of the point instead, as the system's menus do;
    // where that has no room either, it moves just far enough to end at the edge.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const auto fit = [](int at, int before, int size, int first, int end) {
        if (end <= first || at + size <= end)
            return at;
        return before - size >= first ? before - size : std::max(first, end - size);
    };
    y = fit(y, aboveY, height, area.top, area.bottom);
    x = fit(x, x, width + 2, area.left, area.right);
    tracking.levels.push_back(MenuLevel{menu, nullptr, -1});
    tracking.levels.back().window = CreateWindowEx(
        0, MenuClass, "", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, width + 2, height, nullptr, 0);
}

// Closes the levels deeper than `keep` (0 keeps only the outermost menu).
void CloseLevelsBelow(PopupTracking& tracking, std::size_t keep) {
    while (tracking.levels.size() > keep + 1) {
        DestroyWindow(tracking.levels.back().window);
        tracking.levels.pop_back();
    }
}

// Tells the menu filter which item became the selection, as WM_MENUSELECT does.
void AnnounceSelection(HWND window, HMENU menu, int index) {
    if (index < 0)
        return;
    const UINT flags = MF_HILITE | (menu->items[index].subMenu ? MF_POPUP : 0);
    MSG select{};
    select.hwnd = window;
    select.message = WM_MENUSELECT;
    select.wParam = MAKEWPARAM(static_cast<unsigned>(index), flags);
    select.lParam = reinterpret_cast<LPARAM>(menu);
    CallMenuFilter(select);
}

// Makes the entry hot at its level, closing the deeper levels; with `open`, a submenu entry
// opens its submenu beside it (the mouse opens them at once, the keyboard on the right arrow).
void HighlightItem(PopupTracking& tracking, std::size_t depth, int index, bool open) {
    MenuLevel& level = tracking.levels[depth];
    const bool opened = tracking.levels.size() > depth + 1;
    if (level.hot == index && (opened || !open))
        return;
    const bool changed = level.hot != index;
    level.hot = index;
    const HWND window = level.window;
    const HMENU menu = level.menu;
    CloseLevelsBelow(tracking, depth);
    InvalidateRect(window, nullptr, 1);
    if (changed && index >= 0)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, index + 1);
    if (changed)
        AnnounceSelection(window, menu, index);
    if (!open || index < 0 || !menu->items[index].subMenu)
        return;
    RECT frame;
    GetWindowRect(window, &frame);
    const int top = frame.top + ItemTop(tracking, menu, index);
    OpenLevel(tracking, menu->items[index].subMenu, frame.right - 2, top, top);
}

// The level whose window holds the screen point, and the point in its client area;
// false when no menu window does.
bool LevelAt(const PopupTracking& tracking, POINT screen, std::size_t& depth, POINT& client) {
    for (std::size_t i = tracking.levels.size(); i-- > 0;) {
        RECT frame;
        GetWindowRect(tracking.levels[i].window, &frame);
        if (screen.x >= frame.left && screen.x < frame.right && screen.y >= frame.top &&
            screen.y < frame.bottom) {
            depth = i;
            client = screen;
            ScreenToClient(tracking.levels[i].window, &client);
            return true;
        }
    }
    return false;
}

// Chooses the item of the level: a submenu entry opens its submenu with its first item
// selected; an item that can be chosen ends the tracking with its command.
void ActivateItem(PopupTracking& tracking, std::size_t depth, int index);

// Moves the selection of the innermost menu to the next item that can be chosen, forwards
// (+1) or backwards (-1), wrapping round.
void StepSelection(PopupTracking& tracking, int step) {
    const std::size_t depth = tracking.levels.size() - 1;
    const MenuLevel& level = tracking.levels[depth];
    const int count = static_cast<int>(level.menu->items.size());
    int index = level.hot;
    for (int tried = 0; tried < count; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (Selectable(level.menu->items[index])) {
            HighlightItem(tracking, depth, index, false);
            return;
        }
    }
}

void ActivateItem(PopupTracking& tracking, std::size_t depth, int index) {
    const HMENU menu = tracking.levels[depth].menu;
    if (index < 0 || !Selectable(menu->items[index]))
        return;
    if (menu->items[index].subMenu) {
        HighlightItem(tracking, depth, index, true);
        if (tracking.levels.size() > depth + 1)
            StepSelection(tracking, 1);
        return;
    }
    tracking.chosen = menu->items[index].id;
    tracking.done = true;
}

// The item of the menu whose marked letter is the character, ignoring case; -1 when none.
int MnemonicItem(HMENU menu, WPARAM character) {
    const int wanted = std::toupper(static_cast<int>(character & 0xFF));
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
        const MnemonicText split = SplitMnemonic(Columns(menu->items[i].text).label);
        if (split.underlined >= 0 &&
            std::toupper(static_cast<unsigned char>(split.shown[split.underlined])) == wanted)
            return i;
    }
    return -1;
}

// The keys of the menu loop, which work on the innermost open menu.
void MenuKey(PopupTracking& tracking, const MSG& message) {
    const std::size_t depth = tracking.levels.size() - 1;
    const MenuLevel& level = tracking.levels[depth];
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
        ActivateItem(tracking, depth, MnemonicItem(level.menu, message.wParam));
        return;
    }
    switch (message.wParam) {
    case VK_ESCAPE:
    case VK_LEFT:
        if (depth > 0)
            CloseLevelsBelow(tracking, depth - 1);
        else if (message.wParam == VK_ESCAPE)
            tracking.done = true;
        return;
    case VK_UP:
        StepSelection(tracking, -1);
        return;
    case VK_DOWN:
        StepSelection(tracking, 1);
        return;
    case VK_RIGHT:
        if (level.hot >= 0 && level.menu->items[level.hot].subMenu)
            ActivateItem(tracking, depth, level.hot);
        return;
    case VK_RETURN:
        ActivateItem(tracking, depth, level.hot);
        return;
    default:
        return;
    }
}

bool IsMenuKey(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR ||
           message == WM_SYSCHAR;
}

bool IsMouseMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

// A mouse message's point in screen coordinates.
POINT ScreenPointOf(const MSG& message) {
    POINT point{PointParamX(message.lParam), PointParamY(message.lParam)};
    ClientToScreen(message.hwnd, &point);
    return point;
}

// Mouse input reaches the window that holds the capture; it is meant for whichever menu
// window lies under the pointer.
void RouteMouse(PopupTracking& tracking, const MSG& message) {
    const POINT screen = ScreenPointOf(message);
    std::size_t depth = 0;
    POINT client{};
    if (!LevelAt(tracking, screen, depth, client)) {
        // A press outside every menu dismisses them; the release of the press that opened
        // the menu (over its button) does not.
        if (message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN)
            tracking.done = true;
        return;
    }
    const int index = ItemAt(tracking, tracking.levels[depth].menu, client.y);
    // A press selects as a move does: the pointer may already rest on the item when the menu
    // opens, and then only the press tells the menu where it is (a submenu entry opens).
    if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONDOWN) {
        tracking.pointerUsed = true;
        HighlightItem(tracking, depth, index, true);
        return;
    }
    if (message.message == WM_RBUTTONDOWN)
        tracking.pointerUsed = true;
    if ((message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) &&
        tracking.pointerUsed) {
        if (index >= 0 && !tracking.levels[depth].menu->items[index].subMenu)
            ActivateItem(tracking, depth, index);
    }
}

// Input of the menu loop, whichever window it was meant for: keys work on the innermost
// menu, mouse messages on the menu under the pointer.
void HandleMenuInput(PopupTracking& tracking, const MSG& message) {
    if (IsMenuKey(message.message))
        MenuKey(tracking, message);
    else
        RouteMouse(tracking, message);
}

// The level the menu window shows; null for none.
const MenuLevel* LevelOfWindow(const PopupTracking& tracking, HWND hwnd) {
    for (const MenuLevel& level : tracking.levels)
        if (level.window == hwnd)
            return &level;
    return nullptr;
}

// An open menu as a screen reader sees it: its items with their labels (the shortcut as the
// value), check marks, greyed state and submenus, the selected one focused.
void DescribeMenu(HWND hwnd, const PopupTracking& tracking, const MenuLevel& level,
                  AccessibleQuery& query) {
    query.role = AccessibleRole::PopupMenu;
    query.name.clear();
    query.selectableItems = true;
    RECT client;
    GetClientRect(hwnd, &client);
    for (int i = 0; i < static_cast<int>(level.menu->items.size()); ++i) {
        const HMENU__::Item& entry = level.menu->items[static_cast<std::size_t>(i)];
        AccessibleItem item;
        const int top = ItemTop(tracking, level.menu, i);
        item.rect = RECT{client.left, top, client.right, top + ItemHeight(tracking, entry)};
        if (entry.separator) {
            item.role = AccessibleRole::Separator;
            query.items.push_back(std::move(item));
            continue;
        }
        const ItemColumns columns = Columns(entry.text);
        item.role = AccessibleRole::MenuItem;
        item.name = WithoutMnemonics(columns.label);
        item.value = columns.shortcut;
        item.checkable = item.checked = (entry.state & MF_CHECKED) != 0;
        item.enabled = Selectable(entry);
        item.selected = item.focused = i == level.hot;
        item.expandable = entry.subMenu != nullptr;
        item.expanded =
            item.expandable && i == level.hot &&
            tracking.levels.size() > static_cast<std::size_t>(&level - &tracking.levels[0]) + 1;
        query.items.push_back(std::move(item));
    }
    query.actions = {AccessiblePress};
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupTracking* tracking = CurrentPopup();
    if (!tracking)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETOBJECT:
        if (const MenuLevel* level = LevelOfWindow(*tracking, hwnd); level && lParam)
            DescribeMenu(hwnd, *tracking, *level, *reinterpret_cast<AccessibleQuery*>(lParam));
        return 1;
    case WM_ACCESSIBLEACTION: {
        // A screen reader chooses an item as the Return key does.
        const MenuLevel* level = LevelOfWindow(*tracking, hwnd);
        if (level == nullptr || wParam != AccessiblePress || lParam < 0 ||
            lParam >= static_cast<LPARAM>(level->menu->items.size()) ||
            !Selectable(level->menu->items[static_cast<std::size_t>(lParam)]))
            return 0;
        const std::size_t depth = static_cast<std::size_t>(level - &tracking->levels[0]);
        HighlightItem(*tracking, depth, static_cast<int>(lParam), false);
        ActivateItem(*tracking, depth, static_cast<int>(lParam));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        const HGDIOBJ oldFont = SelectObject(dc, GetMenuFont());
        for (const MenuLevel& level : tracking->levels)
            if (level.window == hwnd)
                PaintMenu(hwnd, dc, *tracking, level);
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR: {
        MSG input;
        input.hwnd = hwnd;
        input.message = message;
        input.wParam = wParam;
        input.lParam = lParam;
        HandleMenuInput(*tracking, input);
        return 0;
    }
    case WM_KILLFOCUS:
        tracking->done = true;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Hands the loop's message to the menu filter, a mouse message with its point on the screen;
// whether the filter handled it.
bool FilterMenuMessage(const MSG& message) {
    MSG copy = message;
    if (IsMouseMessage(message.message)) {
        const POINT screen = ScreenPointOf(message);
        copy.lParam = MAKELPARAM(static_cast<unsigned>(screen.x), static_cast<unsigned>(screen.y));
    }
    return CallMenuFilter(copy);
}

// Shows the menu in a window of its own and runs the loop until it ends.
UINT_PTR ShowMenu(HMENU menu, int x, int y, int aboveY) {
    if (!IsClassRegistered(MenuClass))
        RegisterClass(WNDCLASS{MenuClass, &MenuProc});
    PopupTracking tracking;
    CurrentPopup() = &tracking;
    OpenLevel(tracking, menu, x, y, aboveY);
    const HWND window = tracking.levels.front().window;
    SetCapture(window);
    SetFocus(window);
    // A menu ended before this loop began (EndMenu without a menu) does not end this one.
    const bool endedBefore = IsMenuEnded();
    MSG msg;
    while (window && !tracking.done && GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The menu bar sees the loop's input first: arrows and mouse moves switch its drop-downs.
        if (!FilterMenuMessage(msg)) {
            if (IsMenuKey(msg.message) || IsMouseMessage(msg.message))
                HandleMenuInput(tracking, msg);
            else
                DispatchMessage(&msg);
        }
        if (!endedBefore && IsMenuEnded())
            break;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    CloseLevelsBelow(tracking, 0);
    CurrentPopup() = nullptr;
    DestroyWindow(window);
    return tracking.chosen;
}

} // namespace

HMENU CreatePopupMenu() {
    return new HMENU__;
}

BOOL DestroyMenu(HMENU menu) {
    if (!menu)
        return 0;
    for (const auto& item : menu->items)
        DestroyMenu(item.subMenu);
    delete menu;
    return 1;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
    if (!menu)
        return 0;
    HMENU__::Item item{id, text ? text : "", (flags & MF_SEPARATOR) != 0, nullptr,
                       flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)};
    if (flags & MF_POPUP) {
        item.subMenu = reinterpret_cast<HMENU>(id);
        item.id = 0;
    }
    std::size_t at = menu->items.size();
    if (flags & MF_BYPOSITION) {
        at = std::min<std::size_t>(position, menu->items.size());
    } else {
        const auto found = std::find_if(menu->items.begin(), menu->items.end(),
                                        [&](const HMENU__::Item& i) { return i.id == position; });
        at = static_cast<std::size_t>(found - menu->items.begin());
    }
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return 1;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
    return InsertMenu(menu, 0xFFFFFFFFu, flags | MF_BYPOSITION, id, text);
}

int GetMenuItemCount(HMENU menu) {
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

int GetMenuItemID(HMENU menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size()))
        return -1;
    const auto& item = menu->items[static_cast<std::size_t>(position)];
    if (item.subMenu)
        return -1;
    return item.separator ? 0 : static_cast<int>(item.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size()))
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].subMenu;
}

std::vector<HWND> GetOpenMenuWindows() {
    std::vector<HWND> windows;
    if (const PopupTracking* tracking = CurrentPopup())
        for (const MenuLevel& level : tracking->levels)
            windows.push_back(level.window);
    return windows;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    if (!menu || !buffer || size <= 0)
        return 0;
    const HMENU__::Item* found = nullptr;
    if (flags & MF_BYPOSITION) {
        if (item < menu->items.size())
            found = &menu->items[item];
    } else {
        for (const auto& candidate : menu->items)
            if (candidate.id == item && !found)
                found = &candidate;
    }
    if (!found)
        return 0;
    const std::size_t count =
        std::min<std::size_t>(found->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT* exclude) {
    if (!menu || menu->items.empty())
        return 0;
    const int aboveY = exclude ? std::min<int>(y, exclude->top) : y;
    const UINT_PTR chosen = Tracker() ? Tracker()(menu, x, y) : ShowMenu(menu, x, y, aboveY);
    if (flags & TPM_RETURNCMD)
        return static_cast<int>(chosen);
    if (chosen != 0 && owner)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(chosen), 0), 0);
    return chosen != 0 ? 1 : 0;
}

void SetMenuTracker(MenuTracker tracker) {
    Tracker() = std::move(tracker);
}

} // namespace plat
