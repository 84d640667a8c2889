// The Elo list and rated games in the running program. A native database takes the 5000 games
// of a real opening collection (File › Append Games); with every game selected, Elo › Create
// Elo Start List... asks for the list file, builds the list and shows it in the Elo list dialog,
// and Elo › View Elo List... shows it again, whose Tournaments button opens the list's
// tournaments. A rated game names its players as it starts; left running when the program
// quits, it counts as lost: after a restart the play window shows the game with its players
// and no result, and the rated-game dialog still counts it lost.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// The 5000 games imported here take longer than one wait.
constexpr int kImportWaits = 6;
// The Elo list dialog's size and the middle of its OK button, in its description's units.
constexpr std::pair<int, int> kDialogSize{299, 233};
constexpr std::pair<int, int> kOkButton{152, 219};
constexpr std::pair<int, int> kTournamentsButton{187, 167};
// The tournament list's size and the middle of its OK button.
constexpr std::pair<int, int> kTournamentListSize{299, 200};
constexpr std::pair<int, int> kTournamentListOk{262, 183};
// "rating.dat" of one user: the version word and the record, whose result count and first
// result's outcome lie at these offsets.
constexpr std::size_t kRatingFileOfOneUser = 2 + 24064;
constexpr std::size_t kResultCountAt = 2 + 52;
constexpr std::size_t kFirstResultAt = 2 + 64 + 3;

class EloListPath : public DesktopTest {
protected:
    // Types the path into the file chooser that opens next and confirms it.
    bool ChooseFile(const std::vector<WindowId>& known, const std::string& path) {
        const WindowId chooser = WaitForOtherWindow(known);
        if (chooser == 0)
            return false;
        PaintedShot(chooser, "");
        desk.Type(path);
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
    // Waits for the window to be painted; shoots it under the name when one is given.
    void PaintedShot(WindowId window, const std::string& name) {
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return Desktop::IsPainted(now, desk.WindowRect(window));
            },
            kWait);
        if (!name.empty())
            desk.Shot(name, image);
    }
    // The Elo list dialog's OK button (the line list keeps the keys).
    void ClickOk(WindowId dialog) {
        ClickDialogPlace(dialog, kOkButton, kDialogSize.first, kDialogSize.second);
    }
    WindowId WaitForTitledLong(const std::string& text) {
        for (int i = 0; i < kImportWaits; ++i)
            if (const WindowId found = WaitForTitled(text))
                return found;
        return 0;
    }
    // The database window of the Fischer games with the opening collection appended.
    WindowId OpenImportedDatabase(WindowId portal, WindowId play) {
        CopyFischerGames(program.Home());
        fs::copy_file(fs::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                          "gnuchess-book_book_1.02_first5000.pgn",
                      program.Home() / "Openings.pgn");
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait) ||
            !ChooseFile({portal, play}, "Fischer games"))
            return 0;
        const WindowId list = WaitForTitled("Fischer games");
        if (list == 0)
            return 0;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return desk.MenuBarTitles(list, now).size() ==
                       DatabaseWindowMenus().Titles().size();
            },
            kWait);
        if (!desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Append Games", kWait) ||
            !ChooseFile({portal, play, list}, (program.Home() / "Openings.pgn").string()))
            return 0;
        return WaitForTitledLong("5,034 ") != 0 ? list : 0;
    }
    // Game › New › Rated Game up to the rated-game dialog, confirming a blitz level when the
    // window asks for one first.
    WindowId OpenRatedGameDialog(WindowId portal, WindowId frame) {
        if (!ClickSubMenuItem(frame, "Game", "New", "Rated Game"))
            return 0;
        WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog != 0 && desk.WindowTitle(dialog) == "Blitz time control") {
            desk.WaitForActive(dialog, kWait);
            desk.Key("Return");
            desk.WaitForWindowGone(dialog, kWait);
            dialog = WaitForOtherWindow({portal, frame});
        }
        if (dialog == 0 || desk.WindowTitle(dialog) != "Rated game")
            return 0;
        desk.WaitForActive(dialog, kWait);
        return dialog;
    }
};

