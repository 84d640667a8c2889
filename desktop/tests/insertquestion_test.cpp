// A training question made from the menu: a PGN game opened from the command line; after
// 1.e4 c6 the user chooses Insert > Training Question... and keeps the offered question, which
// makes 2.Nc3 the question's answer. Back at the start and forward again, the game stops before
// 2.Nc3 and the question window asks; the user plays Nc3 on the board, which answers it: the
// window shows the answer's verdict and the knight stands on c3. A termination signal while the
// verdict waits for the user ends the program as Quit does, without a question.
#include "desktop/tests/playwindowtest.h"
#include "desktop/tests/settingsfile.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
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

    // From the Fischer games' first game after 1.e4 c6: Insert > Training Question... kept as
    // offered, back to the start and forward to the question, Nc3 dragged on the board; the
    // question window showing its verdict, 0 (with a failure) when a step did not show.
    WindowId AnswerAnInsertedQuestion() {
        if (!OpenGame())
            return Failed("not-opened");
        // The board paints its squares once its pictures are made, which a busy machine may
        // do after the window first settles.
        WaitUntil([&] {
            board = BoardRect(desk.Screen(), window);
            return board.width > 200;
        });
        if (board.width <= 200)
            return Failed("no-board");
        if (!Step("Right", 2))
            return Failed("not-stepped");

        // Insert > Training Question...: the question's text, kept as offered.
        std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Insert", "Training Question...", kWait))
            return Failed("no-insert-item");
        const WindowId asked = WaitForOtherWindow(known);
        if (asked == 0)
            return Failed("no-text-dialog");
        WaitForSettledWindow(asked);
        desk.Shot("question-text");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(asked, kWait))
            return Failed("text-dialog-stays");

        // Back to the start and forward: the game stops before 2.Nc3 and asks.
        if (!Step("Home", 1))
            return Failed("not-at-start");
        known = desk.FindWindowsOfProcess(program.Pid());
        if (!Step("Right", 2))
            return Failed("not-forward");
        desk.Key("Right");
        const WindowId question = WaitForOtherWindow(known);
        if (question == 0)
            return Failed("no-question");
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
                return desk.WindowRect(question).Empty() ||
                       !now.DifferenceFrom(asking, area).Empty();
            },
            kWait, &verdict);
        EXPECT_TRUE(verdict) << "the question shows no verdict; " << desk.Shot("no-verdict", after);
        desk.Shot("answered", after);
        return question;
    }
    WindowId Failed(const std::string& shot) {
        ADD_FAILURE() << desk.Shot(shot);
        return 0;
    }

    WindowId frame = 0;
    Rect window;
    Rect board;
};

TEST_F(InsertQuestionPath, AQuestionInsertedIntoAGameIsAskedAndAnsweredOnTheBoard) {
    ASSERT_NE(AnswerAnInsertedQuestion(), 0u);
    // The game changed, so an ending program would offer to save it: the path ends it at once.
    program.Signal(SIGKILL);
}

// While the answer's verdict waits for the user (the game window waits with it), SIGTERM ends
// the program with its settings written and nothing asked.
TEST_F(InsertQuestionPath, SigtermWhileTheAnswerWaitsEndsTheProgram) {
    ASSERT_NE(AnswerAnInsertedQuestion(), 0u);
    ASSERT_FALSE(std::filesystem::exists(program.MainSettings()));
    const auto sent = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    const int code = program.WaitForExit(kWait);
    std::cout << "[ figures  ] " << (code == -2 ? "still running " : "ended ")
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - sent)
                     .count()
              << " ms after SIGTERM with a training answer waiting\n";
    EXPECT_EQ(code, 0) << desk.Shot("still-running");
    if (code == -2)
        program.Stop();
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

} // namespace
} // namespace desktoptest
