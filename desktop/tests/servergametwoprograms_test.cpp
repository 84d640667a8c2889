// A server game played to its end by two real programs, each with a home of its own, through
// the loopback server, which relays every message of the game: each move reaches the other
// board, both windows announce the result, both notations list every move with the clock
// readings the moves carry, and the result reaches the server.
#include "desktop/tests/servergametwoprograms.h"

#include <chrono>
#include <string>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

class ServerGameTwoProgramsPath : public TwoProgramsTest {};

TEST_F(ServerGameTwoProgramsPath, AMateEndsTheGameInBothWindows) {
    const auto start = std::chrono::steady_clock::now();
    StartGameServer(5, 0);
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "f2", "f3"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "e7", "e5"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(white, "g2", "g4"));
    ASSERT_NO_FATAL_FAILURE(PlayMove(black, "d8", "h4"));
    EXPECT_TRUE(ServerSaid("MOVE ply=3")) << desk.Shot("no-mating-move");
    EXPECT_TRUE(ServerSaid("RESULT code=0")) << desk.Shot("no-result");
    desk.Shot("mate", desk.SettledScreen(kWait));
    for (Player* player : {&white, &black}) {
        const std::string game = OneLine(CopiedGameOf(*player, "0-1"));
        EXPECT_NE(game.find("1.f3 e5 2.g4 Qh4# 0-1"), std::string::npos)
            << player->name << ": " << game;
    }
    std::cout << "path took "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                  start)
                     .count()
              << " s\n";
}

} // namespace
} // namespace desktoptest
