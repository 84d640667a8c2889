// Database: File > Open Database in the play frame opens a native database of real games into
// the database window, which lists its games; Tools > Search with a player's name filters the
// list to that player's games; Return opens the cursor game in a game frame; Edit >
// Delete/Undelete strikes the cursor game out and the second time restores it. The database's
// Openings tab, without a key yet, offers four buttons; "Create an empty key" makes the key and
// the tab lists it. Edit > Select All and File > Create Text File export every game into a PGN
// file the user names, with LF line ends, or with CR LF when the sheet's PGN page has that box
// ticked; View > List Font offers the font dialog; File > Print Selection shows
// their pages in the database window's print preview, in front. Tools > Search with a white
// pawn drawn on h5 of the positions page's motif board keeps the games where one stands there.
// Edit > Game Overview shows the cursor game as a grid of diagrams; a click on one opens the
// game in a game window.
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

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

// The print preview's button bar, its grey around the pages and the white of a sheet.
constexpr int kPagesBar = 30;
constexpr Rgb kPagesGrey{128, 128, 128};
constexpr Rgb kPageWhite{255, 255, 255};

// The light squares of the motif board.
constexpr Rgb kMotifLight{231, 208, 167};

// How many games a PGN file holds: its lines that open a game's tags.
int PgnGames(const std::filesystem::path& file) {
    std::ifstream in(file);
    int games = 0;
    for (std::string line; std::getline(in, line);)
        games += line.rfind("[Event ", 0) == 0;
    return games;
}

// The rows of text the list area shows.
int TextRows(const ScreenImage& image, const Rect& list) {
    return static_cast<int>(image.DarkSpans(list, false, 2).size());
}

class DatabasePath : public DesktopTest {
protected:
    // The list's area in the database window: below the menu bar and the tab strip, above the
    // list's footer and the status bar, and left of the scroll bar.
    Rect ListArea(WindowId frame) {
        const Rect area = desk.WindowRect(frame);
        return {area.x + 4, area.y + 40 + kTabStrip, area.width - 40,
                area.height - 80 - kTabStrip - kFooter};
    }
    // Waits for a window other than the known ones and for it to be painted; 0 when none came.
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
    // Names the file on the export sheet's first page, which offers one selected in its file
    // field: a click into the field and the path typed; false when no file is offered.
    bool NameExportFile(WindowId sheet, const std::filesystem::path& file) {
        constexpr Rgb kSelectedText{51, 153, 255};
        const Rect field = desk.Screen().FindColour(desk.WindowRect(sheet), kSelectedText, 8);
        if (field.Empty())
            return false;
        desk.Click(field.x + field.width / 2, field.y + field.height / 2);
        desk.Key("ctrl+a");
        desk.Type(file.string());
        return true;
    }
    // The height of the tab strip above the lists, and of the footer under them.
    // The list's cursor row while the list holds the keyboard: black across the row, at least
    // this many pixel rows of it (a row of black text alone has far fewer black pixels).
    static constexpr Rgb kCursorRow{0, 0, 0};
    static constexpr int kCursorRowHeight = 8;
    // How long a turn back to a window is given to show before the user turns back again.
    static constexpr auto kTurnBack = std::chrono::seconds(5);
    static constexpr int kTabStrip = 26;
    static constexpr int kFooter = 20;

    // File > Open Database in the frame; the chooser starts in the user's home folder, where
    // "Fischer games" lies. The database window, or 0.
    WindowId OpenFischerGames(std::vector<WindowId> others, WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        WindowId chooser = WaitForOtherWindow(others);
        if (chooser == 0)
            return 0;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Shot("chooser");
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        return WaitForTitled("Fischer games");
    }
};

