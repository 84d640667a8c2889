#include "app/game/characters/d3charqueue.h"

#include "app/game/characters/d3char.h"
#include "platform/system/clock.h"

#include <algorithm>
#include <optional>

namespace {

// The syncs a cancellation keeps: they bring the board into its final state, or speak.
bool SurvivesCancel(const D3CharCommands& command) {
    switch (command.syncKind) {
    case D3CharCommands::kSyncMoveWhite:
    case D3CharCommands::kSyncMoveBlack:
    case D3CharCommands::kSyncBoard:
    case D3CharCommands::kSyncSpeak:
    case D3CharCommands::kSyncArrows:
        return command.kind == D3CharCommands::kSync;
    default:
        return false;
    }
}

} // namespace

D3CharQueue::D3CharQueue(D3Char* ownerIn, std::uint8_t modeIn) : owner(ownerIn), mode(modeIn) {}

D3CharQueue::~D3CharQueue() = default;

void D3CharQueue::Push(const D3CharCommands& command) {
    CritSecGuard guard(lock);
    if (accepting)
        pending.push_back(command);
}

bool D3CharQueue::Process() {
    PurgeStale();
    if (!accepting)
        return false;
    bool executed = false;
    std::uint32_t spent = 0;
    while (ExecuteOldest(spent)) {
        executed = true;
        if (spent > kBudgetMilliseconds || !accepting)
            break;
    }
    return executed;
}

// The oldest commands older than the cancel serial go, until one that is not, or a Sync
// Board, which stops the purge.
void D3CharQueue::PurgeStale() {
    CritSecGuard guard(lock);
    while (!pending.empty() && pending.front().header.serial < cancelSerial &&
           !pending.front().IsSync(D3CharCommands::kSyncBoard))
        pending.pop_front();
}

// Executes the oldest command outside the lock (executing may push further commands) and
// adds the milliseconds it took; false when the queue was empty.
bool D3CharQueue::ExecuteOldest(std::uint32_t& spent) {
    std::optional<D3CharCommands> command;
    {
        CritSecGuard guard(lock);
        if (pending.empty())
            return false;
        command.emplace(pending.front());
        pending.pop_front();
    }
    const std::uint32_t start = plat::GetTickCount();
    // A character being destroyed drops the command unexecuted.
    if (owner)
        owner->ExecuteCommand(*command);
    spent += plat::GetTickCount() - start;
    return true;
}

void D3CharQueue::CancelBefore(std::int32_t serial) {
    CritSecGuard guard(lock);
    cancelSerial = serial;
    std::erase_if(pending, [serial](const D3CharCommands& command) {
        return command.header.serial < serial && !SurvivesCancel(command);
    });
}

void D3CharQueue::Clear() {
    CritSecGuard guard(lock);
    pending.clear();
}

std::size_t D3CharQueue::Count() {
    CritSecGuard guard(lock);
    return pending.size();
}

std::vector<D3CharCommands> D3CharQueue::Pending() {
    CritSecGuard guard(lock);
    return {pending.begin(), pending.end()};
}
