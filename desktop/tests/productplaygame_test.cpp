// A game in the product's play window, walked from its menus and keys: the user drags e2-e4,
// the engine (stockfish, installed as the user's UCI engine) answers and the clocks run;
// with the clocks paused (Game > Pause Clocks), Edit > Undo Move takes the moves back to the
// start position with the start's times on the clocks and an empty notation; Space
// lets the engine move for the user's side (the sides switch); Ctrl+N asks about the short
// game and, answered No, starts a new game;
// Ctrl+D (Offer Draw) brings the engine's answer; F3 opens the choice of the opponent; Ctrl+0
// (Resign) ends the game with its result, which the notation shows while the clocks stand.
#include "desktop/tests/playwindowtest.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace productplaygame {

// The digits of a stopped clock.
constexpr Rgb kClockDigits{255, 0, 0};

// Whether every piece stands on its start square: the black pieces' ink on ranks 7 and 8,
// a piece on every square of ranks 1 and 2, and ranks 3 to 6 empty.
bool ShowsStartPosition(const ScreenImage& image, const Rect& board) {
    for (char file = 'a'; file <= 'h'; ++file) {
        for (const char rank : {'7', '8'})
            if (!HoldsBlackPiece(image, board, std::string{file, rank}))
                return false;
        for (const char rank : {'1', '2'})
            if (IsEmptySquare(image, board, std::string{file, rank}))
                return false;
        for (const char rank : {'3', '4', '5', '6'})
            if (!IsEmptySquare(image, board, std::string{file, rank}))
                return false;
    }
    return true;
}

// Whether a white piece left its start square (one of ranks 1 and 2 shows an empty square).
bool AWhitePieceLeftItsStart(const ScreenImage& image, const Rect& board) {
    for (char file = 'a'; file <= 'h'; ++file)
        for (const char rank : {'1', '2'})
            if (IsEmptySquare(image, board, std::string{file, rank}))
                return true;
    return false;
}

// Whether the digits of the area are the same in both pictures: no pixel is clearly lit in one
// and clearly dark in the other (a running clock's digits change colour, not shape, and their
// smoothed edges take shades between).
bool SameDigits(const ScreenImage& one, const ScreenImage& other, const Rect& area) {
    const auto brightness = [](Rgb colour) {
        return std::max({colour.red, colour.green, colour.blue});
    };
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const int a = brightness(one.At(x, y));
            const int b = brightness(other.At(x, y));
            if (std::max(a, b) >= 110 && std::min(a, b) < 30)
                return false;
        }
    return true;
}

class ProductPlayGamePath : public PlayWindowGameTest {
protected:
    // How long the clocks are watched for a tick once the game is over.
    static constexpr std::chrono::milliseconds kClockWatch{3000};
    // A running clock changes its digits every second: a band that stays as it is for longer
    // shows clocks that stand.
    static constexpr std::chrono::milliseconds kClockSecond{1500};
    void Drag(const char* from, const char* to) {
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
    }
    // Waits for the condition on the screen; the screen it answered on.
    ScreenImage WaitFor(const std::function<bool(const ScreenImage&)>& condition, bool& met,
                        std::chrono::milliseconds wait = kWait) {
        return desk.WaitForScreen(condition, wait, &met);
    }
    // Waits, as long as the engine may think, for a window of the program beside the portal
    // and the frame (a message the engine's answer brings); 0 when none came.
    WindowId WaitForEngineMessage() {
        const auto end = std::chrono::steady_clock::now() + kEngineAnswerWait;
        do {
            for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
                if (shown != portal && shown != frame)
                    return shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < end);
        return 0;
    }
    // The side column right of the board, where the clocks and the notation stand.
    Rect SideColumn() const {
        return {board.Right() + 20, window.y, window.Right() - board.Right() - 20, window.height};
    }
    // The clocks' band: the side column's top, above the opponent's pane (whose name changes
    // once the engine plays).
    Rect ClockBand() const {
        const Rect side = SideColumn();
        return {side.x, board.y, side.width, board.height / 10};
    }
    // The notation's list of moves: the side column's lower half, below the notation's header.
    Rect MoveList() const {
        const Rect side = SideColumn();
        const int top = board.y + board.height * 46 / 100;
        return {side.x, top, side.width - 30, board.Bottom() - top};
    }
};

