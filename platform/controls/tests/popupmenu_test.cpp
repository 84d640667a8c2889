#include "platform/controls/popupmenu.h"

#include <gtest/gtest.h>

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

} // namespace
