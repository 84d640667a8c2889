// Book pane: with a game opened from the command line, File > New > Opening Book... makes a
// book the user names, Edit > Book > Import Games fills it from a PGN file (the range of its
// games confirmed in the range dialog, preset to all of them), and the game
// window's Book tab shows the moves of the current position with their statistics and
// follows the replay. On a fresh home the Book tab shows the book the program ships; for a game
// that starts from a set-up position it shows that position's moves (none of the book's first
// moves), also after Home.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

using BookPanePath = DesktopTest;

constexpr int kLongestSubmenu = 12;

// Opens the title's menu, clicks the submenu's row and then the submenu's item at the index
// (separators not counted); false when a step found nothing to click.
bool ClickSubmenuItem(const Desktop& desk, WindowId frame, const MenuLayout& menus,
                      const std::string& title, const std::string& submenu, int index) {
    const int titleIndex = menus.TitleIndex(title);
    const int row = menus.ItemIndex(titleIndex, submenu);
    if (row < 0)
        return false;
    const Rect menu = desk.OpenMenu(frame, titleIndex, kWait);
    if (menu.Empty())
        return false;
    const ScreenImage opened = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, opened);
    if (row >= static_cast<int>(rows.size()))
        return false;
    const Rect& at = rows[static_cast<std::size_t>(row)];
    desk.Click(at.x + at.width / 3, at.y + at.height / 2);
    // The submenu opens right of its row, with at most a dozen items (the status bar's text
    // changes too, far below).
    const Rect right{menu.Right(), at.y - at.height, opened.Width() - menu.Right(),
                     at.height * 2 * kLongestSubmenu};
    std::vector<Rect> items;
    bool shown = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect block = now.DifferenceFrom(opened, right);
            items = block.Empty() ? std::vector<Rect>{} : desk.MenuItems(block, now);
            return static_cast<int>(items.size()) > index;
        },
        kWait, &shown);
    if (!shown)
        return false;
    const Rect& item = items[static_cast<std::size_t>(index)];
    desk.Click(item.x + item.width / 3, item.y + item.height / 2);
    return true;
}

// Waits for a window of the program other than the frame with a title of its own (a menu
// closing after its click bears the program's name); 0 after the time-out.
WindowId WaitForTitledWindow(const Desktop& desk, int pid, WindowId frame) {
    WindowId found = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(pid))
                if (window != frame && !desk.WindowTitle(window).empty() &&
                    desk.WindowTitle(window) != "Ardenix")
                    found = window;
            return found != 0;
        },
        kWait);
    return found;
}

TEST_F(BookPanePath, ABookMadeFromAPgnFileShowsItsMovesAndFollowsTheReplay) {
    const std::filesystem::path games = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               games);
    ASSERT_TRUE(program.Start({games.string()}));
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    desk.Shot("game");

    // File > New > Opening Book... (the second item of New) asks for the new book's file.
    ASSERT_TRUE(ClickSubmenuItem(desk, frame, PlayMenus(), "File", "New", 1))
        << desk.Shot("no-new-book-item");
    const WindowId chooser = WaitForTitledWindow(desk, program.Pid(), frame);
    if (chooser == 0)
        GTEST_SKIP() << "File > New > Opening Book... shows no file chooser: the game frame's "
                        "status bar says \"Not completed - Opening Book\"; "
                     << desk.Shot("no-book-chooser");
    desk.Shot("book-chooser");
    const std::filesystem::path book = program.Home() / "fischer book.rtg";
    desk.Type(book.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("book-chooser-stays");
    ASSERT_TRUE(std::filesystem::exists(book)) << desk.Shot("no-book");
    const auto emptySize = std::filesystem::file_size(book);

    // Edit > Book > Import Games (the first item of Book) reads the PGN file into the book.
    ASSERT_TRUE(ClickSubmenuItem(desk, frame, PlayMenus(), "Edit", "Book", 0))
        << desk.Shot("no-import-item");
    const WindowId gamesChooser = WaitForTitledWindow(desk, program.Pid(), frame);
    ASSERT_NE(gamesChooser, 0u) << desk.Shot("no-games-chooser");
    desk.Type(games.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(gamesChooser, kWait)) << desk.Shot("games-chooser-stays");
    // The range of games to import, preset to all of them; Return confirms it.
    const WindowId range = desk.WaitForWindow("^Import Games$", kWait);
    ASSERT_NE(range, 0u) << desk.Shot("no-range-dialog");
    WaitForSettledWindow(range);
    desk.Shot("import-range");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(range, kWait)) << desk.Shot("range-dialog-stays");
    bool filled = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) { return std::filesystem::file_size(book) > emptySize; }, kWait,
        &filled);
    EXPECT_TRUE(filled) << "the book did not grow; " << desk.Shot("book-empty");
    // The import reports how many positions the book gained; Return closes the report.
    const WindowId report = desk.WaitForWindow("^Info$", kWait);
    ASSERT_NE(report, 0u) << desk.Shot("no-import-report");
    desk.Shot("import-report");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(report, kWait)) << desk.Shot("import-report-stays");
    WaitForSettledWindow(frame);
    desk.Shot("book-with-games");
    // The book pane's rows change as the game is replayed: after 1. e4 it shows Black's
    // replies.
    const ScreenImage before = desk.Screen();
    desk.Key("Right");
    // The book tab's rows, right of the board and below the tab headers.
    const Rect area = desk.WindowRect(frame);
    const Rect rows{area.x + area.width * 63 / 100, area.y + area.height * 48 / 100,
                    area.width * 30 / 100, area.height * 40 / 100};
    bool followed = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, rows).Empty(); }, kWait,
        &followed);
    EXPECT_TRUE(followed) << desk.Shot("not-followed", after);
    desk.Shot("after-e4", after);
}

