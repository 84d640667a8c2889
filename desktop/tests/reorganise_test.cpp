// Reorganising a large database: File > Open Database of a native database of 145,000 real
// games (the book fixture's 5,000 imported twenty-nine times), Tools > Physical Deletions...,
// OK to the question whether to compact it now. The database window lets go of the database
// while it is rewritten; the reorganisation shows its progress display, which moves through its
// steps, and ends: the display goes, the window lists the 145,000 games again and the
// rewritten database opens with all of them.
#include "desktop/tests/desktoptest.h"

#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnimporter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

constexpr const char* kCollectionFixture = "gnuchess-book_book_1.02_first5000.pgn";
constexpr int kCollectionCopies = 29;
constexpr int kCollectionFixtureGames = 5000;
constexpr const char* kCollectionName = "Large collection";
// The caption of the reorganisation's progress display, before the database's path.
constexpr const char* kProgressCaption = "Reorganizing: ";
// The question's caption: the program's name.
constexpr const char* kCompactQuestionTitle = "Ardenix";

// The number of games the database window's title counts after the database's name; -1
// without one.
int CollectionCount(const std::string& title) {
    return CountInTitle(title, kCollectionName);
}

class ReorganisePath : public DesktopTest {
protected:
    // The native database of the book fixture's games imported copies times, made in the home
    // folder; its path, empty when the import failed.
    std::filesystem::path MakeLargeDatabase() {
        std::filesystem::create_directories(program.Home());
        const std::filesystem::path pgn = program.Home() / "large.pgn";
        {
            const std::string text = FileBytes(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                               "testdata" / "pgn" / kCollectionFixture);
            std::ofstream out(pgn, std::ios::binary | std::ios::trunc);
            for (int copy = 0; copy < kCollectionCopies; ++copy)
                out << text << "\n";
        }
        const std::filesystem::path database =
            program.Home() / (std::string(kCollectionName) + ".rzh");
        bool imported = false;
        {
            RzgDatabase target(SString(database.string().c_str()), true, false);
            PgnImporter importer;
            imported = target.openError == 0 && importer.Import(pgn.string(), target) == 0 &&
                       importer.GetImportedCount() == all;
        }
        std::filesystem::remove(pgn);
        return imported ? database : std::filesystem::path();
    }

    // The games the database at the path holds, opened outside the program.
    static int StoredGames(const std::filesystem::path& database) {
        RzgDatabase stored(SString(database.string().c_str()), false, false);
        return stored.openError == 0 ? stored.GetGameCount() : -1;
    }

    // A window of the program beside the known ones, titled by the program's name, painted
    // and taking keys: the question; 0 when none came.
    WindowId WaitForQuestion(const std::vector<WindowId>& known) {
        WindowId question = 0;
        WaitUntil([&] {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(known.begin(), known.end(), window) == known.end() &&
                    desk.WindowTitle(window) == kCompactQuestionTitle) {
                    question = window;
                    return true;
                }
            return false;
        });
        if (question == 0 || !desk.WaitForActive(question, kWait))
            return 0;
        WaitForSettledWindow(question);
        return question;
    }

    static constexpr int all = kCollectionCopies * kCollectionFixtureGames;
};

TEST_F(ReorganisePath, ALargeDatabaseShowsItsProgressAndEndsWithAllItsGames) {
    const std::filesystem::path database = MakeLargeDatabase();
    ASSERT_FALSE(database.empty()) << "the large database was not made";
    const auto written = std::filesystem::last_write_time(database);

    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
        << desk.Shot("no-file-menu");
    const WindowId chooser = WaitForOtherWindow({portal, play});
    ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
    desk.Type(database.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId list = WaitForTitled(kCollectionName);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(
        WaitUntil([&] { return CollectionCount(desk.WindowTitle(list)) == all; }, kStartWait))
        << desk.WindowTitle(list) << " " << desk.Shot("not-all-listed");
    desk.Shot("listed", desk.SettledScreen(kWait));

    ASSERT_TRUE(
        desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Physical Deletions...", kWait))
        << desk.Shot("no-tools-menu");
    const WindowId question = WaitForQuestion({portal, play, list});
    ASSERT_NE(question, 0u) << "no question before the reorganisation; "
                            << desk.Shot("no-question");
    desk.Shot("question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");

    // The progress display, titled with the rewritten database, while the files are rewritten.
    WindowId progress = 0;
    WaitUntil([&] {
        const std::vector<WindowId> found = desk.FindManagedWindows(kProgressCaption);
        progress = found.empty() ? 0 : found.front();
        return progress != 0;
    });
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress");
    const ScreenImage shown = desk.Screen();
    desk.Shot("progress", shown);
    // The display moves on through the rewrite's steps.
    const Rect display = desk.WindowRect(progress);
    bool moved = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(shown, display).Empty(); }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the progress display stands still; "
                       << desk.Shot("progress-still", later);
    desk.Shot("progress-later", later);

    EXPECT_TRUE(
        WaitUntil([&] { return desk.FindManagedWindows(kProgressCaption).empty(); }, kStartWait))
        << "the reorganisation did not end; " << desk.Shot("progress-stays");
    EXPECT_TRUE(WaitUntil([&] { return CollectionCount(desk.WindowTitle(list)) == all; }))
        << desk.WindowTitle(list) << " " << desk.Shot("games-lost");
    desk.Shot("reorganised", desk.SettledScreen(kWait));
    EXPECT_NE(std::filesystem::last_write_time(database), written)
        << "the database's files were not rewritten";
    EXPECT_EQ(StoredGames(database), all);
}

} // namespace
} // namespace desktoptest
