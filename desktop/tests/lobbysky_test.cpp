// The lobby's horizon watch on the real display: the loopback playing server places the user
// where the Sun rises two and a half minutes after the log-on; the lobby writes the weather
// report of the own place, and later, once a minute looking at the sky, announces the rising
// Sun as a new output line of its chat pane. The server and the program run on a clock six
// times as fast (desktop/tests/fakeclock.h), so that the minutes pass in seconds.
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace lobbysky {
namespace {

using namespace lobbysession;

// The Sun rises this long after the server took the log-on, on the server's clock.
constexpr int kRiseAfterSeconds = 150;
// How many times as fast the clocks of the server and the program run. Both start theirs when
// they start, the server first: the program's clock stays behind the server's, so that the
// Sun has not risen for it at the log-on, and reaches the rising a little later in real time
// than kRiseAfterSeconds / kClockSpeed after the log-on.
constexpr int kClockSpeed = 6;
// The weather report comes a quarter of a minute after the log-on; the rising after
// kRiseAfterSeconds and the watch's next look (once a minute), both on the program's clock.
// Both waits, in real time, leave room for a loaded machine.
constexpr std::chrono::milliseconds kReportWait = std::chrono::seconds(90);
constexpr std::chrono::milliseconds kRisingWait = std::chrono::seconds(150);

// Pixels of the area in the bright colours of the output lines on the chat list's dark ground.
int CountSkyLines(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.red > 150 || pixel.green > 150 ? 1 : 0;
        }
    return count;
}

using LobbySkyPath = LobbySessionTest;

TEST_F(LobbySkyPath, TheRisingSunIsAnnouncedAfterTheWeatherReport) {
    ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
    {
        const FastClock fast(kClockSpeed);
        StartServer({"--user", "tester:", "--then",
                     "sun-rising:" + std::to_string(kRiseAfterSeconds), "--then", "room"});
        WriteOnlineSettings("tester");
        ASSERT_NO_FATAL_FAILURE(OpenLobby());
    }
    ASSERT_TRUE(ServerSaid("SKY sun-rising")) << desk.Shot("lobbysky-not-placed");
    const int empty = CountSkyLines(desk.SettledScreen(kWait), ChatPane());

    // The weather report of the own place.
    ASSERT_TRUE(ServerSaid("WEATHER 675", kReportWait)) << desk.Shot("lobbysky-no-request");
    bool reported = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountSkyLines(now, ChatPane()) > empty; }, kWait,
        &reported);
    ASSERT_TRUE(reported) << "no weather report; " << desk.Shot("lobbysky-no-report");
    const ScreenImage report = desk.SettledScreen(kWait);
    const int reportLines = CountSkyLines(report, ChatPane());
    desk.Shot("lobbysky-weather-report", report);

    // The rising: one more line below the report.
    bool announced = false;
    const ScreenImage rising = desk.WaitForScreen(
        [&](const ScreenImage& now) { return CountSkyLines(now, ChatPane()) > reportLines; },
        kRisingWait, &announced);
    EXPECT_TRUE(announced) << "no rising announced; " << desk.Shot("lobbysky-no-rising", rising);
    desk.Shot("lobbysky-sun-rises", desk.SettledScreen(kWait));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobbysky-stays");
}

} // namespace
} // namespace lobbysky
} // namespace desktoptest