TEST_F(DatabasePath, OpenFilterOpenAGameDeleteAndUndelete) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    EXPECT_NE(desk.WindowTitle(list).find("34"), std::string::npos) << desk.WindowTitle(list);
    const Rect rows = ListArea(list);
    ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    const int allRows = TextRows(shown, rows);
    ASSERT_GE(allRows, 20) << desk.Shot("no-game-list", shown);
    desk.Shot("game-list", shown);

    // Tools > Search opens the search mask on White's name; Petrosian (either colour) is typed
    // there and Enter confirms: Petrosian's games stay.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Tools", "Search", kWait))
        << desk.Shot("no-tools-menu");
    WindowId question = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(question, 0u) << "no search mask; " << desk.Shot("no-search-mask");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(question)); },
        kWait);
    desk.Type("Petrosian");
    desk.Shot("search-mask");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("search-mask-stays");
    // The list counts as filtered once its first row changed too: while the closed mask is
    // still painted over the list, the rows behind it merge into one dark band and look few.
    // The picture the marks are compared with shows the list holding the keyboard again, its
    // cursor row drawn in black, as it is after every command of the menu.
    // The list may take the keyboard back before it repaints its filtered rows, so the picture
    // counts once the window has settled.
    const ScreenImage unfiltered = shown;
    const Rect topRow{rows.x, rows.y, rows.width, 24};
    const auto filtered = [&](const ScreenImage& now) {
        const int shownRows = TextRows(now, rows);
        return shownRows > 0 && shownRows < allRows / 2 &&
               !now.DifferenceFrom(unfiltered, topRow).Empty() &&
               now.CountColour(topRow, kCursorRow) >= topRow.width * kCursorRowHeight;
    };
    desk.WaitForScreen(filtered, kWait);
    WaitForSettledWindow(list);
    shown = desk.WaitForScreen(filtered, kWait);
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
    WaitForSettledWindow(game);
    desk.Shot("game-frame");

    // Turning back to the database window (the window manager hands it the keyboard, as a
    // click on its title bar does) makes it the active frame again: its Edit menu marks the
    // cursor game instead of answering that the game frame cannot execute the command. A game
    // frame that a busy program raises once more as it finishes opening covers the list again:
    // the user turns back until the list shows its rows with the cursor row.
    bool back = false;
    const ScreenImage before = RepeatUntilShown(
        [&] {
            desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(list)});
        },
        [&](const ScreenImage& now) {
            return TextRows(now, rows) == foundRows &&
                   now.CountColour(firstRow, kCursorRow) >= firstRow.width * kCursorRowHeight;
        },
        kTurnBack, back);
    ASSERT_TRUE(back) << "the database window did not come back; " << desk.Shot("not-back", before);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Delete/Undelete", kWait))
        << desk.Shot("no-edit-menu-after-game");
    ScreenImage marked = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, firstRow).Empty(); },
        kWait);
    EXPECT_FALSE(marked.DifferenceFrom(before, firstRow).Empty())
        << "the database window's command did not reach it; " << desk.Shot("not-marked", marked);
    EXPECT_EQ(desk.FindWindows("Cannot execute").size(), 0u) << desk.Shot("cannot-execute");
    desk.Shot("marked-after-game", marked);
}

TEST_F(DatabasePath, AKeyTabOffersAKeyAndListsIt) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    // The Openings tab is the second tab of the strip under the menu bar.
    const Rect area = desk.WindowRect(list);
    desk.Click(area.x + 80, area.y + 40 - kTabStrip / 2 + 4);
    // The database has no key yet: four buttons stand in the middle of the window.
    const Rect middle{area.x + area.width / 2 - 200, area.y + area.height / 2 - 60, 400, 120};
    ScreenImage panel = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return TextRows(now, rows) < 20 && !now.DarkSpans(middle, false, 2).empty();
        },
        kWait);
    ASSERT_EQ(panel.DarkSpans(middle, false, 2).size(), 2u)
        << "no two rows of buttons; " << desk.Shot("no-key-panel", panel);
    desk.Shot("key-panel", panel);

    // The top-right button creates an empty key, which the tab then lists.
    desk.Click(area.x + area.width / 2 + 40, area.y + area.height / 2 - 20);
    ScreenImage keys = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(middle, false, 2).empty() && TextRows(now, rows) <= 2;
        },
        kWait);
    EXPECT_TRUE(keys.DarkSpans(middle, false, 2).empty())
        << "the buttons stay; " << desk.Shot("panel-stays", keys);
    // The title row and the line of the empty key.
    EXPECT_LE(TextRows(keys, rows), 2) << "no empty key list; " << desk.Shot("no-key-list", keys);
    desk.Shot("key-list", keys);
    EXPECT_TRUE(
        WaitUntil([&] { return std::filesystem::exists(program.Home() / "Fischer games.cko"); }));
}

TEST_F(DatabasePath, SelectAllAndExportThemAsPgn) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    // Every game selected, File > Create Text File: the export sheet, the file named on its
    // first page and the sheet confirmed as it is otherwise, then the message that the export
    // is done.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Select All", kWait))
        << desk.Shot("no-edit-menu");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "File", "Create Text File", kWait))
        << desk.Shot("no-file-menu");
    WindowId options = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(options, 0u) << "no export sheet; " << desk.Shot("no-export-sheet");
    desk.Shot("export-sheet");
    const std::filesystem::path exported = program.Home() / "Fischer export.pgn";
    ASSERT_TRUE(NameExportFile(options, exported)) << desk.Shot("no-file-field");
    desk.Shot("export-file-named");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("export-sheet-stays");
    WindowId done = WaitForOtherTitled({portal, play, list}, "Info");
    ASSERT_NE(done, 0u) << "no message after the export; " << desk.Shot("no-export-message");
    desk.Shot("export-done");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(done, kWait)) << desk.Shot("export-message-stays");
    EXPECT_EQ(PgnGames(exported), 34) << desk.Shot("export-file");
    // The sheet confirmed as it is keeps the tags as stored and writes lines ending in LF.
    EXPECT_EQ(FileBytes(exported).find('\r'), std::string::npos);

    // View > List Font offers the font dialog over the database window; Escape leaves it.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "View", "List Font", kWait))
        << desk.Shot("no-view-menu");
    WindowId fonts = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(fonts, 0u) << "no font dialog; " << desk.Shot("no-font-dialog");
    desk.Shot("font-dialog");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(fonts, kWait)) << desk.Shot("font-dialog-stays");
}

