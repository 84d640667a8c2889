#include "platform/controls/popupmenu.h"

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
    };
    std::vector<Item> items;
};

namespace plat {

namespace {

constexpr const char* MenuClass = "#32768";
constexpr int ItemPadding = 4;
constexpr int SeparatorHeight = 6;
constexpr int MinimumWidth = 80;
constexpr WPARAM VK_ESCAPE_KEY = 0x1B;

MenuTracker& Tracker() {
    static MenuTracker tracker;
    return tracker;
}

// The menu being shown and how its tracking ends.
struct PopupTracking {
    HMENU menu = nullptr;
    UINT_PTR chosen = 0;
    bool done = false;
    int itemHeight = 16;
    int hot = -1;
};

PopupTracking*& CurrentPopup() {
    static PopupTracking* current = nullptr;
    return current;
}

int ItemTop(const PopupTracking& tracking, int index) {
    int top = 1;
    for (int i = 0; i < index; ++i)
        top += tracking.menu->items[i].separator ? SeparatorHeight : tracking.itemHeight;
    return top;
}

int ItemAt(const PopupTracking& tracking, int y) {
    for (int i = 0; i < static_cast<int>(tracking.menu->items.size()); ++i) {
        const int height =
            tracking.menu->items[i].separator ? SeparatorHeight : tracking.itemHeight;
        const int top = ItemTop(tracking, i);
        if (y >= top && y < top + height)
            return tracking.menu->items[i].separator ? -1 : i;
    }
    return -1;
}

void PaintMenu(HWND hwnd, HDC dc, const PopupTracking& tracking) {
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_MENU));
    FillRect(dc, client, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(tracking.menu->items.size()); ++i) {
        const auto& item = tracking.menu->items[i];
        const int top = ItemTop(tracking, i);
        if (item.separator) {
            RECT line{client.left + 2, top + SeparatorHeight / 2 - 1, client.right - 2,
                      top + SeparatorHeight / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        if (i == tracking.hot) {
            const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, RECT{client.left, top, client.right, top + tracking.itemHeight},
                     highlight);
            DeleteObject(highlight);
        }
        SetTextColor(dc, GetSysColor(i == tracking.hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        TextOutA(dc, client.left + 2 * ItemPadding, top + ItemPadding / 2, item.text.c_str(),
                 static_cast<int>(item.text.size()));
    }
}

LRESULT MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupTracking* tracking = CurrentPopup();
    if (!tracking)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const int y = static_cast<short>((lParam >> 16) & 0xFFFF);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        PaintMenu(hwnd, dc, *tracking);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (ItemAt(*tracking, y) != tracking->hot) {
            tracking->hot = ItemAt(*tracking, y);
            InvalidateRect(hwnd, nullptr, 1);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const int index = ItemAt(*tracking, y);
        tracking->chosen = index >= 0 ? tracking->menu->items[index].id : 0;
        tracking->done = true;
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE_KEY)
            tracking->done = true;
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
    tracking.menu = menu;
    int width = MinimumWidth;
    {
        const HDC screen = CreateCompatibleDC(nullptr);
        TEXTMETRIC metrics;
        GetTextMetrics(screen, &metrics);
        tracking.itemHeight = metrics.tmHeight + ItemPadding;
        for (const auto& item : menu->items) {
            SIZE size;
            GetTextExtentPoint32A(screen, item.text.c_str(), static_cast<int>(item.text.size()),
                                  &size);
            width = std::max<int>(width, size.cx + 4 * ItemPadding);
        }
        DeleteDC(screen);
    }
    CurrentPopup() = &tracking;
    const int height = ItemTop(tracking, static_cast<int>(menu->items.size())) + 1;
    const HWND window =
        CreateWindowEx(0, MenuClass, "", WS_BORDER | WS_VISIBLE, x, y, width, height, nullptr, 0);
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
    delete menu;
    return 1;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
    if (!menu)
        return 0;
    HMENU__::Item item{id, text ? text : "", (flags & MF_SEPARATOR) != 0};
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
    return item.separator ? 0 : static_cast<int>(item.id);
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
