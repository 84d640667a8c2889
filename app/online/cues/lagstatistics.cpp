#include "app/online/cues/lagstatistics.h"

#include <algorithm>
#include <cstdio>

LagStatistics::LagStatistics() {
    ring_.fill(-1);
}

std::int32_t LagStatistics::RingLargest() const {
    std::int32_t largest = 0;
    for (std::int32_t k = 0; k < fill_; ++k)
        largest = std::max(largest, ring_[k]);
    return largest;
}

std::int32_t LagStatistics::Add(std::int32_t sample) {
    if (sample <= 0)
        return fill_;
    // The total saturates instead of wrapping over a very long game.
    total_ = sample > INT_MAX - total_ ? INT_MAX : total_ + sample;
    smallest_ = std::min(smallest_, sample);
    largest_ = std::max(largest_, sample);
    ++count_;
    std::int32_t stored = sample;
    if (fill_ > 0) {
        const std::int32_t ringLargest = RingLargest();
        if (ringLargest <= INT_MAX / 2)
            stored = std::min(stored, 2 * ringLargest);
    }
    ring_[position_] = stored;
    position_ = (position_ + 1) % kRingSize;
    fill_ = std::min(fill_ + 1, kRingSize);
    return fill_;
}

std::int32_t LagStatistics::Average() const {
    if (count_ <= 0)
        return 0;
    return static_cast<std::int32_t>((static_cast<std::int64_t>(total_) + count_ / 2) / count_);
}

std::int32_t LagStatistics::RecentAverage() const {
    if (fill_ < 3)
        return 0;
    std::int64_t sum = 0;
    for (std::int32_t k = 0; k < fill_; ++k)
        sum += ring_[k];
    return static_cast<std::int32_t>((sum + fill_ / 2) / fill_);
}

SString LagStatistics::Format() const {
    char text[80];
    // The largest to the same hundredth as the average: a tenth would round a largest lag of
    // 0.04 s down to "0.0s", below an average of 0.03 s.
    std::snprintf(text, sizeof text, " (Lag: Av=%.2fs, max=%.2fs)", Average() * 0.01,
                  largest_ * 0.01);
    return SString(text);
}
