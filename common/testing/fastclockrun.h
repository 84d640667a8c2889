#pragma once
// Runs cases of the calling test program again, in a child process on a fast clock
// (common/testing/fastclock/fastclockvariables.h, "+0 x10": from the date, ten times as fast).
// On the walks' clock (TimedWaits::EndByTheirTime) a timed wait ends by its time, in a tenth of
// it; the test program's hang watch, timed alike, ends the child at a tenth of its ceiling. With
// libfaketime alone (TimedWaits::EndOnlyByTheirEvent) a timed wait on a condition variable
// outlasts its time by decades, and only the event it waits for ends it: a wait that misses its
// event and counts on its time-out to look again hangs there, as it hung in the walks before
// they had the wait library, and the child's run meets the ceiling and is ended.
#include "common/testing/fastclock/fastclockvariables.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace ardenix_testing {

// Set in the child's environment, so that a case can tell the two runs apart.
inline constexpr const char* kFastClockChildVariable = "ARDENIX_FAST_CLOCK_CHILD";

// How the child's run ended.
struct FastClockRun {
    bool ended = false; // false: it still ran at the ceiling and was killed
    int exitCode = -1;  // the child's exit code once it ended
};

// Whether this process is such a child.
inline bool IsFastClockChild() {
    return std::getenv(kFastClockChildVariable) != nullptr;
}

// The parent's environment with the fast clock and the child's mark.
inline std::vector<std::string> FastClockEnvironment(TimedWaits waits) {
    const auto variables = FastClockVariables(10, waits);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const bool replaced = std::any_of(variables.begin(), variables.end(), [&](const auto& v) {
            return text.starts_with(v.first + "=");
        });
        if (!replaced)
            environment.push_back(text);
    }
    for (const auto& [name, value] : variables)
        environment.push_back(name + "=" + value);
    environment.push_back(std::string(kFastClockChildVariable) + "=1");
    return environment;
}

// Waits for the child's end up to the ceiling; a child still running then is killed.
inline FastClockRun AwaitFastClockChild(pid_t child) {
    FastClockRun run;
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd ended{watch, POLLIN, 0};
    run.ended = watch >= 0 && poll(&ended, 1, kGenerousWaitMs) == 1;
    if (!run.ended)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (watch >= 0)
        close(watch);
    if (run.ended && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// Runs the cases the filter names in a child of this program on the fast clock.
inline FastClockRun RunOnTheFastClock(const std::string& filter, TimedWaits waits) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments{program, "--gtest_filter=" + filter};
    std::vector<std::string> environment = FastClockEnvironment(waits);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return {};
    return AwaitFastClockChild(child);
}

} // namespace ardenix_testing
