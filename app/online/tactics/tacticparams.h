#pragma once
// TacticParams: the parameters of one server tactics run, as the request and the server's
// grant (routed 800 and 806) carry them: one block holding the run's time budget, the time of
// one task and a reserved word.
#include "app/chess/timecontrolperiods.h"

#include <cstdint>

class DataBuffer;

struct TacticParams {
    static constexpr std::int32_t kDefaultTotalSeconds = 300;
    static constexpr std::int32_t kDefaultTaskSeconds = 60;

    // Block: length word, then total time, task time and reserved (int32, little-endian).
    void Write(DataBuffer& buffer) const;
    // Reads the block from the buffer's position; false, with the parameters unchanged, when
    // the block or one of its words is cut short.
    bool Read(DataBuffer& buffer);
    // One task's clock: task time × 100 + 1 hundredths, no increment, the rest of the game,
    // without a first-move minimum.
    TimeControl GetClockPeriod() const;
    // The task time in hundredths of a second: a server's time below 0 counts as 0, one too
    // long for the clock as the longest it holds.
    std::int32_t GetTaskHundredths() const;

    bool operator==(const TacticParams&) const = default;

    std::int32_t totalSeconds = kDefaultTotalSeconds;
    std::int32_t taskSeconds = kDefaultTaskSeconds;
    std::int32_t reserved = 0;
};
