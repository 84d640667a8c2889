/*
 * Counts a run's solved and failed tasks, works out the rate from the counters and carries them in
 * two nested blocks. The counters may come from AddSolved and AddFailed or straight from Read,
 * which does not check their values; the sums are therefore clamped and the rate guards its
 * divisor.
 */
#include "app/online/tactics/tacticresults.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int32_t kCounters = 6;

// Reads the counters of a results block whose parameter block was read.
bool ReadCounters(DataBuffer& buffer, std::int32_t (&counters)[kCounters]) {
    if (buffer.Available() < kCounters * 4)
        return false;
    for (std::int32_t& counter : counters)
        counter = buffer.ReadInt();
    return true;
}

// The counter with the amount added, held in the 32-bit range: the counters a server sent may
// already stand at its end.
void AddHeld(std::int32_t& counter, std::int64_t amount) {
    // The 64-bit amount makes the sum 64-bit, so adding 1 to 2147483647 is clamped instead of
    // overflowing.
    counter = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(counter + amount, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void TacticResults::AddSolved(std::int32_t hundredths) {
    AddHeld(solved, 1);
    AddHeld(solvedTime, hundredths);
    AddHeld(usedTime, hundredths);
}

void TacticResults::AddFailed(std::int32_t hundredths) {
    AddHeld(failed, 1);
    // With a 60-second task, 9000 hundredths count as 6000. A solved task's time is added
    // uncapped.
    AddHeld(usedTime, std::min(hundredths, params.GetTaskHundredths()));
}

double TacticResults::GetRate() const {
    if (solved < 3 || solvedTime < 100)
        return 0.5;
    // In floating point: no counters of a forged record make the divisor overflow.
    const double divisor =
        (static_cast<double>(params.taskSeconds) + 1.0) * static_cast<double>(failed) * 200.0 +
        2.0 * static_cast<double>(solvedTime) - static_cast<double>(usedTime);
    // Written as a negation so that zero, negative and NaN divisors all end here. Solved time 1000
    // and used time 2000 without failures give 2 × 1000 − 2000 = 0.
    if (!(divisor > 0))
        return 0.5;
    return static_cast<double>(solved) * 100.0 * 60.0 / divisor;
}

std::string TacticResults::GetRateText() const {
    char text[48];
    std::snprintf(text, sizeof text, "%3.1f [pos/min]", GetRate());
    return text;
}

void TacticResults::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.BeginBlock();
    params.Write(buffer);
    // This order is the wire order and must match the indices Read assigns from.
    for (const std::int32_t counter :
         {solved, failed, solvedTime, usedTime, firstServerValue, secondServerValue})
        buffer.WriteInt(counter);
    buffer.EndBlock();
    buffer.EndBlock();
}

bool TacticResults::Read(DataBuffer& buffer) {
    if (buffer.Available() < 4)
        return false;
    buffer.EnterBlock();
    // The flag replaces an early return, so that every block entered is also left when the data is
    // cut short.
    bool read = buffer.Available() >= 4;
    TacticParams readParams;
    std::int32_t counters[kCounters] = {};
    if (read) {
        buffer.EnterBlock();
        read = readParams.Read(buffer) && ReadCounters(buffer, counters);
        buffer.LeaveBlock();
    }
    buffer.LeaveBlock();
    if (!read)
        return false;
    // Nothing is assigned before both parts were read whole.
    params = readParams;
    solved = counters[0];
    failed = counters[1];
    solvedTime = counters[2];
    usedTime = counters[3];
    firstServerValue = counters[4];
    secondServerValue = counters[5];
    return true;
}