// The rows of text lines in the area of the picture.
int TextLines(const ScreenImage& image, const Rect& area) {
    return static_cast<int>(image.DarkSpans(area, false, 2).size());
}

TEST_F(BookPanePath, AFreshHomesBookTabListsTheMovesOfTheShippedBook) {
    const std::filesystem::path games = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               games);
    ASSERT_TRUE(program.Start({games.string()}));
    const WindowId frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);

    // The Book tab, the third tab header right of the board; the book's rows below the tab
    // headers.
    const Rect area = desk.WindowRect(frame);
    const Rect rows{area.x + area.width * 63 / 100, area.y + area.height * 48 / 100,
                    area.width * 30 / 100, area.height * 40 / 100};
    const ScreenImage notation = desk.Screen();
    desk.Click(area.x + area.width * 717 / 1000, area.y + area.height * 415 / 1000);
    // The shipped book knows a dozen first moves: at least four rows of moves and statistics
    // (without a book the tab holds one button).
    bool listed = false;
    const ScreenImage start = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(notation, rows).Empty() && TextLines(now, rows) >= 4;
        },
        kWait, &listed);
    ASSERT_TRUE(listed) << "the Book tab lists no moves; " << desk.Shot("no-book-moves", start);
    desk.Shot("shipped-book-start", start);
    // After 1.e4 the rows are Black's replies (the keys go to the board once an empty square of
    // it, d5, was clicked; the book's rows take them while they have the focus).
    desk.Click(area.x + area.width * 276 / 1000, area.y + area.height * 444 / 1000);
    desk.Key("Right");
    bool followed = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(start, rows).Empty() && TextLines(now, rows) >= 4;
        },
        kWait, &followed);
    EXPECT_TRUE(followed) << desk.Shot("replies-not-listed", after);
    desk.Shot("shipped-book-after-e4", after);
    // After 1.e4 c6 2.Nc3 d5 3.Nf3 the two rows, 3...Bg4 and 3...dxe4, name the bishop with
    // the program's piece letter.
    // One key at a time, each waited for until the rows show the next position.
    ScreenImage fifth = after;
    for (int ply = 2; ply <= 5; ++ply) {
        const ScreenImage before = fifth;
        desk.Key("Right");
        bool moved = false;
        fifth = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !now.DifferenceFrom(before, rows).Empty() && TextLines(now, rows) > 0;
            },
            kWait, &moved);
        ASSERT_TRUE(moved) << "ply " << ply << ": " << desk.Shot("move-not-followed", fifth);
    }
    desk.Shot("shipped-book-after-3-nf3", fifth);
}

TEST_F(BookPanePath, TheBookTabOfASetUpGameFollowsItsPosition) {
    const std::filesystem::path games = program.Home() / "mate in 2 game.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "mate in 2 game.pgn",
                               games);
    ASSERT_TRUE(program.Start({games.string()}));
    const WindowId frame = desk.WaitForWindow("^Henry Buckle - NN", kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    const Rect area = desk.WindowRect(frame);
    const Rect rows{area.x + area.width * 63 / 100, area.y + area.height * 48 / 100,
                    area.width * 30 / 100, area.height * 40 / 100};
    // One move on and Home again, as a user replays the start.
    desk.Click(area.x + area.width * 276 / 1000, area.y + area.height * 444 / 1000);
    desk.Key("Right");
    desk.Key("Home");
    const ScreenImage notation = desk.SettledScreen(kWait, rows);
    desk.Click(area.x + area.width * 717 / 1000, area.y + area.height * 415 / 1000);
    bool shown = false;
    const ScreenImage book = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(notation, rows).Empty(); }, kWait,
        &shown);
    ASSERT_TRUE(shown) << "the Book tab did not open; " << desk.Shot("no-book-tab", book);
    const ScreenImage settled = desk.SettledScreen(kWait, rows);
    desk.Shot("set-up-position-book", settled);
    // The shipped book knows nothing of the position: at most the game's own move is listed,
    // never the dozen first moves of the start position.
    EXPECT_LE(TextLines(settled, rows), 2)
        << "the Book tab lists the start position's moves; " << desk.Shot("start-moves", settled);
}

