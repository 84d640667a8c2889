// A server that floods one of the lists it fills, as fast as the program takes the messages:
// games added to the room's game list while the Games tab shows, whole game lists, event
// calendars, mail. Through the flood the program's memory stays within 64 MB of its level when
// the flood began (each list holds at most its named number of rows and the windows take the
// changes together) and stands once the list is full, and keys typed into the chat's input
// line meanwhile show there. The memory of each second is written down and the time each key
// took to show, for the closing figures.
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/memorycurve.h"

#include "app/settings/rzconfig.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace desktoptest {
namespace lobbylistfloods {
namespace {

using namespace lobbysession;

// When keys are typed, into the flood.
constexpr std::chrono::seconds kKeyTimes[] = {4s, 9s, 14s};
// How long the server's report lines are read after the watch, for its word that the flood
// was all sent.
constexpr auto kFloodEndWait = 1s;
// The central tabs' Games tab, in thousandths of the lobby window (without the Info page).
constexpr int kGamesTabX = 60;
constexpr int kGamesTabY = 41;

struct FloodCase {
    const char* name;
    // The server's steps after the log-on; the last one floods.
    std::vector<std::string> steps;
    // The Games tab is brought to the front before the flood.
    bool showGames = false;
};

std::ostream& operator<<(std::ostream& out, const FloodCase& c) {
    return out << c.name;
}

class LobbyListFloodPath : public LobbySessionTest,
                           public ::testing::WithParamInterface<FloodCase> {};

TEST_P(LobbyListFloodPath, MemoryStaysBoundedAndTypedKeysShow) {
    const FloodCase& c = GetParam();
    std::vector<std::string> arguments = {"--user", "tester:", "--then",
                                          "room",   "--then",  "wait:3"};
    for (const std::string& step : c.steps) {
        arguments.push_back("--then");
        arguments.push_back(step);
    }
    StartServer(arguments);
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    if (c.showGames)
        desk.Click(window.x + window.width * kGamesTabX / 1000,
                   window.y + window.height * kGamesTabY / 1000);
    const Rect list = FindChatList(desk.Screen(), window);
    ASSERT_FALSE(list.Empty()) << desk.Shot(std::string(c.name) + "-no-chat");
    // The chat's input line lies below the chat list and its recipient box.
    const Rect input{list.x + 5, list.Bottom() + 47, 300, 20};
    desk.Click(input.x + 150, input.y + 10);
    const std::string flood = c.steps.back().substr(0, c.steps.back().find(':'));
    ASSERT_TRUE(ServerSaid("STEP " + flood)) << desk.Shot(std::string(c.name) + "-no-flood");
    MemoryCurve memory(program.Pid());
    std::string keys;
    const auto start = std::chrono::steady_clock::now();
    std::size_t nextKey = 0;
    for (auto tick = start + kFloodSample; tick <= start + kFloodWatch; tick += kFloodSample) {
        std::this_thread::sleep_until(tick);
        memory.Sample();
        if (nextKey < std::size(kKeyTimes) && tick >= start + kKeyTimes[nextKey]) {
            const auto second = kKeyTimes[nextKey++].count();
            const ScreenImage quiet = desk.SettledScreen(kWait, input);
            const auto typed = std::chrono::steady_clock::now();
            desk.Type("x");
            bool shown = false;
            const ScreenImage image = desk.WaitForScreen(
                [&](const ScreenImage& seen) {
                    return seen.DifferenceFrom(quiet, input).height > 3;
                },
                kWait, &shown);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - typed);
            EXPECT_TRUE(shown) << "the key typed at " << second << " s never showed; "
                               << desk.Shot(std::string(c.name) + "-key-lost", image);
            keys += " " + std::to_string(took.count()) + " ms";
        }
    }
    // The flood still ran when the watch ended: the memory was measured under it.
    const bool ended = ServerSaid("FLOOD SENT", kFloodEndWait);
    const long climb = memory.LeastClimb(kFloodLevelled, kFloodPart);
    std::cout << "[ figures  ] " << c.name << ": memory before the flood " << memory.Before() / 1024
              << " MB; each second (MB):" << memory.EachSecond() << "; most "
              << memory.Most() / 1024 << " MB; least climb of a part " << climb
              << " KB; typed keys showed after" << keys << "; the flood "
              << (ended ? "had ended" : "still ran") << "\n";
    desk.Shot(std::string(c.name) + "-flooded", desk.Screen());
    EXPECT_LT(memory.Most() - memory.Before(), kFloodMostGrowth)
        << desk.Shot(std::string(c.name) + "-memory-grew");
    EXPECT_LE(climb, kFloodMostClimb) << desk.Shot(std::string(c.name) + "-memory-still-grows");
    EXPECT_FALSE(ended) << "the flood ended before the path did";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LobbyListFloodPath,
    ::testing::Values(FloodCase{"GamesAdded", {"flood-games:100000000"}, true},
                      FloodCase{"GamesAddedWhileAnotherTabShows", {"flood-games:100000000"}},
                      FloodCase{"WholeGameLists", {"flood-gamelists:100000:2000"}, true},
                      FloodCase{"EventCalendars", {"flood-calendar:100000:2000"}},
                      FloodCase{"Mail", {"flood-mail:3000000"}}),
    [](const ::testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lobbylistfloods
} // namespace desktoptest
