#include "app/online/models/sessiongameupdate.h"

#include "app/chess/rzgame.h"

namespace {

// Result codes above this one mean that the game is still undecided.
constexpr int kLastDecidedResult = 2;

int ResultOf(const RZGame& game) {
    return game.header.GetResult();
}

} // namespace

bool SessionGameUpdate::KeepsClockRunning() const {
    return game != nullptr && ResultOf(*game) > kLastDecidedResult && (flags & kRunning) != 0;
}

bool SessionGameUpdate::EndsWatching() const {
    if (game == nullptr)
        return false;
    const bool decided = ResultOf(*game) <= kLastDecidedResult && (flags & kRunning) != 0;
    return decided || (value != kNoValue && (flags & (kEndB | kEndC)) != 0);
}
