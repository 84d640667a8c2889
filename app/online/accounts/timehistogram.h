#pragma once
// TimeHistogram: a value for each slot of a day (1440 minutes cut into slots of some minutes),
// as the server reports its load over the day. Every operation holds the histogram's lock.
#include "app/core/threads/critseclock.h"

#include <cstdint>
#include <vector>

class DataBuffer;

class TimeHistogram {
public:
    static constexpr std::int32_t kMaxCount = 1000;
    static constexpr std::int32_t kDayMinutes = 1440;

    // Slots of the minutes (1 to 1440), zeroed.
    explicit TimeHistogram(std::int32_t minutesPerSlot);
    TimeHistogram(const TimeHistogram&) = delete;
    TimeHistogram& operator=(const TimeHistogram&) = delete;

    // The values resized to the slot count and zeroed.
    void Reset();
    // The payload: count, minutes per slot (clamped to 1 .. 1440 and kept), count values, one
    // further value and a block. A count of 0 or beyond the slots would read the rest out of
    // step: such a payload is refused (false) with the histogram zeroed.
    bool Read(DataBuffer& buffer);

    // The whole part of 1440.5 over the minutes per slot, at least 1.
    std::int32_t GetSlotCount();
    std::int32_t GetMinutesPerSlot();
    // The slot's value; 0 beyond the last.
    std::int32_t GetValue(std::int32_t slot);
    // The hour at which that many slots end: slots × minutes per slot / 60.
    double GetHours(std::int32_t slots);
    // The largest value; 0 without values.
    std::int32_t GetMaximum();
    // The smallest value above 0; 0 when there is none.
    std::int32_t GetMinimumPositive();
    // Sets a slot's value (beyond the last: nothing).
    void SetValue(std::int32_t slot, std::int32_t value);

private:
    std::int32_t SlotCountUnlocked() const;
    void ResetUnlocked();

    CritSecLock lock_;
    std::int32_t minutes_;
    std::vector<std::int32_t> values_;
};
