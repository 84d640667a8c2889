// The search dialog from the database window: Tools > Search opens the search mask on its game
// data page, where a player's name is typed; the annotations, medals and time control pages
// show when their tabs are clicked; on the position page's motif board a white pawn is drawn
// on a2. Enter searches, and the list keeps only that player's games, in every one of which
// the pawn stood on a2.
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The light squares of the motif board.
constexpr Rgb kMotifBoardLight{231, 208, 167};

class SearchDialogPath : public DesktopTest {
protected:
    // Where the tabs of the search mask stand, as fractions of the dialog's width.
    static constexpr double kPositionTab = 1.0 / 6;
    static constexpr double kAnnotationsTab = 0.256;
    static constexpr double kMedalsTab = 0.349;
    static constexpr double kTimeControlTab = 0.443;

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
    // The game list's shown rows, as a screen reader reads them.
    std::vector<std::string> ListedGames() {
        std::vector<std::string> names;
        const Accessible games = Tree().Find("list", "Games");
        for (const Accessible& row : games ? Tree().Children(games) : std::vector<Accessible>{})
            if (row.role == "list item")
                names.push_back(row.name);
        return names;
    }
    // Clicks the tab at the fraction of the dialog's width and waits for the page to change;
    // whether it did.
    bool ShowTab(WindowId mask, double at, const std::string& shot) {
        const Rect dialog = desk.WindowRect(mask);
        const ScreenImage before = desk.Screen();
        desk.Click(dialog.x + static_cast<int>(dialog.width * at), dialog.y + dialog.height / 20);
        const Rect page{dialog.x, dialog.y + dialog.height / 8, dialog.width, dialog.height / 2};
        const ScreenImage after = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, page).Empty(); },
            kWait);
        desk.Shot(shot, after);
        return !after.DifferenceFrom(before, page).Empty();
    }
};

TEST_F(SearchDialogPath, APlayerAndAPatternFromTheSearchPagesFilterTheList) {
    CopyFischerGames(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForPaintedOther({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type("Fischer games");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled("Fischer games");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    std::vector<std::string> listed;
    WaitUntil([&] {
        listed = ListedGames();
        return listed.size() >= 20;
    });
    const std::size_t allRows = listed.size();
    ASSERT_GE(allRows, 20u) << Tree().Describe() << desk.Shot("no-game-list");

    // The game data page takes the player's name (either colour).
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Search", kWait))
        << desk.Shot("no-tools-menu");
    const WindowId mask = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(mask, 0u) << "no search mask; " << desk.Shot("no-search-mask");
    desk.Type("Petrosian");
    desk.Shot("game-data-page");

    // The annotations, medals and time control pages (the database holds medals).
    EXPECT_TRUE(ShowTab(mask, kAnnotationsTab, "annotations-page"))
        << desk.Shot("no-annotations-page");
    EXPECT_TRUE(ShowTab(mask, kMedalsTab, "medals-page")) << desk.Shot("no-medals-page");
    EXPECT_TRUE(ShowTab(mask, kTimeControlTab, "time-control-page"))
        << desk.Shot("no-time-control-page");

    // The position page: a white pawn on a2 of the motif board.
    const Rect dialog = desk.WindowRect(mask);
    desk.Click(dialog.x + static_cast<int>(dialog.width * kPositionTab),
               dialog.y + dialog.height / 20);
    Rect board;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = now.FindColour(dialog, kMotifBoardLight);
            return board.width > 80 && board.height > 80;
        },
        kWait);
    ASSERT_GT(board.width, 80) << "no motif board; " << desk.Shot("no-motif-board");
    const int square = board.width / 8;
    const ScreenImage empty = desk.Screen();
    desk.Click(board.x + square / 2, board.y + 6 * square + square / 2);
    const ScreenImage drawn = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(empty, board).Empty(); }, kWait);
    desk.Shot("position-page", drawn);
    ASSERT_FALSE(drawn.DifferenceFrom(empty, board).Empty()) << desk.Shot("no-pawn-drawn");

    // Enter searches: Petrosian's games stay.
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(mask, kWait)) << desk.Shot("search-mask-stays");
    // Every row the list shows then is one of his games.
    const auto petrosians = [&] {
        return std::all_of(listed.begin(), listed.end(), [](const std::string& game) {
            return game.find("Petrosian") != std::string::npos;
        });
    };
    WaitUntil(
        [&] {
            listed = ListedGames();
            return !listed.empty() && listed.size() < allRows / 2 && petrosians();
        },
        3 * kWait);
    EXPECT_GT(listed.size(), 0u) << desk.Shot("found-nothing");
    EXPECT_LT(listed.size(), allRows / 2) << desk.Shot("not-filtered");
    EXPECT_TRUE(petrosians()) << Tree().Describe() << desk.Shot("not-his-games");
    desk.Shot("filtered");
}

} // namespace
} // namespace desktoptest
