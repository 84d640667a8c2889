#include "platform/controls/popupmenu.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"

#include "platform/window/gdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct plat::HMENU__ {
    struct Item {
        UINT_PTR id = 0;
        std::string text;
        bool separator = false;
        HMENU subMenu = nullptr; // owned: destroyed with the menu
    };
    std::vector<Item> items;
};

namespace plat {

namespace {

constexpr const char* MenuClass = "#32768";
constexpr int ItemPadding = 4;
constexpr int SeparatorHeight = 6;
constexpr int MinimumWidth = 80;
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
};

PopupTracking*& CurrentPopup() {
    static PopupTracking* current = nullptr;
    return current;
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
        const COLORREF text = GetSysColor(i == level.hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        SetTextColor(dc, text);
        TextOutA(dc, client.left + 2 * ItemPadding, top + ItemPadding / 2, item.text.c_str(),
                 static_cast<int>(item.text.size()));
        if (item.subMenu)
            PaintArrow(dc, client.right, top, tracking.itemHeight, text);
    }
}

// Opens the menu in a window at the screen point as the next level.
void OpenLevel(PopupTracking& tracking, HMENU menu, int x, int y) {
    int width = MinimumWidth;
    const HDC screen = CreateCompatibleDC(nullptr);
    TEXTMETRIC metrics;
    GetTextMetrics(screen, &metrics);
    tracking.itemHeight = metrics.tmHeight + ItemPadding;
    for (const auto& item : menu->items) {
        SIZE size;
        GetTextExtentPoint32A(screen, item.text.c_str(), static_cast<int>(item.text.size()), &size);
        width = std::max<int>(width, size.cx + 4 * ItemPadding + (item.subMenu ? ArrowSpace : 0));
    }
    DeleteDC(screen);
    const int height = ItemTop(tracking, menu, static_cast<int>(menu->items.size())) + 1;
    tracking.levels.push_back(MenuLevel{menu, nullptr, -1});
    tracking.levels.back().window =
        CreateWindowEx(0, MenuClass, "", WS_BORDER | WS_VISIBLE, x, y, width, height, nullptr, 0);
}

// Closes the levels deeper than `keep` (0 keeps only the outermost menu).
void CloseLevelsBelow(PopupTracking& tracking, std::size_t keep) {
    while (tracking.levels.size() > keep + 1) {
        DestroyWindow(tracking.levels.back().window);
        tracking.levels.pop_back();
    }
}

// Makes the entry hot at its level; a submenu entry opens its submenu beside it.
void HighlightItem(PopupTracking& tracking, std::size_t depth, int index) {
    MenuLevel& level = tracking.levels[depth];
    if (level.hot == index)
        return;
    level.hot = index;
    const HWND window = level.window;
    const HMENU menu = level.menu;
    CloseLevelsBelow(tracking, depth);
    InvalidateRect(window, nullptr, 1);
    if (index < 0 || !menu->items[index].subMenu)
        return;
    RECT frame;
    GetWindowRect(window, &frame);
    OpenLevel(tracking, menu->items[index].subMenu, frame.right - 2,
              frame.top + ItemTop(tracking, menu, index));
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

// Mouse input reaches the window that holds the capture; it is meant for whichever menu
// window lies under the pointer.
void RouteMouse(PopupTracking& tracking, HWND hwnd, UINT message, LPARAM lParam) {
    POINT screen{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    ClientToScreen(hwnd, &screen);
    std::size_t depth = 0;
    POINT client{};
    if (!LevelAt(tracking, screen, depth, client)) {
        if (message != WM_MOUSEMOVE)
            tracking.done = true; // a click outside every menu dismisses them
        return;
    }
    const int index = ItemAt(tracking, tracking.levels[depth].menu, client.y);
    if (message == WM_MOUSEMOVE) {
        HighlightItem(tracking, depth, index);
        return;
    }
    if (index < 0 || tracking.levels[depth].menu->items[index].subMenu)
        return; // a separator or a submenu entry is no choice
    tracking.chosen = tracking.levels[depth].menu->items[index].id;
    tracking.done = true;
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupTracking* tracking = CurrentPopup();
    if (!tracking)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        for (const MenuLevel& level : tracking->levels)
            if (level.window == hwnd)
                PaintMenu(hwnd, dc, *tracking, level);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        RouteMouse(*tracking, hwnd, message, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            if (tracking->levels.size() > 1)
                HighlightItem(*tracking, tracking->levels.size() - 2, -1);
            else
                tracking->done = true;
        }
        return 0;
    case WM_KILLFOCUS:
        tracking->done = true;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Shows the menu in a window of its own and runs the loop until it ends.
UINT_PTR ShowMenu(HMENU menu, int x, int y) {
    if (!IsClassRegistered(MenuClass))
        RegisterClass(WNDCLASS{MenuClass, &MenuProc});
    PopupTracking tracking;
    CurrentPopup() = &tracking;
    OpenLevel(tracking, menu, x, y);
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
        if (!CallMenuFilter(msg))
            DispatchMessage(&msg);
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
    HMENU__::Item item{id, text ? text : "", (flags & MF_SEPARATOR) != 0, nullptr};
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

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!menu || menu->items.empty())
        return 0;
    const UINT_PTR chosen = Tracker() ? Tracker()(menu, x, y) : ShowMenu(menu, x, y);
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