// The text export sheet in the units of its description (its size at the screenshot tests'
// scale): the tab of the PGN page and that page's check box of CR LF line ends.
constexpr int kSheetWidth = 400;
constexpr int kSheetHeight = 300;
constexpr std::pair<int, int> kPgnTab{268, 20};
constexpr std::pair<int, int> kCrLfBox{28, 187};

// The PGN page of the export sheet: ticking "Lines ending in CR LF" makes the exported games'
// lines end in CR LF, with the other tags as stored.
TEST_F(DatabasePath, ThePgnPagesOptionChangesTheExport) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Select All", kWait))
        << desk.Shot("no-edit-menu");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "File", "Create Text File", kWait))
        << desk.Shot("no-file-menu");
    WindowId options = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(options, 0u) << "no export sheet; " << desk.Shot("no-export-sheet");
    // The file on the format page first, then the PGN page with its options.
    const std::filesystem::path exported = program.Home() / "Fischer crlf.pgn";
    ASSERT_TRUE(NameExportFile(options, exported)) << desk.Shot("no-file-field");
    ClickDialogPlace(options, kPgnTab, kSheetWidth, kSheetHeight);
    WaitForSettledWindow(options);
    ClickDialogPlace(options, kCrLfBox, kSheetWidth, kSheetHeight);
    WaitForSettledWindow(options);
    desk.Shot("pgn-page");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(options, kWait)) << desk.Shot("export-sheet-stays");
    WindowId done = WaitForOtherTitled({portal, play, list}, "Info");
    ASSERT_NE(done, 0u) << "no message after the export; " << desk.Shot("no-export-message");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(done, kWait)) << desk.Shot("export-message-stays");
    const std::string text = FileBytes(exported);
    EXPECT_EQ(PgnGames(exported), 34) << desk.Shot("export-file");
    EXPECT_NE(text.find("]\r\n[Site "), std::string::npos) << text.substr(0, 300);
    EXPECT_EQ(text.find("[PlyCount "), std::string::npos) << text.substr(0, 300);
}

// Edit > Select All and File > Print Selection show the selected games' pages in the print
// preview of the database window, which stays in front of the play frame.
TEST_F(DatabasePath, PrintSelectionPreviewsTheGames) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Select All", kWait))
        << desk.Shot("no-edit-menu");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "File", "Print Selection", kWait))
        << desk.Shot("no-file-menu");
    // The frame's place is read again with every look: the window manager may still be placing
    // the frame when the preview takes its client area.
    Rect below;
    bool shown = false;
    const ScreenImage preview = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect window = desk.WindowRect(list);
            below = Rect{window.x, window.y + kPagesBar, window.width, window.height - kPagesBar};
            return !below.Empty() &&
                   now.CountColour(below, kPagesGrey) > below.width * below.height / 10 &&
                   !now.FindColour(below, kPageWhite).Empty();
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no preview with a page; " << desk.Shot("no-preview", preview);
    const Rect sheet = preview.FindColour(below, kPageWhite);
    const Rect column{sheet.x + 4, sheet.y + 4, sheet.width / 4, sheet.height - 8};
    EXPECT_GT(preview.DarkSpans(column, false, 1).size(), 10u)
        << "an empty sheet; " << desk.Shot("empty-sheet", preview);
    desk.Shot("print-selection-preview", preview);
}

