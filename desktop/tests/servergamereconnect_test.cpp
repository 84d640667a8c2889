// The server goes down in the middle of a game between two real programs and is back 29 s
// later, within the programs' reconnection window: each program finds the loss, its game
// window's chat says that the connection is lost and the clocks are stopped, the program logs
// on again under a new id as soon as the server takes connections, the server hands the game
// back and sends it again, each notation says that its player reconnected, and the next move
// reaches the other board. The server and both programs run on a clock three times as fast:
// the time down and the attempts to log on again pass in a third.
#include "desktop/tests/fakeclock.h"
#include "desktop/tests/screentext.h"
#include "desktop/tests/servergametwoprograms.h"

#include <chrono>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// The seconds the server stays down.
constexpr int kDownSeconds = 29;
// How many times as fast the clock of the server and the programs runs.
constexpr int kClockSpeed = 3;

class ServerGameReconnectPath : public TwoProgramsTest {
protected:
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        // What the server said after the last line the path waited for, too.
        if (HasFailure() && !ServerSaid("\x01", std::chrono::seconds(2)))
            for (const std::string& line : said)
                std::cout << "server: " << line << "\n";
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    // The lines of the player's game chat, below the notation in the frame the harness lays
    // out (800 by 960 pixels).
    static Rect ChatOf(const Player& player) {
        const Rect& w = player.window;
        const int left = player.board.Right() + 20;
        return Rect{left, w.y + w.height * 600 / 1000, w.Right() - 30 - left,
                    w.height * 100 / 1000};
    }
    // Waits until the player's game chat shows the words on the screen (its page keeps only
    // the last few rows, which the reconnection's lines soon push out: the words are read from
    // the screen as they come); the last reading otherwise.
    bool ChatSays(const Player& player, const std::string& words, std::string& read) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < end) {
            const ScreenImage image = desk.Screen();
            const Rect area = ChatOf(player);
            read = ReadScreenText(image, area) + " [" + std::to_string(area.x) + "," +
                   std::to_string(area.y) + " " + std::to_string(area.width) + "x" +
                   std::to_string(area.height) + "]";
            if (HoldsWords(read, words))
                return true;
        }
        return false;
    }
    // Waits until the notation of the player's game window holds the words, with the moves'
    // comments, as a screen reader reads it; the text read last otherwise.
    bool NotationSays(const Player& player, const std::string& words, std::string& read) {
        AccessibilityDriver& tree = Tree(*player.program);
        return WaitUntil([&] {
            const Accessible frame = TreeWindow(tree, player.frame);
            const Accessible notation =
                frame ? tree.Find("text", "Notation", true, frame) : Accessible{};
            read = notation ? tree.Info(notation).text : std::string();
            return read.find(words) != std::string::npos;
        });
    }

    std::chrono::steady_clock::time_point started;
};

TEST_F(ServerGameReconnectPath, AServerBackWithinTheWindowGivesTheGameBackAndTheWindowSaysSo) {
    ASSERT_TRUE(FastClock::Installed()) << "install the package faketime";
    white.clockSpeed = kClockSpeed;
    black.clockSpeed = kClockSpeed;
    {
        const FastClock fast(kClockSpeed);
        StartGameServer(5, 0, {"--then", "down:" + std::to_string(kDownSeconds) + ":2"});
    }
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    ASSERT_TRUE(ServerSaid("DOWN")) << desk.Shot("no-server-down");
    std::string read;
    for (Player* player : {&white, &black})
        EXPECT_TRUE(ChatSays(*player, "connection to the server is lost", read))
            << player->name << ": " << read << desk.Shot(player->name + "-no-loss-said");
    ASSERT_TRUE(ServerSaid("UP", 2 * kWait)) << desk.Shot("server-not-up");
    // Both log on again within their window and the server gives the game back to each.
    for (int back = 0; back < 2; ++back)
        ASSERT_TRUE(ServerSaid("RESTART GAME", 2 * kWait))
            << "restart " << back << " " << desk.Shot("no-restart");
    // The server sends the game again: each notation says that its player is back.
    for (Player* player : {&white, &black})
        EXPECT_TRUE(NotationSays(*player, player->name + " reconnected.", read))
            << player->name << ": " << read << desk.Shot(player->name + "-not-resumed");
    desk.Shot("resumed", desk.Screen());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "g1", "f3"));
    EXPECT_TRUE(ServerSaid("MOVE ply=2")) << desk.Shot("no-move-after-return");
}

} // namespace
} // namespace desktoptest
