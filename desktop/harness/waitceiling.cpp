#include "desktop/harness/waitceiling.h"

#include <cstdio>

namespace desktop {

namespace {

// The waits of the test's thread, one line each.
std::string& Record() {
    static std::string lines;
    return lines;
}

} // namespace

void WaitCeiling::Reached(const std::string& wait, std::chrono::milliseconds ceiling) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(ceiling.count()) / 1000.0);
    Record() += "  " + wait + " (its ceiling: " + seconds + " s)\n";
}

std::string WaitCeiling::TakeReached() {
    std::string lines;
    lines.swap(Record());
    return lines;
}

void WaitCeiling::Forget() {
    Record().clear();
}

} // namespace desktop