TEST_F(DatabasePath, SearchByAPositionPattern) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    const int allRows = TextRows(shown, rows);
    ASSERT_GE(allRows, 20) << desk.Shot("no-game-list", shown);

    // Tools > Search, the Position tab (the second, beside Game data), a white pawn on h5.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Tools", "Search", kWait))
        << desk.Shot("no-tools-menu");
    WindowId mask = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(mask, 0u) << "no search mask; " << desk.Shot("no-search-mask");
    const Rect dialog = desk.WindowRect(mask);
    desk.Click(dialog.x + dialog.width / 6, dialog.y + dialog.height / 20);
    Rect board;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = now.FindColour(dialog, kMotifLight);
            return board.width > 80 && board.height > 80;
        },
        kWait);
    ASSERT_GT(board.width, 80) << "no motif board; " << desk.Shot("no-motif-board");
    const int square = board.width / 8;
    desk.Click(board.x + 7 * square + square / 2, board.y + 3 * square + square / 2);
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.FindColour(board, kMotifLight).height < board.height ||
                   now.CountColour(board, kMotifLight) < board.width * board.height / 2 - 4;
        },
        kWait);
    desk.Shot("position-pattern");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(mask, kWait)) << desk.Shot("search-mask-stays");
    const ScreenImage filtered = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const int found = TextRows(now, rows);
            return found > 0 && found < allRows;
        },
        3 * kWait);
    const int found = TextRows(filtered, rows);
    EXPECT_GT(found, 0) << desk.Shot("pattern-found-nothing", filtered);
    EXPECT_LT(found, allRows) << desk.Shot("pattern-not-filtered", filtered);
    desk.Shot("pattern-filtered", filtered);
}

TEST_F(DatabasePath, OverviewOpensTheGameAtAClickedDiagram) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseMenus(), "Edit", "Game Overview", kWait))
        << desk.Shot("no-edit-menu");
    WindowId overview = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(overview, 0u) << "no overview; " << desk.Shot("no-overview");
    const Rect grid = desk.WindowRect(overview);
    Rect board;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = now.FindColour(grid, kMotifLight);
            return board.width > grid.width / 2;
        },
        kWait);
    ASSERT_GT(board.width, grid.width / 2) << "no diagrams; " << desk.Shot("no-diagrams");
    desk.Shot("overview");
    // The first diagram stands at the grid's top left.
    desk.Click(board.x + 20, board.y + 20);
    ASSERT_TRUE(desk.WaitForWindowGone(overview, kWait)) << desk.Shot("overview-stays");
    WindowId game = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(game, 0u) << "the click opened no game; " << desk.Shot("no-game-frame");
    desk.Shot("game-at-diagram");
}

// The database window's key commands: F10 opens the next game in a game window, "T" the cross
// table of the cursor game's tournament, Ctrl+K the Openings tab (four buttons while the
// database has no key) and Ctrl+L the game list again.
TEST_F(DatabasePath, KeysRunTheWindowsCommands) {
    CopyDatabase(program.Home());
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    WindowId list = OpenFischerGames({portal, play}, play);
    ASSERT_NE(list, 0u) << "no database window; " << desk.Shot("no-database-window");
    const Rect rows = ListArea(list);
    ScreenImage games = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    ASSERT_GE(TextRows(games, rows), 20) << desk.Shot("no-game-list", games);

    desk.Key("F10");
    WindowId game = WaitForPaintedOther({portal, play, list});
    ASSERT_NE(game, 0u) << "F10 opened no game; " << desk.Shot("no-next-game");
    desk.Shot("next-game");

    desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(list)});
    desk.WaitForScreen([&](const ScreenImage& now) { return TextRows(now, rows) >= 20; }, kWait);
    desk.Key("t");
    WindowId table = WaitForPaintedOther({portal, play, list, game});
    ASSERT_NE(table, 0u) << "T opened no cross table; " << desk.Shot("no-cross-table");
    desk.Shot("cross-table");

    desktop::RunTool({"xdotool", "windowactivate", "--sync", std::to_string(list)});
    games = desk.WaitForScreen([&](const ScreenImage& now) { return TextRows(now, rows) >= 20; },
                               kWait);
    // A click on the third game puts the keyboard in the list.
    desk.Click(rows.x + 100, rows.y + 2 * 16 + 8);
    desk.Key("ctrl+k");
    const Rect area = desk.WindowRect(list);
    const Rect middle{area.x + area.width / 2 - 200, area.y + area.height / 2 - 60, 400, 120};
    ScreenImage panel = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return TextRows(now, rows) < 20 && now.DarkSpans(middle, false, 2).size() == 2;
        },
        kWait);
    ASSERT_EQ(panel.DarkSpans(middle, false, 2).size(), 2u)
        << "Ctrl+K showed no key panel; " << desk.Shot("no-key-panel", panel);
    desk.Shot("key-panel-by-key", panel);

    desk.Key("ctrl+l");
    ScreenImage back = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return TextRows(now, rows) >= 20 && now.DarkSpans(middle, false, 2).size() != 2;
        },
        kWait);
    EXPECT_GE(TextRows(back, rows), 20) << "Ctrl+L showed no games; " << desk.Shot("no-list", back);
    desk.Shot("list-by-key", back);
    EXPECT_EQ(desk.FindWindows("Cannot execute").size(), 0u) << desk.Shot("cannot-execute");
}

} // namespace
} // namespace desktoptest