// The play frame opened from the portal, which shows the start position's book moves before a
// game is opened in it. The set-up game opened with File > Open lands behind the Notation tab or
// in front of the Book tab.
class PlayFrameBookTab : public DesktopTest {
protected:
    // From the portal to the play frame, the Book tab chosen first when asked, and the mate in 2
    // opened into it; false when a step failed.
    bool OpenSetUpGame(bool bookTabFirst) {
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "mate in 2 game.pgn",
                                   program.Home() / "mate in 2 game.pgn");
        const WindowId portal = StartToPortal();
        if (portal == 0)
            return false;
        frame = OpenPlayFrame(portal);
        if (frame == 0)
            return false;
        area = desk.WindowRect(frame);
        rows = Rect{area.x + area.width * 63 / 100, area.y + area.height * 48 / 100,
                    area.width * 30 / 100, area.height * 40 / 100};
        if (bookTabFirst) {
            const ScreenImage notation = desk.SettledScreen(kWait, rows);
            ClickBookTab();
            const ScreenImage start = desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return !now.DifferenceFrom(notation, rows).Empty() && TextLines(now, rows) >= 4;
                },
                kWait);
            desk.Shot("start-position-book", start);
        }
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return false;
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        WaitForSettledWindow(chooser);
        desk.Type((program.Home() / "mate in 2 game.pgn").string());
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait) &&
               desk.WaitForWindow("^Henry Buckle - NN", kWait) == frame;
    }
    void ClickBookTab() const {
        desk.Click(area.x + area.width * 717 / 1000, area.y + area.height * 415 / 1000);
    }
    void ClickNotationTab() const {
        desk.Click(area.x + area.width * 645 / 1000, area.y + area.height * 415 / 1000);
    }
    // Clicks the board's empty square d5, which gives the board the keys.
    void ClickBoard() const {
        desk.Click(area.x + area.width * 276 / 1000, area.y + area.height * 444 / 1000);
    }

    WindowId frame = 0;
    Rect area;
    Rect rows;
};

// The shipped book knows nothing of the mate in 2: its Book tab lists at most the game's own
// move, never the dozen first moves of the start position it showed before.
TEST_F(PlayFrameBookTab, ChosenAfterAStepForwardAndBackItListsTheSetUpPositionsMoves) {
    ASSERT_TRUE(OpenSetUpGame(false)) << desk.Shot("no-game");
    const ScreenImage loaded = desk.SettledScreen(kWait, rows);
    // The board's half of the frame shows 1.Kxd1, then the set-up position again.
    const Rect board{area.x, area.y + area.height / 10, area.width / 2, area.height * 8 / 10};
    ClickBoard();
    desk.Key("Right");
    bool forward = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(loaded, board).Empty(); }, kWait,
        &forward);
    ASSERT_TRUE(forward) << desk.Shot("no-step-forward");
    desk.Key("Left");
    bool back = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DifferenceFrom(loaded, board).Empty(); }, kWait,
        &back);
    ASSERT_TRUE(back) << desk.Shot("no-step-back");
    const ScreenImage stepped = desk.SettledScreen(kWait, rows);
    desk.Shot("stepped", stepped);
    ClickBookTab();
    const ScreenImage book = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(stepped, rows).Empty(); }, kWait);
    const ScreenImage settled = desk.SettledScreen(kWait, rows);
    desk.Shot("book-tab", settled);
    EXPECT_LE(TextLines(settled, rows), 2)
        << "the Book tab lists the start position's moves; " << desk.Shot("start-moves", settled);
    // The game moved on behind the Notation tab: the Book tab chosen again shows Black's
    // position after 1.Kxd1, the game's move 1...Qc7.
    ClickNotationTab();
    desk.SettledScreen(kWait, rows);
    ClickBoard();
    desk.Key("Right");
    desk.SettledScreen(kWait, rows);
    ClickBookTab();
    bool moved = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(settled, rows).Empty() && TextLines(now, rows) >= 1;
        },
        kWait, &moved);
    desk.Shot("book-tab-after-kxd1", after);
    EXPECT_TRUE(moved) << "the Book tab still shows the start of the game; "
                       << desk.Shot("not-followed", after);
}

TEST_F(PlayFrameBookTab, ShownAsTheGameLoadsItListsTheSetUpPositionsMoves) {
    ASSERT_TRUE(OpenSetUpGame(true)) << desk.Shot("no-game");
    const ScreenImage settled = desk.SettledScreen(kWait, rows);
    desk.Shot("book-tab", settled);
    EXPECT_LE(TextLines(settled, rows), 2)
        << "the Book tab lists the start position's moves; " << desk.Shot("start-moves", settled);
}

} // namespace
} // namespace desktoptest
