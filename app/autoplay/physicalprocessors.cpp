/*
 * Counts processor cores by walking the kernel's topology folders and collecting distinct package
 * and core numbers, with the standard library's processor count as the fallback.
 */
#include "app/autoplay/physicalprocessors.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr const char* kCpuRoot = "/sys/devices/system/cpu";

// The number in the file, or -1 when it has none.
long ReadNumber(const std::filesystem::path& file) {
    std::ifstream in(file);
    long value = -1;
    // A failed extraction can store 0, which would pass for a real core number, hence the explicit
    // -1.
    if (!(in >> value))
        return -1;
    return value;
}

// "cpu" followed by digits only (not "cpufreq" or "cpuidle").
bool IsProcessorFolder(const std::string& name) {
    return name.size() > 3 && name.compare(0, 3, "cpu") == 0 &&
           std::all_of(name.begin() + 3, name.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; });
}

} // namespace

int PhysicalProcessors::CountCores(const std::filesystem::path& cpuRoot) {
    std::set<std::pair<long, long>> cores;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cpuRoot, error)) {
        if (!IsProcessorFolder(entry.path().filename().string()))
            continue;
        // An offline processor has no topology folder.
        const long core = ReadNumber(entry.path() / "topology" / "core_id");
        if (core < 0)
            continue;
        const long package = ReadNumber(entry.path() / "topology" / "physical_package_id");
        // Core numbers may repeat between packages, so the pair is the key. Four processors with
        // the pairs (0,0), (0,1), (0,0), (0,1) leave two cores.
        cores.emplace(package, core);
    }
    return static_cast<int>(cores.size());
}

int PhysicalProcessors::GetCount() {
    // Worked out once, on the first call; hardware_concurrency may answer 0, which the maximum
    // below lifts to 1.
    static const int count = [] {
        const int cores = CountCores(kCpuRoot);
        return cores > 0 ? cores : static_cast<int>(std::thread::hardware_concurrency());
    }();
    return std::max(1, count);
}
