// Quitting an engine program that has stopped answering: one that ignores "stop" and "quit"
// is asked to terminate, and one that ignores that too is killed, within the stop grace and
// the driver's short waits, not after the tens of seconds a sound engine would never need.
#include "app/engines/uciengine64.h"

#include "app/core/events/pumpingwait.h"
#include "app/engines/engineworker.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

constexpr int kAnswerMs = ardenix_testing::kGenerousWaitMs;

// A quit of a hung engine ends long before this, whatever the load; waits that each give the
// engine seconds again (the worker's ten, the driver's for the search, the quit and the
// termination) reach it.
constexpr auto kHungQuitCeiling = std::chrono::milliseconds(EngineWorker::kStopWaitMs);

// An engine program that answers the handshake and then nothing: a search never ends, "stop"
// and "quit" go unheard, the end of its input and SIGTERM do not end it.
constexpr const char* kDeafScript = R"(#!/bin/sh
trap '' TERM
while read -r line; do
    case "$line" in
    uci) echo "id name Deaf"; echo "uciok" ;;
    isready) echo "readyok" ;;
    uci3) echo "uci3ok" ;;
    rzr3) echo "rzr3ok" ;;
    "setoption name UCI_Query") echo "info string queryok" ;;
    esac
done
while :; do sleep 1; done
)";

struct HungCase {
    const char* name;
    // The engine file's program and its parameter.
    bool script;
    const char* parameter;
};

class HungEngine : public ::testing::TestWithParam<HungCase> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-hungengine-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::string program = ARDENIX_FAKE_UCI_ENGINE;
        if (GetParam().script) {
            program = (folder / "deaf.sh").string();
            std::ofstream(program) << kDeafScript;
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        engineFile = (folder / "hung.uci").string();
        std::ofstream(engineFile) << "[ENGINE]\nName=Hung\nFilename=" << program
                                  << "\nParameter=" << GetParam().parameter << "\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string engineFile;
};

bool ProcessExists(int pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A search the engine never ends, then the quit: the engine's program has gone when the quit
// returns, and the quit took seconds, not the sum of every wait.
TEST_P(HungEngine, QuitEndsTheProgramWithinSeconds) {
    UCITimeouts timeouts;
    timeouts.uciOk = kAnswerMs;
    UCIEngine64 engine(SString("/nonexistent/engine"), SString(engineFile.c_str()), timeouts);
    ASSERT_EQ(engine.state, kEngineLoaded);
    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    const int pid = engine.GetProcessId();
    ASSERT_GT(pid, 0);
    engine.InstallCallbacks();
    EngineAnalyse request;
    request.options.mode = kSearchInfinite;
    engine.PostSearchRecord(request);
    const auto searching = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    while (!engine.IsSearching() && std::chrono::steady_clock::now() < searching)
        WaitPumpingMessages(10, false);
    ASSERT_TRUE(engine.IsSearching());

    const auto start = std::chrono::steady_clock::now();
    engine.Quit();
    const auto took = std::chrono::steady_clock::now() - start;
    // The state records the quit posted are handled on this thread before the engine goes.
    ardenix_testing::PumpUntil([] { return true; });
    EXPECT_FALSE(ProcessExists(pid)) << "the engine's program still runs";
    EXPECT_LT(took, kHungQuitCeiling);
    RecordProperty(
        "quit_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

INSTANTIATE_TEST_SUITE_P(Engines, HungEngine,
                         ::testing::Values(HungCase{"IgnoresStopAndQuit", false, "ignorestop"},
                                           HungCase{"IgnoresStopQuitAndTerminate", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
