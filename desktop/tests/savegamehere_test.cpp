// Edit > Save Game Here... of the database window stores the game of the last game window only
// once the user confirms its header: the play frame's game, the database window of a native
// database opened from it; the command shows the game header sheet titled with the database it
// appends to; Escape closes the sheet and the database keeps its 34 games, OK on the sheet appends
// the game and the window's title counts 35.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

constexpr const char* kDatabase = "Fischer games";
// The database's games before and after the save, as the window's title counts them.
constexpr const char* kGamesBefore = ", 34 ";
constexpr const char* kGamesAfter = ", 35 ";
// The header sheet's title before an append names the database it goes to.
constexpr const char* kAppendTitle = " -> ";

class SaveGameHerePath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
            if (entry.path().stem() == kDatabase)
                std::filesystem::copy_file(entry.path(), program.Home() / entry.path().filename());
    }

    // The play frame's File > Open Database of the native database, until its window shows its
    // menu bar; the window, 0 when a step failed.
    WindowId OpenDatabase() {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type(kDatabase);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId list = WaitForTitled(kDatabase);
        if (list == 0)
            return 0;
        bool painted = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return desk.MenuBarTitles(list, now).size() ==
                       DatabaseWindowMenus().Titles().size();
            },
            kWait, &painted);
        return painted ? list : 0;
    }

    // Edit > Save Game Here... in the database window, until the header sheet shows; the
    // sheet, 0 when it did not come.
    WindowId AskToSave() {
        if (!desk.ClickMenuPath(list, DatabaseWindowMenus(), "Edit", "Save Game Here...", kWait))
            return 0;
        const WindowId sheet = WaitForOtherWindow({portal, play, list});
        if (sheet != 0)
            WaitForSettledWindow(sheet);
        return sheet;
    }

    // Whether the window's title holds the text within the wait.
    bool TitleHolds(WindowId window, const std::string& text) {
        return WaitUntil([&] { return desk.WindowTitle(window).find(text) != std::string::npos; });
    }

    WindowId portal = 0;
    WindowId play = 0;
    WindowId list = 0;
};

TEST_F(SaveGameHerePath, TheGameIsStoredOnlyOnceItsHeaderIsConfirmed) {
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(play);
    list = OpenDatabase();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(TitleHolds(list, kGamesBefore)) << desk.WindowTitle(list);

    WindowId sheet = AskToSave();
    ASSERT_NE(sheet, 0u) << "Save Game Here showed no header sheet; " << desk.Shot("no-sheet");
    const std::string title = desk.WindowTitle(sheet);
    EXPECT_NE(title.find(kAppendTitle), std::string::npos) << title;
    EXPECT_NE(title.find(kDatabase), std::string::npos) << title;
    desk.Shot("save-game-here-sheet");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("sheet-stays-on-escape");
    // The cancelled sheet stored nothing: the database still counts its games.
    desk.SettledScreen(kWait);
    EXPECT_NE(desk.WindowTitle(list).find(kGamesBefore), std::string::npos)
        << desk.WindowTitle(list) << " " << desk.Shot("stored-though-cancelled");

    sheet = AskToSave();
    ASSERT_NE(sheet, 0u) << "the second Save Game Here showed no sheet; " << desk.Shot("no-sheet");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("sheet-stays-on-ok");
    EXPECT_TRUE(TitleHolds(list, kGamesAfter))
        << desk.WindowTitle(list) << " " << desk.Shot("not-stored");
    desk.Shot("saved-game-here");
}

} // namespace
} // namespace desktoptest
