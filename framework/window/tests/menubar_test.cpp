/*
 * Exercises a menu bar control through two fixtures, checking which drop-downs open, which
 * commands arrive and which pixels are drawn. The first fixture loads its menu from resource files
 * and installs a menu tracker that records each drop-down and returns at once, with queued actions
 * standing in for the user. The second removes that tracker so that the platform's own menu loop
 * runs, and feeds it keys and mouse moves from steps posted to a helper window. Both build on the
 * same menu text, so its labels, ids and order are tied to expectations throughout. Tests that
 * left-click a button pump the message queue before they look at the outcome.
 */
#include "framework/window/menubar.h"

#include "controlfixture.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/tests/resourcefolder.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/accessibility.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Gives three buttons at positions 0 to 2. File counts 3 items because the separator is one of
// them, and Copy is the checked item the box drawing is tested with. The shortcut is split off
// with a backslash and a t written as two characters here; the loader turns them into a real tab,
// which is why the expectations read "&Open\tCtrl+O".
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
    // The signature and the LinkHdl base are what let the tests cast this to Link::Function; the
    // argument is ignored.
    long Count(void*) {
        ++calls;
        return 0;
    }
    int calls = 0;
};

// The tracker installed here never waits for input, so an action has to call the menu filter
// itself to play a key or mouse move made while the drop-down is open.
class MenuBarTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Held in an optional so that the folder comes to life only after the base fixture is set
        // up and goes before the base is torn down.
        resources.emplace("menubar_");
        folder = resources->path;
        std::filesystem::create_directories(folder / "menus");
        std::ofstream(folder / "menus" / "500.menu") << MenuBarText;
        // Malformed on purpose: the comma between the text and the id is left out, and loading
        // menu 501 is expected to fail.
        std::ofstream(folder / "menus" / "501.menu")
            << "POPUP \"&File\"\n  MENUITEM \"x\" 5\nEND\n";
        parent = std::make_unique<plat::CWnd>(parentWindow->GetHWND());
        ASSERT_TRUE(bar.Create(parent.get(), 42));
        ASSERT_TRUE(bar.LoadMenuBar(500, 0));
        // The return value plays the command chosen from the drop-down, with 0 for none. A
        // drop-down is identified by the text of its first item: "&Open\tCtrl+O" means File,
        // "&Copy" Edit and "&About" Help.
        plat::SetMenuTracker([this](plat::HMENU menu, int, int) -> plat::UINT_PTR {
            char first[64] = {};
            plat::GetMenuString(menu, 0, first, sizeof first, plat::MF_BYPOSITION);
            opened.push_back(first);
            // Without a queued action the drop-down closes with nothing chosen, which is what ends
            // a chain of switches.
            if (actions.empty())
                return 0;
            // Copied and popped before it runs, so each drop-down uses up exactly one action and
            // the next one finds its own at the front.
            auto action = actions.front();
            actions.pop_front();
            return action();
        });
    }
    void TearDown() override {
        // The tracker holds a pointer to this fixture, so it has to be gone before the fixture is.
        plat::SetMenuTracker(nullptr);
        resources.reset();
        ControlTest::TearDown();
    }
    // A key pressed inside the open drop-down; whether the bar handled it.
    static bool MenuKey(plat::WPARAM key) {
        plat::MSG message;
        message.message = plat::WM_KEYDOWN;
        message.wParam = key;
        // Goes straight to the filter instead of through the queue, so it belongs inside a queued
        // action, while the bar is still tracking its drop-down.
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
    // The same centre in the bar's client coordinates, for messages sent to the bar itself; the
    // menu filter's mouse messages take the screen form above.
    plat::LPARAM ButtonPoint(int position) {
        plat::RECT r;
        bar.GetItemRect(position, &r);
        return plat::MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::optional<ScopedResourceFolder> resources;
    std::filesystem::path folder;
    std::unique_ptr<plat::CWnd> parent;
    CMenuBar bar;
    // First item's text of each drop-down shown, in order of opening; tests that open several in
    // turn clear it between cases.
    std::vector<std::string> opened;
    // What happens inside each drop-down, first in, first out; the result is the chosen command id
    // or 0.
    std::deque<std::function<plat::UINT_PTR()>> actions;
};

TEST_F(MenuBarTest, LoadsMenuFromResourcesIntoButtons) {
    EXPECT_EQ(bar.GetButtonCount(), 3);
    // The qualified call asks the toolbar base class, so the bar's own count and that of the
    // underlying control have to agree.
    EXPECT_EQ(bar.CToolBarCtrl::GetButtonCount(), 3);
    ASSERT_NE(bar.GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuItemCount(), 3);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuString(100, plat::MF_BYCOMMAND), "&Open\tCtrl+O");
    // Positions run from 0 to 2, so 3 is the first one past the end and yields null.
    EXPECT_EQ(bar.GetSubMenu(3), nullptr);
    CMenuBar other;
    EXPECT_FALSE(other.LoadMenuBar(501, 0));
    // No file was written for 777, so this is the missing resource, where 501 is the unreadable
    // one.
    EXPECT_FALSE(other.LoadMenuBar(777, 0));
}

