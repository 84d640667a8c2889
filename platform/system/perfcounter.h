#pragma once
// The high-resolution performance counter and the processor affinity that a test of its
// consistency across processors needs.
#include <cstdint>

namespace plat {

// Counts per second of the performance counter; false when there is no counter.
bool QueryPerformanceFrequency(std::int64_t* frequency);

// The current performance-counter value (monotonic); false when there is no counter.
bool QueryPerformanceCounter(std::int64_t* count);

// The number of processors of the machine (at least 1).
std::uint32_t GetNumberOfProcessors();

// The processors the caller may run on, one bit per processor index (the first 64);
// false when it cannot be read. On Linux affinity belongs to the calling thread, which is
// the one that runs the counter test.
bool GetProcessAffinityMask(std::uint64_t* processMask);

// Restricts the caller to the processors of the mask; false when the system refuses it.
bool SetProcessAffinityMask(std::uint64_t processMask);

// Gives up the rest of the caller's time slice.
void SwitchToThread();

} // namespace plat
