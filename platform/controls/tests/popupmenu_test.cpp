#include "platform/controls/popupmenu.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/menu.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"
#include "platform/window/screen.h"
#include "platform/window/syscolor.h"

// A menu's loop that never ends (a lost Escape or choice) holds its test: the program-wide
// watch ends it at its ceiling in place of ctest's.
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace plat;

std::vector<MSG>& Posted() {
    static std::vector<MSG> posted;
    return posted;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        MSG msg;
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        Posted().push_back(msg);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(PopupMenuTest, InsertsByPositionAndReadsItemsBack) {
    const HMENU menu = CreatePopupMenu();
    InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 3, "third");
    InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 1, "first");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    InsertMenu(menu, 3, MF_BYCOMMAND, 2, "second"); // before the item with command 3
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    const int ids[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetMenuItemID(menu, i), ids[i]);
    char text[4];
    EXPECT_EQ(GetMenuString(menu, 1, text, sizeof text, MF_BYPOSITION), 3);
    EXPECT_STREQ(text, "sec"); // cut to the buffer
    EXPECT_EQ(GetMenuString(menu, 3, text, sizeof text, MF_BYCOMMAND), 3);
    EXPECT_EQ(GetMenuItemID(menu, 9), -1);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
}

TEST(PopupMenuTest, SubMenuEntriesHoldTheirMenuAndGoWithTheParent) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 7, "inner");
    AppendMenu(menu, MF_STRING, 1, "plain");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "more");
    EXPECT_EQ(GetSubMenu(menu, 1), sub);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(GetSubMenu(menu, 5), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 1), -1);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 0), 7);
    EXPECT_TRUE(GetOpenMenuWindows().empty());
    EXPECT_TRUE(DestroyMenu(menu)); // the submenu too (the leak check sees it)
}

TEST(PopupMenuTest, TrackerAnswersOrPostsTheChoice) {
    RegisterClass(WNDCLASS{"PopupOwner", &OwnerProc});
    const HWND owner = CreateWindowEx(0, "PopupOwner", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, 0);
    const HMENU menu = CreatePopupMenu();
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0); // empty
    AppendMenu(menu, MF_STRING, 42, "answer");
    int seenX = 0;
    SetMenuTracker([&](HMENU, int x, int) -> UINT_PTR {
        seenX = x;
        return 42;
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 17, 5, 0, owner, nullptr), 42);
    EXPECT_EQ(seenX, 17);
    Posted().clear();
    EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr), 1);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0].wParam, 42u);
    SetMenuTracker(nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

// A real menu shown headless at (200, 150) for a window of its own; `inside` runs once the
// menu's loop runs, with the menu's window. Answers the chosen command.
int TrackWith(HMENU menu, const std::function<void(HWND)>& inside, int x = 200, int y = 150,
              const RECT* exclude = nullptr) {
    RegisterClass(WNDCLASS{"PopupOwner", &OwnerProc});
    const HWND owner = CreateWindowEx(0, "PopupOwner", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, 0);
    constexpr UINT Step = WM_USER + 3;
    SetMenuFilter([&](MSG& message) {
        if (message.message != Step)
            return false;
        inside(GetOpenMenuWindows().at(0));
        return true;
    });
    PostMessage(owner, Step, 0, 0);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, x, y, 0, owner, exclude);
    SetMenuFilter(nullptr);
    DestroyWindow(owner);
    return chosen;
}

// The columns of a client row of the window that show ink: anything but the menu's face.
std::vector<int> TextColumns(HWND window, int y) {
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    std::vector<int> columns;
    for (int x = 0; x < client.right; ++x)
        if (GetPixel(dc, x, y) != GetSysColor(COLOR_MENU))
            columns.push_back(x);
    ReleaseDC(window, dc);
    return columns;
}