// A screen reader reads the bar as a menu bar of titles, each opening a drop-down, and its press
// on a title opens that drop-down; the items just outside the titles are refused.
TEST_F(MenuBarTest, AScreenReaderReadsTheTitlesAndOpensTheirDropDowns) {
    const plat::AccessibleQuery query = plat::QueryAccessible(bar.GetSafeHwnd());
    EXPECT_EQ(query.role, plat::AccessibleRole::MenuBar);
    EXPECT_EQ(query.name, "");
    ASSERT_EQ(query.items.size(), 3u);
    for (const plat::AccessibleItem& item : query.items) {
        EXPECT_EQ(item.role, plat::AccessibleRole::MenuItem) << item.name;
        EXPECT_TRUE(item.expandable) << item.name;
    }
    for (const int item : {-1, 3})
        EXPECT_EQ(plat::SendMessage(bar.GetSafeHwnd(), plat::WM_ACCESSIBLEACTION,
                                    plat::AccessiblePress, static_cast<plat::LPARAM>(item)),
                  0)
            << "item " << item;
    // Pumped before the check so that an opening merely queued by a refused press would show up
    // too.
    Pump();
    EXPECT_TRUE(opened.empty());
    for (const int item : {0, 2}) {
        EXPECT_EQ(plat::SendMessage(bar.GetSafeHwnd(), plat::WM_ACCESSIBLEACTION,
                                    plat::AccessiblePress, static_cast<plat::LPARAM>(item)),
                  1)
            << "item " << item;
        Pump();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"&Open\tCtrl+O", "&About"}));
}

TEST_F(MenuBarTest, ClickOpensDropDownAndChosenCommandReachesFrame) {
    MenuBarCounter open, close;
    bar.SetOpenHdl(Link(&open, static_cast<Link::Function>(&MenuBarCounter::Count)));
    bar.SetCloseHdl(Link(&close, static_cast<Link::Function>(&MenuBarCounter::Count)));
    // Ends the drop-down as if Copy had been chosen.
    actions.push_back([] { return plat::UINT_PTR(200); });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(1));
    Pump();
    ASSERT_EQ(opened, std::vector<std::string>{"&Copy"});
    EXPECT_EQ(open.calls, 1);
    EXPECT_EQ(close.calls, 1);
    // The position outlives the drop-down: it still names the last one opened after that has
    // closed.
    EXPECT_EQ(bar.GetCurrentPosition(), 1);
    // The items were made owner-drawn before the drop-down showed.
    EXPECT_TRUE(bar.GetSubMenu(1)->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_OWNERDRAW);
}

TEST_F(MenuBarTest, AltMnemonicOpensIgnoringCase) {
    // The first, a middle and the last button, each in both cases.
    const struct {
        char key;
        const char* firstItem;
    } cases[] = {{'f', "&Open\tCtrl+O"}, {'F', "&Open\tCtrl+O"}, {'e', "&Copy"},
                 {'E', "&Copy"},         {'h', "&About"},        {'H', "&About"}};
    for (const auto& c : cases) {
        opened.clear();
        // The return value tells whether a title has this mnemonic; the drop-down itself is looked
        // for after the pump.
        EXPECT_TRUE(bar.OpenMenu(plat::UINT(c.key))) << c.key;
        Pump();
        EXPECT_EQ(opened, std::vector<std::string>{c.firstItem}) << c.key;
    }
    opened.clear();
    // The titles' mnemonics are F, E and H, so Q matches none.
    EXPECT_FALSE(bar.OpenMenu('Q'));
    Pump();
    EXPECT_TRUE(opened.empty());
    // Still the Help button from the last case of the loop: a mnemonic that matches nothing leaves
    // the position alone.
    EXPECT_EQ(bar.GetCurrentPosition(), 2);
}

// Starting at 0, three right arrows lead to 1, 2 and, wrapping, 0; the left arrow then wraps back
// to 2. That fifth drop-down finds no action left and closes. Each action returns 0, so it is the
// key seen by the filter that makes the bar open the next one.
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
        // WM_MENUSELECT carries the item in the low word and its flags in the high word. File has
        // no submenu of its own, so this message is what presents the selected entry as one that
        // opens a submenu.
        select.wParam = plat::MAKEWPARAM(0, plat::MF_POPUP | plat::MF_HILITE);
        select.lParam = reinterpret_cast<plat::LPARAM>(bar.GetSubMenu(0));
        EXPECT_TRUE(plat::CallMenuFilter(select));
        // False leaves the key to the menu loop, which would open the submenu; had the bar taken
        // it, a second drop-down would be recorded below.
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
        // The pointer is on the button whose drop-down is already open, so there is nothing to
        // switch and the move is passed on. The repeat without any movement is swallowed instead.
        EXPECT_FALSE(plat::CallMenuFilter(move));
        EXPECT_TRUE(plat::CallMenuFilter(move)); // same point again
        move.lParam = ButtonScreenPoint(2);
        // Button 2 is another button, so the move is taken and Help is the next drop-down to be
        // recorded.
        EXPECT_TRUE(plat::CallMenuFilter(move));
        return plat::UINT_PTR(0);
    });
    actions.push_back([this] {
        // A click on the open drop-down's own button closes it for good.
        plat::MSG down;
        down.message = plat::WM_LBUTTONDOWN;
        down.lParam = ButtonScreenPoint(2);
        // Taking the click keeps it from reaching the button and opening Help again, so the list
        // below ends after two entries.
        EXPECT_TRUE(plat::CallMenuFilter(down));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(0));
    Pump();
    std::vector<std::string> expected{"&Open\tCtrl+O", "&About"};
    EXPECT_EQ(opened, expected);
}

