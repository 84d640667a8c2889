// Games in a row in one log-on between two real programs, each with a home of its own: the
// loopback server starts each next game of the same two players a second after it finished the
// one before, under a session id of its own. Each program's played game's window takes the
// next game and is played to its mate; each game is in both programs' played server games'
// database ("MyInternetGames") as soon as it ended, with the windows still open, and the
// databases hold every game once both programs have ended. Each program's memory is printed
// after every game, and it stays near its level after the first game.
#include "desktop/tests/servergametwoprograms.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using servergame::Player;
using servergame::TwoProgramsTest;

// The games of the path, and the memory each program may gain from the end of its first game
// to the end of its last (kilobytes).
constexpr int kGames = 20;
constexpr long kMostGrowthKilobytes = 64 * 1024;
// The session id of the server's first game; each next game takes the next.
constexpr int kFirstGame = 3301;

class ServerGameSeriesPath : public TwoProgramsTest {
protected:
    void SetUp() override {
        TwoProgramsTest::SetUp();
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        std::cout << "[ figures  ] path took "
                  << std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " s\n";
    }
    // Both boards show the start position again: the pieces of the mate on their squares and
    // the squares they go to empty.
    void WaitForTheStartPosition(int game) {
        for (Player* player : {&white, &black}) {
            bool shown = false;
            const ScreenImage image = desk.WaitForScreen(
                [&](const ScreenImage& now) {
                    return ShowsSquares(now, *player, {"e2", "d2", "d1", "g7", "f7"},
                                        {"e4", "d4", "h5", "g5", "f6"});
                },
                kWait, &shown);
            ASSERT_TRUE(shown) << player->name << " game " << game << " "
                               << desk.Shot(player->name + "-no-new-game", image);
        }
    }
    // The mate on the fifth ply (3. Qh5#), each move reaching the other board.
    void PlayTheMate() {
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "e2", "e4"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(black, "g7", "g5"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d2", "d4"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(black, "f7", "f6"));
        ASSERT_NO_FATAL_FAILURE(PlayMove(white, "d1", "h5"));
    }

    std::chrono::steady_clock::time_point started;
};

TEST_F(ServerGameSeriesPath, EachGameOfTheLogOnIsStoredInBothProgramsAsItEnds) {
    StartServer({"--rooms", "--user", white.name + ":", "--user", black.name + ":", "--then",
                 "servergame:5:0:" + std::to_string(kGames)});
    ASSERT_NO_FATAL_FAILURE(StartBothToTheirGame());
    long firstMemory[2] = {0, 0};
    for (int game = 0; game < kGames; ++game) {
        if (game > 0) {
            ASSERT_TRUE(ServerSaid("START GAME " + std::to_string(kFirstGame + game)))
                << desk.Shot("no-game-" + std::to_string(game));
            ASSERT_NO_FATAL_FAILURE(WaitForTheStartPosition(game));
            ASSERT_TRUE(ServerSaid("REQUEST code=401")) << desk.Shot("no-handshake");
        }
        ASSERT_NO_FATAL_FAILURE(PlayTheMate()) << "game " << game;
        ASSERT_TRUE(ServerSaid("RESULT code=2")) << desk.Shot("no-result");
        // The finished game is in both databases while its windows stay open.
        for (Player* player : {&white, &black})
            ASSERT_TRUE(WaitUntil([&] { return StoredGamesOf(*player) == game + 1; }))
                << player->name << " game " << game << ": " << StoredGamesOf(*player) << " stored";
        const long memory[2] = {ResidentKilobytes(white), ResidentKilobytes(black)};
        std::cout << "[ figures  ] after game " << game + 1 << ": white " << memory[0]
                  << " kB, black " << memory[1] << " kB\n";
        if (game == 0) {
            firstMemory[0] = memory[0];
            firstMemory[1] = memory[1];
        }
    }
    EXPECT_LT(ResidentKilobytes(white) - firstMemory[0], kMostGrowthKilobytes);
    EXPECT_LT(ResidentKilobytes(black) - firstMemory[1], kMostGrowthKilobytes);
    // What the programs stored is on disk once they have ended.
    white.program->Stop();
    black.program->Stop();
    EXPECT_EQ(StoredGamesOf(white), kGames);
    EXPECT_EQ(StoredGamesOf(black), kGames);
}

} // namespace
} // namespace desktoptest
