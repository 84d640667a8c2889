#pragma once
// Runs cases of the calling test program again, in a child process on the fast clock the
// desktop walks give the program (libfaketime, package faketime, "+0 x10"). That clock starts
// at the date and runs ten times as fast, while a timed wait on a condition variable is timed by
// the machine's own steady clock, which counts from the machine's start: on the fast clock such
// a wait outlasts its time by decades, and only the event it waits for ends it. A wait that
// misses its event and counts on its time-out to look again hangs there, as it hung in the
// walks; the child's run then meets the ceiling and is ended.
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace ardenix_testing {

// The clock library of libfaketime.
inline constexpr const char* kFastClockLibrary =
    "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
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
inline std::vector<std::string> FastClockEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("FAKETIME="))
            environment.push_back(text);
    }
    environment.push_back(std::string("LD_PRELOAD=") + kFastClockLibrary);
    environment.push_back("FAKETIME=+0 x10");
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
inline FastClockRun RunOnTheFastClock(const std::string& filter) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments{program, "--gtest_filter=" + filter};
    std::vector<std::string> environment = FastClockEnvironment();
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
