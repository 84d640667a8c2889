#include "framework/window/menubar.h"

#include "controlfixture.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/tests/resourcefolder.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/popupmenu.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const MenuBarText = "POPUP \"&File\"\n"
                                "  MENUITEM \"&Open\\tCtrl+O\", 100\n"
                                "  MENUITEM SEPARATOR\n"
                                "  MENUITEM \"E&xit\", 101\n"
                                "END\n"
                                "POPUP \"&Edit\"\n"
                                "  MENUITEM \"&Copy\", 200, CHECKED\n"
                                "END\n"
                                "POPUP \"&Help\"\n"
                                "  MENUITEM \"&About\", 300\n"
                                "END\n";

// Counts the calls of a handler.
class MenuBarCounter : public LinkHdl {
public:
    long Count(void*) {
        ++calls;
        return 0;
    }
    int calls = 0;
};

class MenuBarTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        resources.emplace("menubar_");
        folder = resources->path;
        std::filesystem::create_directories(folder / "menus");
        std::ofstream(folder / "menus" / "500.menu") << MenuBarText;
        std::ofstream(folder / "menus" / "501.menu")
            << "POPUP \"&File\"\n  MENUITEM \"x\" 5\nEND\n";
        parent = std::make_unique<plat::CWnd>(parentWindow->GetHWND());
        ASSERT_TRUE(bar.Create(parent.get(), 42));
        ASSERT_TRUE(bar.LoadMenuBar(500, 0));
        plat::SetMenuTracker([this](plat::HMENU menu, int, int) -> plat::UINT_PTR {
            char first[64] = {};
            plat::GetMenuString(menu, 0, first, sizeof first, plat::MF_BYPOSITION);
            opened.push_back(first);
            if (actions.empty())
                return 0;
            auto action = actions.front();
            actions.pop_front();
            return action();
        });
    }
    void TearDown() override {
        plat::SetMenuTracker(nullptr);
        resources.reset();
        ControlTest::TearDown();
    }
    // A key pressed inside the open drop-down; whether the bar handled it.
    static bool MenuKey(plat::WPARAM key) {
        plat::MSG message;
        message.message = plat::WM_KEYDOWN;
        message.wParam = key;
        return plat::CallMenuFilter(message);
    }
    // A screen point over the centre of a button.
    plat::LPARAM ButtonScreenPoint(int position) {
        plat::RECT r;
        bar.GetItemRect(position, &r);
        plat::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        plat::ClientToScreen(bar.GetSafeHwnd(), &p);
        return plat::MAKELPARAM(p.x, p.y);
    }
    plat::LPARAM ButtonPoint(int position) {
        plat::RECT r;
        bar.GetItemRect(position, &r);
        return plat::MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::optional<ScopedResourceFolder> resources;
    std::filesystem::path folder;
    std::unique_ptr<plat::CWnd> parent;
    CMenuBar bar;
    std::vector<std::string> opened;
    std::deque<std::function<plat::UINT_PTR()>> actions;
};

TEST_F(MenuBarTest, LoadsMenuFromResourcesIntoButtons) {
    EXPECT_EQ(bar.GetButtonCount(), 3);
    EXPECT_EQ(bar.CToolBarCtrl::GetButtonCount(), 3);
    ASSERT_NE(bar.GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuItemCount(), 3);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuString(100, plat::MF_BYCOMMAND), "&Open\tCtrl+O");
    EXPECT_EQ(bar.GetSubMenu(3), nullptr);
    CMenuBar other;
    EXPECT_FALSE(other.LoadMenuBar(501, 0));
    EXPECT_FALSE(other.LoadMenuBar(777, 0));
}

TEST_F(MenuBarTest, ClickOpensDropDownAndChosenCommandReachesFrame) {
    MenuBarCounter open, close;
    bar.SetOpenHdl(Link(&open, static_cast<Link::Function>(&MenuBarCounter::Count)));
    bar.SetCloseHdl(Link(&close, static_cast<Link::Function>(&MenuBarCounter::Count)));
    actions.push_back([] { return plat::UINT_PTR(200); });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(1));
    Pump();
    ASSERT_EQ(opened, std::vector<std::string>{"&Copy"});
    EXPECT_EQ(open.calls, 1);
    EXPECT_EQ(close.calls, 1);
    EXPECT_EQ(bar.GetCurrentPosition(), 1);
    // The items were made owner-drawn before the drop-down showed.
    EXPECT_TRUE(bar.GetSubMenu(1)->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_OWNERDRAW);
}

