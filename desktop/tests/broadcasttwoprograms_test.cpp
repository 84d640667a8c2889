// A broadcast between two real programs, each with a home of its own: a staff member starts a
// broadcast (File › New › Broadcast), which the loopback server hands back to him as his
// session and announces to the other program in his room. The viewer's program opens the
// broadcast in a watch window of its own, which asks for the game and joins; every move the
// broadcaster plays on his board, from the first to the mate, reaches the viewer's board, and
// the viewer's notation says how the game ended.
#include "desktop/tests/servergametwoprograms.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// Broadcast is the second item of File › New, which opens with no item marked.
constexpr int kDownsToBroadcast = 2;
// Each window takes half the screen's width, the broadcaster's on the left.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 960;

class BroadcastTwoProgramsPath : public TwoProgramsTest {
protected:
    BroadcastTwoProgramsPath() {
        white.name = "caster";
        black.name = "viewer";
        // The viewer's window shows White at the bottom.
        black.white = true;
    }
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        // What the server said after the last line the path waited for, too.
        if (HasFailure() && !ServerSaid("\x01", std::chrono::seconds(2)))
            for (const std::string& line : said)
                std::cout << "server: " << line << "\n";
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    // Lays the player's new window out at the left edge given.
    void Place(Player& player, WindowId window, int left) {
        player.frame = window;
        // The window manager may still place the new window: it is moved until it stands.
        const auto placed = [&](const Rect& rect) {
            return rect.width <= kFrameWidth && rect.x >= left - 10 && rect.x <= left + 10;
        };
        bool laidOut = false;
        for (int attempt = 0; attempt < 5 && !laidOut; ++attempt) {
            desk.MoveWindow(window, left, 0);
            desk.ResizeWindow(window, kFrameWidth, kFrameHeight);
            laidOut = desk.WaitForRect(window, placed, std::chrono::seconds(5));
        }
        ASSERT_TRUE(laidOut) << desk.Shot(player.name + "-not-laid-out");
    }
    // Waits for the board of the player's window, standing in two pictures in a row.
    void WaitForBoard(Player& player) {
        bool found = false;
        const ScreenImage image = desk.WaitForScreen(
            [&](const ScreenImage& now) {
                player.window = desk.WindowRect(player.frame);
                const Rect board = BoardRect(now, player.window);
                const bool same = board == player.board && board.width > 150 &&
                                  board.x >= player.window.x &&
                                  board.Right() <= player.window.x + player.window.width * 3 / 4;
                player.board = board;
                return same;
            },
            kWait, &found);
        ASSERT_TRUE(found) << desk.Shot(player.name + "-no-board", image);
    }
    std::chrono::steady_clock::time_point started;
};

TEST_F(BroadcastTwoProgramsPath, TheViewerFollowsTheBroadcastFromItsFirstMoveToItsEnd) {
    StartServer({"--rooms", "--user", "caster:", "--user", "viewer:", "--staff", "caster:10",
                 "--broadcast-handover"});
    for (Player* player : {&white, &black}) {
        ASSERT_NO_FATAL_FAILURE(LogOn(*player));
        ASSERT_TRUE(ServerSaid("ENTER 10")) << desk.Shot(player->name + "-not-in-the-hall");
    }
    // The viewer's lobby and start window wait aside, mostly off the screen.
    desk.MoveWindow(black.lobby, 1560, 960);
    desk.MoveWindow(black.portal, 1560, 960);
    // File › New › Broadcast in the broadcaster's lobby: the start dialog with its defaults, OK.
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(white.program->Pid());
    ASSERT_TRUE(desk.ClickMenuPath(white.lobby, lobbysession::LobbyMenus(), "File", "New", kWait))
        << desk.Shot("no-new-menu");
    WaitForSettledWindow(white.lobby);
    for (int i = 0; i < kDownsToBroadcast; ++i)
        desk.Key("Down");
    desk.Key("Return");
    const WindowId dialog = WaitForOtherWindowOf(white, before);
    ASSERT_NE(dialog, 0u) << desk.Shot("no-broadcast-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("broadcast-dialog-inactive");
    WaitForSettledWindow(dialog);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("broadcast-dialog-stays");
    ASSERT_TRUE(ServerSaid("BROADCAST HANDED")) << desk.Shot("broadcast-not-handed");
    ASSERT_TRUE(ServerSaid("BROADCAST ANNOUNCED")) << desk.Shot("broadcast-not-announced");
    // Both windows of the broadcast open: the broadcaster's, and the viewer's, which joins.
    // Both are laid out once both stand: each opens over the whole screen.
    const WindowId cast = WaitForOtherWindowOf(white, before);
    ASSERT_NE(cast, 0u) << desk.Shot("no-broadcaster-window");
    ASSERT_TRUE(ServerSaid("BROADCAST JOIN")) << desk.Shot("viewer-not-joined");
    const WindowId watch = WaitForOtherWindowOf(black, {black.portal, black.lobby});
    ASSERT_NE(watch, 0u) << desk.Shot("no-viewer-window");
    ASSERT_NO_FATAL_FAILURE(Place(black, watch, kFrameWidth));
    ASSERT_NO_FATAL_FAILURE(Place(white, cast, 0));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(white));
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(black));
    desk.Shot("windows", desk.Screen());
    // The broadcaster plays both sides; each move reaches the viewer's board.
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "g7", "g5"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d2", "d4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "f7", "f6"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d1", "h5"));
    // The viewer's notation says the end in words after the mating move.
    std::string text;
    EXPECT_TRUE(
        NotationEndsWith(*black.program, watch, "3.Qh5# Checkmate. White wins.", "1-0", text))
        << "the end is not in the viewer's notation: " << text << " "
        << desk.Shot("viewer-end-not-said");
    desk.Shot("viewer-end");
}

} // namespace
} // namespace desktoptest