// The columns of the rows [top, bottom) that show text, each once.
std::vector<int> TextColumns(HWND window, int top, int bottom) {
    std::vector<bool> seen(2000, false);
    for (int y = top; y < bottom; ++y)
        for (int x : TextColumns(window, y))
            seen[std::size_t(x)] = true;
    std::vector<int> columns;
    for (int x = 0; x < int(seen.size()); ++x)
        if (seen[std::size_t(x)])
            columns.push_back(x);
    return columns;
}

// The widest run of columns without text between the first and the last text column.
int WidestGap(const std::vector<int>& columns) {
    int widest = 0;
    for (std::size_t i = 1; i < columns.size(); ++i)
        widest = std::max(widest, columns[i] - columns[i - 1] - 1);
    return widest;
}

// Shortcuts stand in a right-aligned column of their own, apart from the texts; the marked
// letter is underlined and the mark itself not drawn.
TEST(PopupMenuTest, ShortcutsStandInARightAlignedColumnAndMnemonicsAreUnderlined) {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "&Open\tCtrl+O");
    AppendMenu(menu, MF_STRING, 2, "&Options...\tCtrl+Alt+O");
    AppendMenu(menu, MF_STRING, 3, "Plain");
    AppendMenu(menu, MF_STRING, 4, "&Plain");
    TrackWith(menu, [](HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        TEXTMETRIC metrics{};
        const HDC dc = GetDC(window);
        GetTextMetrics(dc, &metrics);
        ReleaseDC(window, dc);
        const int height = (client.bottom - 2) / 4;
        std::vector<std::vector<int>> rows;
        for (int row = 0; row < 4; ++row)
            rows.push_back(TextColumns(window, 1 + row * height, 1 + (row + 1) * height));
        ASSERT_FALSE(rows[0].empty());
        ASSERT_FALSE(rows[1].empty());
        EXPECT_EQ(rows[0].back(), rows[1].back()) << "the shortcuts end in one column";
        EXPECT_GT(rows[1].back(), client.right - 20);
        EXPECT_GE(WidestGap(rows[1]), 20) << "room between the text and its shortcut";
        EXPECT_EQ(height, metrics.tmHeight + 4) << "every item shows whole";
        // "Plain" has no descenders: below its baseline only an underline draws, and above
        // it "&Plain" shows the same letters as "Plain".
        const int underline = 1 + 2 + metrics.tmAscent + 1;
        EXPECT_EQ(TextColumns(window, 1 + 2 * height, underline + 2 * height),
                  TextColumns(window, 1 + 3 * height, underline + 3 * height))
            << "no mark drawn";
        const std::vector<int> marked = TextColumns(window, underline);
        ASSERT_FALSE(marked.empty()) << "the O of Open is underlined";
        EXPECT_LT(marked.back() - marked.front(), metrics.tmMaxCharWidth);
        EXPECT_TRUE(TextColumns(window, underline + 2 * height).empty()) << "nothing marked";
        EXPECT_FALSE(TextColumns(window, underline + 3 * height).empty()) << "the P is marked";
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        SaveWindowImage(window, (shots / "popupmenu-columns.png").string());
        PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    DestroyMenu(menu);
}

// The keys work on the open menu: the arrows skip separators and grey items, Return and the
// mnemonics choose, the right arrow opens a submenu with its first item selected and the left
// arrow closes it; grey items cannot be chosen.
TEST(PopupMenuTest, KeysMoveTheSelectionAndChoose) {
    struct Case {
        const char* name;
        std::vector<std::pair<WPARAM, char>> keys;
        int chosen;
    };
    const Case cases[] = {
        {"DownSkipsTheGreyItem", {{VK_DOWN, 0}, {VK_RETURN, 0}}, 2},
        {"UpWrapsPastTheSeparator", {{VK_UP, 0}, {VK_UP, 0}, {VK_RETURN, 0}}, 2},
        {"MnemonicIgnoresCase", {{'T', 't'}}, 2},
        {"GreyMnemonicChoosesNothing", {{'O', 'o'}, {VK_ESCAPE, 0}}, 0},
        {"RightOpensTheSubmenu", {{'M', 'm'}, {VK_RETURN, 0}}, 7},
        {"RightOnAPlainItemOpensNothing", {{VK_DOWN, 0}, {VK_RIGHT, 0}, {VK_ESCAPE, 0}}, 0},
        {"RightWithNothingSelected", {{VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, 2},
        {"LeftClosesIt",
         {{VK_UP, 0}, {VK_RIGHT, 0}, {VK_LEFT, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}},
         8},
    };
    for (const Case& c : cases) {
        const HMENU menu = CreatePopupMenu();
        const HMENU sub = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, 7, "&Inner");
        AppendMenu(sub, MF_STRING, 8, "In&ner too");
        AppendMenu(menu, MF_STRING | MF_GRAYED, 1, "&One");
        AppendMenu(menu, MF_STRING | MF_CHECKED, 2, "&Two");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
        const int chosen = TrackWith(menu, [&](HWND window) {
            for (const auto& [key, character] : c.keys) {
                PostMessage(window, WM_KEYDOWN, key, 0);
                if (character)
                    PostMessage(window, WM_CHAR, WPARAM(character), 0);
            }
        });
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_TRUE(GetOpenMenuWindows().empty()) << c.name;
        DestroyMenu(menu);
    }
}

// A press outside every menu dismisses them; releasing the button that opened the menu does
// not, and a release over a grey item chooses nothing.
TEST(PopupMenuTest, PressOutsideDismissesReleaseOutsideDoesNot) {
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING | MF_GRAYED, 1, "Grey");
    AppendMenu(menu, MF_STRING, 2, "Two");
    bool openAfterRelease = false;
    const int chosen = TrackWith(menu, [&](HWND window) {
        POINT outside{-30, -30};
        const LPARAM at = MAKELPARAM(unsigned(outside.x & 0xFFFF), unsigned(outside.y & 0xFFFF));
        SendMessage(window, WM_LBUTTONUP, 0, at);
        SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 4)); // over the grey item
        openAfterRelease = !GetOpenMenuWindows().empty();
        PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    });
    EXPECT_TRUE(openAfterRelease);
    EXPECT_EQ(chosen, 0);
    DestroyMenu(menu);
}

