// The lobby's weather on the real display: logged on to the loopback playing server, whose
// weather scene answers the weather requests, the lobby asks for the weather of the user's own
// place a quarter of a minute after the log-on and writes the report into its output pane
// below the player list.
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::kChatPaneWidth;

// The lobby asks for the own weather 15 seconds after the log-on; the wait leaves room for a
// loaded machine.
constexpr std::chrono::milliseconds kWeatherWait = std::chrono::seconds(90);
// Pixels of the area in the bright colours of the output pane's lines on its black ground.
int CountLit(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 150 || pixel.green > 150 ? 1 : 0;
        }
    return count;
}

class LobbyWeatherPath : public lobbysession::LobbySessionTest {
protected:
    // The output pane: the lower half of the lobby window, left of the chat pane.
    Rect OutputPane() const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x, window.y + window.height / 2, window.width - kChatPaneWidth,
                    window.height / 2};
    }
};

TEST_F(LobbyWeatherPath, TheOwnPlacesWeatherReachesTheOutputPane) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const ScreenImage before = desk.WaitForScreen([](const ScreenImage&) { return true; }, kWait);
    const int textBefore = CountLit(before, OutputPane());
    desk.Shot("lobbyweather-before", before);
    ASSERT_TRUE(ServerSaid("WEATHER 675", kWeatherWait)) << desk.Shot("lobbyweather-no-request");
    bool written = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountLit(now, OutputPane()) > textBefore; }, kWait,
        &written);
    EXPECT_TRUE(written) << "no weather line; " << desk.Shot("lobbyweather-missing", after);
    desk.Shot("lobbyweather-report", after);
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobbyweather-stays");
}

} // namespace
} // namespace desktoptest
