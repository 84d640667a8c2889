// The training of the current game in the play window: with stockfish as the opponent at a one
// minute level the user plays 1.e4 and the engine answers. Game › Current Game Training shows
// the game so far with its diagram; the user asks to learn the game's moves and confirms. A new
// game starts: the user's 1.d4 leaves the game's line, the opening coach says so and takes it
// back; the user's 1.e4 is answered from the line with the engine's reply of the game.
#include "desktop/tests/playwindowtest.h"

#include <string>

namespace desktoptest {
namespace currentgametraining {

class CurrentGameTrainingPath : public PlayWindowGameTest {};

TEST_F(CurrentGameTrainingPath, TheGameSoFarBecomesTheLineTheProgramAnswersFrom) {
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
    const std::string reply = BlackSquares(desk.Screen(), board);
    desk.Shot("game-so-far");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Current Game Training", kWait))
        << desk.Shot("no-game-menu");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "the command showed nothing; " << desk.Shot("no-dialog");
    EXPECT_EQ(desk.WindowTitle(dialog), "Starting position") << desk.Shot("not-training-dialog");
    WaitForSettledWindow(dialog);
    // The keys go to the dialog only once it has the focus.
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("dialog-not-active");
    const ScreenImage asked = desk.SettledScreen(kWait);
    desk.Shot("current-game-dialog", asked);
    // Learn the game's moves (the box is ticked, as the tree says), then OK.
    const Accessible boxes = TreeWindow(Tree(), dialog);
    ASSERT_TRUE(boxes) << "the dialog is not in the tree;\n" << Tree().Describe();
    const std::size_t tickedBefore = TickedBoxes(Tree(), boxes).size();
    desk.Key("alt+l");
    ASSERT_TRUE(WaitUntil([&] { return TickedBoxes(Tree(), boxes).size() > tickedBefore; }))
        << "alt+l did not tick the learning box;\n"
        << Tree().Describe(boxes) << desk.Shot("not-learning");
    desk.Shot("current-game-dialog-learning", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");

    // A new game from the start.
    bool restarted = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !ABlackPieceLeftItsStart(now, board) && !IsEmptySquare(now, board, "e2");
        },
        kWait, &restarted);
    ASSERT_TRUE(restarted) << "no new game started; " << desk.Shot("not-restarted", image);
    WaitForSettledWindow(frame);

    // 1.d4 is not the game's move: the opening coach takes it back with its default button.
    DragUntilMoved(board, "d2", "d4", moved);
    ASSERT_TRUE(moved) << desk.Shot("no-d4");
    const WindowId coach = WaitForOtherWindow({portal, frame});
    ASSERT_NE(coach, 0u) << "the move off the line went unnoticed; " << desk.Shot("no-coach");
    EXPECT_EQ(desk.WindowTitle(coach), "The Coach warns:") << desk.Shot("not-the-coach");
    WaitForSettledWindow(coach);
    ASSERT_TRUE(desk.WaitForActive(coach, kWait)) << desk.Shot("coach-not-active");
    desk.Shot("current-game-coach");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(coach, kWait)) << desk.Shot("coach-stays");
    bool takenBack = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "d4") && !IsEmptySquare(now, board, "d2");
        },
        kWait, &takenBack);
    ASSERT_TRUE(takenBack) << "1.d4 was not taken back; " << desk.Shot("not-taken-back", image);
    WaitForSettledWindow(frame);

    // 1.e4 is the game's move: the answer is the game's reply.
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("no-second-e4");
    bool sameReply = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BlackSquares(now, board) == reply; }, kWait,
        &sameReply);
    EXPECT_TRUE(sameReply) << "the answer is not the game's reply; "
                           << desk.Shot("other-reply", image);
    desk.Shot("line-answered", image);
}

} // namespace currentgametraining
} // namespace desktoptest
