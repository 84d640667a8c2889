#pragma once
// CheatingScoreTask: scores the cheating analysis of a finished game for one side on a worker
// thread, over a copy of the game that the task owns, and hands the score to the
// user-interface thread through the program's asynchronous caller. The work is bounded by the
// game's length; the task's end cancels the hand-over and waits for the worker.
#include "app/online/models/gamereport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class RZGame;

class CheatingScoreTask {
public:
    using Done = std::function<void(std::int32_t score)>;

    // Starts scoring the side (0 White, 1 Black) of the game; done runs later on the
    // user-interface thread, and never once the task ended. Needs the asynchronous caller.
    CheatingScoreTask(std::unique_ptr<RZGame> game, int side, GameReport::CheatingScorer scorer,
                      Done done);
    ~CheatingScoreTask();
    CheatingScoreTask(const CheatingScoreTask&) = delete;
    CheatingScoreTask& operator=(const CheatingScoreTask&) = delete;

private:
    // What the worker's posted call reaches; touched on the user-interface thread only.
    struct Receiver {
        Done done;
        bool cancelled = false;
    };
    struct Delivery {
        std::shared_ptr<Receiver> receiver;
        std::int32_t score = 0;
    };
    static void Deliver(void* delivery);

    std::shared_ptr<Receiver> receiver_;
    std::thread worker_;
};
