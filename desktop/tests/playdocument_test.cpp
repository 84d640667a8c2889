// The game as a document. The name the user gives in View › User Name... is the user's side of
// the game played next: after 1.e4 the play window is titled with it. Ctrl+E, the engine match,
// while the clock runs asks before it replaces the short played game. A game window of a PGN
// file given on the command line asks before it closes with a changed game: Cancel keeps the
// window and its change, Yes writes the game back into its PGN file.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The question's caption: the program's name.
constexpr const char* kQuestionTitle = "Ardenix";

class PlayDocumentPath : public PlayWindowGameTest {
protected:
    // The number of games in a PGN text: its Event tags.
    static int Games(const std::string& pgn) {
        int count = 0;
        for (std::size_t at = pgn.find("[Event "); at != std::string::npos;
             at = pgn.find("[Event ", at + 1))
            ++count;
        return count;
    }
    // Runs File › Close in the frame and waits for the save question; 0 when none came.
    WindowId CloseAndWaitForQuestion() {
        return AskedAfter(
            [&] { return desk.ClickMenuPath(frame, PlayMenus(), "File", "Close", kWait); });
    }
    // Runs the step and waits for the save question it brings (a new window under the
    // program's name), painted and taking keys; 0 when the step failed or none came.
    WindowId AskedAfter(const std::function<bool()>& step) {
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        if (!step())
            return 0;
        WindowId question = 0;
        WaitUntil([&] {
            for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(known.begin(), known.end(), shown) == known.end() &&
                    desk.WindowTitle(shown) == kQuestionTitle) {
                    question = shown;
                    return true;
                }
            return false;
        });
        if (question == 0 || !desk.WaitForActive(question, kWait))
            return 0;
        WaitForSettledWindow(question);
        return question;
    }
};

TEST_F(PlayDocumentPath, TheNameOfTheUserDataDialogTitlesThePlayedGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "User Name...", kWait))
        << desk.Shot("no-user-name-item");
    const WindowId dialog = desk.WaitForWindow("^User data$", kWait);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-user-data-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("dialog-not-active");
    WaitForSettledWindow(dialog);
    // The keys go to the last name first, then Tab leads to the first name.
    desk.Key("ctrl+a");
    desk.Type("Tester");
    desk.Key("Tab");
    desk.Key("ctrl+a");
    desk.Type("Ada");
    desk.Shot("user-data");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    EXPECT_EQ(desk.WaitForWindow("^Tester - ", kWait), frame)
        << "the title reads \"" << desk.WindowTitle(frame) << "\"; " << desk.Shot("no-user-name");
    desk.Shot("titled-with-user", desk.SettledScreen(kWait));
}

// Ctrl+E, the engine match, while the user's clock runs after 1.e4 and the engine's answer:
// the short game is not dropped unasked, and Cancel keeps it. The engine names the program's
// side in the title and shows its name and logo in the opponent pane.
TEST_F(PlayDocumentPath, CtrlEWhileTheClockRunsAsksAboutTheShortPlayedGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, which answers the user's move, is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    bool moved = false;
    const ScreenImage played = DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    const std::string before = BlackSquares(played, board);
    const auto onlyFrames = [&] {
        for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
            if (shown != portal && shown != frame)
                return false;
        return true;
    };
    bool answered = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return onlyFrames() && BlackSquares(now, board) != before; },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << desk.Shot("no-answer");
    // The engine that answered names the program's side and shows in the opponent pane, below
    // the clocks and above the notation.
    EXPECT_TRUE(WaitUntil([&] {
        return desk.WindowTitle(frame).find(" - stockfish") != std::string::npos;
    })) << "the title reads \""
        << desk.WindowTitle(frame) << "\"";
    const Rect opponentPane{window.x + window.width * 64 / 100, window.y + window.height * 17 / 100,
                            window.width * 34 / 100, window.height * 18 / 100};
    const ScreenImage running = desk.SettledScreen(kWait);
    EXPECT_FALSE(running.DarkSpans(opponentPane, false, 2).empty())
        << "the opponent pane is blank; " << desk.Shot("blank-opponent", running);
    desk.Shot("clock-runs", running);

    const WindowId question = AskedAfter([&] {
        desk.Key("ctrl+e");
        return true;
    });
    ASSERT_NE(question, 0u) << "Ctrl+E did not ask; " << desk.Shot("no-question");
    desk.Shot("match-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    const ScreenImage kept = desk.SettledScreen(kWait);
    EXPECT_FALSE(IsEmptySquare(kept, board, "e4"))
        << "Cancel did not keep the game; " << desk.Shot("game-lost", kept);
    EXPECT_TRUE(onlyFrames()) << "a match began; " << desk.Shot("match-began");
}

TEST_F(PlayDocumentPath, AGameWindowAsksBeforeItClosesAChangedGameAndYesSavesItsPgnFile) {
    const std::filesystem::path file = program.Home() / "fischer games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                               file);
    ASSERT_TRUE(program.Start({file.string()}));
    frame = desk.WaitForWindow("^Fischer - Kampars", kWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);

    // The user marks 1.e4 with "!" from the symbol palette: the game is changed.
    desk.Key("Right");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Symbol Palette", kWait))
        << desk.Shot("no-palette-item");
    const WindowId palette = desk.WaitForWindow("^Symbols$", kWait);
    ASSERT_NE(palette, 0u) << desk.Shot("no-palette");
    WaitForSettledWindow(palette);
    // The "!" button: the first of the top row, at 16 x 21 of the palette's 200 x 150 units.
    const Rect buttons = desk.WindowRect(palette);
    desk.Click(buttons.x + buttons.width * 16 / 200, buttons.y + buttons.height * 21 / 150);
    ASSERT_TRUE(desk.CloseByWindowManager(palette, kWait)) << desk.Shot("palette-stays");
    WaitForSettledWindow(frame);
    desk.Shot("game-marked");
    const std::string before = FileBytes(file);

    const WindowId question = CloseAndWaitForQuestion();
    ASSERT_NE(question, 0u) << "closing did not ask; " << desk.Shot("no-question");
    desk.Shot("save-question");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    EXPECT_EQ(desk.WaitForWindow("^Fischer - Kampars", kWait), frame)
        << "Cancel closed the window; " << desk.Shot("window-gone");
    EXPECT_EQ(FileBytes(file), before) << "Cancel wrote the file";

    const WindowId again = CloseAndWaitForQuestion();
    ASSERT_NE(again, 0u) << "closing did not ask again; " << desk.Shot("no-question-again");
    desk.Key("alt+y");
    std::string saved;
    EXPECT_TRUE(WaitUntil([&] {
        saved = FileBytes(file);
        return saved.find("e4!") != std::string::npos || saved.find("e4 $1") != std::string::npos;
    })) << "Yes did not write the marked move into the PGN file; "
        << desk.Shot("not-saved");
    EXPECT_TRUE(desk.WaitForWindowGone(frame, kWait))
        << "Yes kept the window; " << desk.Shot("window-stays");
    EXPECT_EQ(Games(saved), Games(before)) << "the file lost or gained games";
    desk.Shot("saved");
}

} // namespace
} // namespace desktoptest