// The release of the click that opened the menu chooses nothing, whichever item it lands on (a
// menu moved over the pointer to stay on a small screen lies under it): the menu stays open,
// and the item the pointer then moves to and releases on is chosen. Both buttons alike.
TEST(PopupMenuTest, TheReleaseOfTheOpeningClickChoosesNothing) {
    struct Case {
        const char* name;
        UINT release;
    };
    for (const Case& c : {Case{"LeftButton", WM_LBUTTONUP}, Case{"RightButton", WM_RBUTTONUP}}) {
        const HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 1, "One");
        AppendMenu(menu, MF_STRING, 2, "Two");
        const int chosen = TrackWith(menu, [&](HWND window) {
            RECT frame;
            GetWindowRect(window, &frame);
            const int rowHeight = (frame.bottom - frame.top - 3) / 2;
            const LPARAM onOne = MAKELPARAM(10, unsigned(1 + rowHeight / 2));
            const LPARAM onTwo = MAKELPARAM(10, unsigned(1 + rowHeight + rowHeight / 2));
            PostMessage(window, c.release, 0, onOne);
            PostMessage(window, WM_MOUSEMOVE, 0, onTwo);
            PostMessage(window, c.release, 0, onTwo);
        });
        // 1 when the opening click's release chose the item it landed on.
        EXPECT_EQ(chosen, 2) << c.name;
        DestroyMenu(menu);
    }
}