TEST_F(MenuBarTest, AltMnemonicOpensIgnoringCase) {
    for (plat::UINT key : {plat::UINT('h'), plat::UINT('H')}) {
        opened.clear();
        EXPECT_TRUE(bar.OpenMenu(key));
        Pump();
        EXPECT_EQ(opened, std::vector<std::string>{"&About"});
    }
    opened.clear();
    EXPECT_FALSE(bar.OpenMenu('Q'));
    Pump();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(bar.GetCurrentPosition(), 2);
}

TEST_F(MenuBarTest, ArrowKeysSwitchDropDownsAndWrap) {
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_RIGHT));
        return plat::UINT_PTR(0);
    });
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_RIGHT));
        return plat::UINT_PTR(0);
    });
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_RIGHT));
        return plat::UINT_PTR(0);
    });
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_LEFT));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(0));
    Pump();
    std::vector<std::string> expected{"&Open\tCtrl+O", "&Copy", "&About", "&Open\tCtrl+O",
                                      "&About"};
    EXPECT_EQ(opened, expected);
}

TEST_F(MenuBarTest, RightArrowOnSubmenuItemIsLeftToTheMenu) {
    actions.push_back([this] {
        plat::MSG select;
        select.message = plat::WM_MENUSELECT;
        select.wParam = plat::MAKEWPARAM(0, plat::MF_POPUP | plat::MF_HILITE);
        select.lParam = reinterpret_cast<plat::LPARAM>(bar.GetSubMenu(0));
        EXPECT_TRUE(plat::CallMenuFilter(select));
        EXPECT_FALSE(MenuKey(plat::VK_RIGHT));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(0));
    Pump();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MenuBarTest, MouseSlidesToOtherButtonButNotWithinOne) {
    actions.push_back([this] {
        plat::MSG move;
        move.message = plat::WM_MOUSEMOVE;
        move.lParam = ButtonScreenPoint(0);
        EXPECT_FALSE(plat::CallMenuFilter(move));
        EXPECT_TRUE(plat::CallMenuFilter(move)); // same point again
        move.lParam = ButtonScreenPoint(2);
        EXPECT_TRUE(plat::CallMenuFilter(move));
        return plat::UINT_PTR(0);
    });
    actions.push_back([this] {
        // A click on the open drop-down's own button closes it for good.
        plat::MSG down;
        down.message = plat::WM_LBUTTONDOWN;
        down.lParam = ButtonScreenPoint(2);
        EXPECT_TRUE(plat::CallMenuFilter(down));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(0));
    Pump();
    std::vector<std::string> expected{"&Open\tCtrl+O", "&About"};
    EXPECT_EQ(opened, expected);
}

TEST_F(MenuBarTest, EscapeLeavesKeyboardModeAndDownReopens) {
    plat::HWND before = plat::SetFocus(parentWindow->GetHWND());
    (void)before;
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_ESCAPE));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(1));
    Pump();
    EXPECT_EQ(plat::GetFocus(), bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetHotItem(), 1);
    plat::MSG down;
    down.hwnd = bar.GetSafeHwnd();
    down.message = plat::WM_KEYDOWN;
    down.wParam = plat::VK_DOWN;
    EXPECT_TRUE(bar.PreTranslateMessage(&down));
    Pump();
    std::vector<std::string> expected{"&Copy", "&Copy"};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
}

TEST_F(MenuBarTest, AltAloneEntersAndLeavesKeyboardMode) {
    plat::SetFocus(parentWindow->GetHWND());
    EXPECT_TRUE(bar.OnKeyMenu(0));
    EXPECT_EQ(plat::GetFocus(), bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetHotItem(), 0);
    plat::MSG key;
    key.hwnd = bar.GetSafeHwnd();
    key.message = plat::WM_SYSKEYDOWN;
    key.wParam = 'E';
    EXPECT_TRUE(bar.PreTranslateMessage(&key));
    Pump();
    EXPECT_EQ(opened, std::vector<std::string>{"&Copy"});
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
    EXPECT_TRUE(bar.OnKeyMenu(0));
    EXPECT_TRUE(bar.OnKeyMenu(0));
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
    EXPECT_FALSE(bar.OnKeyMenu('x'));
}

TEST_F(MenuBarTest, SetButtonTextKeepsDropDown) {
    bar.SetButtonText(0, SString("&Datei"));
    EXPECT_EQ(bar.GetMenuHandle()->GetMenuString(0, plat::MF_BYPOSITION), "&Datei");
    ASSERT_NE(bar.GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuItemCount(), 3);
    EXPECT_TRUE(bar.OpenMenu('d'));
}

