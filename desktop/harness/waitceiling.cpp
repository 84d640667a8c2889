#include "desktop/harness/waitceiling.h"

#include <cstdio>
#include <vector>

namespace desktop {

namespace {

// A wait of the test's thread that met its ceiling, and how many times in a row it did (a step
// asked again waits again).
struct Reach {
    std::string line;
    int times = 0;
};

std::vector<Reach>& Record() {
    static std::vector<Reach> reaches;
    return reaches;
}

} // namespace

void WaitCeiling::Reached(const std::string& wait, std::chrono::milliseconds ceiling) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(ceiling.count()) / 1000.0);
    const std::string line = wait + " (its ceiling: " + seconds + " s)";
    std::vector<Reach>& record = Record();
    if (!record.empty() && record.back().line == line)
        ++record.back().times;
    else
        record.push_back({line, 1});
}

std::string WaitCeiling::TakeReached() {
    std::string lines;
    for (const Reach& reach : Record())
        lines += "  " + reach.line +
                 (reach.times > 1 ? ", " + std::to_string(reach.times) + " times in a row" : "") +
                 "\n";
    Forget();
    return lines;
}

void WaitCeiling::Forget() {
    Record().clear();
}

} // namespace desktop