// A click on a submenu entry with no move before it (the pointer already rested there when the
// menu opened) opens the submenu, whose item a second click chooses.
TEST(PopupMenuTest, APressWithoutAMoveOpensTheSubmenu) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 7, "Inner");
    AppendMenu(menu, MF_STRING, 1, "One");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
    std::size_t levels = 0;
    const int chosen = TrackWith(menu, [&](HWND window) {
        RECT frame;
        GetWindowRect(window, &frame);
        const int rowHeight = (frame.bottom - frame.top - 3) / 2;
        const LPARAM onMore = MAKELPARAM(10, unsigned(1 + rowHeight + rowHeight / 2));
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, onMore);
        SendMessage(window, WM_LBUTTONUP, 0, onMore);
        levels = GetOpenMenuWindows().size();
        if (levels < 2) {
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        RECT inner;
        GetWindowRect(GetOpenMenuWindows().back(), &inner);
        POINT onInner{inner.left + 10, inner.top + 1 + rowHeight / 2};
        ScreenToClient(window, &onInner);
        const LPARAM at = MAKELPARAM(unsigned(onInner.x & 0xFFFF), unsigned(onInner.y & 0xFFFF));
        PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessage(window, WM_LBUTTONUP, 0, at);
    });
    EXPECT_EQ(levels, 2u) << "the submenu did not open";
    EXPECT_EQ(chosen, 7);
    DestroyMenu(menu);
}

// A menu that would run past the work area's bottom or right edge opens above and left of the
// point; one without room above moves up just far enough to end at the work area's foot. A task
// bar along the screen's foot or top is left free.
TEST(PopupMenuTest, AMenuStaysOnTheScreen) {
    struct Case {
        const char* name;
        RECT screen;
        RECT workArea;
        int x, y;
        bool aboveAndLeft; // else it ends at the work area's foot
    };
    const Case cases[] = {
        {"NearTheBottomRightCorner", {0, 0, 640, 480}, {0, 0, 640, 480}, 620, 470, true},
        {"OnAShortScreen", {0, 0, 640, 130}, {0, 0, 640, 130}, 20, 65, false},
        {"AboveATaskBarAtTheFoot", {0, 0, 640, 480}, {0, 0, 640, 440}, 620, 430, true},
        {"AboveATaskBarOnAShortScreen", {0, 0, 640, 170}, {0, 0, 640, 130}, 20, 65, false},
        {"BelowATaskBarAtTheTop", {0, 0, 640, 170}, {0, 40, 640, 170}, 20, 130, false},
    };
    for (const Case& c : cases) {
        SetScreenOverride(&c.screen, &c.workArea);
        const HMENU menu = CreatePopupMenu();
        for (UINT id = 1; id <= 5; ++id)
            AppendMenu(menu, MF_STRING, id, "Item");
        RECT shown{};
        TrackWith(
            menu,
            [&shown](HWND window) {
                GetWindowRect(window, &shown);
                PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
            },
            c.x, c.y);
        SetScreenOverride(nullptr, nullptr);
        DestroyMenu(menu);
        EXPECT_LE(shown.right, c.workArea.right) << c.name;
        EXPECT_GE(shown.top, c.workArea.top) << c.name;
        if (c.aboveAndLeft) {
            EXPECT_EQ(shown.bottom, c.y) << c.name;
            EXPECT_EQ(shown.right, c.x) << c.name;
        } else {
            ASSERT_LE(shown.bottom - shown.top, c.workArea.bottom - c.workArea.top) << c.name;
            EXPECT_EQ(shown.bottom, c.workArea.bottom) << c.name;
        }
    }
}

