// The play window's tools from its menus: in the product's play window the user plays 1. g4
// and 2. h3 against stockfish in a one-minute game, pauses the clocks, starts the kibitzer, and
// Analysis > Annotate Whole Game... at one second per move writes the engine's better line into
// the played game; while the run lasts the window shows the analysis layout, and afterwards its
// tool bars and panes come back as they were. Game > New > Engine Match... in a fresh play window
// plays a one-game match of one-ply searches on the window's board; after the result table the
// window's commands work again: the match dialog opens once more.
#include "desktop/tests/playwindowtest.h"

#include <string>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace playwindowtools {

// Loading the kibitzer starts its process and waits for its handshake.
constexpr auto kToolsKibitzerWait = 3 * kWait;
// Four plies analysed at one second per move with their better lines and threats; a loaded
// machine takes longer.
constexpr auto kToolsAnalysisWait = 10 * kWait;
// The engine's program, as /proc names it.
constexpr const char* kToolsEngineProgram = "stockfish";
// The analysis dialog (262 by 196 units) and its seconds-per-move field.
constexpr int kToolsAnalysisWidth = 262;
constexpr int kToolsAnalysisHeight = 196;
constexpr std::pair<int, int> kToolsSecondsField{87, 21};
// The match dialog (300 by 234 units): its engine buttons, its fixed-depth box and its fields.
constexpr int kToolsMatchWidth = 300;
constexpr int kToolsMatchHeight = 234;
constexpr std::pair<int, int> kToolsSelectWhite{39, 67};
constexpr std::pair<int, int> kToolsSelectBlack{185, 67};
constexpr std::pair<int, int> kToolsFixedDepth{160, 111};
constexpr std::pair<int, int> kToolsGamesField{90, 141};
constexpr std::pair<int, int> kToolsMovesField{236, 141};
// The digits of a running clock.
constexpr Rgb kToolsRunningClock{255, 255, 0};
// The match dialog's title.
constexpr const char* kToolsMatchTitle = "^Engine vs\\. Engine$";
// Two engines loading and one game of one-ply searches.
constexpr auto kToolsMatchWait = 8 * kWait;

class PlayWindowToolsPath : public PlayWindowGameTest {
protected:
    // The row of the menu bar's titles, where the tool bars stand after them.
    Rect ToolBarRow(const ScreenImage& image) const {
        const std::vector<Rect> titles = desk.MenuBarTitles(frame, image);
        return titles.empty()
                   ? Rect{}
                   : Rect{window.x, titles.front().y, window.width, titles.front().height};
    }
    // Whether the tool bars in the right part of the menu bar's row differ from the earlier
    // picture: the analysis layout shows its own bar alone, while the bars further left (moving
    // through the game, the coach's) change their buttons' states with the game.
    bool ToolBarsChanged(const ScreenImage& now, const ScreenImage& earlier) const {
        const int left = toolBarRow.width * 55 / 100;
        const Rect right{toolBarRow.x + left, toolBarRow.y, toolBarRow.width - left,
                         toolBarRow.height};
        return !now.DifferenceFrom(earlier, right).Empty();
    }
    // The side column right of the board, where the engine pane opens.
    Rect SideColumn() const {
        return {board.Right() + 20, board.y, window.Right() - board.Right() - 20, board.height};
    }
    // Analysis > Kibitzer, until the engine's process runs and its pane opens below the clocks
    // with its lines (three rows of text more than before), and they keep changing: the pane
    // shows another picture a moment later.
    void StartKibitzer() {
        const ScreenImage before = desk.SettledScreen(kWait);
        ASSERT_NO_FATAL_FAILURE(
            StartKibitzerPane(frame, before, kToolsEngineProgram, kToolsKibitzerWait));
        const Rect pane = KibitzerPane(window);
        const ScreenImage lines = desk.Screen();
        bool thinking = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(lines, pane).Empty(); },
            kToolsKibitzerWait, &thinking);
        ASSERT_TRUE(thinking) << "the engine's lines stand; " << desk.Shot("kibitzer-stands");
    }
    // Drags the user's move until the piece stands on its new square, then waits for the
    // engine's answer: the user's clock stops while the engine thinks and runs again after its
    // move, once the box the engine shows while it loads has gone.
    bool PlayAndAwaitAnswer(const char* from, const char* to) {
        const auto arrived = [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, from) && !IsEmptySquare(now, board, to);
        };
        bool moved = false;
        DragUntilMoved(board, from, to, moved);
        bool programsTurn = false;
        desk.WaitForScreen([&](const ScreenImage& now) { return !UsersClockRuns(now); }, kWait,
                           &programsTurn);
        bool answered = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return arrived(now) && UsersClockRuns(now) && OnlyTheFrameShows();
            },
            kEngineAnswerWait, &answered);
        return moved && programsTurn && answered;
    }
    // Whether the user's clock, the left one beside the board, runs: its digits are yellow.
    bool UsersClockRuns(const ScreenImage& now) const {
        const Rect clock{board.Right(), board.y, (window.Right() - board.Right()) / 2,
                         board.height / 6};
        return now.CountColour(clock, kToolsRunningClock, 20) > 100;
    }
    // Whether the program shows no window beside the portal and the play frame.
    bool OnlyTheFrameShows() const {
        for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
            if (shown != portal && shown != frame)
                return false;
        return true;
    }
    // Waits for a dialog over the known windows, shoots it and answers it with the keys.
    bool AnswerDialog(const std::vector<WindowId>& known, const std::string& name,
                      const std::vector<std::string>& keys, const std::string& typed = "") {
        const WindowId dialog = WaitForOtherWindow(known);
        if (dialog == 0)
            return false;
        WaitForSettledWindow(dialog);
        desk.Shot(name);
        for (const std::string& key : keys)
            desk.Key(key);
        if (!typed.empty())
            desk.Type(typed);
        desk.Key("Return");
        return desk.WaitForWindowGone(dialog, kWait);
    }

    Rect toolBarRow;
};

