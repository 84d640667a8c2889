// A changed game is not dropped unasked: a short game opened by File > Open in the play frame
// and changed by a move the user drags asks "The game has been changed. Save the changes?"
// before File > Quit ends the program, Game > New Game or Game > New > Engine Match... replaces
// it, File > Open... opens another file's game or File > Open > Next Game loads the file's next
// game into the frame. Cancel keeps the window with the changed
// game, No goes on without saving. A termination signal ends the program with a changed game
// without waiting on the question.
#include "desktop/tests/playwindowtest.h"
#include "desktop/tests/settingsfile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

// The short game's file and the title its game gives the frame.
constexpr const char* kGameFile = "short game.pgn";
constexpr const char* kGameTitle = "^Ada Quickmate - Bert Hasty";
// The question's caption: the program's name.
constexpr const char* kQuestionTitle = "Ardenix";
// The engine match's item in Game > New and the title of its dialog.
constexpr const char* kMatchItem = "Engine &Match...";
constexpr const char* kMatchDialogTitle = "^Engine vs. Engine$";
// A file of the short game and a second one, and the title the second game gives the frame.
constexpr const char* kTwoGamesFile = "two games.pgn";
constexpr const char* kSecondGameTitle = "^Cara Second - Dan Third";
constexpr const char* kSecondGame = "[Event \"Club evening\"]\n[Site \"Ardenix test room\"]\n"
                                    "[Date \"2026.12.16\"]\n[Round \"2\"]\n"
                                    "[White \"Cara Second\"]\n[Black \"Dan Third\"]\n"
                                    "[Result \"*\"]\n\n1. e4 e5 *\n";

