#pragma once
// D3CharQueue: the commands a character has still to perform, oldest first. Each frame the
// character's frame move hands them, one by one, to the character's command processor, within
// a budget of 20 ms of execution per frame; a new move cancels the movements of earlier
// requests but keeps what brings the board into its final state and the speech.
#include "app/core/threads/critseclock.h"
#include "app/game/characters/d3charcommands.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class D3Char;

class D3CharQueue {
public:
    static constexpr std::uint32_t kBudgetMilliseconds = 20;

    // The queue of the owner character (not owned); the chess characters pass mode 0.
    D3CharQueue(D3Char* owner, std::uint8_t mode);
    virtual ~D3CharQueue();
    D3CharQueue(const D3CharQueue&) = delete;
    D3CharQueue& operator=(const D3CharQueue&) = delete;

    // Adds a copy as the newest command; dropped while the queue is not accepting.
    void Push(const D3CharCommands& command);
    // Purges the stale commands at the oldest end, then executes commands until the queue is
    // empty, the budget is spent or the queue stops accepting; true when one was executed.
    bool Process();
    // Removes every command older than the serial but those that bring the board into its
    // final state and the speech (Sync MoveWhite, MoveBlack, Board, Speak, Arrows).
    void CancelBefore(std::int32_t serial);
    void Clear();
    std::size_t Count();
    // Copies of the pending commands, oldest first (what the character's status shows).
    std::vector<D3CharCommands> Pending();

    void SetAccepting(bool on) { accepting = on; }
    bool IsAccepting() const { return accepting; }
    std::int32_t GetCancelSerial() const { return cancelSerial; }
    // The character's queue mode: 0, the character's frame move runs the queue.
    std::uint8_t GetMode() const { return mode; }

private:
    void PurgeStale();
    bool ExecuteOldest(std::uint32_t& spent);

    D3Char* owner;
    std::deque<D3CharCommands> pending;
    CritSecLock lock;
    bool accepting = false;
    std::int32_t cancelSerial = 0;
    std::uint8_t mode;
};