TEST_F(ProductPlayGamePath, AMoveAnsweredTakenBackRestoresBoardClocksAndNotation) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    const ScreenImage start = desk.Screen();
    ASSERT_TRUE(ShowsStartPosition(start, board)) << desk.Shot("no-start-position", start);
    desk.Shot("start", start);
    // The layout fits the screen: the window inside it, the whole board inside the window and
    // the clocks' digits beside the board.
    EXPECT_TRUE(window.x >= 0 && window.y >= 0 && window.Right() <= VirtualDisplay::kWidth &&
                window.Bottom() <= VirtualDisplay::kHeight)
        << desk.Shot("window-off-screen", start);
    EXPECT_TRUE(board.x >= window.x && board.y >= window.y && board.Right() <= window.Right() &&
                board.Bottom() <= window.Bottom())
        << desk.Shot("board-cut", start);
    EXPECT_GT(start.CountColour(ClockBand(), kClockDigits, 60), 0)
        << "no clock beside the board; " << desk.Shot("no-clock", start);

    Drag("e2", "e4");
    bool answered = false;
    ScreenImage image = WaitFor(
        [&](const ScreenImage& now) {
            return IsEmptySquare(now, board, "e2") && ABlackPieceLeftItsStart(now, board);
        },
        answered, kEngineAnswerWait);
    ASSERT_TRUE(answered) << "the engine did not answer 1.e4; " << desk.Shot("no-answer", image);
    desk.Shot("answered", image);
    // The clocks run: the user's clock counts on while the user thinks.
    bool running = false;
    image = WaitFor(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(image, ClockBand()).Empty(); },
        running);
    EXPECT_TRUE(running) << "the clocks stand; " << desk.Shot("clocks-stand", image);
    const Rect notation = MoveList();
    EXPECT_FALSE(image.DifferenceFrom(start, notation).Empty())
        << "the notation shows no moves; " << desk.Shot("no-notation", image);

    // The clocks are paused, so that the times the takeback restores stay on them however long
    // the machine takes to show them (a running clock would count on from the start's times
    // within a second). Paused, they stand.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Pause Clocks", kWait))
        << desk.Shot("no-game-menu");
    ScreenImage still = desk.Screen();
    auto stillSince = std::chrono::steady_clock::now();
    bool standing = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            if (!now.DifferenceFrom(still, ClockBand()).Empty()) {
                still = now;
                stillSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - stillSince > kClockSecond;
        },
        kWait, &standing);
    ASSERT_TRUE(standing) << "the clocks run on after Pause Clocks; " << desk.Shot("clocks-run-on");

    bool restored = false;
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Undo Move", kWait))
        << desk.Shot("no-edit-menu");
    image = WaitFor(
        [&](const ScreenImage& now) {
            return ShowsStartPosition(now, board) && SameDigits(now, start, ClockBand());
        },
        restored);
    ASSERT_TRUE(ShowsStartPosition(image, board))
        << "the board is not back at the start; " << desk.Shot("not-back", image);
    EXPECT_TRUE(restored) << "the clocks do not show the start's times; "
                          << desk.Shot("clocks-not-back", image);
    WaitForSettledWindow(frame);
    image = desk.Screen();
    desk.Shot("taken-back", image);
    // The notation is empty again.
    EXPECT_TRUE(image.DifferenceFrom(start, notation).Empty())
        << "the notation still shows moves; " << desk.Shot("notation-stays", image);
}

