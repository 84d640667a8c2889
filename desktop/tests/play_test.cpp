// Play: the play frame opens inside the screen with its status bar; Help > About shows its box
// in the middle of the screen; moves and resizes made from outside reach the frame; every menu
// opens under the pointer with all its items; a menu's mnemonic and an item's mnemonic run the
// command.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using PlayPath = DesktopTest;

// The height of the frame's bottom band that holds the status bar.
constexpr int kStatusBand = 20;

// Whether the bottom band of the window shows a status bar: a painted band whose colour is
// not that of the client area above it.
bool ShowsStatusBar(const ScreenImage& image, const Rect& window) {
    const Rect band{window.x, window.Bottom() - kStatusBand, window.width, kStatusBand};
    const Rect client{window.x, window.y + window.height / 2, window.width, kStatusBand};
    return image.CountColours(band) >= 2 &&
           !(image.MostCommonColour(band) == image.MostCommonColour(client));
}

bool InsideScreen(const Rect& window) {
    return window.x >= 0 && window.y >= 0 && window.Right() <= VirtualDisplay::kWidth &&
           window.Bottom() <= VirtualDisplay::kHeight;
}

TEST_F(PlayPath, ThePlayFrameOpensInsideTheScreenWithItsStatusBar) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << "no play frame with its menu bar; " << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    const ScreenImage image = desk.Screen();
    EXPECT_TRUE(InsideScreen(window)) << window.x << "," << window.y << " " << window.width << "x"
                                      << window.height << "; " << desk.Shot("outside", image);
    EXPECT_TRUE(ShowsStatusBar(image, window)) << desk.Shot("no-status-bar", image);
    desk.Shot("play-frame", image);
}

// Help > About shows the about box, a dialog without an owner, in the middle of the screen.
TEST_F(PlayPath, HelpAboutShowsItsBoxInTheMiddleOfTheScreen) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Help", "About...", kWait))
        << desk.Shot("no-about-item");
    const WindowId box = WaitForOtherWindow({portal, frame});
    ASSERT_NE(box, 0u) << "Help > About showed nothing; " << desk.Shot("no-about");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(box)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the box is blank; " << desk.Shot("about-blank", shown);
    desk.Shot("about", shown);
    ExpectDialogInTheMiddleOfTheScreen(box);
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(box, kWait)) << desk.Shot("about-stays");
}

TEST_F(PlayPath, OutsideMovesAndResizesAreFollowed) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect before = desk.WindowRect(frame);
    desk.ResizeWindow(frame, 900, 600);
    ASSERT_TRUE(desk.WaitForRect(
        frame, [](const Rect& r) { return r.width == 900 && r.height == 600; }, kWait))
        << desk.Shot("not-resized");
    desk.MoveWindow(frame, 300, 200);
    ASSERT_TRUE(desk.WaitForRect(
        frame, [&](const Rect& r) { return r.x != before.x || r.y != before.y; }, kWait))
        << desk.Shot("not-moved");
    const Rect moved = desk.WindowRect(frame);
    // The whole new client area is painted: menu bar at the top, status bar at the bottom.
    bool painted = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.MenuBarTitles(frame, now).size() == PlayMenus().Titles().size() &&
                   ShowsStatusBar(now, moved);
        },
        kWait, &painted);
    EXPECT_TRUE(painted) << desk.Shot("not-repainted", image);
    // A menu opens under its title at the new place.
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, image);
    ASSERT_FALSE(titles.empty()) << desk.Shot("no-menu-bar", image);
    const Rect menu = desk.OpenMenu(frame, 0, kWait);
    ASSERT_FALSE(menu.Empty()) << desk.Shot("no-menu");
    EXPECT_NEAR(menu.x, titles[0].x, titles[0].width + 12) << desk.Shot("menu-elsewhere");
    EXPECT_NEAR(menu.y, titles[0].Bottom(), 30) << desk.Shot("menu-elsewhere");
    desk.Shot("moved-and-resized");
    desk.Key("Escape");
}

