// Replacing a stored game: a game of the Fischer games opened from the database window into a
// game frame, File > Replace Game... asks first with the game's header in the replace sheet,
// titled with the database the game goes back to. Cancel leaves the database as it was; the
// header changed in the sheet and OK replace the stored game, whose row in the database window
// then shows the new name.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// The database window's list: below the menu bar and the tab strip, above the footer.
constexpr int kListTabStrip = 26;
constexpr int kListFooter = 20;

class ReplaceGamePath : public DesktopTest {
protected:
    // The bytes of the Fischer games' member files together.
    std::uintmax_t DatabaseBytes() const {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(program.Home()))
            if (entry.path().stem() == "Fischer games" && entry.is_regular_file())
                bytes += entry.file_size();
        return bytes;
    }
    // File > Open Database of the Fischer games from the play frame; the database window, 0
    // when a step failed.
    WindowId OpenFischerGames(const std::vector<WindowId>& known, WindowId play) {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow(known);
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
    // File > Replace Game... in the game frame; the replace sheet once painted, 0 when none
    // came.
    WindowId OpenReplaceSheet(WindowId game) {
        if (!desk.ClickMenuPath(game, PlayMenus(), "File", "Replace Game", kWait))
            return 0;
        const WindowId sheet = WaitForTitled("Replace -> ");
        if (sheet != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return Desktop::IsPainted(now, desk.WindowRect(sheet));
                },
                kWait);
        return sheet;
    }
};

TEST_F(ReplaceGamePath, TheReplaceSheetAsksFirstAndOnlyItsOkReplacesTheStoredGame) {
    CopyFischerGames(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    const WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const Rect area = desk.WindowRect(list);
    const Rect rows{area.x + 4, area.y + 40 + kListTabStrip, area.width - 40,
                    area.height - 80 - kListTabStrip - kListFooter};
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(rows, false, 2).size() >= 20; }, kWait);
    WaitForSettledWindow(list);

    // Return opens the cursor game, the first, in a game frame.
    desk.Key("Return");
    const WindowId game = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(game, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(game);
    const std::uintmax_t before = DatabaseBytes();

    // The sheet asks; Cancel leaves the database as it was.
    const WindowId asked = OpenReplaceSheet(game);
    ASSERT_NE(asked, 0u) << "Replace Game replaced without asking; " << desk.Shot("no-sheet");
    EXPECT_NE(desk.WindowTitle(asked).find("Fischer games"), std::string::npos)
        << desk.WindowTitle(asked);
    desk.Shot("replace-sheet");
    ASSERT_TRUE(PressButton(asked, "Cancel")) << desk.Shot("no-cancel");
    ASSERT_TRUE(desk.WaitForWindowGone(asked, kWait)) << desk.Shot("sheet-stays");
    EXPECT_EQ(DatabaseBytes(), before) << "a cancelled sheet changed the database";

    // The White player's last name, changed in the sheet, and OK replace the stored game.
    const WindowId confirmed = OpenReplaceSheet(game);
    ASSERT_NE(confirmed, 0u) << desk.Shot("no-sheet-again");
    const Accessible sheet = Tree().WaitFor("dialog", "Replace -> .*", kWait);
    ASSERT_TRUE(sheet) << Tree().Describe();
    // The first field of the sheet's first page: White's last name.
    const Accessible white = Tree().WaitFor("text", ".*", kWait, true, sheet);
    ASSERT_TRUE(white) << Tree().Describe(sheet);
    ASSERT_TRUE(Tree().Focus(white));
    // The name field's Control keys type chess signs: the name is selected from its start to
    // its end and typed over.
    desk.Key("Home");
    desk.Key("shift+End");
    desk.Type("Spasskij");
    desk.Shot("name-typed");
    ASSERT_TRUE(PressButton(confirmed, "OK")) << desk.Shot("no-ok");
    ASSERT_TRUE(desk.WaitForWindowGone(confirmed, kWait)) << desk.Shot("sheet-stays-after-ok");
    EXPECT_TRUE(WaitUntil([&] { return DatabaseBytes() != before; }))
        << "the stored game was not replaced";
    bool listed = false;
    WaitUntil([&] {
        listed = Tree().Find("", ".*Spasskij,Robert J - Kampars,N.*", true) ? true : false;
        return listed;
    });
    EXPECT_TRUE(listed) << "the database window does not show the new name; "
                        << desk.Shot("not-listed");
    desk.Shot("replaced");
}

} // namespace
} // namespace desktoptest
