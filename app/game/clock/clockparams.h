#pragma once
// The clock of a server game as the server announces it.
#include <cstdint>

struct ClockParams {
    std::int32_t minutes = 0;          // base time of each side
    std::int32_t incrementSeconds = 0; // added after every move
    std::int16_t oddsMinutes = 0;      // extra (or, negative, fewer) minutes for one side
};
