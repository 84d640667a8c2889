// A training question made from the menu: a PGN game opened from the command line; after
// 1.e4 c6 the user chooses Insert > Training Question... and keeps the offered question, which
// makes 2.Nc3 the question's answer. Back at the start and forward again, the game stops before
// 2.Nc3 and the question window asks; the user plays Nc3 on the board, which answers it: the
// window shows the answer's verdict and the knight stands on c3.
#include "desktop/tests/playwindowtest.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

class InsertQuestionPath : public PlayWindowTest {
protected:
    // Starts the program with the Fischer games, which open in a game frame; false when a step
    // failed.
    bool OpenGame() {
        const fs::path file = program.Home() / "fischer games.pgn";
        fs::create_directories(program.Home());
        fs::copy_file(fs::path(ARDENIX_TEST_DATA) / "fischer games.pgn", file);
        if (!program.Start({file.string()}))
            return false;
        frame = desk.WaitForWindow("^Fischer - Kampars", kStartWait);
        if (frame == 0)
            return false;
        window = desk.WindowRect(frame);
        WaitForSettledWindow(frame);
        return true;
    }
    // Gives the board the keys (a click on its window beside the squares) and presses the key
    // the times given, each step waiting for the board to change.
    bool Step(const std::string& key, int times) {
        desk.Click(window.x + window.width / 40, window.y + window.height / 2);
        for (int i = 0; i < times; ++i) {
            const ScreenImage before = desk.Screen();
            desk.Key(key);
            bool moved = false;
            desk.WaitForScreen(
                [&](const ScreenImage& now) { return !now.DifferenceFrom(before, board).Empty(); },
                kWait, &moved);
            if (!moved)
                return false;
        }
        return true;
    }

    WindowId frame = 0;
    Rect window;
    Rect board;
};

TEST_F(InsertQuestionPath, AQuestionInsertedIntoAGameIsAskedAndAnsweredOnTheBoard) {
    ASSERT_TRUE(OpenGame()) << desk.Shot("not-opened");
    board = BoardRect(desk.Screen(), window);
    ASSERT_GT(board.width, 200) << desk.Shot("no-board");
    ASSERT_TRUE(Step("Right", 2)) << desk.Shot("not-stepped");

    // Insert > Training Question...: the question's text, kept as offered.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Insert", "Training Question...", kWait))
        << desk.Shot("no-insert-item");
    const WindowId asked = WaitForOtherWindow(known);
    ASSERT_NE(asked, 0u) << "no question text asked; " << desk.Shot("no-text-dialog");
    WaitForSettledWindow(asked);
    desk.Shot("question-text");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(asked, kWait)) << desk.Shot("text-dialog-stays");

    // Back to the start and forward: the game stops before 2.Nc3 and asks.
    ASSERT_TRUE(Step("Home", 1)) << desk.Shot("not-at-start");
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(Step("Right", 2)) << desk.Shot("not-forward");
    desk.Key("Right");
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << "the inserted question is not asked; " << desk.Shot("no-question");
    WaitForSettledWindow(question);
    const ScreenImage asking = desk.Screen();
    desk.Shot("question", asking);
    EXPECT_FALSE(IsEmptySquare(asking, board, "b1")) << "the knight waits on b1";

    // Nc3 on the board answers it.
    bool moved = false;
    const ScreenImage answered = DragUntilMoved(board, "b1", "c3", moved);
    EXPECT_TRUE(moved) << "the answer was not played; " << desk.Shot("not-answered", answered);
    const Rect area = desk.WindowRect(question);
    bool verdict = area.Empty();
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return desk.WindowRect(question).Empty() || !now.DifferenceFrom(asking, area).Empty();
        },
        kWait, &verdict);
    EXPECT_TRUE(verdict) << "the question shows no verdict; " << desk.Shot("no-verdict", after);
    desk.Shot("answered", after);
    // The game changed, so an ending program would offer to save it: the path ends it at once.
    program.Signal(SIGKILL);
}

} // namespace
} // namespace desktoptest
