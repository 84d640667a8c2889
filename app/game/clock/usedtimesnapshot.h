#pragma once
// The used times of both sides at one ply, kept masked, that a server game compares with a
// later snapshot to see that neither clock went backwards.
#include <cstdint>

class TimeControlSet;

class UsedTimeSnapshot {
public:
    // Takes the latest recorded totals of both sides before ply under a fresh mask.
    void Capture(const TimeControlSet& set, int ply);

    std::int32_t White() const { return static_cast<std::int32_t>(white ^ mask); }
    std::int32_t Black() const { return static_cast<std::int32_t>(black ^ mask); }
    void SetWhite(std::int32_t value) { white = static_cast<std::uint32_t>(value) ^ mask; }
    void SetBlack(std::int32_t value) { black = static_cast<std::uint32_t>(value) ^ mask; }

    // True when neither side's total in other is smaller than here; false when any of the
    // four totals is negative (an inconsistent table).
    bool IsNotAheadOf(const UsedTimeSnapshot& other) const;

private:
    std::uint32_t mask = 0;
    std::uint32_t white = 0;
    std::uint32_t black = 0;
};
