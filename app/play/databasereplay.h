#pragma once
// The demonstration replay of a database: its games are loaded into a kernel one after another,
// from a chosen game on and round to the first again after the last, and their moves replayed at
// a speed from 1 (slow) to 10 (fast), until the replay is stopped.
#include <cstdint>

class Database;

namespace GameDocument {
class MiniGameKernel;
}

class DatabaseReplay {
public:
    // The speeds a user chooses from.
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 10;

    // The replay delay of the speed in the kernel's units of 200 ms: 55 - 5 x speed (speed 1
    // waits 10 s after a move, speed 10 one second); speeds outside 1..10 count as the nearest.
    static std::int32_t DelayOfSpeed(int speed);

    // Replays the database's games in the kernel from firstGame on at the speed until a game's
    // replay reports a stop; answers the number of the game after the last one loaded, for the
    // next run. A number outside the database leaves the kernel's game as it is for that turn. An
    // empty database replays nothing and answers firstGame.
    static int Run(GameDocument::MiniGameKernel& kernel, Database& database, int firstGame,
                   int speed);
};
