// A rated game is a serious game: Game › New › Rated Game (at a one-minute blitz level) starts
// it, and while it runs, before and after the user's 1.e4 and stockfish's answer, the Game menu
// greys the coach's helpers (Threat, Threatened Squares, Spy) while Resign stays on. When the
// user resigns, the serious mode ends (the helpers are back) and the result is counted, so the
// rated-game dialog opened again shows another record and its Results button (Alt+R) now
// lists the game. The tool bar's stop button ends a rated game on either side's turn, and a
// message tells the user what became of it: stopped before its second ply (on his first turn,
// or while the engine thinks about its answer to 1.e4) it is not rated and the record stays;
// stopped after it (on his turn after the engine's answer) it counts as lost.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace seriousgame {

// The tool bar's icons right of the menu titles: their band from the frame's top, their ink
// (grey icons count) and the narrowest icon (the bar's grip is narrower).
constexpr int kIconTop = 6;
constexpr int kIconHeight = 12;
constexpr int kIconInk = 180;
constexpr int kIconWidth = 6;

// The Game menu's items the serious mode greys, and one it leaves.
const std::vector<std::string> kCoachItems = {"Threat", "Threatened Squares", "Spy"};
constexpr const char* kResignItem = "Resign";

class SeriousGamePath : public PlayWindowGameTest {
protected:
    // Game › New › Rated Game: the rated-game dialog it opened (0 for none), painted.
    WindowId OpenRatedGameDialog() {
        if (!PressSubMenuItem(frame, "Game", "New", "Rated Game"))
            return 0;
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog == 0 || desk.WindowTitle(dialog) != "Rated game" ||
            !desk.WaitForActive(dialog, kWait))
            return 0;
        WaitForSettledWindow(dialog);
        return dialog;
    }
    // Opens the Game menu and answers, per item of the names (the resource's: the menu's rows
    // stand in its order, their texts are the program's), whether the tree says it is enabled
    // (a greyed item is not); the menu is closed again. Empty when the menu did not open or
    // lacks one of the items.
    std::vector<bool> GameItemsEnabled(const std::vector<std::string>& names,
                                       const std::string& shot) {
        const int title = PlayMenus().TitleIndex("Game");
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty())
            return {};
        const ScreenImage open = desk.SettledScreen(kWait);
        desk.Shot(shot, open);
        std::vector<Accessible> items;
        for (const Accessible& item : PopupMenuItems(menu))
            if (item.role == "menu item")
                items.push_back(item);
        std::vector<bool> enabled;
        for (const std::string& name : names) {
            const int item = PlayMenus().ItemIndex(title, name);
            if (item < 0 || item >= static_cast<int>(items.size())) {
                enabled.clear();
                break;
            }
            enabled.push_back(items[std::size_t(item)].Has("enabled"));
        }
        desk.Key("Escape");
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return now.DifferenceFrom(open, menu) == menu; }, kWait);
        return enabled;
    }
    // Whether the Game menu holds the coach's items all enabled (true) or all greyed (false),
    // and, when asked, Resign enabled.
    bool CoachItemsAre(bool enabled, bool resignEnabled, const std::string& shot) {
        std::vector<std::string> names = kCoachItems;
        if (resignEnabled)
            names.push_back(kResignItem);
        const std::vector<bool> shown = GameItemsEnabled(names, shot);
        if (shown.size() != names.size())
            return false;
        for (std::size_t i = 0; i < kCoachItems.size(); ++i)
            if (shown[i] != enabled)
                return false;
        return !resignEnabled || shown.back();
    }
    // The centre of the stop button, the first of the tool bar right of the menu titles (grey
    // while nothing runs); false when it was not found.
    bool FindStopButton(int& x, int& y) {
        const ScreenImage bar = desk.Screen();
        const std::vector<Rect> titles = desk.MenuBarTitles(frame, bar);
        if (titles.empty())
            return false;
        const int left = titles.back().x + titles.back().width + 8;
        const Rect buttons{left, window.y + kIconTop, window.width / 4, kIconHeight};
        const std::vector<desktop::Span> spans = bar.DarkSpans(buttons, true, 3, kIconInk);
        const auto stop = std::find_if(spans.begin(), spans.end(), [](const desktop::Span& span) {
            return span.length >= kIconWidth;
        });
        if (stop == spans.end())
            return false;
        x = stop->Middle();
        y = buttons.y + buttons.height / 2;
        return true;
    }
    // Waits, as long as the engine may think, for a window of the program other than the
    // known ones; 0 when none came.
    WindowId WaitForMessage(const std::vector<WindowId>& known, std::chrono::milliseconds wait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        do {
            for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(known.begin(), known.end(), shown) == known.end())
                    return shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return 0;
    }
    // The message the stop of a rated game shows (what became of the game), confirmed with
    // Return; false when none came or it stayed.
    bool ConfirmStopMessage(const std::string& shot) {
        const WindowId message = WaitForOtherTitled({portal, frame}, "Info");
        if (message == 0 || !desk.WaitForActive(message, kWait))
            return false;
        WaitForSettledWindow(message);
        desk.Shot(shot);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(message, kWait))
            return false;
        WaitForSettledWindow(frame);
        return true;
    }
    // Whether the rated-game dialog, opened again, shows the record it showed before the game
    // (true) or another one (false), as wanted; the dialog is closed again.
    bool RecordIsUnchanged(bool unchanged, const std::string& shot) {
        const WindowId rated = OpenRatedGameDialog();
        if (rated == 0 || desk.WindowRect(rated) != dialogArea)
            return false;
        const ScreenImage record = desk.Screen();
        desk.Shot(shot, record);
        const Rect top{dialogArea.x, dialogArea.y, dialogArea.width, dialogArea.height / 2};
        const bool same = record.DifferenceFrom(firstRecord, top).Empty();
        desk.Key("Escape");
        return desk.WaitForWindowGone(rated, kWait) && same == unchanged;
    }
    // From the portal to a running rated game at a one-minute blitz level: the rated-game
    // dialog (its area and its first record kept) confirmed. False when a step failed.
    bool StartRatedGame() { return StartRatedGameAtBlitzLevel("1"); }
    // The same at a blitz level of the minutes given.
    bool StartRatedGameAtBlitzLevel(const std::string& minutes) {
        if (!OpenPlayWindow())
            return false;
        WaitForSettledWindow(frame);
        if (!ChooseBlitzLevel(minutes))
            return false;
        WaitForSettledWindow(frame);
        // The stop button is found while it stands grey: in the game its red is no ink.
        if (!FindStopButton(stopX, stopY))
            return false;
        // The rated-game dialog of a user without rated games; OK starts the game.
        const WindowId rated = OpenRatedGameDialog();
        if (rated == 0)
            return false;
        dialogArea = desk.WindowRect(rated);
        firstRecord = desk.Screen();
        desk.Shot("first-record", firstRecord);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(rated, kWait))
            return false;
        WaitForSettledWindow(frame);
        return true;
    }
    // 1.e4 and the engine's answer, the window then settled; false when the engine did not
    // answer.
    bool PlayE4AndAwaitAnswer() {
        // The board shows again once the program has drawn the new game after the dialog.
        const Rect window = desk.WindowRect(frame);
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return (board = BoardRect(now, window)).width > 200; },
            kWait);
        if (board.width <= 200)
            return false;
        // The drag again while the move does not show: a busy machine may take the new game's
        // board before the program takes moves on it.
        const std::pair<int, int> from = SquareCentre(board, "e2");
        const std::pair<int, int> to = SquareCentre(board, "e4");
        bool moved = false;
        RepeatUntilShown([&] { desk.Drag(from.first, from.second, to.first, to.second); },
                         [&](const ScreenImage& now) {
                             return IsEmptySquare(now, board, "e2") &&
                                    !IsEmptySquare(now, board, "e4");
                         },
                         5s, moved);
        if (!moved)
            return false;
        bool answered = false;
        const ScreenImage answer = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return IsEmptySquare(now, board, "e2") && ABlackPieceLeftItsStart(now, board);
            },
            kEngineAnswerWait, &answered);
        desk.Shot("answered", answer);
        WaitForSettledWindow(frame);
        return answered;
    }

    Rect dialogArea;
    ScreenImage firstRecord;
    int stopX = 0;
    int stopY = 0;
};

