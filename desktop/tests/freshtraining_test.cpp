// The trainings on a fresh home, with nothing prepared: the program's own training databases
// serve them. Training on the portal runs the tactical training on the shipped tactics games:
// a position of a game shows and the clocks count the round down while it lasts; the user's
// copy of the tactics database is in the game folder's "Training". Game › Opening Training
// lists the shipped openings and, confirmed, plays the first opening's line onto the board;
// Game › Endgame Training lists the shipped endgames and, confirmed, sets up the first one.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

// The portal's Training item, from the client area's corner.
constexpr int kTrainingItemX = 213;
constexpr int kTrainingItemY = 425;

class FreshTrainingPath : public PlayWindowTest {
protected:
    // The first file of the name among the program's home and XDG folders; empty while there is
    // none.
    std::filesystem::path FindInHome(const std::string& name) const {
        std::error_code failed;
        for (auto it = std::filesystem::recursive_directory_iterator(program.Home().parent_path(),
                                                                     failed);
             !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
            if (it->path().filename() == name)
                return it->path();
        return {};
    }
    // Opens the play frame, runs the Game menu's training command and confirms the training
    // dialog of the title with its first entry; the frame, 0 when a step failed.
    WindowId ConfirmLineTraining(const std::string& command, const std::string& title) {
        const WindowId portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "Game", command, kWait))
            return 0;
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0 || desk.WindowTitle(dialog) != title)
            return 0;
        WaitForSettledWindow(dialog);
        desk.Shot("training-dialog");
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait) ? frame : 0;
    }
};

TEST_F(FreshTrainingPath, PortalTrainingRunsOnTheShippedTacticsWithTheClocksRunning) {
    const WindowId portal = StartToPortal();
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
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("no-settings-dialog");
    WaitForSettledWindow(dialog);
    desk.Shot("settings-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // A position of a game, past its opening: the round runs.
    const Rect window = desk.WindowRect(frame);
    Rect board;
    bool shown = false;
    const ScreenImage first = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, window);
            return board.width > 200 && ABlackPieceLeftItsStart(now, board);
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no training position; " << desk.Shot("no-position", first);
    desk.Shot("training-position", first);
    EXPECT_FALSE(FindInHome("Tactics.rzh").empty()) << "no user copy of the tactics database";

    // The clocks, beside the board, count down: the frame outside the board changes while the
    // user does nothing.
    const Rect side{board.x + board.width, window.y,
                    window.x + window.width - board.x - board.width, window.height};
    bool ticking = false;
    const ScreenImage later = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(first, side).Empty(); }, kWait,
        &ticking);
    EXPECT_TRUE(ticking) << "the clocks stand still; " << desk.Shot("clocks-stand", later);
    desk.Shot("clocks-running", later);
}

TEST_F(FreshTrainingPath, OpeningTrainingPlaysAShippedOpeningsLine) {
    const WindowId frame = ConfirmLineTraining("Opening Training", "Openings");
    ASSERT_NE(frame, 0u) << "no openings to train; " << desk.Shot("no-openings");
    const Rect window = desk.WindowRect(frame);
    Rect board;
    bool played = false;
    const ScreenImage line = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, window);
            return board.width > 200 && ABlackPieceLeftItsStart(now, board);
        },
        kWait, &played);
    EXPECT_TRUE(played) << "the opening's line is not on the board; " << desk.Shot("no-line", line);
    desk.Shot("opening-line", line);
}

TEST_F(FreshTrainingPath, EndgameTrainingSetsUpAShippedEndgame) {
    const WindowId frame = ConfirmLineTraining("Endgame Training", "Endgames");
    ASSERT_NE(frame, 0u) << "no endgames to train; " << desk.Shot("no-endgames");
    const Rect window = desk.WindowRect(frame);
    Rect board;
    bool setUp = false;
    const ScreenImage ending = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, window);
            // No queen is left: both queens' start squares are empty, and so are most others.
            return board.width > 200 && IsEmptySquare(now, board, "d8") &&
                   IsEmptySquare(now, board, "b8") && IsEmptySquare(now, board, "g8");
        },
        kWait, &setUp);
    EXPECT_TRUE(setUp) << "the endgame is not on the board; " << desk.Shot("no-endgame", ending);
    desk.Shot("endgame-position", ending);
}

} // namespace
} // namespace desktoptest
