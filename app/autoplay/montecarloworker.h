#pragma once
// MonteCarloWorker: one game at a time of a Monte Carlo run, on a thread of its own with an
// engine process of its own (a pooled engine's handle). The worker plays its copy of the start
// game out, adjudicates by the run's margins and move limit, and hands every finished game to
// the run, which stores and reports it on the user-interface thread: a worker never touches a
// window. The engine handles are reached only under the run's lock, which the user-interface
// thread also holds while it delivers the engines' messages.
#include "app/autoplay/montecarlo.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/rzgame.h"
#include "framework/base/link.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class GameCursor;

// What a worker tells the user-interface thread: kind 3, a game finished (the game with its
// result, the plies the engine played in it and the text of its first moves).
struct MonteCarloNotice {
    static constexpr int kGameFinished = 3;
    int kind = kGameFinished;
    std::unique_ptr<RZGame> game;
    int result = 3;
    int plies = 0;
    SString text;
};

// What the workers of a run share with the user-interface thread.
struct MonteCarloShared {
    std::mutex lock;       // guards the engine handles
    std::mutex noticeLock; // guards the notices
    std::vector<MonteCarloNotice> notices;
    // Games begun by all workers; none begins once it reaches the limit (0: no limit).
    std::atomic<int> gamesBegun{0};
    int gameLimit = 0;
};

class MonteCarloWorker : public LinkHdl {
public:
    // Plays from its start games in turn, wrapping to the first after the last, with the
    // engine handle (not owned), whose search settings the run has set.
    MonteCarloWorker(MonteCarloShared& shared, ChessEngine64::EngineWrapper& engine,
                     std::vector<RZGame> startGames, const MonteCarloSettings& settings);
    // Stops and joins the thread.
    ~MonteCarloWorker();
    MonteCarloWorker(const MonteCarloWorker&) = delete;
    MonteCarloWorker& operator=(const MonteCarloWorker&) = delete;

    void Start();
    // Asks the thread to end after the current move; the unfinished game is dropped.
    void RequestStop();
    // Wakes the thread when its engine's search finished (user-interface thread, after it let
    // go of the run's lock, so that the thread does not wake only to wait for the lock).
    void WakeIfFinished();
    void Join();
    bool IsRunning() const { return running; }

private:
    // The engine's search finished (user-interface thread, under the run's lock).
    long OnSearchFinished(void*);
    void Main();
    // One game from the start game; its result, or -1 when the worker was stopped or the
    // engine made no move in it (a finished start position or a failed engine must not loop).
    // plies: the moves the engine made.
    int PlayGame(const RZGame& start, int& plies);
    // Starts the engine's search on the game and waits for its move; false when stopped or
    // the engine gave none.
    bool NextMove(Move& move, int& evaluation);

    MonteCarloShared& shared;
    ChessEngine64::EngineWrapper& engine;
    const std::vector<RZGame> startGames;
    std::size_t nextStart = 0;
    const MonteCarloSettings settings;
    RZGame game;
    std::unique_ptr<GameCursor> cursor;
    GameEndDetector end;
    bool searchFinished = false; // guarded by shared.lock
    // Each worker has its own: a finished search wakes only the worker that waits for it.
    std::condition_variable moveReady;
    std::atomic<bool> wakePending{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::thread thread;
};
