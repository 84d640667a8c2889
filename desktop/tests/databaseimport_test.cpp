// Importing a large PGN file: File > Append Games in the database window of the Fischer games
// names a PGN file of 40,000 real games (the book fixture's 5,000 written eight times); the
// copy shows its progress display, whose Cancel stops it half way: the title then counts the
// games copied so far, and the database opens again with them. A termination signal while the
// copy runs ends the program as Quit does, with its settings written and the database opening
// again with the games copied before it. File > Open Database of
// a PGN file of 145,000 games lists them.
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/settingsfile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace desktoptest {
namespace {

// Copies of the book fixture in the file appended: enough games that the copy runs for a few
// seconds, long enough to be cancelled half way.
constexpr int kCopies = 8;
constexpr int kFischerGames = 34;
// Copies of the book fixture in the file opened as a database: 145,000 games.
constexpr int kOpenedCopies = 29;
constexpr int kBookGames = 5000;
// The caption of the copy's progress display.
constexpr const char* kCopyingCaption = "Copying games from";
// The middle of the progress display's End button, above the foot of its window.
constexpr int kEndButton = 19;

// The book fixture written copies times into the file.
void WriteLargePgn(const std::filesystem::path& path, int copies = kCopies) {
    const std::string text = FileBytes(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" /
                                       "pgn" / "gnuchess-book_book_1.02_first5000.pgn");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int copy = 0; copy < copies; ++copy)
        out << text << "\n";
}

// The number of games the database window's title counts ("Fischer games  - 1234 games"): the
// first number after the name; -1 without one.
int CountedGames(const std::string& title) {
    const auto at = title.find_first_of("0123456789", title.find("Fischer games") + 13);
    return at == std::string::npos ? -1 : std::stoi(title.substr(at));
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
        if (!std::filesystem::exists(program.Home() / "Large.pgn")) {
            CopyFischerGames(program.Home());
            WriteLargePgn(program.Home() / "Large.pgn");
        }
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
    // File > Append Games of the large file; the copy's progress display once it is painted,
    // 0 when none came.
    WindowId StartAppending(WindowId list) {
        if (!desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait) ||
            !Choose({portal, play, list}, (program.Home() / "Large.pgn").string()))
            return 0;
        const WindowId progress = WaitForTitled(kCopyingCaption);
        if (progress != 0)
            desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return Desktop::IsPainted(now, desk.WindowRect(progress));
                },
                kWait);
        return progress;
    }

    WindowId portal = 0;
    WindowId play = 0;
};

TEST_F(DatabaseImportPath, ProgressShowsAndCancelKeepsTheGamesCopied) {
    const WindowId list = OpenFischerGames();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_EQ(CountedGames(desk.WindowTitle(list)), kFischerGames) << desk.WindowTitle(list);

    const WindowId progress = StartAppending(list);
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress");
    desk.Shot("copy-progress");
    // The display's End button, centred at its foot, cancels the copy.
    const Rect display = desk.WindowRect(progress);
    bool ended = false;
    RepeatUntilShown(
        [&] { desk.Click(display.x + display.width / 2, display.y + display.height - kEndButton); },
        [&](const ScreenImage&) { return desk.FindWindows(kCopyingCaption).empty(); },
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
    EXPECT_NE(desk.WindowTitle(list).find(std::to_string(kOpenedCopies * kBookGames)),
              std::string::npos)
        << desk.WindowTitle(list);
    desk.Shot("large-pgn-listed", shown);
}

TEST_F(DatabaseImportPath, SigtermWhileCopyingEndsTheProgramWithItsSettingsWritten) {
    const WindowId list = OpenFischerGames();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    const WindowId progress = StartAppending(list);
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress");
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

} // namespace
} // namespace desktoptest