TEST_F(PlayWindowToolsPath, AnnotatingThePlayedGameWritesItsLinesAndBringsTheWindowBack) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-window");
    WaitForSettledWindow(frame);
    // A one-minute game: the engine answers within seconds (the clocks are paused before the
    // run, which would otherwise use up the user's minute on a slow machine).
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);

    // 1. g4 and 2. h3, each answered by the engine; then the kibitzer, the main engine of the
    // analysis.
    ASSERT_TRUE(PlayAndAwaitAnswer("g2", "g4")) << desk.Shot("no-first-answer");
    desk.Shot("first-answer");
    ASSERT_TRUE(PlayAndAwaitAnswer("h2", "h3")) << desk.Shot("no-second-answer");
    desk.Shot("second-answer");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-pause-clocks");
    ASSERT_NO_FATAL_FAILURE(StartKibitzer());
    const ScreenImage played = desk.SettledScreen(kWait);
    desk.Shot("played", played);
    toolBarRow = ToolBarRow(played);
    ASSERT_FALSE(toolBarRow.Empty()) << desk.Shot("no-menu-bar", played);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Annotate Whole Game...",
                                   kToolsKibitzerWait))
        << desk.Shot("no-annotate-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "the command showed no dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    EXPECT_NE(desk.WindowTitle(dialog).find("Analysis"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-dialog");
    TypeIntoDialogField(dialog, kToolsSecondsField, kToolsAnalysisWidth, kToolsAnalysisHeight, "1");
    desk.Shot("analysis-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // The run shows the analysis layout: the tool bars above the board give way to its own.
    bool analysing = false;
    const ScreenImage during = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ToolBarsChanged(now, played); }, kWait, &analysing);
    desk.Shot("analysing", during);
    EXPECT_TRUE(analysing) << "the tool bars stayed as they were";

    // The run ends: the menu bar, the tool bars and the board are back as before it; only the
    // buttons that move through the game may show other states (the run leaves the game at its
    // start). The game is copied only then (a menu opened while the run goes on holds it up),
    // and the layout still stands after the copy.
    const auto layoutBack = [&](const ScreenImage& now) {
        const Rect shown = BoardRect(now, window);
        return !ToolBarsChanged(now, played) && shown.x == board.x && shown.width == board.width;
    };
    bool restored = false;
    const ScreenImage after = desk.WaitForScreen(layoutBack, kToolsAnalysisWait, &restored);
    desk.Shot("annotated", after);
    EXPECT_TRUE(restored) << "the layout did not come back; " << desk.Shot("no-layout");

    // The played game carries the engine's better line for 1. g4.
    const std::string text = CopiedPlayGame(
        frame, [](const std::string& copied) { return copied.find('(') != std::string::npos; },
        kWait);
    EXPECT_NE(text.find("1. g4"), std::string::npos) << text;
    EXPECT_NE(text.find('('), std::string::npos) << text << "; " << desk.Shot("no-line");
    bool stays = false;
    desk.WaitForScreen(layoutBack, kWait, &stays);
    EXPECT_TRUE(stays) << "the layout went again; " << desk.Shot("layout-gone");
}

TEST_F(PlayWindowToolsPath, AnEngineMatchPlaysOnTheBoardAndTheWindowComesBack) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-window");
    WaitForSettledWindow(frame);
    const ScreenImage start = desk.Screen();

    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
        << desk.Shot("no-new-menu");
    const WindowId dialog = desk.WaitForWindow(kToolsMatchTitle, kWait);
    ASSERT_NE(dialog, 0u) << "Engine Match showed nothing; " << desk.Shot("no-match-dialog");
    WaitForSettledWindow(dialog);

    // Stockfish for both sides, one ply each, one game of at most 40 moves.
    ClickDialogPlace(dialog, kToolsSelectWhite, kToolsMatchWidth, kToolsMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-white", {}))
        << desk.Shot("no-invitation");
    // The match dialog takes clicks again once it has shown White's engine.
    WaitForSettledWindow(dialog);
    ClickDialogPlace(dialog, kToolsSelectBlack, kToolsMatchWidth, kToolsMatchHeight);
    ASSERT_TRUE(AnswerDialog({portal, frame, dialog}, "invite-black", {}))
        << desk.Shot("no-second-invitation");
    ClickDialogPlace(dialog, kToolsFixedDepth, kToolsMatchWidth, kToolsMatchHeight);
    for (const char* side : {"depth-white", "depth-black"})
        ASSERT_TRUE(
            AnswerDialog({portal, frame, dialog}, side, {"End", "BackSpace", "BackSpace"}, "1"))
            << desk.Shot(std::string("no-") + side);
    TypeIntoDialogField(dialog, kToolsGamesField, kToolsMatchWidth, kToolsMatchHeight, "1");
    TypeIntoDialogField(dialog, kToolsMovesField, kToolsMatchWidth, kToolsMatchHeight, "40");
    desk.Shot("match-set-up", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("match-dialog-stays");

    // The game runs on the board until the result table comes.
    WindowId result = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            const std::vector<WindowId> found = desk.FindWindows("^Engine match result$");
            result = found.empty() ? 0 : found.front();
            return result != 0;
        },
        kToolsMatchWait);
    ASSERT_NE(result, 0u) << desk.Shot("no-result-table");
    WaitForSettledWindow(result);
    desk.Shot("match-result");
    EXPECT_FALSE(desk.Screen().DifferenceFrom(start, board).Empty())
        << "the board shows no game; " << desk.Shot("board-unchanged");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(result, kWait)) << desk.Shot("result-table-stays");
    // The match database opens in the database window.
    const WindowId database = WaitForTitled("EngMatch");
    ASSERT_NE(database, 0u) << desk.Shot("no-match-database");
    WaitForSettledWindow(database);

    // The play window's commands work again: the match dialog opens once more.
    ASSERT_TRUE(desk.CloseByWindowManager(database, kWait)) << desk.Shot("database-stays");
    WaitForSettledWindow(frame);
    desk.Shot("after-match");
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Engine &Match..."))
        << desk.Shot("no-new-menu-after");
    const WindowId again = desk.WaitForWindow(kToolsMatchTitle, kWait);
    ASSERT_NE(again, 0u) << "the window's commands stay off; " << desk.Shot("no-second-dialog");
    WaitForSettledWindow(again);
    desk.Shot("match-dialog-again");
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("second-dialog-stays");
}

} // namespace playwindowtools
} // namespace desktoptest
