// The move tutor (Window › Panes › Explain All Moves) opened before a rated game stands hidden
// while the game runs; when the tool bar's stop ends the game after 1.e4 and the engine's
// answer, the tutor comes back with the game as played: the position after the answer and its
// candidate moves, not the start's "1." over an empty list.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>

namespace desktoptest {
namespace movetutorafterstop {

// The tool bar's icons right of the menu titles: their band from the frame's top, their ink
// and the narrowest icon (the bar's grip is narrower).
constexpr int kIconTop = 6;
constexpr int kIconHeight = 12;
constexpr int kIconInk = 180;
constexpr int kIconWidth = 6;
// The tutor's list below its position and status lines, under the board; the rows of
// candidates it shows once it has analysed the position: rows of ink apart by a pixel at least
// (the rows' pitch leaves one or two pixels between a descender and the next row's capitals).
constexpr int kListBelowBoard = 150;
constexpr std::size_t kFewestCandidateRows = 5;
constexpr int kListInset = 24;

class MoveTutorAfterStopPath : public PlayWindowGameTest {
protected:
    // The centre of the stop button, the first of the tool bar right of the menu titles.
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
    // The tutor's list: below the board, inside the list's frame, left of the board's right
    // edge.
    Rect TutorList() const {
        const int top = board.Bottom() + kListBelowBoard;
        return Rect{window.x + kListInset, top, board.Right() - window.x - 2 * kListInset,
                    window.Bottom() - 2 * kListInset - top};
    }
    // Waits for the board (the window may lay its panes out anew) and keeps its place.
    bool FindBoard() {
        window = desk.WindowRect(frame);
        bool found = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return (board = BoardRect(now, window)).width > 200; },
            kWait, &found);
        return found;
    }
};

TEST_F(MoveTutorAfterStopPath, TheTutorOpenBeforeAStoppedRatedGameShowsTheGameAsPlayed) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);
    int stopX = 0, stopY = 0;
    ASSERT_TRUE(FindStopButton(stopX, stopY)) << desk.Shot("no-stop-button");

    // The tutor lists the start's candidates.
    const int fullWidth = board.width;
    ASSERT_TRUE(PressSubMenuItem(frame, "Window", "Panes", "Explain All Moves"))
        << desk.Shot("no-tutor-item");
    // The board makes room for the tutor below it.
    bool roomMade = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            board = BoardRect(now, window);
            return board.width > 200 && board.width < fullWidth * 3 / 4;
        },
        kWait, &roomMade);
    ASSERT_TRUE(roomMade) << desk.Shot("no-tutor-below-the-board");
    // The tutor stands below a board it made room for; the board is found anew on each look,
    // as the window lays its panes out again when the game ends.
    const auto listsCandidates = [&](const ScreenImage& now) {
        board = BoardRect(now, window);
        return board.width > 200 && board.width < fullWidth * 3 / 4 &&
               now.DarkSpans(TutorList(), false, 0).size() >= kFewestCandidateRows;
    };
    bool listed = false;
    ScreenImage shown = desk.WaitForScreen(listsCandidates, kEngineAnswerWait, &listed);
    ASSERT_TRUE(listed) << "the tutor lists nothing at the start; "
                        << desk.Shot("no-start-candidates", shown);
    desk.Shot("tutor-at-start", shown);

    // A rated game, 1.e4 and the engine's answer.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "New", "Rated Game")) << desk.Shot("no-rated");
    const WindowId rated = WaitForOtherWindow({portal, frame});
    ASSERT_NE(rated, 0u) << desk.Shot("no-rated-dialog");
    ASSERT_TRUE(desk.WaitForActive(rated, kWait)) << desk.Shot("rated-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-stays");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(FindBoard()) << desk.Shot("no-board-in-rated-game");
    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("not-moved");
    bool answered = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-answer", shown);
    WaitForSettledWindow(frame);

    // The stop: the tutor comes back and lists the candidates of White's second move.
    desk.Click(stopX, stopY);
    WaitForSettledWindow(frame);
    ASSERT_TRUE(FindBoard()) << desk.Shot("no-board-after-stop");
    ASSERT_TRUE(ABlackPieceLeftItsStart(desk.Screen(), board))
        << "the stop took the game's moves back; " << desk.Shot("moves-gone");
    listed = false;
    shown = desk.WaitForScreen(listsCandidates, kEngineAnswerWait, &listed);
    EXPECT_TRUE(listed) << "the tutor lists nothing after the stopped game; "
                        << desk.Shot("no-candidates-after-stop", shown);
    desk.Shot("tutor-after-stop", shown);
}

} // namespace movetutorafterstop
} // namespace desktoptest
