/*
 * Holds the timing after refusals: OnRefused counts the refusal first, so GetWait already includes
 * it, and the two May queries compare the stored marks with the caller's clock.
 */
#include "app/online/robot/robotbackoff.h"

#include <algorithm>

std::uint32_t RobotBackoff::GetWait() const {
    std::uint64_t wait = kStep;
    // Two refusals give 8000 ms; eight reach 512000, cut to 300000.
    for (std::int32_t i = 0; i < refusalsInRow_ && wait < kLongestWait; ++i)
        wait *= 2;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(wait, kLongestWait));
}

void RobotBackoff::OnRefused(std::int32_t userId, std::uint32_t now) {
    ++refusalsInRow_;
    nextSeek_ = now + GetWait();
    waiting_ = true;
    restingUntil_[userId] = now + kPlayerRest;
}

bool RobotBackoff::MaySeek(std::uint32_t now) const {
    return !waiting_ || !IsBefore(now, nextSeek_);
}

bool RobotBackoff::MayChallenge(std::int32_t userId, std::uint32_t now) const {
    const auto resting = restingUntil_.find(userId);
    return resting == restingUntil_.end() || !IsBefore(now, resting->second);
}
