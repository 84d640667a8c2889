#pragma once
// The number of physical processor cores: logical processors that share a core (simultaneous
// multithreading) count once. Parallel games each run a single-threaded engine, and two of
// them on one core's two hardware threads play hardly faster than one.
#include <filesystem>

namespace PhysicalProcessors {

// The cores a processor topology tree describes (the kernel's "/sys/devices/system/cpu"):
// the distinct pairs of "topology/physical_package_id" and "topology/core_id" of its "cpuN"
// folders; 0 when the tree tells none.
int CountCores(const std::filesystem::path& cpuRoot);
// The cores of this machine; the logical processors when the system does not tell; at least 1.
int GetCount();

} // namespace PhysicalProcessors
