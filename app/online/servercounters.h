#pragma once
// The counter triple of the server statistics message, guarded for the statistics dialog.
#include "app/core/threads/critseclock.h"

#include <cstdint>

class DataBuffer;

class ServerCounters {
public:
    static constexpr std::int64_t kFirstDefault = 81654321;
    static constexpr std::int64_t kSecondDefault = 43187;

    ServerCounters() { Reset(); }

    // Count 0 and the two default values.
    void Reset();
    // Under the lock: int32 count, int64 first value, int64 second value, an empty block.
    // Always succeeds.
    bool Read(DataBuffer& payload);

    std::int32_t GetCount();
    std::int64_t GetFirst();
    std::int64_t GetSecond();

private:
    CritSecLock lock_;
    std::int32_t count_ = 0;
    std::int64_t first_ = kFirstDefault;
    std::int64_t second_ = kSecondDefault;
};
