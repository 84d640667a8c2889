// A server that floods the lobby's room with arrivals, one player record after the other as fast
// as the program takes them, for longer than the path looks: the room's list holds at most its
// named number of players and its window takes the arrivals in coalesced steps, so that the
// program's memory stays within 64 MB of its level when the flood began and nearly flat once
// the list is full (written down every second for a minute, for the closing figures), and a key
// typed during the flood shows in the chat's input line while the flood still runs (the time
// it took is written down too).
#include "desktop/tests/lobbysession.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// More arrivals than the minute the path looks lets through.
constexpr int kArrivals = 3000000;
// How long the memory is written down, in seconds, and how far it may grow over its level
// before the flood, in kilobytes; over the minute's second half, once the room's list is full,
// it stays nearly flat.
constexpr int kSampledSeconds = 60;
constexpr long kMostGrowth = 64 * 1024;
constexpr long kMostLateGrowth = 8 * 1024;
// The second of the flood at which the key is typed.
constexpr int kTypeAtSecond = 30;

class LobbyRoomFloodPath : public LobbySessionTest {
protected:
    long ResidentKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(program.Pid()) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) {
                std::istringstream value(line.substr(6));
                long kilobytes = 0;
                value >> kilobytes;
                return kilobytes;
            }
        return 0;
    }
};

TEST_F(LobbyRoomFloodPath, MemoryStaysBoundedAndATypedKeyShowsDuringTheFlood) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:3", "--then",
                 "arrivals:" + std::to_string(kArrivals)});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect list = lobbysession::FindChatList(desk.Screen(), desk.WindowRect(lobby));
    // The chat's input line lies below the chat list and its recipient box.
    const Rect input{list.x + 5, list.Bottom() + 47, 300, 20};
    desk.Click(input.x + 150, input.y + 10);
    ASSERT_TRUE(ServerSaid("STEP arrivals")) << desk.Shot("no-flood");
    const long before = ResidentKilobytes();
    long most = before;
    long halfway = 0;
    std::string curve;
    std::chrono::milliseconds keyShownAfter{-1};
    for (int second = 0; second < kSampledSeconds; ++second) {
        const auto tick = std::chrono::steady_clock::now() + 1s;
        if (second == kTypeAtSecond) {
            const ScreenImage quiet = desk.Screen();
            const auto typedAt = std::chrono::steady_clock::now();
            desk.Type("x");
            bool shown = false;
            desk.WaitForScreen(
                [&](const ScreenImage& now) { return now.DifferenceFrom(quiet, input).height > 3; },
                kWait, &shown);
            ASSERT_TRUE(shown) << "the typed key never showed during the flood "
                               << desk.Shot("key-not-shown");
            keyShownAfter = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - typedAt);
        }
        const long now = ResidentKilobytes();
        most = std::max(most, now);
        if (second == kSampledSeconds / 2)
            halfway = now;
        curve += " " + std::to_string(now / 1024);
        // The server says when it wrote the last arrival; the next sample follows the second.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            tick - std::chrono::steady_clock::now());
        ASSERT_FALSE(ServerSaid("ARRIVALS SENT", std::max(left, 0ms)))
            << "the flood ended before the path did";
    }
    std::cout << "[ figures  ] memory before the flood " << before / 1024
              << " MB; each second (MB):" << curve << "; most " << most / 1024
              << " MB; the typed key showed after " << keyShownAfter.count() << " ms\n";
    EXPECT_LT(most - before, kMostGrowth) << desk.Shot("memory-grew");
    EXPECT_LT(ResidentKilobytes() - halfway, kMostLateGrowth) << desk.Shot("memory-still-grows");
    desk.Shot("flooded", desk.Screen());
}

} // namespace
} // namespace desktoptest