class UnsavedGamePath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / kGameFile,
                                   program.Home() / kGameFile);
        std::ofstream(program.Home() / kTwoGamesFile, std::ios::binary)
            << FileBytes(program.Home() / kGameFile) << "\n"
            << kSecondGame;
    }

    // From the portal through the play frame's File > Open to the short game, then to its end
    // (after 1.g4 e5), the user's 2.d3 dragged on the board and the engine's answer: the frame,
    // 0 when a step failed.
    WindowId OpenAndChangeGame(const char* file = kGameFile) {
        portal = StartToPortal();
        if (portal == 0)
            return 0;
        frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type((program.Home() / file).string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait) ||
            desk.WaitForWindow(kGameTitle, kWait) != frame)
            return 0;
        const Rect window = desk.WindowRect(frame);
        bool atEnd = false;
        desk.Key("End");
        const ScreenImage end = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect shown = BoardRect(now, window);
                return shown.width > 200 && HoldsBlackPiece(now, shown, "e5") &&
                       IsEmptySquare(now, shown, "g2");
            },
            kWait, &atEnd);
        if (!atEnd)
            return 0;
        board = BoardRect(end, window);
        desk.Shot("game-opened", end);
        bool moved = false;
        const ScreenImage changed = DragUntilMoved(board, "d2", "d3", moved);
        if (!moved)
            return 0;
        // The engine, loaded for it, answers the user's move before the path goes on: the
        // window of its loading has gone and a black piece stands elsewhere than at the game's
        // end.
        const std::string before = BlackSquares(end, board);
        const auto onlyFrames = [&] {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (window != portal && window != frame)
                    return false;
            return true;
        };
        bool answered = false;
        const ScreenImage answer = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return onlyFrames() && BlackSquares(now, board) != before;
            },
            kEngineAnswerWait, &answered);
        if (!answered)
            return 0;
        desk.Shot("game-changed", answer);
        return frame;
    }

    // Waits for the save question over the frame (a window under the program's name beside the
    // portal and the frame; a menu closing is none), painted and taking keys; 0 when none came.
    WindowId WaitForQuestion() {
        WindowId question = 0;
        WaitUntil([&] {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (window != portal && window != frame &&
                    desk.WindowTitle(window) == kQuestionTitle) {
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

    WindowId portal = 0;
    WindowId frame = 0;
    Rect board;
};

TEST_F(UnsavedGamePath, QuitAsksCancelKeepsTheGameAndNoEndsTheProgram) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_NE(OpenAndChangeGame(), 0u) << desk.Shot("no-changed-game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    const WindowId question = WaitForQuestion();
    ASSERT_NE(question, 0u) << "Quit did not ask; " << desk.Shot("no-question");
    ExpectDialogInTheMiddleOfTheScreen(question);
    desk.Shot("save-question");

    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    ASSERT_TRUE(program.Running()) << "Cancel ended the program";
    EXPECT_EQ(desk.WaitForWindow(kGameTitle, kWait), frame) << desk.Shot("game-frame-gone");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_FALSE(IsEmptySquare(kept, board, "d3"))
        << "the changed game was not kept; " << desk.Shot("change-lost", kept);
    desk.Shot("cancelled", kept);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu-again");
    const WindowId again = WaitForQuestion();
    ASSERT_NE(again, 0u) << "Quit did not ask again; " << desk.Shot("no-question-again");
    desk.Key("alt+n");
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

// Game > New > Engine Match... asks before the match replaces the changed game: Cancel keeps
// it; asked again, No goes on to the match's dialog.
TEST_F(UnsavedGamePath, AnEngineMatchAsksBeforeItReplacesTheGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_NE(OpenAndChangeGame(), 0u) << desk.Shot("no-changed-game");
    // The clocks stand, so that the menus open over a still picture.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", kMatchItem)) << desk.Shot("no-match-item");
    const WindowId question = WaitForQuestion();
    ASSERT_NE(question, 0u) << "the engine match did not ask; " << desk.Shot("no-question");
    desk.Shot("match-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_EQ(desk.WaitForWindow(kGameTitle, kWait), frame) << desk.Shot("game-replaced");

    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", kMatchItem))
        << desk.Shot("no-match-item-again");
    const WindowId again = WaitForQuestion();
    ASSERT_NE(again, 0u) << "the engine match did not ask again; "
                         << desk.Shot("no-question-again");
    desk.Key("alt+n");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("question-stays-again");
    // The match's dialog follows: the question is asked once.
    const WindowId match = desk.WaitForWindow(kMatchDialogTitle, kWait);
    ASSERT_NE(match, 0u) << "No did not go on to the match; " << desk.Shot("no-match-dialog");
    desk.Shot("match-dialog");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(match, kWait)) << desk.Shot("match-dialog-stays");
}

// File > Open > Next Game asks before the file's next game replaces the changed one: Cancel
// keeps the changed game in the frame; asked again, No loads the next game.
TEST_F(UnsavedGamePath, TheNextGameAsksBeforeItReplacesTheGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_NE(OpenAndChangeGame(kTwoGamesFile), 0u) << desk.Shot("no-changed-game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(PressExactSubMenuItem(frame, "File", "Open", "Next Game"))
        << desk.Shot("no-next-game-item");
    const WindowId question = WaitForQuestion();
    ASSERT_NE(question, 0u) << "the next game did not ask; " << desk.Shot("no-question");
    desk.Shot("next-game-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_EQ(desk.WaitForWindow(kGameTitle, kWait), frame) << desk.Shot("game-replaced");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_FALSE(IsEmptySquare(kept, board, "d3"))
        << "the changed game was not kept; " << desk.Shot("change-lost", kept);
    desk.Shot("cancelled", kept);

    ASSERT_TRUE(PressExactSubMenuItem(frame, "File", "Open", "Next Game"))
        << desk.Shot("no-next-game-item-again");
    const WindowId again = WaitForQuestion();
    ASSERT_NE(again, 0u) << "the next game did not ask again; " << desk.Shot("no-question-again");
    desk.Key("alt+n");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("question-stays-again");
    EXPECT_EQ(desk.WaitForWindow(kSecondGameTitle, kWait), frame)
        << "No did not load the next game; " << desk.Shot("no-next-game");
    desk.Shot("next-game");
}

// Game > New Game asks before a new game replaces the changed one: Cancel keeps the changed
// game in the frame; asked again, No starts the new game from the start position.
TEST_F(UnsavedGamePath, ANewGameAsksBeforeItReplacesTheGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_NE(OpenAndChangeGame(), 0u) << desk.Shot("no-changed-game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("no-new-game-item");
    const WindowId question = WaitForQuestion();
    ASSERT_NE(question, 0u) << "the new game did not ask; " << desk.Shot("no-question");
    desk.Shot("new-game-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_EQ(desk.WaitForWindow(kGameTitle, kWait), frame) << desk.Shot("game-replaced");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_FALSE(IsEmptySquare(kept, board, "d3"))
        << "the changed game was not kept; " << desk.Shot("change-lost", kept);
    desk.Shot("cancelled", kept);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("no-new-game-item-again");
    const WindowId again = WaitForQuestion();
    ASSERT_NE(again, 0u) << "the new game did not ask again; " << desk.Shot("no-question-again");
    desk.Key("alt+n");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("question-stays-again");
    // The new game stands at the start: d3 is empty again and White's pawns are home.
    bool fresh = false;
    const ScreenImage started = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "d3") && !IsEmptySquare(now, board, "d2") &&
                   !IsEmptySquare(now, board, "g2");
        },
        kWait, &fresh);
    EXPECT_TRUE(fresh) << "No did not start a new game; " << desk.Shot("no-new-game", started);
    desk.Shot("new-game", started);
}

// File > Open... asks before another game replaces the changed one, before the file chooser
// shows: Cancel keeps the changed game; asked again, No goes on to the chooser, which opens the
// other file's game.
TEST_F(UnsavedGamePath, OpeningAnotherGameAsksBeforeItReplacesTheGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    std::ofstream(program.Home() / "other game.pgn", std::ios::binary) << kSecondGame;
    ASSERT_NE(OpenAndChangeGame(), 0u) << desk.Shot("no-changed-game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
        << desk.Shot("no-open-item");
    const WindowId question = WaitForQuestion();
    ASSERT_NE(question, 0u) << "opening another game did not ask; " << desk.Shot("no-question");
    desk.Shot("open-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_EQ(desk.WaitForWindow(kGameTitle, kWait), frame) << desk.Shot("game-replaced");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_FALSE(IsEmptySquare(kept, board, "d3"))
        << "the changed game was not kept; " << desk.Shot("change-lost", kept);
    // Cancel ends the command: no file chooser follows the question.
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
        EXPECT_TRUE(window == portal || window == frame)
            << "a window stayed after Cancel: " << desk.WindowTitle(window);
    desk.Shot("cancelled", kept);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
        << desk.Shot("no-open-item-again");
    const WindowId again = WaitForQuestion();
    ASSERT_NE(again, 0u) << "opening did not ask again; " << desk.Shot("no-question-again");
    desk.Key("alt+n");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("question-stays-again");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << "No did not go on to the file chooser; " << desk.Shot("no-chooser");
    desk.Shot("chooser");
    desk.Type((program.Home() / "other game.pgn").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    EXPECT_EQ(desk.WaitForWindow(kSecondGameTitle, kWait), frame)
        << "the other game was not opened; " << desk.Shot("no-other-game");
    desk.Shot("other-game");
}

// A termination signal with a changed game ends the program as Quit does, with nothing asked.
TEST_F(UnsavedGamePath, SigtermWithAChangedGameEndsTheProgramWithoutAQuestion) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_NE(OpenAndChangeGame(), 0u) << desk.Shot("no-changed-game");
    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << desk.Shot("still-running");
    EXPECT_EQ(StoredRuns(program.MainSettings()), 1)
        << program.MainSettings() << " was not written";
}

} // namespace
} // namespace desktoptest
