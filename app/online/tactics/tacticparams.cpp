/*
 * Carries a run's three time words to and from a length-prefixed block and turns the task time
 * into a clock period. Read gathers the words locally and assigns the fields last, so a refused
 * block changes none of them.
 */
#include "app/online/tactics/tacticparams.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <limits>

void TacticParams::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(totalSeconds);
    buffer.WriteInt(taskSeconds);
    buffer.WriteInt(reserved);
    buffer.EndBlock();
}

bool TacticParams::Read(DataBuffer& buffer) {
    constexpr std::int32_t kWords = 3;
    if (buffer.Available() < 4)
        return false;
    const std::int32_t length = buffer.EnterBlock();
    // Both the stated length and the bytes at hand must cover 12 bytes. A longer block is accepted
    // and only its first three words are read.
    if (length < kWords * 4 || buffer.Available() < kWords * 4) {
        buffer.LeaveBlock();
        return false;
    }
    std::uint32_t words[kWords] = {};
    for (std::uint32_t& word : words)
        buffer.ReadUInt(word);
    buffer.LeaveBlock();
    totalSeconds = static_cast<std::int32_t>(words[0]);
    taskSeconds = static_cast<std::int32_t>(words[1]);
    reserved = static_cast<std::int32_t>(words[2]);
    return true;
}

std::int32_t TacticParams::GetTaskHundredths() const {
    // One hundredth less than the largest, so that the clock's extra hundredth still fits.
    constexpr std::int64_t kLongest = std::numeric_limits<std::int32_t>::max() - 1;
    // The product is formed in 64 bits: 21474837 seconds give 2147483700, beyond 32 bits, and are
    // clamped to 2147483646.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t(taskSeconds) * 100, 0, kLongest));
}

TimeControl TacticParams::GetClockPeriod() const {
    TimeControl period;
    period.time = GetTaskHundredths() + 1;
    period.increment = 0;
    period.moves = TimeControlPeriod::kRestOfGame;
    period.kind = TimeControlPeriod::NoFirstMoveMinimum;
    return period;
}
