#pragma once
// A snapshot of the machine and of an engine's set-up, taken before a game against the engine
// starts, from which the play mode warns about weak points: no opening book, a small book, a
// hash table small for the machine and the time control. The recommended hash sizes come from
// the physical memory by a table of tiers.
#include "framework/base/sstring.h"

#include <cstdint>

namespace ChessEngine64 {

class EngineWrapper;

// The clock values and the mode of the game about to start.
struct SetupGameValues {
    std::int32_t time = 0;      // the clock's time
    std::int32_t moves = 0;     // the move count of the time control
    std::int32_t increment = 0; // the increment per move
    std::int32_t gameMode = 0;  // the play mode's game mode
};

// The two recommended hash sizes in KB.
struct RecommendedHash {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

class EngineSetupProfile {
public:
    // The figure for an unknown processor or system.
    static constexpr const char* kUnknown = "Unknown";

    // Takes the snapshot: the memory tier, the engine's hash, the book and time fields and the
    // two texts; without a wrapper only the memory, time and texts are set.
    EngineSetupProfile(const EngineWrapper* wrapper, const SetupGameValues& game);

    // The recommended hash sizes for the physical memory in KB.
    static RecommendedHash RecommendHash(std::uint32_t memoryKB);
    // The time figure of the hash check for the game's clock values.
    static std::uint32_t TimeFigure(const SetupGameValues& game);
    // The text, or "Unknown" when it is empty.
    static SString TextOrUnknown(const SString& text);

    std::uint32_t physicalMemoryKB = 0;
    std::uint32_t engineHashKB = 0; // rounded down to a multiple of 1024; 0 without an engine
    RecommendedHash hash;
    std::uint32_t timeFigure = 0;
    std::uint32_t bookSizeFigure = 0;
    std::int16_t wrapperBookPly = 0; // the wrapper's last book ply
    bool wrapperBookSwitch = false;  // the wrapper plays from its book
    bool wrapperBookAfterSetUp = false;
    bool hasBook = false;
    bool bookProperty2 = false;
    bool bookOnFixedDrive = false;
    bool bookCountAbove400 = false;
    bool bookIsRtg = false;
    bool gameMode1 = false;
    SString processorName;
    SString systemText;

private:
    void TakeWrapper(const EngineWrapper& wrapper, const SetupGameValues& game);
};

} // namespace ChessEngine64
