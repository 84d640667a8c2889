// Search budgets in the tactics tests count the searching thread's processor time instead of
// wall time: the expected lines and classes need the depth a budget reaches on an idle
// machine, and parallel builds or test runs would otherwise cut the searches short.
#include "app/tactics/enginesearcher.h"

#include <time.h>

#include <cstdint>

namespace {

std::int64_t SearchingThreadCentiseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 100 + now.tv_nsec / 10'000'000;
}

const bool searchClockInstalled = [] {
    engine::SearchControl::sharedClock = SearchingThreadCentiseconds;
    return true;
}();

} // namespace
