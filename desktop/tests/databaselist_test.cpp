// Database lists: File > Open Database in the play frame opens a native database of real games
// into the database window; its Openings tab, without a key yet, offers four buttons, and
// "Install the small key" installs the supplied openings key, classifies the games and lists
// the key's five main groups. Return on the semi-open games and then on the Caro-Kann key lists
// that key's games under a title of two lines: the moves that reach the key and the opening's
// name.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// Copies the database's member files (every "Fischer games.*") into the folder.
void CopyFischerDatabase(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
        if (entry.path().stem() == "Fischer games")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

// The rows of text the area shows.
int ListTextRows(const ScreenImage& image, const Rect& area) {
    return static_cast<int>(image.DarkSpans(area, false, 2).size());
}

class DatabaseListPath : public DesktopTest {
protected:
    // The height of the tab strip above the lists.
    static constexpr int kTabStrip = 26;
    // The list's area in the database window: below the menu bar and the tab strip, title row
    // included, above the status bar, left of the scroll bar.
    static Rect ListArea(const Rect& window) {
        return {window.x + 4, window.y + 40 + kTabStrip, window.width - 40,
                window.height - 80 - kTabStrip};
    }
    // File > Open Database in the play frame, choosing "Fischer games" in the user's home
    // folder; the database window, or 0.
    WindowId OpenFischerGames(const std::vector<WindowId>& others, WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow(others);
        if (chooser == 0)
            return 0;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        return WaitForTitled("Fischer games");
    }
};

TEST_F(DatabaseListPath, TheOpeningsListTitlesAKeyWithItsMovesAndName) {
    CopyFischerDatabase(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    const WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect area = desk.WindowRect(list);
    const Rect rows = ListArea(area);
    const ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ListTextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(ListTextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    // The Openings tab (the second of the strip) offers four buttons for the missing key.
    desk.Click(area.x + 80, area.y + 40 - kTabStrip / 2 + 4);
    const Rect middle{area.x + area.width / 2 - 200, area.y + area.height / 2 - 60, 400, 120};
    const ScreenImage panel = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(middle, false, 2).size() == 2; }, kWait);
    ASSERT_EQ(panel.DarkSpans(middle, false, 2).size(), 2u)
        << "no two rows of buttons; " << desk.Shot("no-key-panel", panel);

    // The bottom-right button installs the small key; its five main groups are listed.
    desk.Click(area.x + area.width / 2 + 40, area.y + area.height / 2 + 20);
    const ScreenImage groups = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(middle, false, 2).empty() && ListTextRows(now, rows) == 5;
        },
        kWait);
    const std::vector<desktop::Span> groupRows = groups.DarkSpans(rows, false, 2);
    ASSERT_EQ(groupRows.size(), 5u) << "no key groups; " << desk.Shot("no-key-groups", groups);
    desk.Shot("key-groups", groups);

    // The second group holds the semi-open games, the Caro-Kann defence the eleventh of its
    // keys after "..": it lists its games below a title of two lines.
    desk.Click(rows.x + 120, groupRows.back().Middle());
    desk.Key("Home");
    desk.Key("Down");
    desk.Key("Return");
    const ScreenImage semiOpen = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ListTextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(ListTextRows(semiOpen, rows), 20) << desk.Shot("no-semi-open-keys", semiOpen);
    desk.Key("Home");
    for (int step = 0; step < 11; ++step)
        desk.Key("Down");
    desk.Key("Return");
    // ".." and eleven games under two title lines; the title band holds its two lines.
    const Rect titleBand{rows.x, rows.y - 4, rows.width, 40};
    const ScreenImage caroKann = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(titleBand, false, 1).size() >= 2 &&
                   ListTextRows(now, rows) >= 12 && ListTextRows(now, rows) < 20;
        },
        kWait);
    EXPECT_GE(caroKann.DarkSpans(titleBand, false, 1).size(), 2u)
        << "the title shows one line; " << desk.Shot("one-title-line", caroKann);
    EXPECT_GE(ListTextRows(caroKann, rows), 12) << desk.Shot("no-key-games", caroKann);
    desk.Shot("caro-kann", caroKann);
}

} // namespace
} // namespace desktoptest
