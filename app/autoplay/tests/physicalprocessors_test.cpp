// The physical cores of processor topology trees made in the test's folder: hardware threads
// of one core count once, cores of two packages apart, offline processors not at all.
#include "app/autoplay/physicalprocessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One logical processor: its package and core, or offline (no topology folder).
struct Logical {
    int package;
    int core;
    bool online = true;
};

struct TopologyCase {
    const char* name;
    std::vector<Logical> processors;
    int cores;
};

class PhysicalProcessorsTest : public testing::TestWithParam<TopologyCase> {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ardenix-cpu-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        fs::create_directories(root / "cpufreq");
        fs::create_directories(root / "cpuidle");
        std::ofstream(root / "online") << "0-63\n";
        int index = 0;
        for (const Logical& logical : GetParam().processors) {
            const fs::path cpu = root / ("cpu" + std::to_string(index++));
            fs::create_directories(cpu);
            if (!logical.online)
                continue;
            fs::create_directories(cpu / "topology");
            std::ofstream(cpu / "topology" / "core_id") << logical.core << "\n";
            std::ofstream(cpu / "topology" / "physical_package_id") << logical.package << "\n";
        }
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_P(PhysicalProcessorsTest, CountsEachCoreOnce) {
    EXPECT_EQ(PhysicalProcessors::CountCores(root), GetParam().cores);
}

INSTANTIATE_TEST_SUITE_P(
    Topologies, PhysicalProcessorsTest,
    testing::Values(
        TopologyCase{"FourCoresWithoutSharing", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 4},
        // "cpu0" to "cpu9": the digits from the first to the last.
        TopologyCase{
            "TenCoresUpToCpu9",
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}},
            10},
        TopologyCase{"TwoCoresOfTwoThreads", {{0, 0}, {0, 1}, {0, 0}, {0, 1}}, 2},
        TopologyCase{"TwoPackagesWithTheSameCoreNumbers", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4},
        TopologyCase{"OfflineProcessorsLeftOut", {{0, 0}, {0, 1}, {0, 2, false}, {0, 3, false}}, 2},
        TopologyCase{"NoTopology", {}, 0}),
    [](const testing::TestParamInfo<TopologyCase>& info) { return info.param.name; });

TEST(PhysicalProcessorsMachineTest, ThisMachineHasAtLeastOneAndNoMoreThanItsLogicalProcessors) {
    EXPECT_GE(PhysicalProcessors::GetCount(), 1);
    EXPECT_LE(PhysicalProcessors::GetCount(),
              std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
}

} // namespace
