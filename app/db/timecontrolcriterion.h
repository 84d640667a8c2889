#pragma once
// The time-control criterion of a game search.
#include <cstdint>

class RZGame;

struct TimeControlCriterion {
    // True when the criterion names a kind and one of its ranges is switched on.
    bool IsActive() const;
    // 0 when the game's time control satisfies the criterion, else 0x1FFFFFFF.
    std::int32_t MatchGame(RZGame& game);

    std::int32_t kind = 0;
};
