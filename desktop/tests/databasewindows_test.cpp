// Database windows: File > Open Database in the play frame opens a PGN file of 5000 real games;
// the window's title counts them, the footer under the list reads "n=" and the count,
// Ctrl+End puts the cursor on the last game, which Return opens. The database window's File >
// Open Database opens a second database, the native Fischer games, in a window of its own;
// its Window menu lists both databases and brings the first one to the front. Tools > Cross
// Table on a game of the Yugoslavia candidates' tournament shows that tournament's players
// with their scores; the table window's Tools > Next Tournament moves on to the next
// tournament, and Escape closes the window. Footers and rows are read as a screen reader reads
// them.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The fixture of real games and the name the user gives its copy.
constexpr const char* kBookFixture = "gnuchess-book_book_1.02_first5000.pgn";
constexpr const char* kBookName = "Book lines";
// The last game's black player, as the game window's title names him.
constexpr const char* kLastGamePlayer = "Rozentalis";
// The Fischer games' ninth game was played in this tournament, with four other players.
constexpr int kCandidatesGame = 9;
constexpr const char* kCandidates = "Yugoslavia";
// The rows of its cross table: Fischer's games of the event read as a table without rounds, its
// five players with their scores.
const std::vector<std::string> kCandidatesRows = {"Yugoslavia Candidate Trn   1959",
                                                  "1 Fischer,Robert J 2.5 / 5",
                                                  "2 Keres,Paul 2.0 / 2",
                                                  "3 Smyslov,Vasily V 0.5 / 1",
                                                  "4 Benko,Pal 0.0 / 1",
                                                  "5 Olafsson,Fridrik 0.0 / 1",
                                                  " (Games: 5)"};
// The database's next tournament: one game of Fischer's in Bled.
const std::vector<std::string> kBledRows = {"Yugoslavia, Bled   1959", "1",
                                            "1 Petrosian,T +800 1 1.0 / 1",
                                            "2 Fischer,R -800 0 0.0 / 1", " (Games: 1)"};

