// Database: File > Open Database in the play frame opens a native database of real games into
// the database window, which lists its games; Tools > Search with a player's name filters the
// list to that player's games; Return opens the cursor game in a game frame; Edit >
// Delete/Undelete strikes the cursor game out and the second time restores it.
#include "desktop/tests/desktoptest.h"

#include <algorithm>

namespace desktoptest {
namespace {

// The database window's menus, from the program's menu resource.
const MenuLayout& DatabaseMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "276.menu").string());
    return layout;
}

// Copies the database's member files (every "Fischer games.*") into the folder.
void CopyDatabase(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
        if (entry.path().stem() == "Fischer games")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

// The rows of text the list area shows.
int TextRows(const ScreenImage& image, const Rect& list) {
    return static_cast<int>(image.DarkSpans(list, false, 2).size());
}

class DatabasePath : public DesktopTest {
protected:
    // Waits for a window of the program whose title holds the text; 0 after the time-out.
    WindowId WaitForTitled(const std::string& text) {
        WindowId found = 0;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                    if (desk.WindowTitle(window).find(text) != std::string::npos)
                        found = window;
                return found != 0;
            },
            kWait);
        return found;
    }
    // The list's area in the database window: below the menu bar, above the status bar and
    // left of the scroll bar.
    Rect ListArea(WindowId frame) {
        const Rect area = desk.WindowRect(frame);
        return {area.x + 4, area.y + 40, area.width - 40, area.height - 80};
    }
};

TEST_F(DatabasePath, OpenFilterOpenAGameDeleteAndUndelete) {
    // The chooser starts in the user's home folder.
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << "File > Open Database showed nothing; " << desk.Shot("no-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    desk.Shot("chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");

    WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find("34"), std::string::npos) << desk.WindowTitle(list);
    const Rect rows = ListArea(list);
    ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    const int allRows = TextRows(shown, rows);
    ASSERT_GE(allRows, 20) << desk.Shot("no-game-list", shown);
    desk.Shot("game-list", shown);

    // Tools > Search asks for a player; Petrosian's games stay.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Tools", "Search", kWait))
        << desk.Shot("no-tools-menu");
    WindowId question = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(question, 0u) << "no player question; " << desk.Shot("no-question");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(question)); },
        kWait);
    desk.Type("Petrosian");
    desk.Shot("player-question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const int shownRows = TextRows(now, rows);
            return shownRows > 0 && shownRows < allRows / 2;
        },
        kWait);
    const int foundRows = TextRows(shown, rows);
    ASSERT_GT(foundRows, 0) << desk.Shot("filter-empty", shown);
    ASSERT_LT(foundRows, allRows / 2) << desk.Shot("not-filtered", shown);
    desk.Shot("filtered", shown);

    // Edit > Delete/Undelete strikes the cursor game out; the second time restores it.
    const Rect firstRow{rows.x, rows.y, rows.width, 24};
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Delete/Undelete", kWait))
        << desk.Shot("no-edit-menu");
    ScreenImage struck = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(shown, firstRow).Empty(); },
        kWait);
    ASSERT_FALSE(struck.DifferenceFrom(shown, firstRow).Empty())
        << "the game shows no mark; " << desk.Shot("not-deleted", struck);
    desk.Shot("deleted", struck);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Delete/Undelete", kWait))
        << desk.Shot("no-edit-menu-again");
    ScreenImage restored = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DifferenceFrom(shown, firstRow).Empty(); }, kWait);
    EXPECT_TRUE(restored.DifferenceFrom(shown, firstRow).Empty())
        << "the mark stays; " << desk.Shot("still-deleted", restored);

    // Return opens the cursor game in a game frame.
    desk.Key("Return");
    WindowId game = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(game, 0u) << "Return opened no game; " << desk.Shot("no-game-frame");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(game)); },
        kWait);
    desk.Shot("game-frame");
}

} // namespace
} // namespace desktoptest
