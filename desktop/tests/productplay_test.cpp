// The product's play window: Play on the portal opens it; the pane menu of a pane's gripper
// shows its chat and engine-text panes beside the board; the user drags e2-e4 and the program's
// engine (stockfish, installed as the user's UCI engine) answers with a black move while its
// text messages reach the engine-text pane.
#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <fstream>

namespace desktoptest {
namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
// The play board's dark squares and the ink of the black pieces.
constexpr Rgb kPlayDarkSquare{205, 91, 78};
constexpr int kSquareTolerance = 6;
constexpr Rgb kBlackPieceInk{25, 25, 25};
constexpr int kBlackPieceTolerance = 40;
// The engine's first answer includes the engine's start and a search at the level's seconds
// per move.
constexpr auto kEngineAnswerWait = 3 * kWait;
// The ink of the gripper buttons (the pane menu's triangle and the close cross), the width
// of one button, and the band at the window's right edge where the top gripper's stand.
constexpr Rgb kGripperInk{64, 64, 64};
constexpr int kGripperButtonWidth = 23;
constexpr int kGripperBand = 60;
constexpr int kGripperSearchHeight = 120;
// The entries of the pane menu, in slot order: notation (0), clock (2), evaluation profile (3),
// stake display (4), engine text (5), chat (13), ...
constexpr int kEngineTextEntry = 4;
constexpr int kChatEntry = 5;

Rect BoardRect(const ScreenImage& image, const Rect& frame) {
    return image.FindColour(frame, kPlayDarkSquare, kSquareTolerance);
}

std::pair<int, int> SquareCentre(const Rect& board, const char* square) {
    const int file = square[0] - 'a';
    const int rank = square[1] - '1';
    return {board.x + board.width * (2 * file + 1) / 16,
            board.y + board.height * (2 * (7 - rank) + 1) / 16};
}

// Whether the square shows a black piece's dark body.
bool HoldsBlackPiece(const ScreenImage& image, const Rect& board, const std::string& square) {
    const auto [x, y] = SquareCentre(board, square.c_str());
    const int half = board.width / 16 - 4;
    const Rect area{x - half, y - half, 2 * half, 2 * half};
    return image.CountColour(area, kBlackPieceInk, kBlackPieceTolerance) >
           area.width * area.height / 20;
}

bool ABlackPieceLeftItsStart(const ScreenImage& image, const Rect& board) {
    for (const char rank : {'7', '8'})
        for (char file = 'a'; file <= 'h'; ++file)
            if (!HoldsBlackPiece(image, board, std::string{file, rank}))
                return true;
    return false;
}

class ProductPlayPath : public DesktopTest {
protected:
    // Installs stockfish as the user's UCI engine; false when it is not installed.
    bool InstallStockfish() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        return true;
    }
    // Opens the pane menu of the top right pane's gripper and clicks its entry; false when the
    // gripper or the menu was not found.
    bool ClickPaneMenuEntry(WindowId frame, int entry) {
        const Rect window = desk.WindowRect(frame);
        const ScreenImage closed = desk.SettledScreen(kWait);
        const Rect band{window.Right() - kGripperBand, window.y, kGripperBand,
                        kGripperSearchHeight};
        const Rect ink = closed.FindColour(band, kGripperInk, 4);
        if (ink.Empty())
            return false;
        // The menu button stands left of the close button at the gripper's right end.
        desk.Click(window.Right() - kGripperButtonWidth - kGripperButtonWidth / 2, ink.y + 2);
        Rect menu;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                menu = now.DifferenceFrom(closed, window);
                return Desktop::IsPainted(now, menu) &&
                       static_cast<int>(desk.MenuItems(menu, now).size()) > entry;
            },
            kWait);
        // The pointer leaves the menu, so that no row stands highlighted, and the settled
        // picture (the menu may still be painting its last rows) tells its rows.
        desk.MoveMouse(menu.x - 60, menu.y + menu.height / 2);
        const ScreenImage open = desk.SettledScreen(kWait);
        menu = open.DifferenceFrom(closed, window);
        const std::vector<Rect> items = desk.MenuItems(menu, open);
        if (items.size() < 3)
            return false;
        // The rows stand at one pitch; the rows' texts may touch, so the entry's row is found
        // by the pitch from the second row (the first may carry a taller check mark).
        int pitch = menu.height;
        for (std::size_t i = 1; i < items.size(); ++i)
            pitch = std::min(pitch, items[i].y - items[i - 1].y);
        const int firstCentre = items[1].y + items[1].height / 2 - pitch;
        desk.Click(menu.x + menu.width / 2, firstCentre + entry * pitch);
        return true;
    }
};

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
    const auto [fromX, fromY] = SquareCentre(board, "e2");
    const auto [toX, toY] = SquareCentre(board, "e4");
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
