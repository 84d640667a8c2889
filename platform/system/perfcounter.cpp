/*
 * The counter is CLOCK_MONOTONIC in nanoseconds, so the frequency is a constant and a difference
 * of two counts divided by it gives seconds. Affinity is converted between the kernel's CPU set
 * and a 64-bit mask.
 */
#include "platform/system/perfcounter.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr int MaskBits = 64;
constexpr std::int64_t NanosecondsPerSecond = 1000000000;

} // namespace

bool QueryPerformanceFrequency(std::int64_t* frequency) {
    timespec resolution{};
    // Only probes that the clock exists; the resolution it reports is not used.
    if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0)
        return false;
    *frequency = NanosecondsPerSecond;
    return true;
}

bool QueryPerformanceCounter(std::int64_t* count) {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return false;
    *count = std::int64_t{now.tv_sec} * NanosecondsPerSecond + now.tv_nsec;
    return true;
}

std::uint32_t GetNumberOfProcessors() {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure, which becomes 1 here.
    return processors > 0 ? static_cast<std::uint32_t>(processors) : 1u;
}

bool GetProcessAffinityMask(std::uint64_t* processMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return false;
    std::uint64_t mask = 0;
    // Processors 0 and 2 give the mask 5; an index of 64 or more has no bit.
    for (int cpu = 0; cpu < MaskBits; ++cpu)
        if (CPU_ISSET(cpu, &set))
            mask |= std::uint64_t{1} << cpu;
    *processMask = mask;
    return true;
}

bool SetProcessAffinityMask(std::uint64_t processMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < MaskBits; ++cpu)
        if (processMask & (std::uint64_t{1} << cpu))
            CPU_SET(cpu, &set);
    // The 0 names the calling thread; an empty mask is refused by the kernel.
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

void SwitchToThread() {
    sched_yield();
}

} // namespace plat
