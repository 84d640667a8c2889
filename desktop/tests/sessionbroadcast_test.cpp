// A streamed game watched on the real display, against the project's loopback playing server
// and media host: the game list's first game (the watching scene's game between Orlanda and
// Grimbald) is broadcast on a channel of the media host; a double click on it opens the watch
// frame and asks the server for the game's stream, whose publishing point opens in the frame's
// streaming pane: the channel's colour bars play there, and the players' moves reach the
// frame's board; closing the frame ends the watching.
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The central tabs' Games tab and the list's first row, in thousandths of the lobby window.
constexpr int kStreamedGamesTabX = 60;
constexpr int kStreamedGamesTabY = 41;
constexpr int kStreamedRowX = 60;
constexpr int kStreamedRowY = 109;
// The watched game of the watching scene and the channel its broadcast plays on.
const std::string kStreamedGame = "session=3211";
const std::string kGameChannel = "ORLANDA0GAME";

// Pixels of the colour bars' yellow bar (videotestsrc's 191, 191, 0 or brighter) in the area.
int CountYellowBar(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); y += 2)
        for (int x = area.x; x < area.Right(); x += 2) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 170 && pixel.green > 170 && pixel.blue < 60 ? 1 : 0;
        }
    return count;
}

// How many pixels differ between the two pictures inside the area.
int CountChangedPixels(const ScreenImage& before, const ScreenImage& after, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto a = before.At(x, y);
            const auto b = after.At(x, y);
            count += a.red != b.red || a.green != b.green || a.blue != b.blue ? 1 : 0;
        }
    return count;
}

using SessionBroadcastPath = LobbySessionTest;

TEST_F(SessionBroadcastPath, AStreamedGamesWatchFramePlaysItsBroadcastBesideTheBoard) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    media.AddTestChannel(kGameChannel);
    StartServer({"--user", "tester:", "--then", "watch-room", "--then", "gamelist-watched",
                 "--then", "streamed-game:3211|" + media.Host() + "/" + kGameChannel});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    desk.Click(window.x + window.width * kStreamedGamesTabX / 1000,
               window.y + window.height * kStreamedGamesTabY / 1000);
    WaitForSettledWindow(lobby);

    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    const int rowX = window.x + window.width * kStreamedRowX / 1000;
    const int rowY = window.y + window.height * kStreamedRowY / 1000;
    desktop::RunTool({"xdotool", "mousemove", std::to_string(rowX), std::to_string(rowY), "click",
                      "--repeat", "2", "1"});
    ASSERT_TRUE(ServerSaid("STREAM " + kStreamedGame + " point=" + kGameChannel))
        << desk.Shot("sessionbroadcast-no-request");
    const WindowId frame = WaitForOtherWindow(before);
    ASSERT_NE(frame, 0u) << desk.Shot("sessionbroadcast-no-frame");
    const Rect watched = desk.WindowRect(frame);
    // The board as the frame opened, before the players' next moves, once the board's half
    // stands: the stream below it may already play, and never settles.
    const Rect board{watched.x, watched.y, watched.width / 2, watched.height / 2};
    const ScreenImage opened = desk.SettledScreen(kWait, board);

    bool playing = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountYellowBar(now, watched) > 300; }, kWait,
        &playing);
    EXPECT_TRUE(playing) << "no picture of the game's channel; "
                         << desk.Shot("sessionbroadcast-no-picture", shown);
    desk.Shot("sessionbroadcast-playing", shown);
    EXPECT_TRUE(ServerSaid("STREAMING 852 " + kGameChannel))
        << desk.Shot("sessionbroadcast-no-watching-notice");
    // The players' moves reach the frame's board beside the stream (the board fills the
    // frame's upper half; the playing stream below never settles).
    EXPECT_TRUE(ServerSaid("WATCHMOVE " + kStreamedGame + " f1b5"))
        << desk.Shot("sessionbroadcast-no-moves");
    bool moved = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountChangedPixels(opened, now, board) > 300; }, kWait,
        &moved);
    EXPECT_TRUE(moved) << "the board did not follow; "
                       << desk.Shot("sessionbroadcast-board-still", after);
    desk.Shot("sessionbroadcast-moves", after);

    // Closing the frame ends the watching of its stream.
    EXPECT_TRUE(desk.CloseByWindowManager(frame, kWait)) << desk.Shot("sessionbroadcast-stays");
    EXPECT_TRUE(ServerSaid("STREAMING 853 " + kGameChannel))
        << desk.Shot("sessionbroadcast-no-leaving-notice");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("sessionbroadcast-lobby-stays");
}

} // namespace
} // namespace desktoptest
