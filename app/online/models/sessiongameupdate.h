#pragma once
// The game update a game session receives: the game, its session, a flag byte and a value.
#include <cstdint>

class RZGame;

struct SessionGameUpdate {
    // Flag bits.
    static constexpr std::uint8_t kRunning = 0x1;
    static constexpr std::uint8_t kEndB = 0x2;
    static constexpr std::uint8_t kEndC = 0x4;
    // value when none is given.
    static constexpr std::int32_t kNoValue = -1;

    // The game's result is still unknown (result code above 2) and kRunning is set. A watch
    // session stops its clock when this is false.
    bool KeepsClockRunning() const;
    // The game is decided (result code 0 to 2) and kRunning is set, or value is given and kEndB
    // or kEndC is set. False without a game.
    bool EndsWatching() const;

    // The game, not owned; may be none.
    const RZGame* game = nullptr;
    std::int32_t sessionId = 0;
    std::uint8_t flags = 0;
    std::int32_t value = kNoValue;
};
