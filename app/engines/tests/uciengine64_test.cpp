#include "app/engines/uciengine64.h"

#include "app/core/events/pumpingwait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

constexpr int kAnswerMs = 20000;

bool PumpUntilTrue(const std::function<bool()>& condition, int ms = kAnswerMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(10, false);
    return condition();
}

// The niceness of a process, from /proc.
int NicenessOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; ++i)
        if (i == 19)
            return std::stoi(field);
    return -100;
}

class UciRecordLog : public LinkHdl {
public:
    long OnMainline(void* record) {
        const auto* line = static_cast<const EngMainlineInfoEx*>(record);
        firstMoves.push_back(line->line.First());
        return 0;
    }
    long OnFinished(void*) {
        ++finished;
        return 0;
    }
    long OnError(void* record) {
        errors.push_back(static_cast<const EngErrorInfo*>(record)->detail);
        return 0;
    }
    std::vector<EngMove> firstMoves;
    int finished = 0;
    std::vector<int> errors;
};

class UCIEngineFromFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-uciengine-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        engineFile = (folder / "fake.uci").string();
        std::ofstream(engineFile) << "[ENGINE]\nName=Fake Engine 1.0 Deluxe\nFilename="
                                  << ARDENIX_FAKE_UCI_ENGINE
                                  << "\nParameter=normal\nPriority=Below normal\n"
                                     "[OPTIONS]\nStyle=2\nThreads=3\nEmpty=\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::string engineFile;
};

} // namespace

TEST_F(UCIEngineFromFile, ReadsTheEngineFile) {
    const UCIEngineFile file = UCIDriver::ReadEngineIni(engineFile);
    EXPECT_EQ(file.executable, ARDENIX_FAKE_UCI_ENGINE);
    EXPECT_EQ(file.parameters, "normal");
    EXPECT_TRUE(file.belowNormal);
    EXPECT_FALSE(file.tablebasesDisabled);
    EXPECT_EQ(file.presets,
              (std::vector<std::pair<std::string, std::string>>{{"Style", "2"}, {"Threads", "3"}}));
    const UCIEngineFile none = UCIDriver::ReadEngineIni((folder / "absent.uci").string());
    EXPECT_TRUE(none.executable.empty());
}

TEST_F(UCIEngineFromFile, StartsWithPresetsAndReportsThroughTheReader) {
    UCIEngine64 engine(SString("/nonexistent/engine"), SString(engineFile.c_str()));
    ASSERT_EQ(engine.state, kEngineLoaded);
    EXPECT_TRUE(engine.IsUci());
    EXPECT_EQ(engine.GetName(), SString("Fake Engine 1.0 Deluxe"));
    EXPECT_EQ(NicenessOf(engine.GetProcessId()), 10);

    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    const auto lines = engine.Driver()->SentLines();
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("setoption name Style value Risky\n"), at("isready\n"));
    EXPECT_LT(at("setoption name Threads value 3\n"), at("isready\n"));
    EXPECT_EQ(engine.GetThreads(),
              std::min(3, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));

    UciRecordLog log;
    engine.onMainlineEx = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnMainline));
    engine.onSearchFinished = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnFinished));
    engine.InstallCallbacks();
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    engine.PostSearchRecord(request);
    ASSERT_TRUE(PumpUntilTrue([&] { return log.finished > 0; }));
    ASSERT_FALSE(log.firstMoves.empty());
    EXPECT_EQ(log.firstMoves.back(), (EngMove{4 * 8 + 1, 4 * 8 + 3, 0, 0})); // e2e4
    EXPECT_FALSE(engine.IsSearching());
}

// An engine that dies while in use reports one error record (state 13), the program keeps
// it as the last engine error with the "caused an exception." text, and the engine is
// restarted as a new process that becomes ready and searches again.
TEST_F(UCIEngineFromFile, CrashGivesOneErrorRecordAndARestart) {
    UCIEngine64 engine(SString(ARDENIX_FAKE_UCI_ENGINE), SString());
    ASSERT_EQ(engine.state, kEngineLoaded);
    engine.Start(16 * 1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    UciRecordLog log;
    engine.onError = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnError));
    engine.onSearchFinished = Link(&log, static_cast<Link::Function>(&UciRecordLog::OnFinished));
    engine.InstallCallbacks();
    const int firstProcess = engine.GetProcessId();
    ::kill(firstProcess, SIGKILL);
    ASSERT_TRUE(PumpUntilTrue([&] { return !log.errors.empty(); }));
    EXPECT_EQ(log.errors, std::vector<int>{1});
    const Engine64::LastEngineError last = Engine64::LastError();
    EXPECT_EQ(last.detail, 1);
    EXPECT_EQ(last.state, kEnginePipeBroken);
    EXPECT_EQ(Engine64::ExceptionMessage(last.name),
              SString("\"Fake Engine 1.0\" caused an exception."));

    ASSERT_TRUE(PumpUntilTrue([&] {
        return engine.GetProcessId() != firstProcess && engine.IsLoaded() && engine.IsReady();
    }));
    EXPECT_EQ(engine.ErrorDetail(), 0);
    EngineAnalyse request;
    request.options.mode = kSearchNodes;
    request.options.nodes = 1;
    engine.PostSearchRecord(request);
    ASSERT_TRUE(PumpUntilTrue([&] { return log.finished > 0; }));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(UCIEngineMissing, AnExecutableThatDoesNotExistGivesStateThree) {
    UCIEngine64 engine(SString("/nonexistent/engine"), SString());
    EXPECT_EQ(engine.state, kEngineFileMissing);
    EXPECT_FALSE(engine.IsLoaded());
}
