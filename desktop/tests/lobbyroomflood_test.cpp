// A server that floods the lobby's room with arrivals, one player record after the other as fast
// as the program takes them, for longer than the path looks: the room's list holds at most its
// named number of players and its window takes the arrivals in coalesced steps, so that the
// program's memory stays within 64 MB of its level when the flood began and stands once the
// list is full (sampled through the flood, the memory of each second written down for the
// closing figures), a key typed during the flood shows in the chat's input line while the
// flood still runs (the time it took is written down too), and SIGTERM then ends the program
// with its settings written.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/memorycurve.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// More arrivals than the path's watch lets through.
constexpr int kArrivals = 3000000;
// When the key is typed, into the flood.
constexpr auto kTypeAt = 8s;
// How long the server's report lines are read after the watch, for its word that the flood
// was all sent.
constexpr auto kFloodEndWait = 1s;

using LobbyRoomFloodPath = LobbySessionTest;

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
    MemoryCurve memory(program.Pid());
    const auto start = std::chrono::steady_clock::now();
    std::chrono::milliseconds keyShownAfter{-1};
    for (auto tick = start + kFloodSample; tick <= start + kFloodWatch; tick += kFloodSample) {
        std::this_thread::sleep_until(tick);
        memory.Sample();
        if (keyShownAfter.count() < 0 && tick >= start + kTypeAt) {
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
    }
    // The flood still ran when the watch ended: the memory was measured under it.
    const bool ended = ServerSaid("ARRIVALS SENT", kFloodEndWait);
    const long climb = memory.LeastClimb(kFloodLevelled, kFloodPart);
    std::cout << "[ figures  ] memory before the flood " << memory.Before() / 1024
              << " MB; each second (MB):" << memory.EachSecond() << "; most "
              << memory.Most() / 1024 << " MB; least climb of a part " << climb
              << " KB; the typed key showed after " << keyShownAfter.count() << " ms\n";
    EXPECT_LT(memory.Most() - memory.Before(), kFloodMostGrowth) << desk.Shot("memory-grew");
    EXPECT_LE(climb, kFloodMostClimb) << desk.Shot("memory-still-grows");
    EXPECT_FALSE(ended) << "the flood ended before the path did";
    desk.Shot("flooded", desk.Screen());
    // Told to end while the flood still runs, the program closes as it does when idle: it
    // leaves the server and writes its settings (it used to pump the flood's arrivals for as
    // long as they came, and was killed).
    const auto signalledAt = std::filesystem::file_time_type::clock::now();
    program.Signal(SIGTERM);
    EXPECT_EQ(WaitForEnd(), 0) << "the program did not end on SIGTERM during the flood";
    std::error_code error;
    EXPECT_GE(std::filesystem::last_write_time(program.MainSettings(), error), signalledAt)
        << "the settings were not written on the way out";
}

} // namespace
} // namespace desktoptest