TEST_F(EloListPath, AStartListFromRealGamesIsShownAndViewedAgain) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("elo-no-portal");
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("elo-no-play-frame");
    const WindowId list = OpenImportedDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("elo-no-imported-database");
    desk.Shot("elo-database");

    // The Games tab shows the game list, whose games the Elo commands take.
    const Rect area = desk.WindowRect(list);
    desk.Click(area.x + kDatabaseGamesTab, area.y + kDatabaseTabRow);
    WaitForSettledWindow(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Edit", "Select All", kWait))
        << desk.Shot("elo-no-select-all");
    WaitForSettledWindow(list);
    ASSERT_TRUE(
        desk.ClickMenuPath(list, DatabaseWindowMenus(), "Elo", "Create Elo Start List", kWait))
        << desk.Shot("elo-no-start-list-entry");
    // The question about the selected games, then the new list's file.
    const WindowId question = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(question, 0u) << desk.Shot("elo-no-question");
    PaintedShot(question, "elo-start-list-question");
    desk.WaitForActive(question, kWait);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("elo-question-stays");
    const fs::path listFile = program.Home() / "Players.elo";
    ASSERT_TRUE(ChooseFile({portal, play, list}, listFile.string()))
        << desk.Shot("elo-no-list-chooser");

    const WindowId dialog = WaitForTitledLong("Elo list, players listed:");
    ASSERT_NE(dialog, 0u) << desk.Shot("elo-no-list-dialog");
    PaintedShot(dialog, "elo-start-list-dialog");
    const std::string title = desk.WindowTitle(dialog);
    EXPECT_GT(std::stoi(title.substr(title.rfind(' ') + 1)), 50) << title;
    EXPECT_TRUE(fs::exists(listFile)) << "the new list is saved";
    ClickOk(dialog);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("elo-dialog-stays");

    desk.Click(area.x + kDatabaseGamesTab, area.y + kDatabaseTabRow);
    WaitForSettledWindow(list);
    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "Elo", "View Elo List", kWait))
        << desk.Shot("elo-no-view-entry");
    const WindowId viewed = WaitForTitled("Elo list, players listed:");
    ASSERT_NE(viewed, 0u) << desk.Shot("elo-no-viewed-dialog");
    PaintedShot(viewed, "elo-view-list-dialog");
    EXPECT_EQ(desk.WindowTitle(viewed), title);

    ClickDialogPlace(viewed, kTournamentsButton, kDialogSize.first, kDialogSize.second);
    const WindowId tournaments = WaitForTitled("Elo list: ");
    ASSERT_NE(tournaments, 0u) << desk.Shot("elo-no-tournament-list");
    PaintedShot(tournaments, "elo-tournament-list");
    EXPECT_NE(desk.WindowTitle(tournaments).find(" Tournaments"), std::string::npos);
    ClickDialogPlace(tournaments, kTournamentListOk, kTournamentListSize.first,
                     kTournamentListSize.second);
    ASSERT_TRUE(desk.WaitForWindowGone(tournaments, kWait))
        << desk.Shot("elo-tournament-list-stays");
    // OK recalculates the list; its dialog stays.
    PaintedShot(viewed, "");
    ClickOk(viewed);
    ASSERT_TRUE(desk.WaitForWindowGone(viewed, kWait)) << desk.Shot("elo-viewed-stays");

    ASSERT_TRUE(desk.ClickMenuPath(list, DatabaseWindowMenus(), "File", "Quit", kWait))
        << desk.Shot("elo-no-quit");
    EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(EloListPath, ARatedGameLeftRunningIsStillLostAfterARestart) {
    WriteUserNames("Adolf", "Anderssen");
    // The first rated game gives the user White; without an engine the other side is the
    // opponent.
    const std::string players = "Anderssen - Opponent";
    WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("rated-no-portal");
    WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("rated-no-play-frame");
    WindowId rated = OpenRatedGameDialog(portal, frame);
    ASSERT_NE(rated, 0u) << desk.Shot("rated-no-dialog");
    PaintedShot(rated, "rated-first-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-dialog-stays");
    WaitForSettledWindow(frame);
    desk.Shot("rated-game-running");
    EXPECT_EQ(desk.WindowTitle(frame), players) << "the players are named before a move";
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("rated-no-quit");
    ASSERT_EQ(WaitForEnd(), 0);
    // The run's folders (home and the XDG ones) hold the user's settings: "rating.dat" has the
    // version word and one user's record of one lost game.
    fs::path stored;
    for (const auto& entry : fs::recursive_directory_iterator(program.Home().parent_path()))
        if (entry.path().filename() == "rating.dat")
            stored = entry.path();
    ASSERT_FALSE(stored.empty()) << "no rating.dat in the user's settings";
    std::ifstream file(stored, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), kRatingFileOfOneUser);
    EXPECT_EQ(bytes[kResultCountAt], 1) << "one game";
    EXPECT_EQ(bytes[kFirstResultAt], 0) << "lost";

    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("rated-no-portal-again");
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("rated-no-play-frame-again");
    // The play window takes up the game the last run left: the rated game with its players,
    // left before a move, with no result.
    EXPECT_EQ(desk.WindowTitle(frame), players) << desk.Shot("rated-game-not-back");
    rated = OpenRatedGameDialog(portal, frame);
    ASSERT_NE(rated, 0u) << desk.Shot("rated-no-dialog-again");
    // The dialog shows the game of the first run: one loss, and its results list is on.
    PaintedShot(rated, "rated-dialog-after-restart");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-again-stays");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("rated-no-quit-again");
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
