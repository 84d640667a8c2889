#pragma once
// LagStatistics: the lag of the opponent's moves in a played server game, in hundredths of a
// second: the time this side waited for a move beyond the thinking time the opponent reported.
// It keeps the last five samples, their count, total, minimum and maximum; a new sample is cut
// to twice the largest stored one, so that a single delay does not dominate the flag allowance.
#include <array>
#include <cstdint>

class LagStatistics {
public:
    static constexpr int kKept = 5;
    // Samples needed before the average counts.
    static constexpr int kSamplesForAverage = 3;

    void Clear() { *this = LagStatistics(); }
    // Stores the sample (after the cut); a lag of 0 or less is not stored.
    void Add(std::int32_t hundredths);
    // The average of the kept samples; 0 with fewer than three samples.
    std::int32_t Average() const;
    std::int32_t GetCount() const { return count_; }
    std::int32_t GetTotal() const { return total_; }
    std::int32_t GetMinimum() const { return minimum_; }
    std::int32_t GetMaximum() const { return maximum_; }
    // The average of every sample stored (0 without one).
    double TotalAverage() const { return count_ > 0 ? static_cast<double>(total_) / count_ : 0.0; }

private:
    std::array<std::int32_t, kKept> samples_{};
    std::int32_t count_ = 0;
    std::int32_t total_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
};
