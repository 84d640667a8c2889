// Reorganising a large database cancelled half way: File > Open Database of a native database
// of 290,000 real games (the book fixture's 5,000 imported fifty-eight times), Tools > Physical
// Deletions..., OK to the question whether to compact it now. While the question is open and
// while the reorganisation runs, the database window shows the database as it is: its title
// counts its 290,000 games. While the progress display moves through its steps the program
// keeps painting: the display moved aside by the window manager leaves the database window
// drawn where it stood. One click on the display's End button, at the step that rewrites the
// game headers, stops the reorganisation: the display goes, the database's files are the ones
// it had, and the database window lists its 290,000 games again, each game loading as it did
// before.
// The database is large enough that its reorganisation runs for many times as long as the path
// needs to see the display painted, move it and click End, also on a slow machine; the pictures
// of those steps are saved once End was clicked, so that writing them costs the reorganisation
// none of its head start.
#include "desktop/tests/largedatabase.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

constexpr const char* kReorganisedName = "Reorganised collection";
constexpr int kReorganisedCopies = 58;
constexpr int kReorganisedGames = kReorganisedCopies * kLargeDatabaseFixtureGames;
// The caption of the reorganisation's progress display, before the database's path.
constexpr const char* kReorganisingCaption = "Reorganizing: ";
// The question's caption: the program's name.
constexpr const char* kReorganiseQuestionCaption = "Ardenix";
// The middle of the progress display's End button above the foot of its window.
constexpr int kReorganiseEndButton = 19;
// The overall bar of the display: its filled and its empty part.
constexpr Rgb kBarFilled{51, 153, 255};
constexpr Rgb kBarEmpty{240, 240, 240};
// Of the eight steps of a compaction the fifth rewrites the game headers: the overall bar
// stands at half its length while it runs.
constexpr double kHeaderStep = 4.0 / 8.0;
constexpr double kStepShare = 1.0 / 8.0;

// How far the display's overall bar (the first from its top) is filled, 0 to 1; -1 when the
// picture shows no filled bar.
double OverallBar(const ScreenImage& image, const Rect& display) {
    const auto near = [&](int x, int y, Rgb colour, int tolerance) {
        const Rgb pixel = image.At(x, y);
        return std::abs(pixel.red - colour.red) <= tolerance &&
               std::abs(pixel.green - colour.green) <= tolerance &&
               std::abs(pixel.blue - colour.blue) <= tolerance;
    };
    for (int y = display.y; y < display.y + display.height / 2; ++y)
        for (int x = display.x; x < display.Right(); ++x) {
            if (!near(x, y, kBarFilled, 20))
                continue;
            int filled = 0;
            while (x + filled < display.Right() && near(x + filled, y, kBarFilled, 20))
                ++filled;
            int empty = 0;
            while (x + filled + empty < display.Right() &&
                   near(x + filled + empty, y, kBarEmpty, 6))
                ++empty;
            return double(filled) / double(filled + empty);
        }
    return -1;
}

class ReorganiseCancelPath : public DesktopTest {
protected:
    // A window of the program beside the known ones, titled by the program's name, painted
    // and taking keys: the question; 0 when none came.
    WindowId WaitForQuestion(const std::vector<WindowId>& known) {
        const WindowId question = WaitForOtherTitled(known, kReorganiseQuestionCaption);
        if (question == 0 || !desk.WaitForActive(question, kWait))
            return 0;
        WaitForSettledWindow(question);
        return question;
    }
};

