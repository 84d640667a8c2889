#pragma once
// One value a running clock showed, as handed to the clock's event listener.
#include <cstdint>

struct ClockEvent {
    // What was shown, named after the display operation that showed it.
    static constexpr std::int32_t kWhiteElapsed = 5;
    static constexpr std::int32_t kBlackElapsed = 6;
    static constexpr std::int32_t kWhiteTime = 17;
    static constexpr std::int32_t kBlackTime = 18;
    static constexpr std::int32_t kWhiteMoveTime = 33;
    static constexpr std::int32_t kBlackMoveTime = 34;
    static constexpr std::int32_t kDifference = 65;

    std::int32_t code = 0;
    std::int32_t time = 0; // the framework Time's packed value hhmmsshh; -1: the flag fell
    std::int32_t side = 0; // 0 White, 1 Black
    std::uint8_t flag = 0; // the chess clock's stopped flag; the manual clock's out of time
    std::uint8_t reserved = 0;
};
