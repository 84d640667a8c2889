// The coach in the product's play window: with stockfish installed as the opponent at a one
// minute level, the user plays 1.e4, the engine answers, and the user's 2.Ba6 gives the bishop
// away; the engine's evaluations of the reply reach the coach, which holds the reply and opens
// its warning window beside the board. Escape goes on with the move, and the reply comes.
#include "desktop/tests/playwindowtest.h"

#include <string>

namespace desktoptest {
namespace coachwarning {

class CoachWarningPath : public PlayWindowGameTest {};

TEST_F(CoachWarningPath, ABlunderAfterTheEnginesAnswerOpensTheCoachsWarning) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);

    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("no-e4");
    bool answered = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer 1.e4; " << desk.Shot("no-answer", image);
    WaitForSettledWindow(frame);

    // The bishop goes where a pawn or a knight takes it.
    DragUntilMoved(board, "f1", "a6", moved);
    ASSERT_TRUE(moved) << desk.Shot("no-ba6");
    const WindowId warning = WaitForOtherWindow({portal, frame});
    ASSERT_NE(warning, 0) << "the coach did not warn; " << desk.Shot("no-warning");
    EXPECT_NE(desk.WindowTitle(warning).find("Coach"), std::string::npos)
        << desk.WindowTitle(warning) << "; " << desk.Shot("not-the-coach");
    WaitForSettledWindow(warning);
    const ScreenImage warned = desk.Screen();
    desk.Shot("coach-warning", warned);
    // The warning opens beside the board, at the height of its top edge: the whole board shows.
    const Rect placed = desk.WindowRect(warning);
    EXPECT_GE(placed.x, board.Right()) << desk.Shot("warning-over-the-board", warned);
    EXPECT_LE(placed.Right(), desk.WindowRect(frame).Right());

    // Escape goes on with the move: the warning closes and the held reply comes.
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(warning, kWait)) << desk.Shot("warning-stays");
    // The black pieces of files a to f (the warning stood over the others): the reply takes the
    // bishop or moves elsewhere.
    const auto leftFiles = [&](const ScreenImage& shown) {
        return BlackSquares(shown, board).substr(0, 48);
    };
    bool replied = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return leftFiles(now) != leftFiles(warned); },
        kEngineAnswerWait, &replied);
    EXPECT_TRUE(replied) << "the engine did not answer 2.Ba6; " << desk.Shot("no-reply", image);
    desk.Shot("replied", image);
}

} // namespace coachwarning
} // namespace desktoptest
