#pragma once
// LagStatistics: the network lag of a server game, in hundredths of a second: how many samples,
// their total, the largest and the smallest, and a ring of the last five, where a sample far
// above the others is stored limited to twice the ring's largest so that one spike does not
// dominate the recent average.
#include "framework/base/sstring.h"

#include <array>
#include <climits>
#include <cstdint>

class LagStatistics {
public:
    static constexpr std::int32_t kRingSize = 5;

    LagStatistics();

    // Counts the sample (0 or less is ignored) and stores it in the ring; answers the ring fill.
    std::int32_t Add(std::int32_t sample);
    // The rounded mean of every counted sample; 0 before the first.
    std::int32_t Average() const;
    // The rounded mean of the ring; 0 while it holds fewer than three samples.
    std::int32_t RecentAverage() const;
    // " (Lag: Av=0.42s, max=1.20s)".
    SString Format() const;

    std::int32_t GetCount() const { return count_; }
    std::int32_t GetLargest() const { return largest_; }
    std::int32_t GetSmallest() const { return smallest_; }
    std::int32_t GetRingFill() const { return fill_; }
    // The ring's sample at the index; -1 where none was stored.
    std::int32_t GetRingSample(std::int32_t index) const { return ring_[index]; }

private:
    std::int32_t RingLargest() const;

    std::int32_t count_ = 0;
    std::int32_t total_ = 0;
    std::int32_t largest_ = 0;
    std::int32_t smallest_ = INT_MAX;
    std::int32_t fill_ = 0;
    std::int32_t position_ = 0;
    std::array<std::int32_t, kRingSize> ring_;
};