// The mirror of the slide above: from the last button's drop-down onto the first button.
TEST_F(MenuBarTest, MouseSlidesBackToTheFirstButton) {
    actions.push_back([this] {
        plat::MSG move;
        move.message = plat::WM_MOUSEMOVE;
        move.lParam = ButtonScreenPoint(0);
        // Handled at the first move, since the point already lies on a different button than the
        // open one.
        EXPECT_TRUE(plat::CallMenuFilter(move));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(2));
    Pump();
    std::vector<std::string> expected{"&About", "&Open\tCtrl+O"};
    EXPECT_EQ(opened, expected);
}

// A drop-down opened by its button's text, as a context menu: the first and the last button's,
// and none for a text no button has or for no text.
TEST_F(MenuBarTest, TrackPopupByNameOpensThatButtonsDropDown) {
    // The name has to match the button's text with its ampersand: "&Help" is found, "Help" is not.
    const struct {
        const char* name;
        std::vector<std::string> opened;
    } cases[] = {{"&File", {"&Open\tCtrl+O"}}, {"&Help", {"&About"}}, {"Help", {}}, {nullptr, {}}};
    for (const auto& c : cases) {
        opened.clear();
        bar.TrackPopup(c.name, Point(40, 40));
        // Checked without a pump: the drop-down has been tracked by the time TrackPopup returns.
        EXPECT_EQ(opened, c.opened) << (c.name ? c.name : "no text");
    }
}

TEST_F(MenuBarTest, EscapeLeavesKeyboardModeAndDownReopens) {
    // Gives the focus a known owner, so that the last check can tell that the bar handed it back.
    plat::HWND before = plat::SetFocus(parentWindow->GetHWND());
    (void)before;
    actions.push_back([] {
        EXPECT_TRUE(MenuKey(plat::VK_ESCAPE));
        return plat::UINT_PTR(0);
    });
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, ButtonPoint(1));
    Pump();
    // Escape closes only the drop-down: the bar keeps the focus with Edit still hot, ready for the
    // arrow keys.
    EXPECT_EQ(plat::GetFocus(), bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetHotItem(), 1);
    plat::MSG down;
    down.hwnd = bar.GetSafeHwnd();
    down.message = plat::WM_KEYDOWN;
    down.wParam = plat::VK_DOWN;
    // With the focus on the bar, keys arrive through PreTranslateMessage and not through the menu
    // filter, which serves an open drop-down.
    EXPECT_TRUE(bar.PreTranslateMessage(&down));
    Pump();
    std::vector<std::string> expected{"&Copy", "&Copy"};
    EXPECT_EQ(opened, expected);
    // The second drop-down had no action and closed without Escape, so this time keyboard mode
    // ends and the focus returns.
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
}

TEST_F(MenuBarTest, AltAloneEntersAndLeavesKeyboardMode) {
    plat::SetFocus(parentWindow->GetHWND());
    // A character of 0 stands for Alt pressed alone; the bar takes the focus and makes its first
    // button hot.
    EXPECT_TRUE(bar.OnKeyMenu(0));
    EXPECT_EQ(plat::GetFocus(), bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetHotItem(), 0);
    plat::MSG key;
    key.hwnd = bar.GetSafeHwnd();
    key.message = plat::WM_SYSKEYDOWN;
    key.wParam = 'E';
    // Alt with a letter also works while the bar is in keyboard mode: it opens Edit, and closing
    // that ends the mode.
    EXPECT_TRUE(bar.PreTranslateMessage(&key));
    Pump();
    EXPECT_EQ(opened, std::vector<std::string>{"&Copy"});
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
    EXPECT_TRUE(bar.OnKeyMenu(0));
    // The call before entered keyboard mode again; this one leaves it, so Alt alone acts as a
    // toggle.
    EXPECT_TRUE(bar.OnKeyMenu(0));
    EXPECT_EQ(plat::GetFocus(), parentWindow->GetHWND());
    // E&xit has this mnemonic inside File, but only the titles on the bar are looked at here.
    EXPECT_FALSE(bar.OnKeyMenu('x'));
}

