// Importing a large PGN file: File > Append Games in the database window of the Fischer games
// names a PGN file of 100,000 real games (the book fixture's 5,000 written twenty times); the
// copy shows its progress display, whose Cancel stops it half way: the title then counts the
// games copied so far, and the database opens again with them. A termination signal while the
// copy runs ends the program as Quit does, with its settings written and the database opening
// again with the games copied before it. File > Open Database of a PGN file of 145,000 games
// lists them. File > New Database, Append Games of the book fixture's 5,000 games and Create
// Text File of them all give a PGN file that pgn-extract reads back whole; Ctrl+End and Return
// then open the last game. Appended into a new database, the 100,000 games show the copy's
// progress display, which Escape ends half way.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/screentext.h"
#include "desktop/tests/settingsfile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

namespace desktoptest {
namespace {

// Copies of the book fixture in the file appended (500,000 games): enough that the copy, read
// on several threads, runs for seconds, long enough to be cancelled half way even when a
// loaded machine answers each of the path's steps slowly.
constexpr int kCopies = 100;
constexpr int kFischerGames = 34;
// Copies of the book fixture in the file opened as a database: 145,000 games.
constexpr int kOpenedCopies = 29;
constexpr int kBookGames = 5000;
// The caption of the copy's progress display.
constexpr const char* kCopyingCaption = "Copying games from";
// The middle of the progress display's End button, above the foot of its window.
constexpr int kEndButton = 19;
// The height of the window manager's title bar above a window.
constexpr int kTitleBar = 20;
// The fixture of 5,000 real games, the name of the database it is imported into, and the
// peer that reads the exported games back.
constexpr const char* kBookText = "gnuchess-book_book_1.02_first5000.pgn";
constexpr const char* kBookDatabase = "Book import";
constexpr const char* kPgnExtract = "/usr/games/pgn-extract";
// The book fixture's last game's black player, as the game window's title names him.
constexpr const char* kBookLastBlack = "Rozentalis";
// The new database the large file is imported into.
constexpr const char* kLargeDatabase = "Large import";
// The database window's list: below the menu bar and the tab strip, above the footer.
constexpr int kListTabStrip = 26;
constexpr int kListFooter = 20;

// The book fixture written copies times into the file.
void WriteLargePgn(const std::filesystem::path& path, int copies = kCopies) {
    const std::string text =
        FileBytes(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" / kBookText);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int copy = 0; copy < copies; ++copy)
        out << text << "\n";
}

// The ground of selected text in a field.
constexpr Rgb kSelectedText{51, 153, 255};

// The number of games the database window's title counts after the database's name
// ("Fischer games.rzh, 1,234 games"): the first number after the name; -1 without one.
int CountedGames(const std::string& title, const std::string& name = "Fischer games") {
    return CountInTitle(title, name);
}

// The games pgn-extract reads from the PGN file and writes out again: the tag lines that open
// a game in its output.
int PeerReadGames(const std::filesystem::path& file) {
    const std::string output =
        desktop::RunTool({kPgnExtract, "-s", "--nocomments", file.string()}).output;
    int games = 0;
    for (std::size_t at = output.find("[Event "); at != std::string::npos;
         at = output.find("[Event ", at + 1))
        games += at == 0 || output[at - 1] == '\n';
    return games;
}

class DatabaseImportPath : public DesktopTest {
protected:
    // Types the text into the file chooser that opens next and confirms it.
    bool Choose(const std::vector<WindowId>& known, const std::string& text) {
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(chooser));
            },
            kWait);
        desk.Type(text);
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
    // From the portal: the play frame, File > Open Database of the Fischer games, whose window
    // then shows its menus; that window, 0 when a step failed.
    WindowId OpenFischerGames() {
        if (!std::filesystem::exists(program.Home() / "Fischer games.rzh"))
            CopyFischerGames(program.Home());
        portal = StartToPortal();
        if (portal == 0)
            return 0;
        play = OpenPlayFrame(portal);
        if (play == 0 || !desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait) ||
            !Choose({portal, play}, "Fischer games"))
            return 0;
        const WindowId list = WaitForTitled("Fischer games");
        if (list != 0)
            WaitForMenuBar(list);
        return list;
    }
    // Waits until the database window's menu bar shows all its titles.
    void WaitForMenuBar(WindowId list) {
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return desk.MenuBarTitles(list, now).size() ==
                       DatabaseWindowMenus().Titles().size();
            },
            kWait);
    }
    // File > Append Games of the large file, chosen in the file chooser; whether both steps
    // went through.
    bool ChooseLargeFileToAppend(WindowId list) {
        if (!std::filesystem::exists(program.Home() / "Large.pgn"))
            WriteLargePgn(program.Home() / "Large.pgn");
        return desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait) &&
               Choose({portal, play, list}, (program.Home() / "Large.pgn").string());
    }
    // The copy's progress display once the window manager lists it, 0 when none came. The
    // program first scans the file, which a loaded machine makes slow: the wait is generous. The
    // manager's list is read rather than the window tree, whose walk fails whenever a window of
    // the busy program vanishes during it.
    WindowId WaitForCopyProgress() {
        WindowId progress = 0;
        WaitUntil(
            [&] {
                const std::vector<WindowId> found = desk.FindManagedWindows(kCopyingCaption);
                progress = found.empty() ? 0 : found.front();
                return progress != 0;
            },
            kStartWait);
        return progress;
    }
    // The bytes of a database's files together (the Fischer games' unless named).
    std::uintmax_t DatabaseBytes(const std::string& name = "Fischer games") const {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(program.Home()))
            if (entry.path().stem() == name && entry.is_regular_file())
                bytes += entry.file_size();
        return bytes;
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
    // The list's rows in the database window, above the footer.
    Rect ListArea(WindowId frame) const {
        const Rect area = desk.WindowRect(frame);
        return {area.x + 4, area.y + 40 + kListTabStrip, area.width - 40,
                area.height - 80 - kListTabStrip - kListFooter};
    }
    // The titles of the program's windows, for a failure's message.
    std::string WindowTitles() const {
        std::string titles;
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            titles += "[" + desk.WindowTitle(window) + "] ";
        return titles;
    }

    WindowId portal = 0;
    WindowId play = 0;
};

