// The machine report: its wire form with the shorter forms older clients send, and its text.
#include "app/core/data/databuffer.h"
#include "app/engines/thinkresult.h"
#include "app/online/robot/machineinfo.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>

using onlinetest::BytesOf;
using onlinetest::ByteWriter;

namespace {

// The figures give the texts below. Depth is 55 / 3 = 18.33, shown as 18.3. Time counts hundredths
// of a second, so 1000 is ten seconds: 123456789 nodes in them are 12,345,678 a second, cut and
// not rounded to 12,345kN/s.
MachineInfo SampleInfo() {
    MachineInfo info;
    info.stats.Nodes = 123456789;
    info.stats.Time = 1000;
    info.stats.DepthSum = 55;
    info.stats.Count = 3;
    info.engineName = "Stockfish 16";
    info.processorCount = 8;
    info.cpuMHz = 2400;
    info.cpuName = "Xeon";
    info.physical = 4;
    info.logical = 8;
    info.threads = 2;
    return info;
}

// The node count and the time take two 32-bit words each, low word first, hence the zeros after
// them; the depth sum and the count take one word each.
ByteWriter StatsBytes() {
    ByteWriter bytes;
    bytes.I32(123456789).I32(0).I32(1000).I32(0).I32(55).I32(3);
    return bytes;
}

} // namespace

TEST(MachineInfoTest, WritesFieldByFieldAndReadsBack) {
    DataBuffer buffer;
    SampleInfo().Write(buffer);
    ByteWriter expected = StatsBytes();
    // The order of the fields is part of the wire format: a field moved in Write() alone would
    // still compile but break this comparison.
    expected.Text("Stockfish 16").I32(8).I32(2400).Text("Xeon").I32(4).I32(8).I32(2);
    EXPECT_EQ(BytesOf(buffer), expected.bytes);

    MachineInfo read;
    // Reads the bytes built by hand, not the ones Write() made, so an error shared by writer and
    // reader cannot cancel itself out.
    DataBuffer again = expected.Buffer();
    ASSERT_TRUE(read.Read(again));
    EXPECT_STREQ(read.GetText().GetStr(), SampleInfo().GetText().GetStr());
}

TEST(MachineInfoTest, ShortFormsKeepTheDefaultsAndDamagedOnesAreRefused) {
    MachineInfo nameOnly;
    // The report ends after the engine's name. Read() accepts that and leaves one processor and an
    // unknown thread count, 0.
    DataBuffer named = StatsBytes().Text("Crafty").Buffer();
    ASSERT_TRUE(nameOnly.Read(named));
    EXPECT_EQ(nameOnly.processorCount, 1);
    EXPECT_EQ(nameOnly.threads, 0);

    MachineInfo withoutCpu;
    DataBuffer counted = StatsBytes().Text("Crafty").I32(4).I32(3000).Buffer();
    ASSERT_TRUE(withoutCpu.Read(counted));
    EXPECT_EQ(withoutCpu.processorCount, 4);
    EXPECT_EQ(withoutCpu.cpuMHz, 3000);
    EXPECT_EQ(withoutCpu.cpuName.Len(), 0);

    MachineInfo damaged;
    // Two words out of the six of the statistics: a report may end after the name, but not inside
    // this block.
    DataBuffer cutStats = ByteWriter().I32(1).I32(2).Buffer();
    EXPECT_FALSE(damaged.Read(cutStats));
    // The bytes are complete here; the name of 101 characters is refused for its length.
    DataBuffer longName = StatsBytes().Text(std::string(101, 'x')).Buffer();
    EXPECT_FALSE(damaged.Read(longName));
    DataBuffer tooMany =
        ByteWriter().I32(1).I32(0).I32(1).I32(0).I32(9).I32(601).Text("x").Buffer();
    EXPECT_FALSE(damaged.Read(tooMany)) << "more than 600 counted searches";
}

// The name becomes part of the test's name, so it has to be unique and made of characters
// GoogleTest accepts.
struct TextCase {
    std::string name;
    int threads;
    int processors;
    int physical;
    int logical;
    const char* cpuName;
    int cpuMHz;
    std::string text;
};

class MachineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MachineText, NamesTheEngineItsFiguresAndTheMachine) {
    MachineInfo info = SampleInfo();
    info.threads = GetParam().threads;
    info.processorCount = GetParam().processors;
    info.physical = GetParam().physical;
    info.logical = GetParam().logical;
    info.cpuName = GetParam().cpuName;
    info.cpuMHz = GetParam().cpuMHz;
    EXPECT_EQ(info.GetText().GetStr(), GetParam().text);
}

// One thread reads "(single)", more read "(n CPUs)", and 0 leaves the bracket out. The closing
// bracket appears when the machine has more than one processor and their number differs from the
// threads in use; its thread part drops out when either the physical or the logical count is 0.
INSTANTIATE_TEST_SUITE_P(
    Machines, MachineText,
    ::testing::Values(
        TextCase{"SingleThreadOnOne", 1, 1, 0, 0, "Xeon", 2400,
                 "Stockfish 16 (single): 18.3; 12,345kN/s Xeon 2400MHz"},
        TextCase{"TwoThreadsOnEightWithHyperThreads", 2, 8, 4, 8, "Xeon", 2400,
                 "Stockfish 16 (2 CPUs): 18.3; 12,345kN/s Xeon 2400MHz, (8 CPUs, 4 threads)"},
        TextCase{"FourThreadsOnFour", 4, 4, 4, 4, "Xeon", 2400,
                 "Stockfish 16 (4 CPUs): 18.3; 12,345kN/s Xeon 2400MHz"},
        TextCase{"ThreadsUnknown", 0, 2, 0, 0, "Xeon", 2400,
                 "Stockfish 16: 18.3; 12,345kN/s Xeon 2400MHz, (2 CPUs)"},
        TextCase{"NoProcessorName", 1, 1, 0, 0, "", 2400,
                 "Stockfish 16 (single): 18.3; 12,345kN/s 2400MHz"},
        TextCase{"NoClockSpeed", 1, 1, 0, 0, "Xeon", 0,
                 "Stockfish 16 (single): 18.3; 12,345kN/s Xeon"},
        TextCase{"ProcessorsUnknown", 1, 0, 0, 0, "Xeon", 2400,
                 "Stockfish 16 (single): 18.3; 12,345kN/s Xeon 2400MHz"},
        TextCase{"CoresUnknown", 2, 8, 0, 8, "Xeon", 2400,
                 "Stockfish 16 (2 CPUs): 18.3; 12,345kN/s Xeon 2400MHz, (8 CPUs)"},
        TextCase{"LogicalProcessorsUnknown", 2, 8, 4, 0, "Xeon", 2400,
                 "Stockfish 16 (2 CPUs): 18.3; 12,345kN/s Xeon 2400MHz, (8 CPUs)"}),
    [](const auto& info) { return info.param.name; });

TEST(MachineInfoTest, TheDepthTextRoundsToTenths) {
    EngineStats stats;
    // With nothing counted the average has no divisor, and the text falls back to zero.
    EXPECT_STREQ(MachineInfo::GetDepthText(stats).GetStr(), "0.0");
    stats.DepthSum = 20;
    stats.Count = 3;
    // 20 / 3 = 6.67 gives 6.7, where cutting would give 6.6.
    EXPECT_STREQ(MachineInfo::GetDepthText(stats).GetStr(), "6.7");
}