TEST_F(MenuBarTest, BitmapImagesKeepFirstToolBarImagesReplace) {
    plat::HBITMAP strip = plat::CreateScreenBitmap(4, 2);
    plat::FillBitmapArea(strip, 0, 0, 2, 2, 0x0000FF);
    plat::FillBitmapArea(strip, 2, 0, 2, 2, 0x00FF00);
    Bitmap first(strip);
    const unsigned ids[2] = {100, 101};
    bar.LoadButtonsFromBitmap(first, ids, 2);
    plat::FillBitmapArea(strip, 0, 0, 4, 2, 0xFF0000);
    Bitmap second(strip);
    bar.LoadButtonsFromBitmap(second, ids, 2);
    plat::DeleteObject(strip);
    ASSERT_TRUE(bar.HasItemImage(101));
    EXPECT_EQ(plat::GetBitmapPixel(bar.GetItemImage(101).GetHBitmap(), 0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(bar.GetItemImage(101).GetSize().Width(), 2);
}

TEST_F(MenuBarTest, MeasuresItemsAtLeastTwentyHigh) {
    plat::MEASUREITEMSTRUCT withShortcut;
    withShortcut.itemID = 100;
    bar.OnMeasureItem(0, &withShortcut);
    plat::MEASUREITEMSTRUCT plain;
    plain.itemID = 101;
    bar.OnMeasureItem(0, &plain);
    EXPECT_EQ(withShortcut.itemHeight, 20u);
    EXPECT_EQ(plain.itemHeight, 20u);
    EXPECT_GT(withShortcut.itemWidth, plain.itemWidth + 10);
    EXPECT_GE(plain.itemWidth, 24u + 10u);
}

TEST_F(MenuBarTest, DrawsSelectedFlatItemWithHighlightFrame) {
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP target = plat::CreateScreenBitmap(120, 20);
    plat::HGDIOBJ old = plat::SelectObject(dc, target);
    plat::DRAWITEMSTRUCT item;
    item.CtlType = plat::ODT_MENU;
    item.itemID = 200;
    item.itemState = plat::ODS_SELECTED;
    item.hDC = dc;
    item.rcItem = plat::RECT{0, 0, 120, 20};
    bar.SetFlatMenus(true);
    bar.OnDrawItem(0, &item);
    EXPECT_EQ(plat::GetPixel(dc, 0, 0) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_HIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(plat::GetPixel(dc, 100, 10) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_MENUHILIGHT) & 0xFFFFFF);
    bar.SetFlatMenus(false);
    item.itemState = 0;
    bar.OnDrawItem(0, &item);
    EXPECT_EQ(plat::GetPixel(dc, 110, 2) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_MENU) & 0xFFFFFF);
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

TEST_F(MenuBarTest, CustomDrawGreysInactiveButtonsAndPaintsFlatHotOnes) {
    plat::NMTBCUSTOMDRAW draw;
    draw.nmcd.hdr.hwndFrom = bar.GetSafeHwnd();
    draw.nmcd.hdr.code = plat::NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = plat::CDDS_PREPAINT;
    plat::LRESULT result = 0;
    auto send = [&] {
        return bar.OnWndMsg(plat::OCM_NOTIFY, 0, reinterpret_cast<plat::LPARAM>(&draw), &result);
    };
    ASSERT_TRUE(send());
    EXPECT_EQ(result, plat::CDRF_DODEFAULT);
    bar.Activate(0);
    ASSERT_TRUE(send());
    EXPECT_EQ(result, plat::CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = plat::CDDS_ITEMPREPAINT;
    ASSERT_TRUE(send());
    EXPECT_EQ(result, plat::CDRF_DODEFAULT);
    EXPECT_EQ(draw.clrText, plat::GetMenuSysColor(plat::COLOR_GRAYTEXT));

    bar.Activate(1);
    bar.SetFlatMenus(true);
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP target = plat::CreateScreenBitmap(100, 30);
    plat::HGDIOBJ old = plat::SelectObject(dc, target);
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = plat::RECT{0, 0, 40, 20};
    draw.rcText = plat::RECT{0, 0, 40, 20};
    draw.nmcd.dwItemSpec = 0;
    draw.nmcd.uItemState = plat::CDIS_HOT;
    ASSERT_TRUE(send());
    EXPECT_EQ(result, plat::CDRF_SKIPDEFAULT);
    EXPECT_EQ(plat::GetPixel(dc, 0, 0) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_HIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(plat::GetPixel(dc, 2, 2) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_MENUHILIGHT) & 0xFFFFFF);
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

TEST_F(MenuBarTest, RightClickPassesScreenPoint) {
    MenuBarCounter right;
    bar.SetRightClickHdl(Link(&right, static_cast<Link::Function>(&MenuBarCounter::Count)));
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_RBUTTONDOWN, 0, ButtonPoint(0));
    EXPECT_EQ(right.calls, 1);
    EXPECT_TRUE(opened.empty());
}

} // namespace
