// The move tutor in the product's play window: with stockfish installed, the user chooses
// Window › Panes › Explain All Moves; a pane opens beside the board and lists the candidate
// moves of the start position with their evaluations; after the user's first move and the
// engine's answer it lists the candidates of the new position; the pane's close box closes it.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>

namespace desktoptest {
namespace movetutor {

// The buttons of a pane's title bar, right of its column, and the close box's middle from
// their right edge.
constexpr Rgb kGripperInk{64, 64, 64};
constexpr int kCloseBand = 60;
constexpr int kCloseBoxInset = 7;
// The tutor's engine needs a few depths before its list fills.
constexpr auto kTutorWait = 3 * kWait;
// The height the candidate lines of a position take at least: ten lines of text (the start
// position has twenty legal moves). The lines stand too close for their gaps to count them.
constexpr int kCandidatesHeight = 150;

class MoveTutorPath : public PlayWindowTest {
protected:
    // Window › Panes, then the tutor's item by its marked letter.
    bool ChooseExplainAllMoves(WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
            return false;
        desk.SettledScreen(kWait);
        desk.Key("e");
        return true;
    }
    // The height from the first to the last row of the area holding dark ink.
    static int TextHeight(const ScreenImage& image, const Rect& area) {
        const std::vector<desktop::Span> rows = image.DarkSpans(area, false, 2);
        return rows.empty() ? 0 : rows.back().start + rows.back().length - rows.front().start;
    }
};

TEST_F(MoveTutorPath, TheTutorListsTheCandidateMovesBesideTheBoardAndFollowsTheGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("tutor-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("tutor-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("tutor-no-board", image);
    const ScreenImage before = desk.SettledScreen(kWait);
    const Rect fullBoard = BoardRect(before, window);

    ASSERT_TRUE(ChooseExplainAllMoves(frame)) << desk.Shot("tutor-no-panes-menu");
    bool opened = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window) != fullBoard; }, kWait,
        &opened);
    ASSERT_TRUE(opened) << "the board kept its place: no tutor pane; "
                        << desk.Shot("tutor-no-pane", image);
    WaitForSettledWindow(frame);
    image = desk.Screen();
    const Rect board = BoardRect(image, window);
    // The tutor's pane below the board, as wide as the board's column; its list fills once
    // the tutor's engine has searched the position.
    const Rect list{window.x + 16, board.Bottom() + 100,
                    2 * (board.x + board.width / 2 - window.x) - 60,
                    window.Bottom() - board.Bottom() - 160};
    ASSERT_GT(list.height, 100) << desk.Shot("tutor-no-list-room", image);
    bool listed = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextHeight(now, list) >= kCandidatesHeight; },
        kTutorWait, &listed);
    EXPECT_TRUE(listed) << "the tutor's lines take " << TextHeight(image, list) << " pixels in ("
                        << list.x << "," << list.y << " " << list.width << "x" << list.height
                        << "); " << desk.Shot("tutor-no-candidates", image);
    WaitForSettledWindow(frame);
    desk.Shot("tutor-start-position");

    // The user plays 1.e4: the start position's candidates go while the engine answers, and
    // once the user is to move again the tutor lists the candidates of the new position.
    // Black's pieces are read before the move: a picture after it may already hold the answer
    // (the running clocks keep a busy machine's screen from settling for long).
    const std::string blackBefore = BlackSquares(desk.Screen(), board);
    const auto [fromX, fromY] = SquareCentre(board, "e2");
    const auto [toX, toY] = SquareCentre(board, "e4");
    desk.Drag(fromX, fromY, toX, toY);
    bool answered = false;
    // The engine takes its share of the clock for its first answer, beside the tutor's search.
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BlackSquares(now, board) != blackBefore; },
        3 * kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("tutor-no-answer", image);
    bool relisted = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return TextHeight(now, list) >= kCandidatesHeight; },
        2 * kTutorWait, &relisted);
    EXPECT_TRUE(relisted) << desk.Shot("tutor-no-new-list", image);
    WaitForSettledWindow(frame);
    desk.Shot("tutor-after-move");

    // The pane's close box (its title bar's right button) closes the tutor: the board takes
    // its full place back. (The menu item closes it alike; the running clock keeps the menu's
    // picture from settling here.)
    const int column = 2 * (board.x + board.width / 2 - window.x);
    const Rect titleBar{window.x + column - kCloseBand, board.Bottom() + 8, kCloseBand, kCloseBand};
    const Rect boxes = desk.Screen().FindColour(titleBar, kGripperInk, 4);
    ASSERT_FALSE(boxes.Empty()) << desk.Shot("tutor-no-close-box");
    desk.Click(boxes.Right() - kCloseBoxInset, boxes.y + boxes.height / 2);
    bool closed = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window) == fullBoard; }, kWait,
        &closed);
    EXPECT_TRUE(closed) << desk.Shot("tutor-stays", image);
}

} // namespace movetutor
} // namespace desktoptest