TEST_F(SeriousGamePath, ARatedGameGreysTheCoachsHelpersWhileItRuns) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(CoachItemsAre(true, false, "menu-before"))
        << "the coach's items are not on before the rated game; " << desk.Shot("before");

    // The rated-game dialog of a user without rated games; OK starts the game.
    const WindowId rated = OpenRatedGameDialog();
    ASSERT_NE(rated, 0u) << desk.Shot("no-rated-game");
    desk.Shot("first-record");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-stays");
    WaitForSettledWindow(frame);

    // The serious mode greys the coach's helpers.
    EXPECT_TRUE(CoachItemsAre(false, false, "menu-serious"))
        << "the rated game did not enter the serious mode; " << desk.Shot("not-serious");

    // 1.e4 and the engine's answer: the game runs in serious mode, the helpers stay greyed and
    // Resign is on.
    ASSERT_TRUE(PlayE4AndAwaitAnswer())
        << "the engine did not answer 1.e4; " << desk.Shot("no-answer");
    EXPECT_TRUE(CoachItemsAre(false, true, "menu-serious-game"))
        << "the helpers or Resign are wrong in the running rated game; "
        << desk.Shot("serious-game-menu");
}

// The user resigns the rated game after 1.e4 and the engine's answer: the serious mode ends
// (the helpers are back) and the result is counted, so the rated-game dialog opened again shows
// another record and its Results button (Alt+R) lists the game.
TEST_F(SeriousGamePath, AResignationEndsTheSeriousModeAndIsCounted) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(StartRatedGame()) << desk.Shot("no-rated-game");
    ASSERT_TRUE(PlayE4AndAwaitAnswer())
        << "the engine did not answer 1.e4; " << desk.Shot("no-answer");

    // Game › Resign: the game ends with a message about it, which is confirmed.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", kResignItem, kWait))
        << desk.Shot("no-resign-item");
    const WindowId message = WaitForMessage({portal, frame}, kWait);
    ASSERT_NE(message, 0u) << "resigning showed no message; " << desk.Shot("no-message");
    desk.Shot("resigned");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
    WaitForSettledWindow(frame);

    // The serious mode is over: the helpers are back.
    EXPECT_TRUE(CoachItemsAre(true, false, "menu-after"))
        << "the serious mode stays after the resignation; " << desk.Shot("still-serious");

    // The record counts the lost game: the dialog shows other values, and its Results button
    // lists the game.
    const WindowId rated = OpenRatedGameDialog();
    ASSERT_NE(rated, 0u) << desk.Shot("no-rated-game-again");
    const ScreenImage secondRecord = desk.Screen();
    desk.Shot("second-record", secondRecord);
    const Rect record{dialogArea.x, dialogArea.y, dialogArea.width, dialogArea.height / 2};
    EXPECT_FALSE(secondRecord.DifferenceFrom(firstRecord, record).Empty())
        << "the record did not change; " << desk.Shot("same-record", secondRecord);
    desk.Key("alt+r");
    const WindowId results = WaitForOtherWindow({portal, frame, rated});
    ASSERT_NE(results, 0u) << "no list of rated games; " << desk.Shot("no-results");
    WaitForSettledWindow(results);
    desk.Shot("results");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(results, kWait)) << desk.Shot("results-stay");
    ASSERT_TRUE(desk.WaitForActive(rated, kWait)) << desk.Shot("rated-not-active");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-stays-again");

    // The resigned game is too short to be stored by itself: Quit asks about it, and No ends
    // the program.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    const WindowId question = WaitForMessage({portal, frame}, kWait);
    ASSERT_NE(question, 0u) << "Quit did not ask about the game; " << desk.Shot("no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-not-active");
    desk.Key("alt+n");
    ASSERT_EQ(WaitForEnd(), 0);
}

