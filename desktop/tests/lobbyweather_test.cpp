// The lobby's weather on the real display: logged on to the loopback playing server, whose
// weather scene answers the weather requests, the lobby asks for the weather of the user's own
// place a quarter of a minute after the log-on and writes the report into its output pane
// below the player list.
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::CountDark;
using lobbysession::kChatPaneWidth;

// The lobby asks for the own weather 15 seconds after the log-on; the wait leaves room for a
// loaded machine.
constexpr std::chrono::milliseconds kWeatherWait = std::chrono::seconds(90);
// The output pane's part of the lobby window: below the player list, left of the chat pane.
constexpr int kOutputPaneHeight = 160;

class LobbyWeatherPath : public lobbysession::LobbySessionTest {
protected:
    Rect OutputPane() const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x, window.Bottom() - kOutputPaneHeight, window.width - kChatPaneWidth,
                    kOutputPaneHeight};
    }
};

TEST_F(LobbyWeatherPath, TheOwnPlacesWeatherReachesTheOutputPane) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const ScreenImage before = desk.WaitForScreen([](const ScreenImage&) { return true; }, kWait);
    const int textBefore = CountDark(before, OutputPane());
    desk.Shot("lobbyweather-before", before);
    ASSERT_TRUE(ServerSaid("WEATHER 675", kWeatherWait)) << desk.Shot("lobbyweather-no-request");
    bool written = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountDark(now, OutputPane()) != textBefore; }, kWait,
        &written);
    EXPECT_TRUE(written) << "no weather line; " << desk.Shot("lobbyweather-missing", after);
    desk.Shot("lobbyweather-report", after);
    EXPECT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobbyweather-stays");
}

} // namespace
} // namespace desktoptest