TEST_F(DatabaseImportPath, ProgressShowsAndCancelKeepsTheGamesCopied) {
    const WindowId list = OpenFischerGames();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_EQ(CountedGames(desk.WindowTitle(list)), kFischerGames) << desk.WindowTitle(list);

    ASSERT_TRUE(ChooseLargeFileToAppend(list)) << desk.Shot("no-append");
    const WindowId progress = WaitForCopyProgress();
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress") << " "
                            << WindowTitles();
    const ScreenImage painted = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(progress)); },
        kWait);
    desk.Shot("copy-progress", painted);
    // The display's End button, centred at its foot, cancels the copy.
    const Rect display = desk.WindowRect(progress);
    bool ended = false;
    RepeatUntilShown(
        [&] { desk.Click(display.x + display.width / 2, display.y + display.height - kEndButton); },
        [&](const ScreenImage&) { return desk.FindManagedWindows(kCopyingCaption).empty(); },
        std::chrono::seconds(5), ended);
    ASSERT_TRUE(ended) << desk.Shot("progress-stays");
    int counted = -1;
    ASSERT_TRUE(WaitUntil([&] {
        counted = CountedGames(desk.WindowTitle(list));
        return counted > kFischerGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("no-games-copied");
    EXPECT_LT(counted, kFischerGames + kCopies * kBookGames) << "the copy was not cancelled";
    desk.Shot("copy-cancelled");

    // Closed, the database opens again with the games copied.
    ASSERT_TRUE(desk.CloseByWindowManager(list, kWait)) << desk.Shot("list-stays");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_TRUE(Choose({portal, play}, "Fischer games")) << desk.Shot("no-chooser");
    const WindowId again = WaitForTitled("Fischer games");
    ASSERT_NE(again, 0u) << desk.Shot("not-opened-again");
    EXPECT_EQ(CountedGames(desk.WindowTitle(again)), counted) << desk.WindowTitle(again);
    desk.Shot("opened-again");
}

// File > Open Database of a PGN file of 145,000 games: the database window lists its first
// games and its title counts them all.
TEST_F(DatabaseImportPath, OpenDatabaseOfALargePgnListsItsGames) {
    WriteLargePgn(program.Home() / "Opened.pgn", kOpenedCopies);
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const auto chosen = std::chrono::steady_clock::now();
    ASSERT_TRUE(Choose({portal, play}, (program.Home() / "Opened.pgn").string()))
        << desk.Shot("no-chooser");
    const WindowId list = WaitForTitled("Opened");
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const Rect area = desk.WindowRect(list);
    const Rect rows{area.x + 4, area.y + 80, area.width / 2, area.height / 2};
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(rows, false, 2).size() >= 10; }, kWait);
    ASSERT_GE(shown.DarkSpans(rows, false, 2).size(), 10u) << desk.Shot("no-rows", shown);
    std::printf("the list showed %lld ms after the file was chosen\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - chosen)
                                           .count()));
    EXPECT_EQ(CountInTitle(desk.WindowTitle(list), "Opened"), kOpenedCopies * kBookGames)
        << desk.WindowTitle(list);
    desk.Shot("large-pgn-listed", shown);
}

