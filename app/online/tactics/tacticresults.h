#pragma once
// TacticResults: the counters of one tactics run: solved and failed tasks, the thinking time of
// the solved ones and the time used in all, and two values only the server fills. The server's
// results record (routed 805) carries them in an outer block holding the results block: the
// parameter block, then the six counters.
#include "app/online/tactics/tacticparams.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

class DataBuffer;

struct TacticResults {
    TacticResults() = default;
    // The run's parameters with zero counters.
    explicit TacticResults(const TacticParams& params) : params(params) {}

    // solved + 1; the thinking time (hundredths) adds to the solved and the used time.
    void AddSolved(std::int32_t hundredths);
    // failed + 1; the used time grows by the time, capped at the task time.
    void AddFailed(std::int32_t hundredths);
    // Solved tasks a minute with the failures' penalty: 0.5 below 3 solved or 100 hundredths
    // of solved time; else solved × 6000 / (2 × (task time + 1) × 100 × failed + 2 × solved
    // time − used time).
    double GetRate() const;
    // The rate as the results page shows it: "%3.1f [pos/min]".
    std::string GetRateText() const;
    std::int32_t GetTaskCount() const {
        return static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t(solved) + failed, std::numeric_limits<std::int32_t>::max()));
    }

    // Outer block, results block: the parameter block, then the six counters.
    void Write(DataBuffer& buffer) const;
    // False, with the results unchanged, when a block or counter is cut short.
    bool Read(DataBuffer& buffer);

    bool operator==(const TacticResults&) const = default;

    TacticParams params;
    std::int32_t solved = 0;
    std::int32_t failed = 0;
    std::int32_t solvedTime = 0;
    std::int32_t usedTime = 0;
    // Filled by the server only; the results page shows them as they came.
    std::int32_t firstServerValue = 0;
    std::int32_t secondServerValue = 0;
};