// The stop button of the tool bar stops the rated game on the user's first turn, before its
// second ply: the serious mode ends, the user is told that the game is not rated, and nothing
// is counted, so the rated-game dialog shows the same record again.
TEST_F(SeriousGamePath, TheStopButtonCancelsTheRatedGameUncounted) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(FindStopButton(stopX, stopY)) << desk.Shot("no-stop-button");

    const WindowId rated = OpenRatedGameDialog();
    ASSERT_NE(rated, 0u) << desk.Shot("no-rated-game");
    dialogArea = desk.WindowRect(rated);
    firstRecord = desk.Screen();
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-stays");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(CoachItemsAre(false, false, "menu-serious"))
        << "the rated game did not enter the serious mode; " << desk.Shot("not-serious");

    // The stop button: the user is told what became of the game, and the helpers are back.
    desk.Click(stopX, stopY);
    ASSERT_TRUE(ConfirmStopMessage("stopped-message"))
        << "the stop told nothing of the rated game; " << desk.Shot("no-stop-message");
    EXPECT_TRUE(CoachItemsAre(true, false, "menu-stopped"))
        << "the stop button did not end the serious mode; " << desk.Shot("still-serious");

    // Nothing was counted: the record reads as before.
    EXPECT_TRUE(RecordIsUnchanged(true, "same-record"))
        << "a cancelled game was counted; " << desk.Shot("record-changed");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
}

