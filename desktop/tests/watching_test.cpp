// Watching a game of the room on the real display, against the project's loopback playing
// server: Orlanda and Grimbald play each other; a double click on Orlanda in the lobby's player
// list follows her game, the server's whole game (1. e4 e5) opens in a watch frame, which asks
// for it and joins, and the players' next moves reach its board and its notation; the window
// manager's close of the frame leaves the game.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>

namespace desktoptest {
namespace watching {
namespace {

using namespace lobbysession;

// The rank icon of Orlanda's row (her rank code 5), as scripts/make-rank-icons.py draws it.
constexpr Rgb kOrlandasIcon{200, 60, 60};
// The player list's first column part that holds the icons.
constexpr int kIconColumnWidth = 24;
// The watched game of the watching scene.
const std::string kWatched = "session=3211";

// The first row of the area holding a pixel of the icon; -1 when none.
int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

// How many pixels differ between the two pictures inside the area.
int CountChanged(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto a = before.At(x, y);
            const auto b = after.At(x, y);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

class WatchingPath : public LobbySessionTest {};

TEST_F(WatchingPath, ADoubleClickOnAPlayingMemberOpensHerGameWhichFollowsTheMoves) {
    StartServer({"--user", "tester:", "--then", "watch-room"});
    // Without the Info page the player list is the central tabs' first, shown.
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const Rect icons{window.x, window.y, kIconColumnWidth, window.height / 2};
    int row = -1;
    const ScreenImage room = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            row = RowOfIcon(now, icons, kOrlandasIcon);
            return row > 0;
        },
        kWait);
    ASSERT_GT(row, 0) << "no row of Orlanda; " << desk.Shot("watch-no-player", room);
    desk.Shot("watch-room", room);

    // A double click on her row follows her game; the watch frame asks for the whole game and
    // joins.
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                      std::to_string(row + 5), "click", "--repeat", "2", "1"});
    ASSERT_TRUE(ServerSaid("FOLLOW user=7002")) << desk.Shot("watch-no-follow");
    ASSERT_TRUE(ServerSaid("WATCHGAME " + kWatched)) << desk.Shot("watch-no-game-request");
    EXPECT_TRUE(ServerSaid("WATCHJOIN " + kWatched)) << desk.Shot("watch-not-joined");
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("watch-no-frame");
    WaitForSettledWindow(frame);
    const Rect watched = desk.WindowRect(frame);
    const ScreenImage opened = desk.SettledScreen(kWait, watched);
    desk.Shot("watch-frame-opened", opened);

    // The players' moves after the record reach the board.
    ASSERT_TRUE(ServerSaid("WATCHMOVE " + kWatched + " f1b5")) << desk.Shot("watch-no-moves");
    bool moved = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChanged(opened, now, watched) > 500; }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the board did not follow; " << desk.Shot("watch-board-still", after);
    desk.Shot("watch-frame-moves", desk.SettledScreen(kWait, watched));

    // The window manager's close ends the watching: the frame goes and leaves the game.
    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("watch-frame-stays");
    EXPECT_TRUE(ServerSaid("WATCHLEAVE " + kWatched)) << desk.Shot("watch-not-left");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("watch-lobby-stays");
}

} // namespace
} // namespace watching
} // namespace desktoptest