// A menu dropped from a title (a menu bar's) opens below it where there is room; without room
// below it opens above the title, leaving it free, not over it.
TEST(PopupMenuTest, AMenuWithoutRoomBelowItsTitleOpensAboveTheTitle) {
    struct Case {
        const char* name;
        RECT title;
        bool below;
    };
    const RECT screen{0, 0, 640, 480};
    const Case cases[] = {
        {"RoomBelow", {20, 80, 60, 100}, true},
        {"NoRoomBelow", {20, 440, 60, 460}, false},
    };
    for (const Case& c : cases) {
        SetScreenOverride(&screen, &screen);
        const HMENU menu = CreatePopupMenu();
        for (UINT id = 1; id <= 5; ++id)
            AppendMenu(menu, MF_STRING, id, "Item");
        RECT shown{};
        TrackWith(
            menu,
            [&shown](HWND window) {
                GetWindowRect(window, &shown);
                PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
            },
            c.title.left, c.title.bottom, &c.title);
        SetScreenOverride(nullptr, nullptr);
        DestroyMenu(menu);
        if (c.below)
            EXPECT_EQ(shown.top, c.title.bottom) << c.name;
        else
            EXPECT_EQ(shown.bottom, c.title.top) << c.name;
        EXPECT_EQ(shown.left, c.title.left) << c.name;
    }
}

// Input posted after the menu that took it ended; left in the queue it would reach the next
// menu.
void DropLeftOverInput() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// The client point of a screen point of the menu window, as a mouse message's parameter.
LPARAM ClientParam(HWND window, POINT screen) {
    ScreenToClient(window, &screen);
    return MAKELPARAM(unsigned(screen.x & 0xFFFF), unsigned(screen.y & 0xFFFF));
}

// A click lands on the item under its row from the item's first pixel row to its last, and on
// the menu from its first column to its last; a press one column outside dismisses the menu.
TEST(PopupMenuTest, ClicksHitItemsFromTheirFirstPixelToTheirLast) {
    struct Case {
        const char* name;
        int column; // 0: the frame's first column, 1: its last, 2: left of it, 3: right of it
        int row;    // 0: the last row of "One", 1: the first row of "Two"
        int chosen;
    };
    const Case cases[] = {
        {"LastRowOfTheFirstItem", 0, 0, 1},
        {"FirstRowOfTheSecondItem", 0, 1, 2},
        {"LastColumn", 1, 1, 2},
        {"LeftOfTheFirstColumn", 2, 1, 0},
        {"RightOfTheLastColumn", 3, 1, 0},
    };
    for (const Case& c : cases) {
        const HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 1, "One");
        AppendMenu(menu, MF_STRING, 2, "Two");
        const int chosen = TrackWith(menu, [&](HWND window) {
            RECT frame;
            GetWindowRect(window, &frame);
            const AccessibleQuery items = QueryAccessible(window);
            ASSERT_EQ(items.items.size(), 2u);
            POINT point{0, c.row == 0 ? items.items[0].rect.bottom - 1 : items.items[1].rect.top};
            ClientToScreen(window, &point);
            const int columns[] = {frame.left, frame.right - 1, frame.left - 1, frame.right};
            point.x = columns[c.column];
            const LPARAM param = ClientParam(window, point);
            PostMessage(window, WM_MOUSEMOVE, 0, param);
            PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, param);
            PostMessage(window, WM_LBUTTONUP, 0, param);
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        DropLeftOverInput();
        EXPECT_EQ(chosen, c.chosen) << c.name;
        DestroyMenu(menu);
    }
}

