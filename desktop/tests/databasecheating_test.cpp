// Product database window, appending games: File > Append Games lets the user name another
// database (here a PGN file of three openings with their thinking times) and imports all its
// games; the title then counts them. The engine-assistance analysis of the same window's
// Analysis menu is the playing lobby's staff's and not offered without it.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// The Fischer games' native database and the timed openings into the folder.
void CopyAppendingFixtures(const std::filesystem::path& folder) {
    CopyFischerGames(folder);
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                                   "gnuchess-book_timed_openings.pgn",
                               folder / "Timed openings.pgn");
}

class DatabaseAppendPath : public DesktopTest {
protected:
    // Types the path into the file chooser that opens next and confirms it.
    bool ChooseAppendedFile(const std::vector<WindowId>& known, const std::string& path) {
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type(path);
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
};

TEST_F(DatabaseAppendPath, AppendGamesImportsTheChosenDatabase) {
    CopyAppendingFixtures(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_TRUE(ChooseAppendedFile({portal, play}, "Fischer games")) << desk.Shot("no-chooser");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find("34"), std::string::npos) << desk.WindowTitle(list);
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.MenuBarTitles(list, now).size() == DatabaseWindowMenus().Titles().size();
        },
        kWait);

    // File > Append Games: the three timed openings join the 34 games.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait))
        << desk.Shot("no-append-entry");
    const std::string source = (program.Home() / "Timed openings.pgn").string();
    ASSERT_TRUE(ChooseAppendedFile({portal, play, list}, source)) << desk.Shot("no-chooser");
    EXPECT_NE(WaitForTitled("37 "), 0u) << desk.WindowTitle(list) << " " << desk.Shot("no-games");
    desk.Shot("games-appended");
}

} // namespace
} // namespace desktoptest
