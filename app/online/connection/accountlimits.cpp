/*
 * Keeps the allowance counters, packs them for the wire and spends them. Write cuts each counter
 * to its bit width, while Read takes the first three words whole and unpacks the fourth.
 */
#include "app/online/connection/accountlimits.h"

#include "app/core/data/databuffer.h"

void AccountLimits::Write(DataBuffer& buffer) const {
    buffer.WriteShort(static_cast<std::int16_t>(counters_[0] & 0x1F));
    buffer.WriteShort(static_cast<std::int16_t>(counters_[1] & 0x3F));
    buffer.WriteShort(static_cast<std::int16_t>(counters_[2] & 0x3F));
    // Counters 3, 4 and 5 holding 1, 2 and 3 give 0x321.
    buffer.WriteShort(static_cast<std::int16_t>((counters_[3] & 15) | ((counters_[4] & 15) << 4) |
                                                ((counters_[5] & 15) << 8)));
}

void AccountLimits::Read(DataBuffer& buffer) {
    counters_[0] = buffer.ReadShort();
    counters_[1] = buffer.ReadShort();
    counters_[2] = buffer.ReadShort();
    const std::int16_t packed = buffer.ReadShort();
    counters_[3] = static_cast<std::int16_t>(packed & 15);
    counters_[4] = static_cast<std::int16_t>((packed >> 4) & 15);
    counters_[5] = static_cast<std::int16_t>((packed >> 8) & 15);
}

std::int16_t AccountLimits::Use(int counter) {
    std::int16_t& value = counters_[static_cast<std::size_t>(counter)];
    // A counter at zero or below stays as it is. Values 1 and 0 both answer 0, so the answer alone
    // does not tell whether one was taken.
    if (value > 0)
        --value;
    return value;
}

void AccountLimits::Deduct(std::int16_t fromCounter1, std::int16_t fromCounter0) {
    counters_[1] = static_cast<std::int16_t>(counters_[1] - fromCounter1);
    counters_[0] = static_cast<std::int16_t>(counters_[0] - fromCounter0);
}