TEST_F(ProductPlayGamePath, NewGameOfferDrawChangeOpponentSwitchSidesAndResign) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    WaitForSettledWindow(frame);

    // A move and the engine's answer, then Ctrl+N: the short game is asked about, and No
    // gives a new game at the start position.
    Drag("d2", "d4");
    bool moved = false;
    ScreenImage image = WaitFor(
        [&](const ScreenImage& now) {
            return AWhitePieceLeftItsStart(now, board) && ABlackPieceLeftItsStart(now, board);
        },
        moved, kEngineAnswerWait);
    ASSERT_TRUE(moved) << desk.Shot("not-moved", image);
    WaitForSettledWindow(frame);
    desk.Key("ctrl+n");
    const WindowId question = WaitForOtherWindow({portal, frame});
    ASSERT_NE(question, 0u) << "Ctrl+N did not ask about the game; " << desk.Shot("no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("question-not-active");
    desk.Shot("new-game-question");
    // No by its plain letter: the drags that follow find no modifier held.
    desk.Key("n");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait)) << desk.Shot("question-stays");
    bool fresh = false;
    image = WaitFor([&](const ScreenImage& now) { return ShowsStartPosition(now, board); }, fresh,
                    kEngineAnswerWait);
    ASSERT_TRUE(fresh) << "no new game; " << desk.Shot("no-new-game", image);
    desk.Shot("new-game", image);

    // Offer Draw (Ctrl+D) after the engine's answer to 1.e4: the engine answers the offer in a
    // message.
    WaitForSettledWindow(frame);
    Drag("e2", "e4");
    bool answered = false;
    image = WaitFor([&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
                    answered, kEngineAnswerWait);
    ASSERT_TRUE(answered) << "the engine did not answer 1.e4; " << desk.Shot("no-answer", image);
    // Ctrl+D, the key the Game menu shows beside Offer Draw.
    WaitForSettledWindow(frame);
    desk.Key("ctrl+d");
    const WindowId answer = WaitForEngineMessage();
    ASSERT_NE(answer, 0u) << "no answer to the draw offer; " << desk.Shot("no-draw-answer");
    desk.Shot("draw-answer");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(answer, kWait)) << desk.Shot("draw-answer-stays");

    // F3: the choice of the opponent engine.
    WaitForSettledWindow(frame);
    desk.Key("F3");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << "F3 showed no choice of the opponent; " << desk.Shot("no-chooser");
    desk.Shot("opponent-choice");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");

    // Space: the engine moves for White, the user's side; the user plays Black.
    WaitForSettledWindow(frame);
    const ScreenImage before = desk.Screen();
    desk.Key("space");
    bool switched = false;
    image =
        WaitFor([&](const ScreenImage& now) { return !now.DifferenceFrom(before, board).Empty(); },
                switched, kEngineAnswerWait);
    ASSERT_TRUE(switched) << "the engine did not move for White; "
                          << desk.Shot("not-switched", image);
    desk.Shot("sides-switched", image);

    // Resign (Ctrl+0, the key the Game menu shows beside it): the game ends with its result,
    // which the program confirms in a message.
    WaitForSettledWindow(frame);
    const ScreenImage beforeResigning = desk.Screen();
    desk.Key("ctrl+0");
    const WindowId result = WaitForEngineMessage();
    ASSERT_NE(result, 0u) << "resigning showed nothing; " << desk.Shot("no-result");
    desk.Shot("resigned");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(result, kWait)) << desk.Shot("result-stays");

    // The game is over: the notation takes the result and no clock runs on.
    WaitForSettledWindow(frame);
    const ScreenImage ended = desk.Screen();
    EXPECT_FALSE(ended.DifferenceFrom(beforeResigning, MoveList()).Empty())
        << "the notation shows no result; " << desk.Shot("no-result-in-notation", ended);
    bool ticked = false;
    const ScreenImage watched = WaitFor(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(ended, ClockBand()).Empty(); },
        ticked, kClockWatch);
    EXPECT_FALSE(ticked) << "a clock runs after the resignation; "
                         << desk.Shot("clock-runs", watched);
    desk.Shot("game-over", watched);
}

} // namespace productplaygame
} // namespace desktoptest