class DatabaseWindowsPath : public DesktopTest {
protected:
    static constexpr int kTabStrip = 26;
    static constexpr int kFooter = 20;
    // How long a turn back to a window is given to show before the user turns back again.
    static constexpr auto kTurnBack = std::chrono::seconds(5);
    // The list's rows, below the menu bar and the tab strip and above the footer.
    Rect ListArea(WindowId frame) const {
        const Rect area = desk.WindowRect(frame);
        return {area.x + 4, area.y + 40 + kTabStrip, area.width - 40,
                area.height - 80 - kTabStrip - kFooter};
    }
    // The footer's text once it counts the games: "n=" and the count, then the cursor game's
    // moves after a gap; what it read last after the wait.
    std::string FooterCounting(WindowId frame, int games) {
        const std::regex counted("n=" + std::to_string(games) + "( .*)?");
        return WaitForFooter(
            frame, [&](const std::string& text) { return std::regex_match(text, counted); });
    }
    // The rows of the cross table the window shows, as a screen reader reads them.
    std::vector<std::string> TableRows(WindowId table) {
        const Accessible shown = TreeWindow(Tree(), table);
        const Accessible list =
            shown ? Tree().Find("list", "Cross table", true, shown) : Accessible{};
        std::vector<std::string> names;
        for (const Accessible& row : list ? Tree().Children(list) : std::vector<Accessible>{})
            if (row.role == "list item")
                names.push_back(row.name);
        return names;
    }
    // The rows joined by " | ", for a failure's message.
    static std::string Joined(const std::vector<std::string>& rows) {
        std::string joined;
        for (const std::string& row : rows)
            joined += (joined.empty() ? "" : " | ") + row;
        return joined;
    }
    int TextRows(const ScreenImage& image, const Rect& area) const {
        return static_cast<int>(image.DarkSpans(area, false, 2).size());
    }
    // The game list's shown rows in the database window, as a screen reader reads them.
    std::vector<Accessible> ListedGames(WindowId frame) {
        const Accessible games = Tree().Find("list", "Games", true, TreeWindow(Tree(), frame));
        std::vector<Accessible> rows;
        for (const Accessible& row : games ? Tree().Children(games) : std::vector<Accessible>{})
            if (row.role == "list item")
                rows.push_back(row);
        return rows;
    }
    // The titles of the program's windows, for a failure's message.
    std::string WindowTitles() const {
        std::string titles;
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            titles += "[" + desk.WindowTitle(window) + "] ";
        return titles;
    }
    // Raises the window through the window manager (as its task-bar entry does); whether it
    // became the active one.
    bool Raise(WindowId window) {
        desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
        return desk.WaitForActive(window, kWait);
    }
    // Open Database in the frame's menus, typing the name into the chooser; the window whose
    // title holds the text, or 0.
    WindowId OpenDatabase(WindowId frame, const MenuLayout& menus,
                          const std::vector<WindowId>& known, const std::string& name,
                          const std::string& titled) {
        if (!desk.ClickMenuPath(frame, menus, "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return 0;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Shot("chooser");
        desk.Type(name);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        return WaitForTitled(titled);
    }
};

TEST_F(DatabaseWindowsPath, CountsGamesJumpsToTheLastAndOpensEachDatabaseInItsWindow) {
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                                   kBookFixture,
                               program.Home() / (std::string(kBookName) + ".pgn"));
    CopyFischerGames(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");

    const WindowId book =
        OpenDatabase(play, PlayMenus(), {portal, play}, std::string(kBookName) + ".pgn", kBookName);
    ASSERT_NE(book, 0u) << "no database window; " << desk.Shot("no-book-window");
    EXPECT_TRUE(WaitUntil([&] {
        return desk.WindowTitle(book).find(", 5,000 ") != std::string::npos;
    })) << desk.WindowTitle(book);
    EXPECT_TRUE(WaitUntil([&] { return ListedGames(book).size() >= 20; }))
        << Tree().Describe() << desk.Shot("no-book-rows");
    const std::string bookFooter = FooterCounting(book, 5000);
    EXPECT_TRUE(std::regex_match(bookFooter, std::regex("n=5000( .*)?")))
        << "the footer reads: " << bookFooter << "; " << desk.Shot("no-footer");
    desk.Shot("book-list");

    // Ctrl+End: the cursor stands on the last game, which Return opens.
    const Rect rows = ListArea(book);
    desk.Click(rows.x + rows.width / 3, rows.y + 30);
    desk.Key("ctrl+End");
    // The list shows the last game chosen.
    EXPECT_TRUE(WaitUntil([&] {
        for (const Accessible& row : ListedGames(book))
            if (row.name.rfind("5000. ", 0) == 0)
                return row.Has("selected");
        return false;
    })) << Tree().Describe(TreeWindow(Tree(), book))
        << desk.Shot("not-at-the-end");
    desk.Shot("book-end");
    desk.Key("Return");
    const WindowId game = WaitForTitled(kLastGamePlayer);
    EXPECT_NE(game, 0u) << desk.Shot("last-game-not-opened");

    // A second database opens in a window of its own; the first stays.
    // The game's window comes to the front (once the game is shown); the user turns back to
    // the list until its rows show again.
    desk.WaitForScreen([&](const ScreenImage& now) { return TextRows(now, rows) < 20; }, kWait);
    bool back = false;
    RepeatUntilShown([&] { Raise(book); },
                     [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kTurnBack,
                     back);
    ASSERT_TRUE(back) << desk.Shot("book-not-raised");
    const WindowId fischer =
        OpenDatabase(book, DatabaseWindowMenus(), {portal, play, book, game},
                     (program.Home() / "Fischer games.rzh").string(), "Fischer games");
    ASSERT_NE(fischer, 0u) << desk.Shot("no-second-window") << " " << WindowTitles();
    EXPECT_NE(fischer, book);
    EXPECT_NE(desk.WindowTitle(book).find(kBookName), std::string::npos) << desk.WindowTitle(book);
    EXPECT_TRUE(WaitUntil([&] { return ListedGames(fischer).size() >= 20; }))
        << Tree().Describe() << desk.Shot("no-fischer-rows");
    const std::string fischerFooter = FooterCounting(fischer, 34);
    EXPECT_TRUE(std::regex_match(fischerFooter, std::regex("n=34( .*)?")))
        << "the footer reads: " << fischerFooter << "; " << desk.Shot("footers");

    // The Window menu lists its three entries and both databases; the first one's entry
    // brings its window to the front.
    const int windowTitle = DatabaseWindowMenus().TitleIndex("Window");
    const Rect menu = desk.OpenMenu(fischer, windowTitle, kWait);
    ASSERT_FALSE(menu.Empty()) << desk.Shot("no-window-menu");
    const ScreenImage open = desk.SettledScreen(kWait, menu);
    const std::vector<Rect> items = desk.MenuItems(menu, open);
    desk.Shot("window-menu", open);
    ASSERT_EQ(items.size(), 5u) << desk.Shot("window-menu-items", open);
    desk.Click(items[3].x + items[3].width / 3, items[3].y + items[3].height / 2);
    EXPECT_TRUE(WaitUntil([&] { return StackedAbove(book, fischer); }))
        << desk.Shot("book-not-in-front");

    // Cross Table on a game of the candidates' tournament lists its players.
    bool fischerBack = false;
    RepeatUntilShown([&] { Raise(fischer); },
                     [&](const ScreenImage&) { return StackedAbove(fischer, book); }, kTurnBack,
                     fischerBack);
    ASSERT_TRUE(fischerBack) << desk.Shot("fischer-not-raised");
    const Rect fischerRows = ListArea(fischer);
    desk.Click(fischerRows.x + fischerRows.width / 3, fischerRows.y + 30);
    desk.Key("ctrl+Home");
    for (int step = 1; step < kCandidatesGame; ++step)
        desk.Key("Down");
    ASSERT_TRUE(desk.ClickMenuPath(fischer, DatabaseWindowMenus(), "Tools", "Cross Table", kWait));
    const WindowId table = WaitForTitled(kCandidates);
    ASSERT_NE(table, 0u) << desk.Shot("no-cross-table");
    EXPECT_TRUE(WaitUntil([&] { return TableRows(table) == kCandidatesRows; }))
        << desk.WindowTitle(table) << ": " << Joined(TableRows(table)) << " "
        << desk.Shot("cross-table-rows");
    desk.Shot("cross-table");

    // Tools > Next Tournament in the table's window shows the database's next tournament.
    static const MenuLayout tableMenus = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "279.menu").string());
    const std::string candidatesTitle = desk.WindowTitle(table);
    ASSERT_TRUE(desk.ClickMenuPath(table, tableMenus, "Tools", "Next Tournament", kWait))
        << desk.Shot("no-next-tournament");
    ASSERT_TRUE(WaitUntil([&] { return desk.WindowTitle(table) != candidatesTitle; }))
        << candidatesTitle << " " << desk.Shot("next-tournament-not-shown");
    EXPECT_TRUE(WaitUntil([&] { return TableRows(table) == kBledRows; }))
        << desk.WindowTitle(table) << ": " << Joined(TableRows(table)) << " "
        << desk.Shot("next-tournament-rows");
    desk.Shot("next-tournament");

    // Shift+Escape leaves the window open: Previous Tournament still leads back to the
    // candidates. Escape closes it.
    desk.Key("shift+Escape");
    ASSERT_TRUE(desk.ClickMenuPath(table, tableMenus, "Tools", "Previous Tournament", kWait))
        << desk.Shot("no-previous-tournament");
    ASSERT_TRUE(WaitUntil([&] { return desk.WindowTitle(table) == candidatesTitle; }))
        << desk.WindowTitle(table) << " " << desk.Shot("previous-tournament-not-shown");
    EXPECT_TRUE(WaitUntil([&] { return TableRows(table) == kCandidatesRows; }))
        << Joined(TableRows(table)) << " " << desk.Shot("previous-tournament-rows");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(table, kWait)) << desk.Shot("table-not-closed");
}

} // namespace
} // namespace desktoptest