TEST_F(DatabaseImportPath, SigtermWhileCopyingEndsTheProgramWithItsSettingsWritten) {
    const WindowId list = OpenFischerGames();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    // The copy runs once it wrote its first games into the database's files.
    const std::uintmax_t before = DatabaseBytes();
    ASSERT_TRUE(ChooseLargeFileToAppend(list)) << desk.Shot("no-append");
    WaitUntil([&] { return DatabaseBytes() != before; }, kStartWait);
    ASSERT_GT(DatabaseBytes(), before)
        << "no games copied; " << desk.Shot("no-copy") << " " << WindowTitles();
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));

    const auto signalled = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - signalled);
    RecordProperty("end_after_signal_ms", static_cast<int>(took.count()));
    std::printf("the program ended %lld ms after the signal\n",
                static_cast<long long>(took.count()));
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";

    // Started again, the program opens the database with its games and those copied before
    // the signal.
    const WindowId reopened = OpenFischerGames();
    ASSERT_NE(reopened, 0u) << desk.Shot("not-opened-again");
    const int counted = CountedGames(desk.WindowTitle(reopened));
    EXPECT_GE(counted, kFischerGames) << desk.WindowTitle(reopened);
    EXPECT_LT(counted, kFischerGames + kCopies * kBookGames) << desk.WindowTitle(reopened);
    desk.Shot("opened-after-signal");
}

