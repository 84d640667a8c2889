/*
 * Keeps one value for each slot of a day, with the length of values_ following minutes_: the
 * constructor and Read both settle the minutes first and then size the vector from them. The
 * public methods take lock_ and work on the fields or through the Unlocked helpers, which expect
 * their caller to hold it. Read can change the slot length, so slot indexes from before it may no
 * longer fit.
 */
#include "app/online/accounts/timehistogram.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

TimeHistogram::TimeHistogram(std::int32_t minutesPerSlot)
    : minutes_(std::clamp(minutesPerSlot, 1, kDayMinutes)) {
    ResetUnlocked();
}

std::int32_t TimeHistogram::SlotCountUnlocked() const {
    return std::max(1, static_cast<std::int32_t>((kDayMinutes + 0.5) / minutes_));
}

void TimeHistogram::ResetUnlocked() {
    values_.assign(static_cast<std::size_t>(SlotCountUnlocked()), 0);
}

void TimeHistogram::Reset() {
    CritSecGuard guard(lock_);
    ResetUnlocked();
}

bool TimeHistogram::Read(DataBuffer& buffer) {
    CritSecGuard guard(lock_);
    const std::int32_t count = buffer.ReadInt();
    minutes_ = std::clamp(buffer.ReadInt(), 1, kDayMinutes);
    ResetUnlocked();
    // The order matters: count is at most 1000 once count * 4 + 8 is worked out, so the product
    // can't overflow.
    if (count < 1 || count > kMaxCount || count > SlotCountUnlocked() ||
        buffer.Available() < count * 4 + 8)
        return false;
    for (std::int32_t slot = 0; slot < count; ++slot)
        values_[static_cast<std::size_t>(slot)] = buffer.ReadInt();
    buffer.ReadInt();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    return true;
}

std::int32_t TimeHistogram::GetSlotCount() {
    CritSecGuard guard(lock_);
    return SlotCountUnlocked();
}

std::int32_t TimeHistogram::GetMinutesPerSlot() {
    CritSecGuard guard(lock_);
    return minutes_;
}

std::int32_t TimeHistogram::GetValue(std::int32_t slot) {
    CritSecGuard guard(lock_);
    if (slot < 0 || slot >= static_cast<std::int32_t>(values_.size()))
        return 0;
    return values_[static_cast<std::size_t>(slot)];
}

double TimeHistogram::GetHours(std::int32_t slots) {
    CritSecGuard guard(lock_);
    return slots * static_cast<double>(minutes_) / 60.0;
}

std::int32_t TimeHistogram::GetMaximum() {
    CritSecGuard guard(lock_);
    if (values_.empty())
        return 0;
    return *std::max_element(values_.begin(), values_.end());
}

std::int32_t TimeHistogram::GetMinimumPositive() {
    CritSecGuard guard(lock_);
    // 0 stands for nothing found yet, which is also the answer when no value is positive.
    std::int32_t least = 0;
    for (std::int32_t value : values_)
        if (value > 0 && (least == 0 || value < least))
            least = value;
    return least;
}

void TimeHistogram::SetValue(std::int32_t slot, std::int32_t value) {
    CritSecGuard guard(lock_);
    if (slot >= 0 && slot < static_cast<std::int32_t>(values_.size()))
        values_[static_cast<std::size_t>(slot)] = value;
}