TEST_F(MenuBarTest, SetButtonTextKeepsDropDown) {
    bar.SetButtonText(0, SString("&Datei"));
    // The new text has to reach the menu behind the bar as well as the button, without costing the
    // entry its submenu.
    EXPECT_EQ(bar.GetMenuHandle()->GetMenuString(0, plat::MF_BYPOSITION), "&Datei");
    ASSERT_NE(bar.GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuItemCount(), 3);
    // The mnemonic follows the new text: D comes from "&Datei".
    EXPECT_TRUE(bar.OpenMenu('d'));
}

TEST_F(MenuBarTest, BitmapImagesKeepFirstToolBarImagesReplace) {
    // One strip holds an image per id, side by side: 4 pixels over two ids makes 2 by 2 each, the
    // left for 100 and the right for 101.
    plat::HBITMAP strip = plat::CreateScreenBitmap(4, 2);
    plat::FillBitmapArea(strip, 0, 0, 2, 2, 0x0000FF);
    plat::FillBitmapArea(strip, 2, 0, 2, 2, 0x00FF00);
    Bitmap first(strip);
    const unsigned ids[2] = {100, 101};
    bar.LoadButtonsFromBitmap(first, ids, 2);
    // The second strip differs in every pixel, so the colour read back tells which load the image
    // came from.
    plat::FillBitmapArea(strip, 0, 0, 4, 2, 0xFF0000);
    Bitmap second(strip);
    bar.LoadButtonsFromBitmap(second, ids, 2);
    // Deleted before the images are read, so the bar's images have to hold up without this handle.
    plat::DeleteObject(strip);
    ASSERT_TRUE(bar.HasItemImage(101));
    // 0x00FF00 is the right half of the first strip: loading an id that already has an image keeps
    // the earlier one.
    EXPECT_EQ(plat::GetBitmapPixel(bar.GetItemImage(101).GetHBitmap(), 0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(bar.GetItemImage(101).GetSize().Width(), 2);
}

// An item's image goes 2 pixels in from the left, centred down the item, its magenta pixels
// left out, in the flat and the 3D look alike; an item without one shows the menu colour there,
// and neither has a box around the image column.
TEST_F(MenuBarTest, ItemImagesDrawWithMagentaLeftOut) {
    plat::HBITMAP strip = plat::CreateScreenBitmap(4, 2);
    plat::FillBitmapArea(strip, 0, 0, 4, 2, 0x00FF00);
    // Only the top left pixel of the image for 101 is magenta, so one image shows both the
    // left-out and the drawn case.
    plat::FillBitmapArea(strip, 2, 0, 1, 1, 0xFF00FF);
    Bitmap images(strip);
    const unsigned ids[2] = {100, 101};
    bar.LoadButtonsFromBitmap(images, ids, 2);
    plat::DeleteObject(strip);
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP target = plat::CreateScreenBitmap(120, 20);
    plat::HGDIOBJ old = plat::SelectObject(dc, target);
    // Colours are compared on their low 24 bits throughout, so whatever the top byte holds does
    // not matter.
    const plat::COLORREF menu = plat::GetMenuSysColor(plat::COLOR_MENU) & 0xFFFFFF;
    for (bool flat : {true, false}) {
        bar.SetFlatMenus(flat);
        const struct {
            // The image of 101 covers pixels 2 and 3 both ways. Its magenta corner at (2,2) shows
            // the menu colour, (3,2) and (3,3) its own colour, and (4,3) lies just past it. Item
            // 300 has no image, so the menu colour is expected at each point.
            plat::UINT id;
            plat::COLORREF keyed, plain;
        } cases[] = {{101, menu, 0x00FF00}, {300, menu, menu}};
        for (const auto& c : cases) {
            plat::DRAWITEMSTRUCT item;
            item.CtlType = plat::ODT_MENU;
            item.itemID = c.id;
            item.itemState = 0;
            item.hDC = dc;
            item.rcItem = plat::RECT{0, 0, 120, 20};
            bar.OnDrawItem(0, &item);
            EXPECT_EQ(plat::GetPixel(dc, 2, 2) & 0xFFFFFF, c.keyed) << c.id << " flat " << flat;
            EXPECT_EQ(plat::GetPixel(dc, 3, 2) & 0xFFFFFF, c.plain) << c.id << " flat " << flat;
            EXPECT_EQ(plat::GetPixel(dc, 3, 3) & 0xFFFFFF, c.plain) << c.id << " flat " << flat;
            EXPECT_EQ(plat::GetPixel(dc, 4, 3) & 0xFFFFFF, menu) << c.id << " flat " << flat;
            EXPECT_EQ(plat::GetPixel(dc, 0, 10) & 0xFFFFFF, menu) << c.id << " flat " << flat;
            EXPECT_EQ(plat::GetPixel(dc, 19, 10) & 0xFFFFFF, menu) << c.id << " flat " << flat;
        }
    }
    // The former bitmap goes back first, because a bitmap still selected into a device context
    // cannot be deleted properly.
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

TEST_F(MenuBarTest, MeasuresItemsAtLeastTwentyHigh) {
    plat::MEASUREITEMSTRUCT withShortcut;
    // Only the id is filled in, so the bar has to find the text and the shortcut in its menu from
    // that alone.
    withShortcut.itemID = 100;
    bar.OnMeasureItem(0, &withShortcut);
    plat::MEASUREITEMSTRUCT plain;
    plain.itemID = 101;
    bar.OnMeasureItem(0, &plain);
    EXPECT_EQ(withShortcut.itemHeight, 20u);
    EXPECT_EQ(plain.itemHeight, 20u);
    // "E&xit" has no shortcut, while "&Open" needs room for "Ctrl+O" and the gap before it.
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
    // The corner belongs to the frame; the point at (100,10) lies inside it, well past the short
    // label, where only the fill shows.
    EXPECT_EQ(plat::GetPixel(dc, 0, 0) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_HIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(plat::GetPixel(dc, 100, 10) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_MENUHILIGHT) & 0xFFFFFF);
    bar.SetFlatMenus(false);
    // Stays 0 for the flat drawing further down too, so the box is tested on an unselected item.
    item.itemState = 0;
    bar.OnDrawItem(0, &item);
    EXPECT_EQ(plat::GetPixel(dc, 110, 2) & 0xFFFFFF,
              plat::GetMenuSysColor(plat::COLOR_MENU) & 0xFFFFFF);
    // Flat and not selected, the checked item's box (2 to 18 across, centred: 2 to 18 down) has
    // its frame on the pixels just around it on every side, and the menu colour beyond.
    bar.SetFlatMenus(true);
    bar.OnDrawItem(0, &item);
    // The box fills 2 to 17 both ways, so its frame falls on 1 and 18, and 0 and 19 are already
    // plain background. Each pair of points checks one side, which catches a frame that is off by
    // a pixel in either direction.
    const struct {
        int x, y;
        int colorIndex;
    } edges[] = {{1, 10, plat::COLOR_HIGHLIGHT},  {0, 10, plat::COLOR_MENU},
                 {18, 10, plat::COLOR_HIGHLIGHT}, {19, 10, plat::COLOR_MENU},
                 {10, 1, plat::COLOR_HIGHLIGHT},  {10, 0, plat::COLOR_MENU},
                 {10, 18, plat::COLOR_HIGHLIGHT}, {10, 19, plat::COLOR_MENU}};
    for (const auto& edge : edges)
        EXPECT_EQ(plat::GetPixel(dc, edge.x, edge.y) & 0xFFFFFF,
                  plat::GetMenuSysColor(edge.colorIndex) & 0xFFFFFF)
            << edge.x << "," << edge.y;
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

// A flat item's label and, right-aligned, its shortcut are written in the menu's text colour,
// or the grey one when the menu disables the item; an item without a shortcut leaves the right
// side blank.
TEST_F(MenuBarTest, FlatItemsWriteTheShortcutAndGreyDisabledOnes) {
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP target = plat::CreateScreenBitmap(200, 20);
    plat::HGDIOBJ old = plat::SelectObject(dc, target);
    bar.SetFlatMenus(true);
    // The darkest pixel of a stretch of the item's middle rows.
    const auto darkest = [dc](int from, int to) {
        plat::COLORREF found = 0xFFFFFF;
        // Rows 2 to 17 leave out the item's top and bottom edges.
        for (int y = 2; y < 18; ++y)
            for (int x = from; x < to; ++x) {
                const plat::COLORREF pixel = plat::GetPixel(dc, x, y) & 0xFFFFFF;
                // The low byte alone stands for brightness. A stretch without any writing gives
                // back its background, which is how a missing shortcut is recognised.
                if ((pixel & 0xFF) < (found & 0xFF))
                    found = pixel;
            }
        return found;
    };
    const plat::COLORREF text = plat::GetMenuSysColor(plat::COLOR_MENUTEXT) & 0xFFFFFF;
    const plat::COLORREF grey = plat::GetMenuSysColor(plat::COLOR_GRAYTEXT) & 0xFFFFFF;
    const plat::COLORREF blank = plat::GetMenuSysColor(plat::COLOR_MENU) & 0xFFFFFF;
    const struct {
        const char* name;
        plat::UINT id;
        int menu, position;
        bool disabled;
        plat::COLORREF label, shortcut;
    } cases[] = {{"with a shortcut", 100, 0, 0, false, text, text},
                 {"without one", 200, 1, 0, false, text, blank},
                 {"disabled", 100, 0, 0, true, grey, grey}};
    for (const auto& c : cases) {
        plat::CMenu* dropDown = bar.GetSubMenu(c.menu);
        // Kept so that the flags can be put back after the drawing; the same item of File is used
        // by more than one case.
        const plat::UINT flags = dropDown->GetMenuState(c.position, plat::MF_BYPOSITION);
        if (c.disabled)
            dropDown->SetItemFlags(c.position, flags | plat::MF_GRAYED);
        plat::DRAWITEMSTRUCT item;
        item.CtlType = plat::ODT_MENU;
        item.itemID = c.id;
        // Stays 0 for the disabled case as well, so the grey has to come from the menu's own flags
        // and not from the drawing state.
        item.itemState = 0;
        item.hDC = dc;
        item.rcItem = plat::RECT{0, 0, 200, 20};
        bar.OnDrawItem(0, &item);
        // Columns 24 to 79 hold the start of the label, and 120 to 179 lie on the right, where the
        // shortcut goes; neither range touches the other's text.
        EXPECT_EQ(darkest(24, 80), c.label) << c.name;
        EXPECT_EQ(darkest(120, 180), c.shortcut) << c.name;
        dropDown->SetItemFlags(c.position, flags);
    }
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

// Sends the bar the custom draw notifications by hand, in the form reflected back to a control,
// and reads the result. One structure is reused for all calls, so the stage set last stays in
// force until it is changed.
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
    // An active bar without the flat look leaves the painting to the control.
    EXPECT_EQ(result, plat::CDRF_DODEFAULT);
    bar.Activate(0);
    ASSERT_TRUE(send());
    // An inactive bar asks to be called for each item, which is what lets it change their text
    // colour.
    EXPECT_EQ(result, plat::CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = plat::CDDS_ITEMPREPAINT;
    ASSERT_TRUE(send());
    // The control still paints the button itself, but with the grey colour put into clrText.
    EXPECT_EQ(result, plat::CDRF_DODEFAULT);
    EXPECT_EQ(draw.clrText, plat::GetMenuSysColor(plat::COLOR_GRAYTEXT));

    // Active again, so the hot flat look is tested without the greying; the stage is still the one
    // before an item is painted.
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
    // The bar has painted the button completely, and this result keeps the control from painting
    // over it.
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
    // Counted without a pump: the handler runs while the message is being sent.
    EXPECT_EQ(right.calls, 1);
    EXPECT_TRUE(opened.empty());
}

} // namespace

// Real drop-downs, tracked by the platform's menu loop as on a display: input reaches the
// loop as posted messages, the mouse's on the menu window that holds the capture.
class RecordingMenuBar : public CMenuBar {
public:
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM) override {
        // The low word of wParam is the command id. The command is recorded and reported as
        // handled without being passed to the base class.
        commands.push_back(unsigned(wParam & 0xFFFF));
        return 1;
    }
    std::vector<unsigned> commands;
};

// A window whose posted messages run the steps of a test inside the menu loop.
std::function<void(plat::UINT)>& MenuSteps() {
    // A window procedure gets no pointer to the fixture, so the steps are reached through this one
    // shared function object.
    static std::function<void(plat::UINT)> steps;
    return steps;
}

// Step n travels as message WM_USER + n. The check for an empty function matters for steps still
// queued when no test has its function installed.
plat::LRESULT MenuStepProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                           plat::LPARAM lParam) {
    if (message >= plat::WM_USER && MenuSteps())
        MenuSteps()(message - plat::WM_USER);
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

// Opening a drop-down runs a modal loop here, so a test cannot act on it from its own code. It
// posts the first step beforehand, and each step posts its input followed by the next step.
class MenuBarTrackingTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // Makes sure no replacement tracker is installed, so that the real loop runs.
        plat::SetMenuTracker(nullptr);
        parent = std::make_unique<plat::CWnd>(parentWindow->GetHWND());
        ASSERT_TRUE(bar.Create(parent.get(), 42));
        ASSERT_TRUE(menu.LoadFromText(MenuBarText));
        ASSERT_TRUE(bar.AttachMenu(&menu));
        // The window class outlives a single test, so only the first one to run in the process
        // registers it.
        if (!plat::IsClassRegistered("menubarsteps"))
            plat::RegisterClass(plat::WNDCLASS{"menubarsteps", &MenuStepProc});
        steps = plat::CreateWindowEx(0, "menubarsteps", "", 0, 0, 0, 1, 1, nullptr, 0);
    }
    void TearDown() override {
        // Cleared first, because the steps capture local variables of the test body by reference,
        // and those no longer exist.
        MenuSteps() = nullptr;
        plat::DestroyWindow(steps);
        ControlTest::TearDown();
    }
    // Runs step `number` once the loop of a drop-down runs (again later while none is open).
    void Step(unsigned number) { plat::PostMessage(steps, plat::WM_USER + number, 0, 0); }
    // The step posted after a case's last keys: a drop-down open while it runs, or a few rounds
    // of the queue later (a switch opens the next one only then), missed the keys and would wait
    // for input for good, so the case fails and the drop-down closes.
    static constexpr unsigned AfterTheKeys = 100;
    // With nothing open, step 100 posts 101, then 102 and 103, and 103 posts no more, so the queue
    // is looked at four times before the case counts as finished.
    void CloseADropDownLeftOpen(unsigned step) {
        if (!plat::GetOpenMenuWindows().empty()) {
            // Records the failure without returning, so that the drop-down is still closed and the
            // loop can end.
            ADD_FAILURE() << "a drop-down stays open after the keys";
            plat::EndMenu();
        } else if (step < AfterTheKeys + 3) {
            Step(step + 1);
        }
    }
    // Only posts the step again; it does not stop the caller, which has to check for an open
    // drop-down itself and return.
    void StepInMenu(unsigned number) {
        if (plat::GetOpenMenuWindows().empty())
            Step(number); // after the drop-down that is about to open
    }
    // Posts a mouse move over the screen point to the window holding the capture, in its
    // client coordinates, as the screen delivers it.
    static void MoveTo(plat::POINT screen) {
        const plat::HWND capture = plat::GetCapture();
        ASSERT_NE(capture, nullptr);
        plat::ScreenToClient(capture, &screen);
        // A point above or left of the capturing window has negative coordinates, as the bar's
        // buttons may have. Each goes into its 16-bit half as two's complement, so -3 becomes
        // 0xFFFD.
        plat::PostMessage(capture, plat::WM_MOUSEMOVE, 0,
                          plat::MAKELPARAM(unsigned(screen.x), unsigned(screen.y)));
    }
    // A key as the keyboard delivers it to the window with the focus.
    static void Press(plat::WPARAM key, char character = 0) {
        // The focus is read when the key is posted, not when it is delivered, so keys for the next
        // drop-down must wait until that one is open.
        plat::PostMessage(plat::GetFocus(), plat::WM_KEYDOWN, key, 1);
        // Letters are followed by their character message; arrows, Return and Escape are passed
        // with 0 and get none. The cast keeps a character above 127 from turning negative.
        if (character != 0)
            plat::PostMessage(plat::GetFocus(), plat::WM_CHAR,
                              static_cast<unsigned char>(character), 1);
    }
    plat::POINT ButtonCentre(int position) {
        plat::RECT r;
        bar.GetItemRect(position, &r);
        plat::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        plat::ClientToScreen(bar.GetSafeHwnd(), &p);
        return p;
    }
    // The screen rectangle of the open drop-down (the outermost menu window).
    static plat::RECT DropDownRect() {
        plat::RECT rect{0, 0, 0, 0};
        // An empty rectangle is returned when no drop-down is open.
        if (!plat::GetOpenMenuWindows().empty())
            plat::GetWindowRect(plat::GetOpenMenuWindows().front(), &rect);
        return rect;
    }
    // Clicks 2 pixels inside the button's corner. The pump runs the drop-down's loop, so the steps
    // have to be posted before this is called.
    void Open(int position) {
        plat::RECT r;
        bar.GetItemRect(position, &r);
        plat::SendMessage(bar.GetSafeHwnd(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MAKELPARAM(unsigned(r.left + 2), unsigned(r.top + 2)));
        Pump();
    }

    std::unique_ptr<plat::CWnd> parent;
    // Declared before the bar, so it is destroyed after the bar that has it attached.
    plat::CMenu menu;
    RecordingMenuBar bar;
    plat::HWND steps = nullptr;
};

// The pointer moving across the open drop-down keeps it open, wherever its points would lie
// if read in the bar's coordinates; moving onto another button switches to that drop-down.
TEST_F(MenuBarTrackingTest, PointerOverTheDropDownKeepsItAndOverAnotherButtonSwitches) {
    std::vector<int> positions;
    plat::RECT first{0, 0, 0, 0};
    MenuSteps() = [&](plat::UINT step) {
        if (step == 1) {
            first = DropDownRect();
            positions.push_back(bar.GetCurrentPosition());
            // The moves are queued ahead of step 2, so the bar has dealt with the whole row of
            // points when that step looks at the position.
            for (int x = first.left + 2; x < first.right - 2; x += 6)
                MoveTo(plat::POINT{x, first.top + 6});
            Step(2);
        } else if (step == 2) {
            positions.push_back(bar.GetCurrentPosition());
            EXPECT_EQ(plat::GetOpenMenuWindows().size(), 1u) << "still the first drop-down";
            MoveTo(ButtonCentre(2));
            Step(3);
        } else if (step == 3) {
            // Between the closing of one drop-down and the opening of the next none is open; the
            // step then posts itself again until there is one.
            StepInMenu(3);
            if (plat::GetOpenMenuWindows().empty())
                return;
            positions.push_back(bar.GetCurrentPosition());
            EXPECT_GT(DropDownRect().left, first.left) << "the drop-down opens under its button";
            // Ends the menu loop without a choice, which lets Open return and leaves the list of
            // commands empty.
            Press(plat::VK_ESCAPE);
        }
    };
    Step(1);
    Open(0);
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 2}));
    EXPECT_TRUE(bar.commands.empty());
}

