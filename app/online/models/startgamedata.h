#pragma once
// The start data of a game the server opens for the user, as far as the lobby's own player
// reads it before the game window comes: the session id, the start flags and the time control.
#include "app/game/clock/clockparams.h"

#include <cstdint>

struct RZStartGameData {
    // Start flag: the game has a time control.
    static constexpr std::uint32_t kTimed = 0x2;

    std::int32_t sessionId = 0;
    std::uint32_t flags = 0;
    ClockParams clock{5, 0, 0};
};