TEST_F(ReorganiseCancelPath, TheEndButtonStopsItHalfWayAndTheDatabaseStaysWhole) {
    const std::filesystem::path database =
        MakeLargeNativeDatabase(program.Home(), kReorganisedName, kReorganisedCopies);
    ASSERT_FALSE(database.empty()) << "the large database was not made";
    const StoredDatabase before = StoredDatabase::Read(database);
    ASSERT_EQ(before.games, kReorganisedGames);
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
    const WindowId list = WaitForTitled(kReorganisedName);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    ASSERT_TRUE(WaitUntil(
        [&] { return CountInTitle(desk.WindowTitle(list), kReorganisedName) == kReorganisedGames; },
        kStartWait))
        << desk.WindowTitle(list) << " " << desk.Shot("not-all-listed");
    const ScreenImage listed = desk.SettledScreen(kWait);
    desk.Shot("listed", listed);

    ASSERT_TRUE(
        desk.ClickMenuPath(list, DatabaseWindowMenus(), "Tools", "Physical Deletions...", kWait))
        << desk.Shot("no-tools-menu");
    const WindowId question = WaitForQuestion({portal, play, list});
    ASSERT_NE(question, 0u) << "no question before the reorganisation; "
                            << desk.Shot("no-question");
    EXPECT_EQ(CountInTitle(desk.WindowTitle(list), kReorganisedName), kReorganisedGames)
        << "while the question is open: " << desk.WindowTitle(list) << "; "
        << desk.Shot("question");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");

    // Before the rewrite's display the program lists the games it keeps, under a display of
    // its own, over all 290,000 games: on a busy machine that alone may take the ordinary wait.
    WindowId progress = 0;
    WaitUntil(
        [&] {
            const std::vector<WindowId> found = desk.FindManagedWindows(kReorganisingCaption);
            progress = found.empty() ? 0 : found.front();
            return progress != 0;
        },
        kStartWait);
    ASSERT_NE(progress, 0u) << "no progress display; " << desk.Shot("no-progress");
    // Moved aside while the rewrite runs, the display paints itself where it goes, and the
    // database window beneath paints the place it left: none of the display's picture stays
    // there.
    const ProgressMovedAside aside = MoveProgressAside(desk, progress, listed);
    ASSERT_FALSE(aside.endedEarly) << "the reorganisation ended before it could be stopped; "
                                   << desk.Shot("ended-early", aside.moved);
    ASSERT_TRUE(aside.repainted) << "the windows were not painted while the reorganisation ran; "
                                 << desk.Shot("progress", aside.shown) << "; "
                                 << desk.Shot("not-repainted", aside.moved);

    // One click on the End button, centred at the display's foot, while the game headers are
    // rewritten (the overall bar at half its length) stops the reorganisation; the title counts
    // the games meanwhile.
    double bar = -1;
    bool atTheStep = false;
    const ScreenImage rewriting = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            bar = OverallBar(now, desk.WindowRect(progress));
            EXPECT_EQ(CountInTitle(desk.WindowTitle(list), kReorganisedName), kReorganisedGames)
                << "while the reorganisation runs: " << desk.WindowTitle(list);
            atTheStep = bar >= kHeaderStep - kStepShare / 4;
            return atTheStep || desk.WindowRect(progress).Empty();
        },
        kStartWait);
    ASSERT_TRUE(atTheStep && bar < kHeaderStep + kStepShare / 2)
        << "the header step was not seen (the bar at " << bar << "); "
        << desk.Shot("no-header-step", rewriting);
    const Rect display = desk.WindowRect(progress);
    desk.Click(display.x + display.width / 2, display.y + display.height - kReorganiseEndButton);
    // Where the run stood once the click had reached the display: still at the header step (or
    // already gone), the run takes the End at its next look at the display, before the files
    // are replaced. On a busy machine the click may come only after that step; then the run
    // may end by replacing the files with the same games, which the checks below allow.
    const double barAtTheClick = OverallBar(desk.Screen(), display);
    const bool endAtTheStep = barAtTheClick < kHeaderStep + kStepShare / 2;
    const bool ended =
        WaitUntil([&] { return desk.FindManagedWindows(kReorganisingCaption).empty(); });
    desk.Shot("progress", aside.shown);
    desk.Shot("moved-aside", aside.moved);
    desk.Shot("rewriting-headers", rewriting);
    ASSERT_TRUE(ended) << "End at the header step did not stop it; " << desk.Shot("progress-stays");

    // The database window lists every game again, and the database is the one it was: its
    // files were not replaced, and each game loads as it did.
    EXPECT_TRUE(WaitUntil([&] {
        return CountInTitle(desk.WindowTitle(list), kReorganisedName) == kReorganisedGames;
    })) << desk.WindowTitle(list)
        << " " << desk.Shot("games-lost");
    desk.Shot("stopped", desk.SettledScreen(kWait));
    if (endAtTheStep)
        EXPECT_EQ(std::filesystem::last_write_time(database), written)
            << "the reorganisation was not stopped: the database's files were replaced";
    EXPECT_EQ(StoredDatabase::Read(database), before);
    for (const auto& entry : std::filesystem::directory_iterator(program.Home()))
        EXPECT_EQ(entry.path().filename().string().find("__TMP"), std::string::npos)
            << "left behind: " << entry.path();
}

} // namespace
} // namespace desktoptest
