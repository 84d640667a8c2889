#pragma once
// MonteCarloWorker: one game at a time of a Monte Carlo run, on a thread of its own with an
// engine process of its own (a pooled engine's handle). The worker plays its copy of the start
// game out, adjudicates by the run's margins and move limit, and hands every finished game to
// the run, which stores and reports it on the user-interface thread: a worker never touches a
// window. The engine's info batches come to the worker's own inbox, and the worker delivers
// them itself: a move costs no round trip through the user-interface thread, which would
// serialise the workers. A worker's engine handle is reached only under its engine lock: the
// worker's own for an engine of its own whose batches come to its inbox, so that workers never
// wait for each other; otherwise the run's lock, which the user-interface thread holds while
// it delivers messages (an engine a window also uses, or whose batches cannot be routed: then
// the worker waits for the user-interface thread's wake-up).
#include "app/autoplay/montecarlo.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/rzgame.h"
#include "app/engines/engineinbox.h"
#include "app/engines/enginesearchlistener.h"

#include <atomic>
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
    std::mutex lock;       // guards the engine handles the user-interface thread may reach
    std::mutex noticeLock; // guards the notices
    std::vector<MonteCarloNotice> notices;
    // Games begun by all workers; none begins once it reaches the limit (0: no limit).
    std::atomic<int> gamesBegun{0};
    int gameLimit = 0;
};

class MonteCarloWorker : public ChessEngine64::EngineSearchListener {
public:
    // Whether the worker's engine is its own (a pool engine no window uses) or also the
    // window's.
    enum class EngineUse { kOwn, kShared };
    // Plays from its start games in turn, wrapping to the first after the last, with the
    // engine handle (not owned), whose search settings the run has set.
    MonteCarloWorker(MonteCarloShared& shared, ChessEngine64::EngineWrapper& engine, EngineUse use,
                     std::vector<RZGame> startGames, const MonteCarloSettings& settings);
    // Stops and joins the thread.
    ~MonteCarloWorker();
    MonteCarloWorker(const MonteCarloWorker&) = delete;
    MonteCarloWorker& operator=(const MonteCarloWorker&) = delete;

    void Start();
    // Asks the thread to end after the current move; the unfinished game is dropped.
    void RequestStop();
    // Wakes the thread when its engine's search finished in a message the user-interface
    // thread delivered (after it let go of the run's lock, so that the thread does not wake
    // only to wait for the lock).
    void WakeIfFinished();
    void Join();
    bool IsRunning() const { return running; }

private:
    // The engine's search finished (under the engine lock: on the worker's thread when it
    // delivers its inbox, else on the user-interface thread).
    void SearchFinished(ChessEngine64::EngineWrapper& finished) override;
    // The engine's batches to the inbox, with the engine lock chosen by the route, or back
    // to the user-interface thread with what the inbox still holds delivered first (both
    // under the run's lock).
    void RouteToInbox();
    void RouteBack();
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
    const EngineUse use;
    // The run's lock, or ownLock (chosen before the thread starts).
    std::mutex* engineLock;
    std::mutex ownLock;
    const std::vector<RZGame> startGames;
    std::size_t nextStart = 0;
    const MonteCarloSettings settings;
    RZGame game;
    std::unique_ptr<GameCursor> cursor;
    GameEndDetector end;
    bool searchFinished = false; // guarded by the engine lock
    // Each worker has its own: a finished search wakes only the worker that waits for it.
    ChessEngine64::EngineInbox inbox;
    // The callback index of the engine's reader while its batches come to the inbox, else -1.
    int routedIndex = -1;
    std::atomic<bool> wakePending{false};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::thread thread;
};
