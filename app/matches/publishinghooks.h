#pragma once
// What a running engine tournament asks of the web publisher: start and stop the timer of the
// game being played, publish the game in the kernel, and add a range of stored games to the
// published ones. The publisher installs the hooks it offers; a hook left empty does nothing,
// so matches and tournaments run alike without publishing.
#include <functional>

class Database;
namespace GameDocument {
class PlayGameKernel;
}

struct PublishingHooks {
    std::function<void(GameDocument::PlayGameKernel& kernel)> startGameTimer;
    std::function<void()> stopGameTimer;
    std::function<void(GameDocument::PlayGameKernel& kernel)> publishWithKernel;
    // The games first to last of the database.
    std::function<void(Database& database, int first, int last)> addDatabaseGames;

    void StartGameTimer(GameDocument::PlayGameKernel& kernel) const {
        if (startGameTimer)
            startGameTimer(kernel);
    }
    void StopGameTimer() const {
        if (stopGameTimer)
            stopGameTimer();
    }
    void PublishWithKernel(GameDocument::PlayGameKernel& kernel) const {
        if (publishWithKernel)
            publishWithKernel(kernel);
    }
    void AddDatabaseGames(Database& database, int first, int last) const {
        if (addDatabaseGames)
            addDatabaseGames(database, first, last);
    }
};
