// The frame's own target: the benchmark program beside the program is started when it exists,
// and its command is off without it.
#include "app/play/quarnframe/playquarnframetarget.h"

#include "app/core/system/systeminfo.h"
#include "app/play/quarnframe/playquarngamecommands.h"
#include "app/play/quarnframe/tests/quarnframetesthelpers.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

class FrameTargetTest : public QuarnFrameTest {
protected:
    void SetUp() override {
        QuarnFrameTest::SetUp();
        system =
            std::make_unique<SystemInfo>(SString((folder.Path() / "Ardenix11").string().c_str()));
    }
    void TearDown() override {
        system.reset();
        QuarnFrameTest::TearDown();
    }
    std::unique_ptr<SystemInfo> system;
};

TEST_F(FrameTargetTest, TheBenchmarkRunsWhenItsProgramLiesBesideTheProgram) {
    TestQuarnFrame frame;
    PlayQuarnFrameTarget target(frame);
    const std::filesystem::path program = folder.Path() / "Ardenix Chess Benchmark";
    EXPECT_EQ(std::string(PlayQuarnFrameTarget::GetBenchmarkPath().GetStr()), program.string());
    EXPECT_FALSE(target.CanStartBenchmark());
    EXPECT_FALSE(target.StartBenchmark());

    // A stand-in benchmark that leaves a mark when it runs.
    const std::filesystem::path mark = folder.Path() / "benchmark ran";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_TRUE(target.CanStartBenchmark());
    EXPECT_TRUE(target.StartBenchmark());
    for (int wait = 0; wait < 200 && !std::filesystem::exists(mark); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(mark));
}

} // namespace
