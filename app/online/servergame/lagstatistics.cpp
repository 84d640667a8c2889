/*
 * Writes the samples round-robin, so that the sixth replaces the first, while count, total,
 * minimum and maximum go on covering every sample stored.
 */
#include "app/online/servergame/lagstatistics.h"

#include <algorithm>

void LagStatistics::Add(std::int32_t hundredths) {
    if (hundredths <= 0)
        return;
    std::int32_t largest = 0;
    const int kept = std::min(count_, kKept);
    for (int i = 0; i < kept; ++i)
        largest = std::max(largest, samples_[static_cast<std::size_t>(i)]);
    // With 10, 30 and 20 kept, a lag of 90 is stored as 60. The first sample has nothing to be
    // measured against and goes in whole.
    if (kept > 0 && hundredths > 2 * largest)
        hundredths = 2 * largest;
    samples_[static_cast<std::size_t>(count_ % kKept)] = hundredths;
    minimum_ = count_ == 0 ? hundredths : std::min(minimum_, hundredths);
    maximum_ = std::max(maximum_, hundredths);
    total_ += hundredths;
    ++count_;
}

std::int32_t LagStatistics::Average() const {
    if (count_ < kSamplesForAverage)
        return 0;
    const int kept = std::min(count_, kKept);
    std::int64_t sum = 0;
    for (int i = 0; i < kept; ++i)
        sum += samples_[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(sum / kept);
}