TEST_F(PlayPath, EveryMenuOpensUnderThePointerWithAllItsItems) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, desk.Screen());
    ASSERT_EQ(titles.size(), PlayMenus().Titles().size()) << desk.Shot("menu-bar");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string name = PlayMenus().Titles()[i].label;
        SCOPED_TRACE(name);
        const Rect menu = desk.OpenMenu(frame, static_cast<int>(i), kWait);
        ASSERT_FALSE(menu.Empty()) << "no menu opened; " << desk.Shot("no-menu");
        const ScreenImage image = desk.Screen();
        EXPECT_GE(menu.x, titles[i].x - 12) << desk.Shot("menu-left-of-title", image);
        EXPECT_LE(menu.x, titles[i].Right()) << desk.Shot("menu-right-of-title", image);
        EXPECT_NEAR(menu.y, titles[i].Bottom(), 30) << desk.Shot("menu-not-below", image);
        // The menu's items as the tree reads them: as many as the resource's, each named (the
        // program's texts may differ from the resource's).
        int items = 0;
        for (const auto& item : PlayMenus().Titles()[i].items)
            items += !item.separator;
        const std::vector<Accessible> popupItems = PopupMenuItems(menu);
        ASSERT_FALSE(popupItems.empty()) << "no menu in the tree;\n" << Tree().Describe();
        std::vector<std::string> read;
        for (const Accessible& item : popupItems)
            if (item.role == "menu item" && !item.name.empty())
                read.push_back(item.name);
        EXPECT_EQ(static_cast<int>(read.size()), items) << desk.Shot("menu-items", image);
        desk.Shot("menu-" + std::to_string(i), image);
        desk.Key("Escape");
        desk.Key("Escape");
    }
}

// With a menu open, moving the pointer along the menu bar opens the menu under it.
TEST_F(PlayPath, MovingAlongTheMenuBarOpensTheMenuUnderThePointer) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // The play window lays its panes out and paints them after the menu bar shows: the menus
    // are found against the screen once it has stayed the same for several pictures.
    ScreenImage previous = desk.Screen();
    int samePictures = 0;
    const ScreenImage closed = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            samePictures =
                now.DifferenceFrom(previous, now.Bounds()).Empty() ? samePictures + 1 : 0;
            previous = now;
            return samePictures >= 5;
        },
        kWait);
    const std::vector<Rect> titles = desk.MenuBarTitles(frame, closed);
    ASSERT_EQ(titles.size(), PlayMenus().Titles().size()) << desk.Shot("menu-bar", closed);
    ASSERT_FALSE(desk.OpenMenu(frame, 0, kWait).Empty()) << desk.Shot("no-first-menu");
    for (std::size_t i = 1; i < titles.size(); ++i) {
        desk.MoveMouse(titles[i].x + titles[i].width / 2, titles[i].y + titles[i].height / 2);
        const Rect menu = desk.WaitForMenuBelow(titles[i], closed, kWait);
        EXPECT_TRUE(menu.x >= titles[i].x - 12 && menu.x <= titles[i].Right())
            << PlayMenus().Titles()[i].label << " did not open under the pointer; "
            << desk.Shot("menu-" + std::to_string(i) + "-elsewhere");
    }
    desk.Shot("last-menu");
    desk.Key("Escape");
}

TEST_F(PlayPath, MnemonicsOpenAMenuAndRunItsCommand) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // What the frame shows, from its accessibility tree: the status bar, and the View menu's
    // items once the menu is open.
    const Accessible statusBar = Tree().WaitFor("status bar", ".*", kWait);
    ASSERT_TRUE(statusBar) << "no status bar;\n" << Tree().Describe();
    const auto barShows = [&](bool shown) {
        return Tree().WaitUntil(
            statusBar, [&](const AccessibleInfo& info) { return info.Has("showing") == shown; },
            kWait);
    };
    ASSERT_TRUE(barShows(true)) << desk.Shot("no-status-bar");
    // View (Alt+V) > Status Bar (S) hides the status bar; the same keys show it again.
    const int view = PlayMenus().TitleIndex("View");
    const char viewKey = MenuLayout::Mnemonic(PlayMenus().Titles()[view].label);
    const char statusKey = MenuLayout::Mnemonic("&Status Bar");
    // Alt+V, then the item's key once the menu holds it: on a busy machine a key typed before
    // goes to the frame.
    const auto openView = [&] {
        desk.Key(std::string("alt+") + viewKey);
        return static_cast<bool>(Tree().WaitFor("menu item", "Status Bar", kWait));
    };
    ASSERT_TRUE(openView()) << "Alt+" << viewKey << " opened no menu with Status Bar;\n"
                            << Tree().Describe() << desk.Shot("view-menu");
    desk.Key(std::string(1, statusKey));
    EXPECT_TRUE(barShows(false)) << "View > Status Bar by its mnemonic left the status bar; "
                                 << desk.Shot("status-bar-stays");
    desk.Shot("status-bar-hidden");
    ASSERT_TRUE(openView()) << "Alt+" << viewKey << " opened no menu the second time;\n"
                            << Tree().Describe() << desk.Shot("view-menu-again");
    desk.Key(std::string(1, statusKey));
    EXPECT_TRUE(barShows(true)) << desk.Shot("status-bar-not-back");
    EXPECT_TRUE(ShowsStatusBar(desk.Screen(), desk.WindowRect(frame)))
        << "the tree shows the bar, the screen does not; " << desk.Shot("status-bar-undrawn");
}

} // namespace
} // namespace desktoptest
