// The product's play window: Play on the portal opens it; the pane menu of a pane's gripper
// shows its chat and engine-text panes beside the board; the user drags e2-e4 and the program's
// engine (stockfish, installed as the user's UCI engine) answers with a black move while its
// text messages reach the engine-text pane.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <fstream>

namespace desktoptest {
namespace {

class ProductPlayPath : public PlayWindowTest {};

TEST_F(ProductPlayPath, ThePanesShowAndTheEngineAnswersAMove) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("no-board", image);
    const int fullHeight = BoardRect(image, window).height;

    // The chat pane takes a strip below the board, which grows smaller.
    ASSERT_TRUE(ClickPaneMenuEntry(frame, kChatEntry)) << desk.Shot("no-pane-menu");
    bool chatShown = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).height < fullHeight - 20; },
        kWait, &chatShown);
    ASSERT_TRUE(chatShown) << "the chat pane did not show; " << desk.Shot("no-chat", image);
    WaitForSettledWindow(frame);
    const ScreenImage withChat = desk.Screen();
    ASSERT_TRUE(ClickPaneMenuEntry(frame, kEngineTextEntry)) << desk.Shot("no-pane-menu-2");
    bool textShown = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect right{window.x + window.width / 2, window.y, window.width / 2,
                             window.height};
            return !now.DifferenceFrom(withChat, right).Empty();
        },
        kWait, &textShown);
    ASSERT_TRUE(textShown) << "the engine-text pane did not show; "
                           << desk.Shot("no-engine-text", image);
    WaitForSettledWindow(frame);
    image = desk.Screen();
    desk.Shot("panes", image);

    const Rect board = BoardRect(image, window);
    ASSERT_GT(board.width, 100) << desk.Shot("board-gone", image);
    // A move the opening book has no answer to, so that the engine searches and says so.
    const auto [fromX, fromY] = SquareCentre(board, "h2");
    const auto [toX, toY] = SquareCentre(board, "h4");
    desk.Drag(fromX, fromY, toX, toY);
    bool answered = false;
    const ScreenImage answer = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer; " << desk.Shot("no-answer", answer);
    // The engine's messages fill the engine-text pane at the foot of the side column.
    const Rect textPane{window.x + window.width * 2 / 3, window.y + window.height * 85 / 100,
                        window.width / 3, window.height / 10};
    bool engineText = false;
    const ScreenImage withText = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DarkSpans(textPane, false, 2).size() >
                   image.DarkSpans(textPane, false, 2).size();
        },
        kWait, &engineText);
    EXPECT_TRUE(engineText) << "no engine text; " << desk.Shot("no-engine-text-lines", withText);
    WaitForSettledWindow(frame);
    desk.Shot("engine-answered");
}

} // namespace
} // namespace desktoptest
