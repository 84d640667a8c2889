// The record of the lines between the program and its UCI engines: written only when the
// environment names a file, one line per line written or read, with the time of day, the
// engine's process and the direction. Each case runs in a program of its own, which reads the
// environment afresh.
#include "app/engines/ucitrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

using ChessEngineUCI::TraceEngineLine;

namespace {

constexpr const char* kTraceVariable = "ARDENIX_ENGINE_TRACE";

// The record's file: the one the environment names (the case's own program inherits it),
// otherwise a new one named for this program, which the environment then names.
std::string TraceFile(const char* name) {
    if (const char* named = std::getenv(kTraceVariable); named && *named)
        return named;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         (std::string("ardenix-ucitrace-") + name + "-" + std::to_string(getpid()) + ".txt"))
            .string();
    std::filesystem::remove(path);
    setenv(kTraceVariable, path.c_str(), 1);
    return path;
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void TraceAnExchange() {
    TraceEngineLine(4321, '>', "position startpos moves e2e4\n");
    TraceEngineLine(4321, '>', "go depth 8\n");
    TraceEngineLine(4321, '<', "info depth 1 score cp 12 pv e7e5\n");
    TraceEngineLine(4321, '<', "bestmove e7e5 ponder g1f3\r\n");
    TraceEngineLine(987, '>', "quit");
    std::exit(0);
}

TEST(UCITrace, EachLineGoesInWithTheTimeTheProcessAndTheDirection) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = TraceFile("exchange");
    EXPECT_EXIT(TraceAnExchange(), ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> lines = LinesOf(path);
    std::filesystem::remove(path);
    unsetenv(kTraceVariable);
    const std::vector<std::string> expected = {"4321 > position startpos moves e2e4",
                                               "4321 > go depth 8",
                                               "4321 < info depth 1 score cp 12 pv e7e5",
                                               "4321 < bestmove e7e5 ponder g1f3", "987 > quit"};
    ASSERT_EQ(lines.size(), expected.size());
    const std::regex time("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} ");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_GT(lines[i].size(), 13u) << lines[i];
        EXPECT_TRUE(std::regex_match(lines[i].substr(0, 13), time)) << lines[i];
        EXPECT_EQ(lines[i].substr(13), expected[i]);
    }
}

void TraceWithoutTheVariable(const std::string& path) {
    unsetenv(kTraceVariable);
    TraceEngineLine(4321, '>', "go depth 8\n");
    std::exit(std::filesystem::exists(path) ? 1 : 0);
}

TEST(UCITrace, NothingIsWrittenWhenTheEnvironmentNamesNoFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = TraceFile("none");
    EXPECT_EXIT(TraceWithoutTheVariable(path), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    unsetenv(kTraceVariable);
}

} // namespace
