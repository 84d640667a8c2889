// Product database window: a database opened from the play frame shows the product's tool bar
// of nine buttons beside its menu bar, and its Analysis menu the three analyses (the cheating
// analysis is the playing lobby's staff's). The tool bar's last button (Game Window) brings the
// last game window, the play frame, to the front; Window > Start Portal the portal. File > Append
// EPD File imports the positions of an EPD file the user names, and the title counts the two
// new games; Return opens the cursor game in a game window.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// The window the window manager has active; 0 when it names none.
WindowId ActiveWindow() {
    const desktop::ToolResult result = desktop::RunTool({"xdotool", "getactivewindow"});
    return result.exitCode == 0 ? std::stoul(result.output) : 0;
}

// Which of the windows the window manager stacks highest; 0 when it stacks none of them.
WindowId TopmostOf(const std::vector<WindowId>& windows) {
    const desktop::ToolResult result =
        desktop::RunTool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    WindowId top = 0;
    std::size_t at = result.output.find('#');
    while (at != std::string::npos) {
        const std::size_t start = result.output.find("0x", at);
        if (start == std::string::npos)
            break;
        const WindowId window = std::stoul(result.output.substr(start), nullptr, 16);
        if (std::find(windows.begin(), windows.end(), window) != windows.end())
            top = window;
        at = start + 2;
    }
    return top;
}

class ProductDatabasePath : public DesktopTest {
protected:
    // The rows of the tool bar's button images below the top of the frame's client area (the
    // bar stands in the menu bar's row, after its titles), and the lightest channel of their
    // ink (the grey around them is lighter).
    static constexpr int kIconTop = 6;
    static constexpr int kIconHeight = 12;
    static constexpr int kIconInk = 180;
    static constexpr int kLeastIconWidth = 4;
    static constexpr std::size_t kButtons = 9;

    // Waits for a window other than the known ones to be shown and painted; 0 when none came.
    WindowId WaitForPaintedOther(const std::vector<WindowId>& known) {
        const WindowId window = WaitForOtherWindow(known);
        if (window != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return Desktop::IsPainted(now, desk.WindowRect(window));
                },
                kWait);
        return window;
    }
    // Raises the database window through the window manager (as its task-bar entry does) and
    // clicks into the empty part of its list, below the games.
    void ActivateList(WindowId list) {
        const Rect frame = desk.WindowRect(list);
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(list)});
                desk.Click(frame.x + frame.width / 2, frame.y + frame.height * 4 / 5);
                return ActiveWindow() == list;
            },
            kWait);
    }
    // Types the path into the file chooser that opens next and confirms it.
    bool ChooseFile(const std::vector<WindowId>& known, const std::string& path) {
        const WindowId chooser = WaitForPaintedOther(known);
        if (chooser == 0)
            return false;
        desk.Type(path);
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
    // The tool bar's buttons: the spans of button ink along the bar's row right of the menu
    // bar's titles.
    std::vector<desktop::Span> ToolButtons(const ScreenImage& image, WindowId frame) const {
        const Rect window = desk.WindowRect(frame);
        const std::vector<Rect> titles = desk.MenuBarTitles(frame, image);
        if (titles.size() != DatabaseWindowMenus().Titles().size())
            return {};
        const int left = titles.back().x + titles.back().width + 8;
        const Rect bar{left, window.y + kIconTop, window.x + window.width / 2 - left, kIconHeight};
        // The bar's gripper is two lines of a pixel; a button's picture is wider.
        std::vector<desktop::Span> buttons;
        for (const desktop::Span& span : image.DarkSpans(bar, true, 3, kIconInk))
            if (span.length >= kLeastIconWidth)
                buttons.push_back(span);
        return buttons;
    }
};

TEST_F(ProductDatabasePath, ToolBarGameWindowPortalEpdFileAndAGame) {
    CopyFischerGames(program.Home());
    const std::filesystem::path epd = program.Home() / "Two endgames.epd";
    std::ofstream(epd) << "8/8/8/4k3/8/8/4K3/4Q3 w - - bm Qe1-e4;\n"
                       << "8/8/8/4k3/8/8/4K3/4R3 w - - bm Re1-e4;\n";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_TRUE(ChooseFile({portal, play}, "Fischer games")) << desk.Shot("no-chooser");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find("34"), std::string::npos) << desk.WindowTitle(list);

    // The product tool bar shows its nine buttons, once the database window painted its own
    // menu bar and its rows of games over what the play frame showed there (the play frame's
    // menu bar has as many titles, its tool bars more buttons).
    std::vector<desktop::Span> buttons;
    const Rect window = desk.WindowRect(list);
    const Rect rows{window.x + 4, window.y + 70, window.width / 3, window.height / 2};
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            buttons = ToolButtons(now, list);
            return desk.MenuBarTitles(list, now).size() == DatabaseWindowMenus().Titles().size() &&
                   buttons.size() >= kButtons && now.DarkSpans(rows, false, 2).size() >= 20;
        },
        kWait);
    desk.Shot("product-database-frame", shown);
    ASSERT_GE(buttons.size(), kButtons) << desk.Shot("no-tool-bar", shown);

    // The Analysis menu offers the three analyses; the cheating analysis, for the playing
    // lobby's staff, is not among them.
    const Rect analysis = desk.OpenMenu(list, DatabaseWindowMenus().TitleIndex("Analysis"), kWait);
    ASSERT_FALSE(analysis.Empty()) << desk.Shot("no-analysis-menu");
    const ScreenImage analyses = desk.Screen();
    desk.Shot("analysis-menu", analyses);
    EXPECT_EQ(desk.MenuItems(analysis, analyses).size(), 3u) << desk.Shot("analysis-entries");
    desk.Key("Escape");
    desk.WaitForScreen([&](const ScreenImage& now) { return ToolButtons(now, list).size() >= 9; },
                       kWait);

    // The last button (Game Window) brings the last game window, the play frame, forward.
    const Rect frame = desk.WindowRect(list);
    desk.Click(buttons[kButtons - 1].Middle(), frame.y + kIconTop + kIconHeight / 2);
    const std::vector<WindowId> frames{portal, play, list};
    desk.WaitForScreen([&](const ScreenImage&) { return TopmostOf(frames) == play; }, kWait);
    EXPECT_EQ(TopmostOf(frames), play) << desk.Shot("game-not-forward");

    // Window > Start Portal brings the portal forward.
    ActivateList(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Window", "Start Portal", kWait))
        << desk.Shot("no-window-menu");
    desk.WaitForScreen([&](const ScreenImage&) { return TopmostOf(frames) == portal; }, kWait);
    EXPECT_EQ(TopmostOf(frames), portal) << desk.Shot("portal-not-forward");

    // File > Append EPD File imports the file's two positions: the title counts 36 games.
    ActivateList(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append EPD File", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_TRUE(ChooseFile({portal, play, list}, epd.string())) << desk.Shot("no-epd-chooser");
    EXPECT_NE(WaitForTitled("36 "), 0u) << desk.WindowTitle(list) << " " << desk.Shot("no-epd");
    desk.Shot("epd-appended");

    // Return opens the cursor game in a game window.
    ActivateList(list);
    desk.Key("Return");
    EXPECT_NE(WaitForPaintedOther({portal, play, list}), 0u) << desk.Shot("no-game-window");
}

} // namespace
} // namespace desktoptest
