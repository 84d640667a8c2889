#pragma once
// EngineRunListener: hears when the games of a match or a tournament begin and end on a game
// runner's kernel, each game among them, and when the user stops them. The play window
// listens: it shows its engine-match layout while the games play, offers the running game's
// adjudication and the table of the games played, and says in its message bar that the user
// stopped the run.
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
    // The user stopped the run (the runner's Abort): the window says so in its message bar
    // with EngineGameRunner::kMsgAborted, before the engines stop and the run ends.
    virtual void OnRunAborted(EngineGameRunner& runner) = 0;

protected:
    ~EngineRunListener() = default;
};
