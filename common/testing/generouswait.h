#pragma once
// The one ceiling of every wait of a test for something it needs: a process, an engine, a
// window, a thread or a message. A working test ends its wait as soon as the event comes, so
// only a real hang reaches the ceiling; it is long enough that a loaded machine (many test
// programs at once, under a sanitizer, on two cores) never misses it.
#include <chrono>

namespace ardenix_testing {

// How long a test waits for an event before it calls the wait a hang.
inline constexpr std::chrono::milliseconds kGenerousWait = std::chrono::seconds(30);
// The same ceiling in milliseconds, for interfaces that take a count of them.
inline constexpr int kGenerousWaitMs = static_cast<int>(kGenerousWait.count());

} // namespace ardenix_testing
