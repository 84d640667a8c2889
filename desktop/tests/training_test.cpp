// Tactical training from the start portal: the training database named in the tactical
// training's settings (a game file in the user's home), a run of one minute, which the program
// plays on a clock running three times as fast (desktop/tests/fakeclock.h). Training on the
// portal opens the play frame and asks the run's minutes; the board shows a position of the
// game after its opening; the user clicks every square a side can capture on (d5 and e4 in
// every position the game offers), which solves it (2 points) and brings the next position,
// where d5 is marked again (1 point more when the minute is up, as no mark is wrong); the
// result shows the round's points and the high scores, and the high-score file holds the run.
#include "app/settings/rzconfig.h"
#include "app/settings/tacticaltrainingvariables.h"
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// How many times as fast the program's clock runs: it plays its one-minute round in twenty
// seconds, time enough for the three marks also on a busy machine.
constexpr int kClockSpeed = 3;
// The portal's Training item, from the client area's corner.
constexpr int kTrainingItemX = 213;
constexpr int kTrainingItemY = 425;

class TrainingPath : public PlayWindowTest {
protected:
    // The user's settings folder of the program.
    std::filesystem::path SettingsFolder() const { return program.MainSettings().parent_path(); }
    // Names the training game as the training database, for runs of one minute. After its
    // opening every position offers the same captures: exd5 and dxe4.
    void PrepareTrainingDatabase() {
        const std::filesystem::path games = program.Home() / "tactics.pgn";
        std::filesystem::create_directories(program.Home());
        std::ofstream(games) << "[Event \"Training\"]\n[White \"A\"]\n[Black \"B\"]\n"
                                "[Result \"*\"]\n\n1. e4 d5 2. Nf3 Nf6 3. Nc3 Nc6 4. Rb1 Rb8 *\n";
        std::filesystem::create_directories(SettingsFolder());
        TacticalTrainingVariables variables;
        variables.SetDatabase(DirEntry(SString(games.string().c_str())));
        variables.SetTrainTime(1);
        variables.Save(
            DirEntry(SString((SettingsFolder() / "TacticalTraining.rzini").string().c_str())));
    }
    // The square as the board shows it: turned for Black to move.
    static std::string Shown(const std::string& square, bool blackToMove) {
        if (!blackToMove)
            return square;
        return {static_cast<char>('h' - (square[0] - 'a')),
                static_cast<char>('8' - (square[1] - '1'))};
    }
};

TEST_F(TrainingPath, PortalTrainingRunsTheTacticalTrainingAndKeepsTheHighScore) {
    PrepareTrainingDatabase();
    // The program's clock runs three times as fast, so that its minute passes in twenty seconds.
    ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
    WindowId portal = 0;
    {
        const FastClock fast(kClockSpeed);
        portal = StartToPortal();
    }
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kTrainingItemX, at.y + kTrainingItemY);

    WindowId frame = 0;
    desk.WaitForScreen(
        [&](const ScreenImage& image) {
            for (const WindowId window : desk.FindWindows(kTitle))
                if (desk.MenuBarTitles(window, image).size() == PlayMenus().Titles().size())
                    frame = window;
            return frame != 0;
        },
        kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // The settings question of the run's minutes: one minute, as the settings hold.
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-minutes-question");
    WaitForSettledWindow(dialog);
    desk.Shot("minutes-question");
    desk.Key("Return");

    const Rect window = desk.WindowRect(frame);
    bool shown = false;
    const ScreenImage first = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("no-board");
    const Rect board = BoardRect(first, window);

    // The position, with Black to move turned: the user marks both captures' squares.
    for (const std::string square : {"d5", "e4", "d5"}) {
        WaitForSettledWindow(frame);
        const ScreenImage before = desk.Screen();
        const bool blackToMove = !HoldsBlackPiece(before, board, "e8");
        const auto [x, y] = SquareCentre(board, Shown(square, blackToMove));
        desk.Click(x, y);
        // The mark, or the next position, shows.
        bool changed = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, board).Empty(); },
            kWait, &changed);
        EXPECT_TRUE(changed) << square << " " << desk.Shot("not-marked");
        if (square == std::string("d5"))
            desk.Shot("marked-square");
    }

    // The minute ends the run: the result with the high scores.
    const WindowId result = WaitForOtherWindow({frame});
    ASSERT_NE(result, 0u) << desk.Shot("no-result");
    desk.Shot("high-scores");
    desk.Key("n");

    const std::filesystem::path scores = SettingsFolder() / "Highscore.rzini";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(scores); }))
        << "the run's high scores are kept";
    RZConfig stored(DirEntry(SString(scores.string().c_str())));
    ASSERT_TRUE(stored.OpenGroup(SString("HighScoreAttack")));
    std::int64_t points = 0;
    std::int64_t seconds = 0;
    EXPECT_TRUE(stored.ReadInt64(SString("Points"), points));
    EXPECT_TRUE(stored.ReadInt64(SString("Seconds"), seconds));
    EXPECT_EQ(points, 3) << "the solved position and the last mark";
    EXPECT_EQ(seconds, 60);
}

} // namespace
} // namespace desktoptest
