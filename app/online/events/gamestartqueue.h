#pragma once
// GameStartQueue: the games of a tournament round that start after a pause (the next game of a
// match). Scheduling a board announces it at once; halfway through the pause it is announced
// again with half the seconds, and after the whole pause its game starts. Entries keep their
// order; the first is the next one due, and entries due within a second of it are handled in
// the same timer call.
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <vector>

// An entry of the queue: a board of a round, its stage (0 announced, 1 announced again), its
// pause in seconds and the tick (ms) when it is due.
struct STScheduledGame {
    std::int32_t round = 0;
    std::int32_t board = 0;
    std::int32_t stage = 0;
    std::int32_t delay = 0;
    std::int32_t due = 0;
};

class GameStartQueue : public LinkHdl {
public:
    // What the queue reports to (the manager window): announcing a board with the seconds left,
    // starting its game.
    struct Reports {
        std::function<void(std::int32_t round, std::int32_t board, std::int32_t seconds)> announce;
        std::function<void(std::int32_t round, std::int32_t board)> start;
    };
    // The timer's period, and how close to the first entry's due time later ones share a call.
    static constexpr std::int32_t kTimerPeriod = 1000;
    // Milliseconds of the due time per second of the pause (a stage lasts half the pause).
    static constexpr std::int32_t kMsPerDelaySecond = 500;

    explicit GameStartQueue(Reports reports);
    ~GameStartQueue();
    GameStartQueue(const GameStartQueue&) = delete;
    GameStartQueue& operator=(const GameStartQueue&) = delete;

    void Schedule(std::int32_t round, std::int32_t board, std::int32_t delaySeconds);
    void Remove(std::int32_t round, std::int32_t board);
    void Clear();
    // The timer's call: handles the first entry and those due within a second after it.
    long OnTimer(void* = nullptr);

    const std::vector<STScheduledGame>& GetEntries() const { return entries; }
    // The tick count the queue reads (the system's unless a test sets its own), and how it
    // arms its timer (the queue's own unless a test watches it).
    void SetClock(std::function<std::int32_t()> clock) { now = std::move(clock); }
    void SetArming(std::function<void(std::int32_t)> arming) { arm = std::move(arming); }

private:
    void Arm(std::int32_t milliseconds);
    void Disarm();

    Reports reports;
    std::vector<STScheduledGame> entries;
    Timer timer;
    std::function<std::int32_t()> now;
    std::function<void(std::int32_t)> arm;
};