// Alt and a mnemonic open a drop-down with its first item selected; the item's own mnemonic,
// the arrow keys and Return choose, and the command reaches the bar's frame. Each list of
// keys goes to one drop-down: the right arrow opens the next one.
TEST_F(MenuBarTrackingTest, MnemonicsAndKeysChooseItemsOfTheDropDown) {
    using Keys = std::vector<std::pair<plat::WPARAM, char>>;
    struct Case {
        char barKey;
        // One list per drop-down in order of opening, since keys can only be posted to one that is
        // already open.
        std::vector<Keys> keys;
        unsigned command;
    };
    // In the wrapping case the right arrow goes from Help round to File, where Up from Open lands
    // on the last item, Exit, hence 101. In the last case Down stays on Copy, the only item of
    // Edit, Left moves to File, and Return takes its first item, 100.
    const Case cases[] = {
        {'f', {{{'X', 'x'}}}, 101},                                  // File, E&xit
        {'F', {{{plat::VK_RETURN, 0}}}, 100},                        // first item selected
        {'f', {{{plat::VK_DOWN, 0}, {plat::VK_RETURN, 0}}}, 101},    // past the separator
        {'e', {{{plat::VK_RIGHT, 0}}, {{plat::VK_RETURN, 0}}}, 300}, // on to Help
        {'h', {{{plat::VK_RIGHT, 0}}, {{plat::VK_UP, 0}, {plat::VK_RETURN, 0}}}, 101},  // wraps
        {'e', {{{plat::VK_DOWN, 0}, {plat::VK_LEFT, 0}}, {{plat::VK_RETURN, 0}}}, 100}, // to File
    };
    for (const Case& c : cases) {
        bar.commands.clear();
        // Number of drop-downs that have received their keys; it lives outside the function
        // because step 1 runs once or more for each of them.
        std::size_t next = 0;
        MenuSteps() = [&](plat::UINT step) {
            if (step >= AfterTheKeys)
                return CloseADropDownLeftOpen(step);
            StepInMenu(1);
            if (plat::GetOpenMenuWindows().empty() || next >= c.keys.size())
                return;
            for (const auto& [key, character] : c.keys[next])
                Press(key, character);
            // With two lists, the first round makes this 1 and asks for step 1 again, to wait for
            // the next drop-down; the second makes it 2 and goes on to the closing check.
            Step(++next < c.keys.size() ? 1 : AfterTheKeys);
        };
        // Posted before the menu opens, because the pump below is busy with the modal loop until
        // the drop-down has closed.
        Step(1);
        ASSERT_TRUE(bar.OpenMenu(plat::UINT(c.barKey)));
        Pump();
        EXPECT_EQ(bar.commands, std::vector<unsigned>{c.command}) << c.barKey;
        EXPECT_TRUE(plat::GetOpenMenuWindows().empty());
    }
}