// Outside every menu only a press, of either button, dismisses them: a move or a release there
// leaves the menu open for the next click.
TEST(PopupMenuTest, OnlyAPressOutsideDismisses) {
    struct Case {
        const char* name;
        UINT message;
        int chosen;
    };
    const Case cases[] = {
        {"Move", WM_MOUSEMOVE, 2},         {"LeftRelease", WM_LBUTTONUP, 2},
        {"RightRelease", WM_RBUTTONUP, 2}, {"LeftPress", WM_LBUTTONDOWN, 0},
        {"RightPress", WM_RBUTTONDOWN, 0},
    };
    for (const Case& c : cases) {
        const HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 1, "One");
        AppendMenu(menu, MF_STRING, 2, "Two");
        const int chosen = TrackWith(menu, [&](HWND window) {
            RECT frame;
            GetWindowRect(window, &frame);
            const int rowHeight = (frame.bottom - frame.top - 3) / 2;
            const LPARAM onTwo = MAKELPARAM(10, unsigned(1 + rowHeight + rowHeight / 2));
            PostMessage(window, c.message, 0, ClientParam(window, {frame.left - 30, frame.top}));
            PostMessage(window, WM_MOUSEMOVE, 0, onTwo);
            PostMessage(window, WM_LBUTTONUP, 0, onTwo);
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        DropLeftOverInput();
        EXPECT_EQ(chosen, c.chosen) << c.name;
        DestroyMenu(menu);
    }
}

// The menu bar's filter sees every mouse message of the menu loop with its point on the
// screen, whichever button.
TEST(PopupMenuTest, TheMenuFilterSeesMousePointsOnTheScreen) {
    RegisterClass(WNDCLASS{"PopupOwner", &OwnerProc});
    const HWND owner = CreateWindowEx(0, "PopupOwner", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, 0);
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "One");
    const UINT mouse[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    constexpr UINT Step = WM_USER + 3;
    std::vector<std::pair<UINT, LPARAM>> seen;
    POINT expected{};
    SetMenuFilter([&](MSG& message) {
        if (message.message == Step) {
            const HWND window = GetOpenMenuWindows().at(0);
            expected = {5, 4};
            ClientToScreen(window, &expected);
            for (UINT m : mouse)
                PostMessage(window, m, 0, MAKELPARAM(5, 4));
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        }
        for (UINT m : mouse)
            if (message.message == m) {
                seen.emplace_back(m, message.lParam);
                return true;
            }
        return false;
    });
    PostMessage(owner, Step, 0, 0);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 200, 150, 0, owner, nullptr), 0);
    SetMenuFilter(nullptr);
    DestroyWindow(owner);
    DestroyMenu(menu);
    const LPARAM onScreen = MAKELPARAM(unsigned(expected.x), unsigned(expected.y));
    ASSERT_EQ(seen.size(), std::size(mouse));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, mouse[i]);
        EXPECT_EQ(seen[i].second, onScreen) << "message " << mouse[i];
    }
}

// A menu ending exactly at the work area's bottom or right edge opens at the point; one pixel
// further it opens above or left of the point.
TEST(PopupMenuTest, AMenuEndingAtTheWorkAreasEdgeOpensAtThePoint) {
    const RECT screen{0, 0, 640, 480};
    SetScreenOverride(&screen, &screen);
    const HMENU menu = CreatePopupMenu();
    for (UINT id = 1; id <= 3; ++id)
        AppendMenu(menu, MF_STRING, id, "Item");
    const auto shownAt = [&](int x, int y) {
        RECT shown{};
        TrackWith(
            menu,
            [&shown](HWND window) {
                GetWindowRect(window, &shown);
                PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
            },
            x, y);
        return shown;
    };
    const RECT first = shownAt(20, 20);
    const int width = first.right - first.left;
    const int height = first.bottom - first.top;
    const RECT atBottom = shownAt(20, 480 - height);
    EXPECT_EQ(atBottom.top, 480 - height);
    const RECT pastBottom = shownAt(20, 481 - height);
    EXPECT_EQ(pastBottom.bottom, 481 - height);
    const RECT atRight = shownAt(640 - width, 20);
    EXPECT_EQ(atRight.left, 640 - width);
    const RECT pastRight = shownAt(641 - width, 20);
    EXPECT_EQ(pastRight.right, 641 - width);
    SetScreenOverride(nullptr, nullptr);
    DestroyMenu(menu);
}

