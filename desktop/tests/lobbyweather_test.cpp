// The lobby's weather on the real display: logged on to the loopback playing server, whose
// weather scene answers the weather requests, the lobby asks for the weather of the user's own
// place a quarter of a minute after the log-on and writes the report as an output line of its
// chat pane.
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace {

// The lobby asks for the own weather 15 seconds after the log-on; the wait leaves room for a
// loaded machine.
constexpr std::chrono::milliseconds kWeatherWait = std::chrono::seconds(90);
// Pixels of the area in the bright colours of the output lines on the chat list's dark ground.
int CountLit(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 150 || pixel.green > 150 ? 1 : 0;
        }
    return count;
}

using LobbyWeatherPath = lobbysession::LobbySessionTest;

TEST_F(LobbyWeatherPath, TheOwnPlacesWeatherReachesTheChatPane) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const ScreenImage before = desk.WaitForScreen([](const ScreenImage&) { return true; }, kWait);
    const int textBefore = CountLit(before, ChatPane());
    desk.Shot("lobbyweather-before", before);
    ASSERT_TRUE(ServerSaid("WEATHER 675", kWeatherWait)) << desk.Shot("lobbyweather-no-request");
    bool written = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountLit(now, ChatPane()) > textBefore; }, kWait,
        &written);
    EXPECT_TRUE(written) << "no weather line; " << desk.Shot("lobbyweather-missing", after);
    desk.Shot("lobbyweather-report", after);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbyweather-stays");
}

} // namespace
} // namespace desktoptest