// The right arrow on an entry that opens a submenu opens it rather than the next drop-down;
// the left arrow closes it again.
TEST_F(MenuBarTrackingTest, RightArrowOnASubmenuEntryOpensTheSubmenu) {
    ASSERT_TRUE(menu.LoadFromText("POPUP \"&File\"\n"
                                  "  POPUP \"&Recent\"\n"
                                  "    MENUITEM \"&First\", 110\n"
                                  "    MENUITEM \"&Second\", 111\n"
                                  "  END\n"
                                  "  MENUITEM \"E&xit\", 101\n"
                                  "END\n"
                                  "POPUP \"&Edit\"\n"
                                  "  MENUITEM \"&Copy\", 200\n"
                                  "END\n"));
    // Attached again after the reload, so that the bar takes up the two new titles in place of the
    // three from the set-up.
    ASSERT_TRUE(bar.AttachMenu(&menu));
    struct Case {
        const char* name;
        std::vector<plat::WPARAM> keys;
        unsigned command;
    };
    // Right opens Recent with First selected, so Down and Return choose Second, 111. With Left in
    // between, the selection is back on Recent in File, and the same two keys choose Exit, 101.
    const Case cases[] = {
        {"RightOpensTheSubmenu", {plat::VK_RIGHT, plat::VK_DOWN, plat::VK_RETURN}, 111},
        {"LeftClosesItAgain", {plat::VK_RIGHT, plat::VK_LEFT, plat::VK_DOWN, plat::VK_RETURN}, 101},
    };
    for (const Case& c : cases) {
        bar.commands.clear();
        MenuSteps() = [&](plat::UINT step) {
            if (step >= AfterTheKeys)
                return CloseADropDownLeftOpen(step);
            StepInMenu(1);
            if (plat::GetOpenMenuWindows().empty())
                return;
            // All keys can go out in one batch here, since a submenu opens within the same loop
            // and no other drop-down has to be waited for.
            for (plat::WPARAM key : c.keys)
                Press(key);
            Step(AfterTheKeys);
        };
        Step(1);
        ASSERT_TRUE(bar.OpenMenu('f'));
        Pump();
        EXPECT_EQ(bar.commands, std::vector<unsigned>{c.command}) << c.name;
        // Still File: had the bar taken the right arrow for itself, the position would have moved
        // on to Edit.
        EXPECT_EQ(bar.GetCurrentPosition(), 0) << c.name;
    }
}