// File > New Database from the Fischer games' window, then File > Append Games of the 5,000
// real games of the book fixture: the title and the footer count them all. Edit > Select All
// and File > Create Text File export them into a PGN file that pgn-extract reads back whole.
TEST_F(DatabaseImportPath, FiveThousandGamesImportedAndExportedWhole) {
    const std::filesystem::path source = program.Home() / "Book games.pgn";
    std::filesystem::create_directories(program.Home());
    std::filesystem::copy_file(
        std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" / kBookText, source);
    const WindowId fischer = OpenFischerGames();
    ASSERT_NE(fischer, 0u) << desk.Shot("no-database-window");

    ASSERT_TRUE(desk.ClickMenuPath(fischer, DatabaseWindowMenus(), "File", "New Database", kWait))
        << desk.Shot("no-file-menu");
    // The file box starts where the user is, in the Fischer games' folder: a name alone makes
    // the database there.
    ASSERT_TRUE(Choose({portal, play, fischer}, kBookDatabase))
        << desk.Shot("no-new-database-chooser");
    const WindowId list = WaitForTitled(kBookDatabase);
    ASSERT_NE(list, 0u) << desk.Shot("no-new-database") << " " << WindowTitles();
    EXPECT_TRUE(std::filesystem::exists(program.Home() / (std::string(kBookDatabase) + ".rzh")))
        << "the new database is not beside the Fischer games";
    WaitForMenuBar(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait))
        << desk.Shot("no-append");
    std::vector<WindowId> known{portal, play, list};
    if (fischer != list)
        known.push_back(fischer);
    // The file box offers the kinds of file the append takes, PGN files first.
    const WindowId appendChooser = WaitForPaintedOther(known);
    ASSERT_NE(appendChooser, 0u) << desk.Shot("no-append-chooser");
    std::string offered;
    const ScreenImage chooserShown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            offered = ReadScreenText(now, desk.WindowRect(appendChooser));
            return HoldsWords(offered, "PGN files");
        },
        kWait);
    EXPECT_TRUE(HoldsWords(offered, "PGN files"))
        << "the append file box: " << offered << "; " << desk.Shot("append-types", chooserShown);
    desk.Shot("append-chooser", chooserShown);
    desk.Type(source.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(appendChooser, kWait)) << desk.Shot("append-chooser-stays");
    ASSERT_TRUE(WaitUntil([&] {
        return CountedGames(desk.WindowTitle(list), kBookDatabase) == kBookGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("not-imported");

    // The list shows its rows and the footer its count; Ctrl+End goes to the last game.
    const Rect rows = ListArea(list);
    const ScreenImage listed = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.DarkSpans(rows, false, 2).size() >= 20; }, kWait);
    ASSERT_GE(listed.DarkSpans(rows, false, 2).size(), 20u) << desk.Shot("no-rows", listed);
    const std::regex counted("n=" + std::to_string(kBookGames) + "( .*)?");
    const std::string footer = WaitForFooter(
        list, [&](const std::string& text) { return std::regex_match(text, counted); });
    ASSERT_TRUE(std::regex_match(footer, counted))
        << "the footer reads: " << footer << "; " << desk.Shot("no-footer", listed);
    desk.Shot("imported", listed);
    desk.Click(rows.x + rows.width / 3, rows.y + 30);
    const ScreenImage clicked = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(listed, rows).Empty(); }, kWait);
    desk.Key("ctrl+End");
    const ScreenImage end = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(clicked, rows).Empty(); }, kWait);
    ASSERT_FALSE(end.DifferenceFrom(clicked, rows).Empty()) << desk.Shot("not-at-the-end", end);
    desk.Shot("last-game", end);
    // The number column fits the four-digit numbers: in a row above the cursor's the number's
    // ink ends well before the names' starts.
    const std::vector<desktop::Span> lines = end.DarkSpans(rows, false, 2);
    ASSERT_GE(lines.size(), 4u) << desk.Shot("no-lines", end);
    const desktop::Span& line = lines[lines.size() - 3];
    const std::vector<desktop::Span> words =
        end.DarkSpans(Rect{rows.x, line.start, rows.width / 4, line.length}, true, 8);
    ASSERT_GE(words.size(), 2u) << "the number runs into the names; "
                                << desk.Shot("number-into-names", end);
    EXPECT_LT(words[0].length, rows.width / 20) << desk.Shot("number-into-names", end);

    // Every game exported: the sheet asks for the file on its first page, the cursor in its
    // file field; no other file box follows, and the closing message says what went where.
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Edit", "Select All", kWait))
        << desk.Shot("no-edit-menu");
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Create Text File", kWait))
        << desk.Shot("no-export-item");
    const WindowId sheet = WaitForPaintedOther(known);
    ASSERT_NE(sheet, 0u) << desk.Shot("no-export-sheet");
    desk.Shot("export-sheet");
    const std::filesystem::path exported = program.Home() / "Book export.pgn";
    // The field shows the offered file selected: a click into it, and the name typed.
    const Rect field = desk.Screen().FindColour(desk.WindowRect(sheet), kSelectedText, 8);
    ASSERT_FALSE(field.Empty()) << "no file offered in the sheet; " << desk.Shot("no-file-field");
    desk.Click(field.x + field.width / 2, field.y + field.height / 2);
    desk.Key("ctrl+a");
    desk.Type(exported.string());
    desk.Shot("export-file-named");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("export-sheet-stays");
    // The closing message, captioned "Info" (the export's progress display may come first).
    const WindowId done = WaitForOtherTitled(known, "Info");
    ASSERT_NE(done, 0u) << desk.Shot("no-export-message");
    std::string said;
    const ScreenImage message = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            said = ReadScreenText(now, desk.WindowRect(done));
            return HoldsWords(said, "games written to");
        },
        kWait);
    desk.Shot("export-done", message);
    EXPECT_TRUE(HoldsWords(said, "games written to"))
        << "the closing message (" << desk.WindowTitle(done) << "): " << said << "; "
        << desk.Shot("export-message", message);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(done, kWait)) << desk.Shot("export-message-stays");
    // The status line tells the export's end ("Done - Create Text File").
    desk.Shot("export-status");
    EXPECT_EQ(PeerReadGames(exported), kBookGames);

    // Nothing was sorted: the list's last game is the fixture's last, which Return opens. A
    // click first ends the selection of every game.
    const ScreenImage selected = desk.Screen();
    desk.Click(rows.x + rows.width / 3, rows.y + 30);
    const ScreenImage one = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(selected, rows).Empty(); }, kWait);
    desk.Key("ctrl+End");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(one, rows).Empty(); }, kWait);
    desk.Key("Return");
    const WindowId last = WaitForTitled(kBookLastBlack);
    EXPECT_NE(last, 0u) << desk.Shot("last-game-not-opened") << " " << WindowTitles();
    if (last != 0)
        desk.Shot("last-game-opened");
}

