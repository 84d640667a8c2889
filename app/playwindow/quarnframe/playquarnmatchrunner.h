#pragma once
// PlayQuarnMatchRunner: the engine matches and tournaments of the product play window, with
// their dialogs, on the window's board. It owns the game runner of its runs and keeps it (with
// the tournament it holds) for the user's own games of a tournament. While a match or a
// tournament plays, the window's adjudication and cross table reach the runner: the user may
// judge the running game and look at the games played. The user's game is played against the
// engine that answers the user's moves, its result stored over the scheduled game.
#include "app/playwindow/quarnframe/playquarntoolhost.h"
#include "framework/base/link.h"

#include <memory>

class EngineGameRunner;
class PlayQuarnGameWin;

class PlayQuarnMatchRunner : public PlayQuarnMatchController, public LinkHdl {
public:
    // What the user's game says on the message bar while it runs.
    static constexpr int kMsgHumanGame = 979;
    // What the user is told when there is no tournament to take the user's game from.
    static constexpr const char* kNoTournamentText =
        "No engine tournament was opened yet: Game > New > Open Engine Tournament... chooses "
        "one.";

    // The runs of the window (not owned; it outlives the runner).
    explicit PlayQuarnMatchRunner(PlayQuarnGameWin& window);
    ~PlayQuarnMatchRunner() override;

    // A new match, the next engine games, a new or an opened tournament: 1 when games were
    // played, 0 otherwise, kUsersGameNext when the tournament's dialog asked for the user's
    // game (the tournament stays in the runner).
    int RunMatch(Run run) override;
    // The user's next game of the kept tournament (the last tournament's file opened without
    // its dialog when none is kept): its engine loaded into the window's answering engine, the
    // scheduled game on the board, the session told the user's colour, the board turned and
    // the engine's first move started when the user plays Black. False, the user told, when
    // there is none.
    bool StartUsersGame() override;
    // The user's game ended: its result goes over its scheduled game.
    bool StoreUsersGameResult() override;

    // The runner of the runs; null before the first.
    EngineGameRunner* GetRunner() const { return runner.get(); }

private:
    // The runner on the window's kernel, made on first use; null without a kernel.
    EngineGameRunner* Runner();
    // While a run plays: the window's adjudication and cross table reach the runner.
    long OnAdjudicate(void*);
    long OnCrossTable(void*);
    void OfferRunCommands(bool on);

    PlayQuarnGameWin& window;
    std::unique_ptr<EngineGameRunner> runner;
};
