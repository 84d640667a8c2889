// The lobby after its reconnection gave up: the loopback server goes down for longer than the
// program's five attempts wait, the lobby says that no server can be reached, and it knows that
// it is offline. Closing it asks nothing and brings the start window back; Tools › Connect
// (Ctrl+Alt+R) logs on again once the server is back. The program and the server run on a
// clock four times as fast: the attempts and the server's time down pass in a quarter.
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/screentext.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The seconds the server stays down: longer than the attempts wait (five of at least ten
// seconds each, after the keep-alive found the loss within its ten).
constexpr int kDownSeconds = 75;
// How many times as fast the clock of the program and the server runs.
constexpr int kClockSpeed = 4;
// The lobby's last line once the attempts are given up.
constexpr const char* kGivenUp = "No server can be reached";

class LobbyReconnectPath : public lobbysession::LobbySessionTest {
protected:
    void SetUp() override {
        LobbySessionTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    // The server goes down at once; waits until the lobby's chat says that the attempts are
    // given up.
    void GoDownUntilTheLobbyGivesUp() {
        ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
        const FastClock fast(kClockSpeed);
        StartServer({"--user", "tester:", "--then", "down:" + std::to_string(kDownSeconds)});
        WriteOnlineSettings("tester");
        ASSERT_NO_FATAL_FAILURE(OpenLobby());
        ASSERT_TRUE(ServerSaid("DOWN")) << desk.Shot("no-server-down");
        std::string read;
        const auto end = std::chrono::steady_clock::now() + 4 * kWait;
        while (std::chrono::steady_clock::now() < end) {
            const ScreenImage image = desk.Screen();
            read = ReadScreenText(image, ChatLines(image, ChatPane()));
            if (HoldsWords(read, kGivenUp))
                break;
        }
        ASSERT_TRUE(HoldsWords(read, kGivenUp)) << read << desk.Shot("not-given-up");
    }

    std::chrono::steady_clock::time_point started;
};

TEST_F(LobbyReconnectPath, AfterGivingUpClosingTheLobbyAsksNothingAndTheStartWindowComesBack) {
    ASSERT_NO_FATAL_FAILURE(GoDownUntilTheLobbyGivesUp());
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.CloseByWindowManager(lobby, kWait)) << desk.Shot("lobby-stays");
    // The start window shows again, and no question came with it.
    WindowId start = 0;
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (ShowsPortal(now, desk.WindowRect(window)))
                    start = window;
            return start != 0;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("no-start-window", image);
    for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
        EXPECT_TRUE(window == start || desk.WindowRect(window).Empty() ||
                    std::find(before.begin(), before.end(), window) != before.end())
            << "a question: " << desk.WindowTitle(window) << desk.Shot("lobby-asks");
}

TEST_F(LobbyReconnectPath, AfterGivingUpConnectLogsOnAgainOnceTheServerIsBack) {
    ASSERT_NO_FATAL_FAILURE(GoDownUntilTheLobbyGivesUp());
    ASSERT_TRUE(ServerSaid("UP", 3 * kWait)) << desk.Shot("server-not-up");
    ASSERT_TRUE(desk.WaitForActive(lobby, kWait) ||
                (desk.Click(desk.WindowRect(lobby).x + 200, desk.WindowRect(lobby).y + 5),
                 desk.WaitForActive(lobby, kWait)))
        << desk.Shot("lobby-inactive");
    desk.Key("ctrl+alt+r");
    EXPECT_TRUE(ServerSaid("ACCEPTED tester")) << desk.Shot("no-new-log-on");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobby-stays");
}

} // namespace
} // namespace desktoptest