// File > New Database, then File > Append Games of the 100,000 games: the copy's progress
// display shows, and Escape ends the copy half way with the games copied so far in the new
// database.
TEST_F(DatabaseImportPath, ANewDatabasesImportShowsProgressAndEscapeEndsItHalfWay) {
    const WindowId fischer = OpenFischerGames();
    ASSERT_NE(fischer, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(desk.ClickMenuPath(fischer, DatabaseWindowMenus(), "File", "New Database", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_TRUE(Choose({portal, play, fischer}, (program.Home() / kLargeDatabase).string()))
        << desk.Shot("no-new-database-chooser");
    const WindowId list = WaitForTitled(kLargeDatabase);
    ASSERT_NE(list, 0u) << desk.Shot("no-new-database") << " " << WindowTitles();
    WaitForMenuBar(list);

    WriteLargePgn(program.Home() / "Large.pgn");
    const std::uintmax_t empty = DatabaseBytes(kLargeDatabase);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait))
        << desk.Shot("no-append");
    std::vector<WindowId> known{portal, play, list};
    if (fischer != list)
        known.push_back(fischer);
    ASSERT_TRUE(Choose(known, (program.Home() / "Large.pgn").string()))
        << desk.Shot("no-append-chooser");
    const WindowId progress = WaitForCopyProgress();
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress") << " "
                            << WindowTitles();
    // Escape once the display has the focus and the first games are in the new database's
    // files: the import reads on several threads and takes about three seconds, and on a loaded
    // machine a key pressed while the window manager still gave the focus to the display (the
    // file chooser just gone) reached no window, and the import ended by itself; a key at once
    // ended it before its first game. The display's painting and texts are the next walk's.
    ASSERT_TRUE(desk.WaitForActive(progress, kWait)) << desk.Shot("progress-not-active");
    ASSERT_TRUE(WaitUntil([&] { return DatabaseBytes(kLargeDatabase) != empty; }, kStartWait))
        << "no games copied; " << desk.Shot("no-copy");
    bool ended = false;
    RepeatUntilShown(
        [&] { desk.Key("Escape"); },
        [&](const ScreenImage&) { return desk.FindManagedWindows(kCopyingCaption).empty(); },
        std::chrono::seconds(5), ended);
    ASSERT_TRUE(ended) << desk.Shot("progress-stays");
    int counted = -1;
    ASSERT_TRUE(WaitUntil([&] {
        counted = CountedGames(desk.WindowTitle(list), kLargeDatabase);
        return counted > 0;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("no-games-imported");
    EXPECT_LT(counted, kCopies * kBookGames) << "the import was not ended half way";
    desk.Shot("import-ended");
}

// The copy's progress box shows its whole caption (the file and how it is read) in its title
// bar and its whole status line, and Return in the box presses its End button.
TEST_F(DatabaseImportPath, TheProgressBoxShowsItsWholeTextsAndReturnEndsTheCopy) {
    const WindowId list = OpenFischerGames();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(ChooseLargeFileToAppend(list)) << desk.Shot("no-append");
    const WindowId progress = WaitForCopyProgress();
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress") << " "
                            << WindowTitles();
    // The title bar above the box and the status line inside it, taken once they are painted
    // and read after Return: the copy of 100,000 games on several threads may end by itself
    // sooner than the screen's words are read.
    const Rect box = desk.WindowRect(progress);
    const Rect texts{box.x, box.y - kTitleBar, box.width, kTitleBar + box.height / 3};
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, box); }, kWait);
    const ScreenImage shown = desk.SettledScreen(std::chrono::seconds(1), texts);
    // The box takes the keys once clicked beside its texts; Return ends the copy.
    desk.Click(box.x + box.width - 12, box.y + box.height / 2);
    desk.WaitForActive(progress, kWait);
    bool ended = false;
    RepeatUntilShown(
        [&] { desk.Key("Return"); },
        [&](const ScreenImage&) { return desk.FindManagedWindows(kCopyingCaption).empty(); },
        std::chrono::seconds(5), ended);
    ASSERT_TRUE(ended) << desk.Shot("progress-stays");
    desk.Shot("progress-texts", shown);
    const std::string title =
        ReadScreenText(shown, Rect{box.x, box.y - kTitleBar, box.width, kTitleBar});
    const std::string inside = ReadScreenText(shown, Rect{box.x, box.y, box.width, box.height / 3});
    // The title bar's white on blue reads less well: its words count, and no "..." stands for
    // a part left out.
    EXPECT_TRUE(HoldsWords(inside, "Copying games")) << "no status line: " << inside;
    EXPECT_TRUE(HoldsWords(title, "Large.pgn")) << "the caption is cut: " << title;
    EXPECT_TRUE(HoldsWords(title, "read as")) << "the caption is cut: " << title;
    EXPECT_EQ(title.find("..."), std::string::npos) << "the caption is cut: " << title;
    EXPECT_TRUE(HoldsWords(inside, "code page 437 (CP437)")) << "the status is cut: " << inside;
    int counted = -1;
    ASSERT_TRUE(WaitUntil([&] {
        counted = CountedGames(desk.WindowTitle(list));
        return counted > kFischerGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("no-games-copied");
    EXPECT_LT(counted, kFischerGames + kCopies * kBookGames) << "the copy was not ended";
    desk.Shot("copy-ended");
}

} // namespace
} // namespace desktoptest
