// The talking opponent in the product's play window: with "Talk" off and "Garrulous" on (the
// settings file a user's earlier run left), the user opens the chat pane, plays the queen's
// knight into the opponent's half, and the opponent's quoted remark shows in the chat pane.
#include "desktop/tests/playwindowtest.h"

#include "app/settings/rzconfig.h"

#include <fstream>

namespace desktoptest {
namespace talkingopponent {

class TalkingOpponentPath : public PlayWindowTest {
protected:
    // Installs stockfish as the user's engine and leaves the talk settings of an earlier run;
    // false when stockfish is not installed.
    bool Prepare() {
        if (!InstallStockfish())
            return false;
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
        settings.OpenGroup(SString("QuarnGeneral"));
        settings.WriteBool(SString("Talk"), false);
        settings.WriteBool(SString("Chatter"), true);
        settings.WriteBool(SString("Garrulous"), true);
        settings.Flush();
        return true;
    }
    // Drags a piece and waits until the engine's answer moved a black piece.
    bool PlayAndWaitForAnswer(const Rect& board, const char* from, const char* to,
                              std::chrono::milliseconds wait = kEngineAnswerWait) {
        const std::string before = BlackSquares(desk.SettledScreen(kWait), board);
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
        bool answered = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return BlackSquares(now, board) != before; }, wait,
            &answered);
        return answered;
    }
};

TEST_F(TalkingOpponentPath, TheOpponentsQuotedRemarkShowsInTheChatPane) {
    if (!Prepare())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("talk-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("talk-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("talk-no-board", image);
    const int fullHeight = BoardRect(image, window).height;
    ASSERT_TRUE(ClickPaneMenuEntry(frame, kChatEntry)) << desk.Shot("talk-no-pane-menu");
    bool chatShown = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).height < fullHeight - 20; },
        kWait, &chatShown);
    ASSERT_TRUE(chatShown) << desk.Shot("talk-no-chat", image);
    WaitForSettledWindow(frame);
    image = desk.Screen();
    const Rect board = BoardRect(image, window);
    // The chat strip below the board.
    const Rect chat{window.x + 8, board.Bottom() + 40, board.Right() - window.x,
                    window.Bottom() - board.Bottom() - 60};
    ASSERT_GT(chat.height, 20) << desk.Shot("talk-no-strip", image);

    const std::string start = BlackSquares(image, board);
    ASSERT_TRUE(PlayAndWaitForAnswer(board, "b1", "c3"))
        << "the engine did not answer; " << start << " " << desk.Shot("talk-no-answer-1");
    // A knight in the opponent's half with the queens on the board: a remark, shown as soon as
    // the move is made. The opponent remarks by chance unless garrulous, so the knight goes
    // back and comes again a few times when it says nothing.
    bool remark = false;
    for (int attempt = 0; attempt < 4 && !remark; ++attempt) {
        if (attempt > 0) {
            // The engine takes longer over its moves as the game goes on.
            ASSERT_TRUE(PlayAndWaitForAnswer(board, "b5", "c3", 3 * kEngineAnswerWait))
                << "the engine did not answer; " << desk.Shot("talk-no-answer-back");
        }
        WaitForSettledWindow(frame);
        const ScreenImage beforeRemark = desk.Screen();
        const std::string blackBefore = BlackSquares(beforeRemark, board);
        const auto [fromX, fromY] = SquareCentre(board, "c3");
        const auto [toX, toY] = SquareCentre(board, "b5");
        desk.Drag(fromX, fromY, toX, toY);
        image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return !now.DifferenceFrom(beforeRemark, chat).Empty() &&
                       !now.DarkSpans(chat, true, 2).empty();
            },
            kWait, &remark);
        if (!remark) {
            // The engine answers the knight's move before it goes back.
            desk.WaitForScreen(
                [&](const ScreenImage& now) { return BlackSquares(now, board) != blackBefore; },
                3 * kEngineAnswerWait);
        }
    }
    EXPECT_TRUE(remark) << "no remark in the chat pane; " << desk.Shot("talk-no-remark", image);
    WaitForSettledWindow(frame);
    desk.Shot("talking-opponent");
}

} // namespace talkingopponent
} // namespace desktoptest
