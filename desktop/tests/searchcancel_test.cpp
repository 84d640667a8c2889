// A search over a large database cancelled half way: File > Open Database of a PGN file of
// 145,000 real games (the book fixture's 5,000 written twenty-nine times), Tools > Search with a
// white pawn on a7 drawn on the position page (few games reach it, so every game is replayed),
// Return. The search shows its progress display ("Searching") while the list fills with the
// games as they are found; Escape, or the display's cancel button, stops the search. The list
// then holds the games found so far, which the title counts: fewer than the whole search
// finds.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// Copies of the book fixture in the searched file.
constexpr int kSearchedCopies = 29;
// The light squares of the search mask's motif board, and where its position tab stands as a
// fraction of the dialog's width.
constexpr Rgb kPatternBoardLight{231, 208, 167};
constexpr double kPatternTab = 1.0 / 6;
constexpr const char* kSearchedName = "Searched";
constexpr const char* kBookFixture = "gnuchess-book_book_1.02_first5000.pgn";
// The games of the searched file in which a white pawn reaches a7.
constexpr int kPatternGames = 957;
// The caption of the search's progress display, and the middle of its cancel button above the
// foot of its window.
constexpr const char* kSearchingCaption = "Searching";
constexpr int kEndButton = 19;

class SearchCancelPath : public DesktopTest {
protected:
    // The book fixture written copies times into the file.
    static void WriteSearchedFile(const std::filesystem::path& path) {
        const std::string text = FileBytes(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" /
                                           "pgn" / kBookFixture);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int copy = 0; copy < kSearchedCopies; ++copy)
            out << text << "\n";
    }
    // From the portal: opens the searched file as a database and starts the search for a white
    // pawn on a7; returns once the search mask closed and the search runs.
    void StartSearch() {
        const std::filesystem::path searched =
            program.Home() / (std::string(kSearchedName) + ".pgn");
        std::filesystem::create_directories(program.Home());
        WriteSearchedFile(searched);
        const WindowId portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const WindowId play = OpenPlayFrame(portal);
        ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
        ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            << desk.Shot("no-file-menu");
        const WindowId chooser = WaitForOtherWindow({portal, play});
        ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
        desk.Type(searched.string());
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
        list = WaitForTitled(kSearchedName);
        ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
        ASSERT_TRUE(
            WaitUntil([&] { return TitleCount(desk.WindowTitle(list)) == all; }, kStartWait))
            << desk.WindowTitle(list) << " " << desk.Shot("not-all-listed");
        desk.Shot("listed");

        ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Search", kWait))
            << desk.Shot("no-tools-menu");
        const WindowId mask = WaitForOtherWindow({portal, play, list});
        ASSERT_NE(mask, 0u) << "no search mask; " << desk.Shot("no-search-mask");
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(mask)); },
            kWait);
        // The position page: a white pawn on a7 of the motif board, which few games reach, so
        // that every game is replayed move by move.
        const Rect dialog = desk.WindowRect(mask);
        desk.Click(dialog.x + static_cast<int>(dialog.width * kPatternTab),
                   dialog.y + dialog.height / 20);
        Rect board;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                board = now.FindColour(dialog, kPatternBoardLight);
                return board.width > 80 && board.height > 80;
            },
            kWait);
        ASSERT_GT(board.width, 80) << "no motif board; " << desk.Shot("no-motif-board");
        const int square = board.width / 8;
        const ScreenImage empty = desk.Screen();
        desk.Click(board.x + square / 2, board.y + square + square / 2);
        const ScreenImage drawn = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(empty, board).Empty(); },
            kWait);
        ASSERT_FALSE(drawn.DifferenceFrom(empty, board).Empty()) << desk.Shot("no-pawn-drawn");
        desk.Shot("pattern", drawn);
        desk.Key("Return");
        // The mask closes and the search runs.
        ASSERT_TRUE(desk.WaitForWindowGone(mask, kWait)) << desk.Shot("search-mask-stays");
    }
    // The search's progress display once the window manager lists it; 0 when none came.
    WindowId WaitForSearchProgress() {
        WindowId progress = 0;
        WaitUntil(
            [&] {
                const std::vector<WindowId> found = desk.FindManagedWindows(kSearchingCaption);
                progress = found.empty() ? 0 : found.front();
                return progress != 0;
            },
            kWait);
        return progress;
    }
    // The search stopped: the list's title counts the games found so far, fewer than the whole
    // search finds, and the progress display is gone.
    void ExpectStoppedWithTheGamesFound() {
        int found = -1;
        ASSERT_TRUE(WaitUntil([&] {
            found = TitleCount(desk.WindowTitle(list));
            return found >= 0 && found < all;
        })) << desk.WindowTitle(list)
            << " " << desk.Shot("no-games-found");
        EXPECT_LT(found, kPatternGames) << "the search was not stopped";
        EXPECT_TRUE(WaitUntil([&] { return desk.FindManagedWindows(kSearchingCaption).empty(); }))
            << desk.Shot("search-progress-stays");
        const ScreenImage kept = desk.SettledScreen(kWait);
        desk.Shot("cancelled-search-kept", kept);
    }

    // The games of the searched file, and the database window that lists them.
    static constexpr int all = kSearchedCopies * 5000;
    WindowId list = 0;

    // The number the database window's title counts after the database's name; -1 without.
    static int TitleCount(const std::string& title) { return CountInTitle(title, kSearchedName); }
};

TEST_F(SearchCancelPath, ACancelledSearchKeepsTheGamesFoundSoFar) {
    ASSERT_NO_FATAL_FAILURE(StartSearch());
    // Escape is the search's cancel while its progress display shows (painted, with its End
    // button; the list's title keeps the database's count while the search runs). The key goes
    // to the window that holds the focus: the list once the closed mask has given it back, or
    // the progress display.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<WindowId> shown = desk.FindManagedWindows(kSearchingCaption);
            if (shown.empty() || !Desktop::IsPainted(desk.Screen(), desk.WindowRect(shown.front())))
                return false;
            return desk.WaitForActive(list, std::chrono::milliseconds(0)) ||
                   desk.WaitForActive(shown.front(), std::chrono::milliseconds(0));
        },
        kWait))
        << desk.Shot("nothing-takes-the-key");
    desk.Key("Escape");
    desk.Shot("searching");
    ExpectStoppedWithTheGamesFound();
}

TEST_F(SearchCancelPath, TheProgressDisplaysCancelStopsTheSearch) {
    ASSERT_NO_FATAL_FAILURE(StartSearch());
    const WindowId progress = WaitForSearchProgress();
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-search-progress");
    const ScreenImage painted = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(progress)); },
        kWait);
    desk.Shot("search-progress", painted);
    // The display's button, centred at its foot, cancels the search.
    const Rect display = desk.WindowRect(progress);
    bool ended = false;
    RepeatUntilShown(
        [&] { desk.Click(display.x + display.width / 2, display.y + display.height - kEndButton); },
        [&](const ScreenImage&) { return desk.FindManagedWindows(kSearchingCaption).empty(); },
        std::chrono::seconds(5), ended);
    ASSERT_TRUE(ended) << desk.Shot("search-progress-stays");
    ExpectStoppedWithTheGamesFound();
}

} // namespace
} // namespace desktoptest
