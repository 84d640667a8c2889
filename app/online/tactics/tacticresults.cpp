#include "app/online/tactics/tacticresults.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <cstdio>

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

} // namespace

void TacticResults::AddSolved(std::int32_t hundredths) {
    ++solved;
    solvedTime += hundredths;
    usedTime += hundredths;
}

void TacticResults::AddFailed(std::int32_t hundredths) {
    ++failed;
    usedTime += std::min(hundredths, params.GetTaskHundredths());
}

double TacticResults::GetRate() const {
    if (solved < 3 || solvedTime < 100)
        return 0.5;
    // 64-bit: a forged record of huge counters must not overflow the divisor.
    const std::int64_t divisor = std::int64_t{params.taskSeconds + 1} * failed * 200 +
                                 2 * std::int64_t{solvedTime} - usedTime;
    if (divisor <= 0)
        return 0.5;
    return static_cast<double>(solved) * 100.0 * 60.0 / static_cast<double>(divisor);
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
    params = readParams;
    solved = counters[0];
    failed = counters[1];
    solvedTime = counters[2];
    usedTime = counters[3];
    firstServerValue = counters[4];
    secondServerValue = counters[5];
    return true;
}