// A screen reader may choose the first item and the last; an index before the first or past
// the last, or a separator, is refused. The entry whose submenu is open is told expanded, the
// other submenu entry not.
TEST(PopupMenuTest, AScreenReaderChoosesFromTheFirstItemToTheLast) {
    for (const auto& [lastPress, expected] : {std::pair{0, 1}, std::pair{4, 3}}) {
        const LPARAM press = lastPress;
        const HMENU menu = CreatePopupMenu();
        const HMENU sub = CreatePopupMenu();
        const HMENU other = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, 9, "Inner");
        AppendMenu(other, MF_STRING, 8, "Other");
        AppendMenu(menu, MF_STRING, 1, "&First");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Level");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(other), "&Other");
        AppendMenu(menu, MF_STRING, 3, "&Resign");
        std::vector<LRESULT> refused;
        AccessibleQuery open;
        const int chosen = TrackWith(menu, [&](HWND window) {
            SendMessage(window, WM_KEYDOWN, VK_DOWN, 0);
            SendMessage(window, WM_KEYDOWN, VK_DOWN, 0);
            SendMessage(window, WM_KEYDOWN, VK_RIGHT, 0);
            open = QueryAccessible(window);
            SendMessage(window, WM_KEYDOWN, VK_LEFT, 0);
            for (LPARAM index : {LPARAM(-1), LPARAM(5), LPARAM(1)})
                refused.push_back(SendMessage(window, WM_ACCESSIBLEACTION, AccessiblePress, index));
            PostMessage(window, WM_ACCESSIBLEACTION, AccessiblePress, press);
            PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        DropLeftOverInput();
        DestroyMenu(menu);
        EXPECT_EQ(chosen, expected) << press;
        EXPECT_EQ(refused, (std::vector<LRESULT>{0, 0, 0})) << press;
        ASSERT_EQ(open.items.size(), 5u);
        EXPECT_TRUE(open.items[2].expanded);
        EXPECT_FALSE(open.items[3].expanded);
    }
}

// A menu's items are found by position from the first to the last, none before the first or
// past the last or in no menu, and by command number the item of that number, not the first.
TEST(PopupMenuTest, ItemsAreFoundByPositionFromTheFirstToTheLastAndByCommand) {
    const HMENU menu = CreatePopupMenu();
    const HMENU first = CreatePopupMenu();
    const HMENU last = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(first), "&Board");
    AppendMenu(menu, MF_STRING, 5, "&Flip");
    AppendMenu(menu, MF_STRING, 6, "&Turn");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(last), "&Pieces");
    EXPECT_EQ(GetSubMenu(menu, 0), first);
    EXPECT_EQ(GetSubMenu(menu, 3), last);
    EXPECT_EQ(GetSubMenu(menu, 1), nullptr) << "an item without a submenu";
    EXPECT_EQ(GetSubMenu(menu, -1), nullptr);
    EXPECT_EQ(GetSubMenu(menu, 4), nullptr);
    EXPECT_EQ(GetSubMenu(nullptr, 0), nullptr);
    char text[16] = {};
    EXPECT_EQ(GetMenuString(menu, 6, text, sizeof text, MF_BYCOMMAND), 5);
    EXPECT_STREQ(text, "&Turn");
    EXPECT_EQ(GetMenuString(menu, 1, text, sizeof text, MF_BYPOSITION), 5);
    EXPECT_STREQ(text, "&Flip");
    EXPECT_EQ(GetMenuString(menu, 3, text, 3, MF_BYPOSITION), 2);
    EXPECT_STREQ(text, "&P") << "cut to the buffer";
    EXPECT_EQ(GetMenuString(menu, 7, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(GetMenuString(menu, 4, text, sizeof text, MF_BYPOSITION), 0);
    DestroyMenu(menu);
}

// The focus events a screen reader heard: the window and the child (item i + 1).
std::vector<std::pair<HWND, LONG>>& HeardFocus() {
    static std::vector<std::pair<HWND, LONG>> heard;
    return heard;
}

void HearFocus(DWORD event, HWND hwnd, LONG, LONG child) {
    if (event == EVENT_OBJECT_FOCUS)
        HeardFocus().push_back({hwnd, child});
}

// A screen reader hears the focus reach the menu, then each item once as the arrows or the
// pointer move it: not again when the right arrow opens the entry's submenu, whose first item
// it hears then, nor when the left arrow closes it.
TEST(PopupMenuTest, AScreenReaderHearsTheFocusReachEachItemOnce) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 9, "Inner");
    AppendMenu(menu, MF_STRING, 1, "&First");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Level");
    AppendMenu(menu, MF_STRING, 3, "&Resign");
    HeardFocus().clear();
    SetWinEventHook(&HearFocus);
    HWND top = nullptr;
    HWND inner = nullptr;
    TrackWith(menu, [&](HWND window) {
        top = window;
        SendMessage(window, WM_KEYDOWN, VK_DOWN, 0);
        SendMessage(window, WM_KEYDOWN, VK_DOWN, 0);
        SendMessage(window, WM_KEYDOWN, VK_RIGHT, 0);
        inner = GetOpenMenuWindows().back();
        SendMessage(window, WM_KEYDOWN, VK_LEFT, 0);
        PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    SetWinEventHook(nullptr);
    DropLeftOverInput();
    DestroyMenu(menu);
    EXPECT_EQ(HeardFocus(), (std::vector<std::pair<HWND, LONG>>{
                                {top, CHILDID_SELF}, {top, 1}, {top, 2}, {inner, 1}, {top, 1}}));
}

// An open menu tells a screen reader its items as the menu shows them (the label without its
// mark, the shortcut beside it, the check mark, the greyed items, the submenus), which item the
// arrows reached, and takes a choice as Return does.
TEST(PopupMenuTest, OpenMenusTellTheirItemsAndTakeAChoiceThroughTheTree) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 9, "Inner");
    AppendMenu(menu, MF_STRING | MF_CHECKED, 1, "&Flip board\tCtrl+F");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Take back");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Level");
    AppendMenu(menu, MF_STRING, 3, "&Resign");
    AccessibleQuery before;
    AccessibleQuery after;
    bool refusedGrey = false;
    const int chosen = TrackWith(menu, [&](HWND window) {
        before = QueryAccessible(window);
        SendMessage(window, WM_KEYDOWN, VK_DOWN, 0);
        after = QueryAccessible(window);
        refusedGrey = SendMessage(window, WM_ACCESSIBLEACTION, AccessiblePress, 2) == 0;
        PostMessage(window, WM_ACCESSIBLEACTION, AccessiblePress, 4);
    });
    DestroyMenu(menu);
    EXPECT_EQ(chosen, 3) << "the tree's choice ends the menu with its command";
    EXPECT_TRUE(refusedGrey);
    EXPECT_EQ(before.role, AccessibleRole::PopupMenu);
    ASSERT_EQ(before.items.size(), 5u);
    EXPECT_EQ(before.items[0].role, AccessibleRole::MenuItem);
    EXPECT_EQ(before.items[0].name, "Flip board");
    EXPECT_EQ(before.items[0].value, "Ctrl+F");
    EXPECT_TRUE(before.items[0].checked);
    EXPECT_EQ(before.items[1].role, AccessibleRole::Separator);
    EXPECT_EQ(before.items[2].name, "Take back");
    EXPECT_FALSE(before.items[2].enabled);
    EXPECT_TRUE(before.items[3].expandable);
    EXPECT_FALSE(before.items[3].expanded);
    EXPECT_TRUE(before.items[4].enabled);
    EXPECT_FALSE(before.items[0].focused) << "nothing selected before a key";
    EXPECT_TRUE(after.items[0].focused) << "the down arrow reached the first item";
    EXPECT_GT(after.items[4].rect.top, after.items[0].rect.top);
}

} // namespace