// The stop on the user's turn after 1.e4 and the engine's answer (the game's second ply): the
// user is told that the game counts as lost, the serious mode ends, and the record counts it.
TEST_F(SeriousGamePath, TheStopButtonOnTheUsersTurnAfterTheAnswerCountsTheGameAsLost) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(StartRatedGame()) << desk.Shot("no-rated-game");
    ASSERT_TRUE(PlayE4AndAwaitAnswer())
        << "the engine did not answer 1.e4; " << desk.Shot("no-answer");

    desk.Click(stopX, stopY);
    ASSERT_TRUE(ConfirmStopMessage("stopped-lost-message"))
        << "the stop told nothing of the rated game; " << desk.Shot("no-stop-message");
    EXPECT_TRUE(CoachItemsAre(true, false, "menu-stopped"))
        << "the stop button did not end the serious mode; " << desk.Shot("still-serious");
    EXPECT_TRUE(RecordIsUnchanged(false, "lost-record"))
        << "the stopped game was not counted; " << desk.Shot("record-same");
}

// The stop on the engine's turn, while it thinks about its answer to 1.h4 (a move its book does
// not know: at a four-minute level it thinks for seconds): the game has one ply, the user is told
// that it is not rated, the engine's answer never comes, and the record stays.
TEST_F(SeriousGamePath, TheStopButtonOnTheEnginesTurnLeavesTheGameUnrated) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(StartRatedGameAtBlitzLevel("4")) << desk.Shot("no-rated-game");
    const Rect shown = desk.WindowRect(frame);
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return (board = BoardRect(now, shown)).width > 200; }, kWait);
    ASSERT_GT(board.width, 200) << desk.Shot("no-board");

    // 1.h4, and the stop as soon as the move shows, on the engine's turn.
    bool moved = false;
    const ScreenImage played = DragUntilMoved(board, "h2", "h4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    desk.Click(stopX, stopY);
    ASSERT_FALSE(ABlackPieceLeftItsStart(played, board))
        << "the engine answered before the stop; " << desk.Shot("answered-first", played);
    ASSERT_TRUE(ConfirmStopMessage("stopped-unrated-message"))
        << "the stop told nothing of the rated game; " << desk.Shot("no-stop-message");
    EXPECT_FALSE(ABlackPieceLeftItsStart(desk.Screen(), board))
        << "the engine answered after the stop; " << desk.Shot("answered-after-stop");
    EXPECT_TRUE(CoachItemsAre(true, false, "menu-stopped"))
        << "the stop button did not end the serious mode; " << desk.Shot("still-serious");
    EXPECT_TRUE(RecordIsUnchanged(true, "same-record"))
        << "a game stopped at its first ply was counted; " << desk.Shot("record-changed");
}

} // namespace seriousgame
} // namespace desktoptest
