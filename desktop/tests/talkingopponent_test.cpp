// The talking opponent in the product's play window: with "Talk" off and "Garrulous" on (the
// settings file a user's earlier run left), the user opens the chat pane, plays the queen's
// knight into the opponent's half, and the opponent's quoted remark shows in the chat pane.
#include "desktop/tests/desktoptest.h"

#include "app/settings/rzconfig.h"

#include <fstream>

namespace desktoptest {
namespace talkingopponent {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr Rgb kPlayDarkSquare{205, 91, 78};
constexpr int kSquareTolerance = 6;
constexpr auto kEngineAnswerWait = 3 * kWait;
constexpr Rgb kBlackPieceInk{25, 25, 25};
constexpr int kBlackPieceTolerance = 40;
// The gripper buttons of the top right pane and the chat's entry in its pane menu.
constexpr Rgb kGripperInk{64, 64, 64};
constexpr int kGripperButtonWidth = 23;
constexpr int kGripperBand = 60;
constexpr int kGripperSearchHeight = 120;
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

// The squares that show a black piece's dark body (a white piece shows only its outline), as a
// 64-character map.
std::string BlackSquares(const ScreenImage& image, const Rect& board) {
    std::string map;
    for (int square = 0; square < 64; ++square) {
        const char name[3] = {static_cast<char>('a' + square / 8),
                              static_cast<char>('1' + square % 8), 0};
        const auto [x, y] = SquareCentre(board, name);
        const int half = board.width / 16 - 4;
        const Rect area{x - half, y - half, 2 * half, 2 * half};
        map += image.CountColour(area, kBlackPieceInk, kBlackPieceTolerance) >
                       area.width * area.height / 6
                   ? 'b'
                   : '.';
    }
    return map;
}

class TalkingOpponentPath : public DesktopTest {
protected:
    // Installs stockfish as the user's engine and leaves the talk settings of an earlier run;
    // false when stockfish is not installed.
    bool Prepare() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
        settings.OpenGroup(SString("QuarnGeneral"));
        settings.WriteBool(SString("Talk"), false);
        settings.WriteBool(SString("Chatter"), true);
        settings.WriteBool(SString("Garrulous"), true);
        settings.Flush();
        return true;
    }
    // Opens the pane menu of the top right pane's gripper and clicks its entry.
    bool ClickPaneMenuEntry(WindowId frame, int entry) {
        const Rect window = desk.WindowRect(frame);
        const ScreenImage closed = desk.SettledScreen(kWait);
        const Rect band{window.Right() - kGripperBand, window.y, kGripperBand,
                        kGripperSearchHeight};
        const Rect ink = closed.FindColour(band, kGripperInk, 4);
        if (ink.Empty())
            return false;
        desk.Click(window.Right() - kGripperButtonWidth - kGripperButtonWidth / 2, ink.y + 2);
        Rect menu;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                menu = now.DifferenceFrom(closed, window);
                return Desktop::IsPainted(now, menu) &&
                       static_cast<int>(desk.MenuItems(menu, now).size()) > entry;
            },
            kWait);
        desk.MoveMouse(menu.x - 60, menu.y + menu.height / 2);
        const ScreenImage open = desk.SettledScreen(kWait);
        menu = open.DifferenceFrom(closed, window);
        const std::vector<Rect> items = desk.MenuItems(menu, open);
        if (items.size() < 3)
            return false;
        int pitch = menu.height;
        for (std::size_t i = 1; i < items.size(); ++i)
            pitch = std::min(pitch, items[i].y - items[i - 1].y);
        const int firstCentre = items[1].y + items[1].height / 2 - pitch;
        desk.Click(menu.x + menu.width / 2, firstCentre + entry * pitch);
        return true;
    }
    // Drags a piece and waits until the engine's answer moved a black piece.
    bool PlayAndWaitForAnswer(const Rect& board, const char* from, const char* to) {
        const std::string before = BlackSquares(desk.SettledScreen(kWait), board);
        const auto [fromX, fromY] = SquareCentre(board, from);
        const auto [toX, toY] = SquareCentre(board, to);
        desk.Drag(fromX, fromY, toX, toY);
        bool answered = false;
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return BlackSquares(now, board) != before; },
            kEngineAnswerWait, &answered);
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
    WaitForSettledWindow(frame);
    const ScreenImage beforeRemark = desk.Screen();
    // A knight in the opponent's half with the queens on the board: a remark in garrulous mode,
    // shown as soon as the move is made.
    const auto [fromX, fromY] = SquareCentre(board, "c3");
    const auto [toX, toY] = SquareCentre(board, "b5");
    desk.Drag(fromX, fromY, toX, toY);
    bool remark = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(beforeRemark, chat).Empty() &&
                   !now.DarkSpans(chat, true, 2).empty();
        },
        kWait, &remark);
    EXPECT_TRUE(remark) << "no remark in the chat pane; " << desk.Shot("talk-no-remark", image);
    WaitForSettledWindow(frame);
    desk.Shot("talking-opponent");
}

} // namespace talkingopponent
} // namespace desktoptest
