#pragma once
// EngineRunListener: hears when the games of a match or a tournament begin and end on a game
// runner's kernel, and each game among them. The play window listens: it shows its engine-match
// layout while the games play, and offers the running game's adjudication and the table of the
// games played.
class EngineGameRunner;

class EngineRunListener {
public:
    // The games are about to be played (the settings dialog was confirmed).
    virtual void OnGamesStarting(EngineGameRunner& runner) = 0;
    // The run ended: completed, stopped or failed.
    virtual void OnGamesEnded(EngineGameRunner& runner) = 0;
    // One game begins on the kernel (its engines take turns from now on), and ends (decided,
    // aborted or at its move limit): what the user may do with the running game changes.
    virtual void OnGameStarted(EngineGameRunner& runner) = 0;
    virtual void OnGameEnded(EngineGameRunner& runner) = 0;

protected:
    ~EngineRunListener() = default;
};
