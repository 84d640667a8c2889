#pragma once
// PlayQuarnMatchRunner: the engine matches and tournaments of the product play window, with
// their dialogs, on the window's board. It owns the game runner of its runs and keeps it (with
// the tournament it holds) for the user's own games of a tournament. While a match's or a
// tournament's games play, the window shows its engine-match layout with the operator's tool
// bar, and the window's adjudication and cross table reach the runner: the user may judge the
// running game and look at the games played. The user's game is played against the engine
// that answers the user's moves, its result stored over the scheduled game.
#include "app/matches/enginerunlistener.h"
#include "app/playwindow/quarnframe/playquarntoolhost.h"
#include "framework/base/link.h"

#include <memory>

class EngineGameRunner;
class PlayQuarnGameWin;

class PlayQuarnMatchRunner : public PlayQuarnMatchController,
                             public EngineRunListener,
                             public LinkHdl {
public:
    // What the user's game says on the message bar while it runs.
    static constexpr int kMsgHumanGame = 979;
    // What the user is told when there is no tournament to take the user's game from.
    static constexpr const char* kNoTournamentText =
        "No engine tournament was opened yet: Game > New > Open Engine Tournament... chooses "
        "one.";

    // The runs of the window, whose modes the host enters and leaves (neither owned; both
    // outlive the runner).
    PlayQuarnMatchRunner(PlayQuarnGameWin& window, PlayQuarnToolHost& host);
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

    // The games begin: the engine-match mode, the running game's adjudication and the table;
    // they end: all of it goes again.
    void OnGamesStarting(EngineGameRunner& games) override;
    void OnGamesEnded(EngineGameRunner& games) override;
    // A game begins or ends: the operator's buttons show whether the game may be judged.
    void OnGameStarted(EngineGameRunner& games) override;
    void OnGameEnded(EngineGameRunner& games) override;
    // The user stopped the run: the message bar says so.
    void OnRunAborted(EngineGameRunner& games) override;

    // The runner of the runs; null before the first.
    EngineGameRunner* GetRunner() const { return runner.get(); }

private:
    // The runner on the window's kernel, made on first use; null without a kernel.
    EngineGameRunner* Runner();
    // While games play: the window's adjudication and cross table reach the runner.
    long OnAdjudicate(void*);
    long OnCrossTable(void*);
    void OfferRunCommands(bool on);
    // The frame's tool buttons follow what the commands allow now.
    void RefreshToolButtons();

    PlayQuarnGameWin& window;
    PlayQuarnToolHost& host;
    std::unique_ptr<EngineGameRunner> runner;
    bool inMatchMode = false;
};
