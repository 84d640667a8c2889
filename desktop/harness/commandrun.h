#pragma once
// Runs the X tools the desktop tests drive the display with (xdotool, xwininfo, xprop, xclip,
// import, convert) as child processes, and starts the long-lived ones (the X server, the window
// manager, the program) as children that end with their owner. (Test support; it talks to the
// system directly.)
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace desktop {

// What a finished tool printed and how it ended.
struct ToolResult {
    int exitCode = -1; // -1 when it could not start or a signal ended it
    std::string output;
};

// Runs the tool with the arguments (no shell: nothing is split or expanded), feeds it the
// input, and answers its exit code and standard output.
ToolResult RunTool(const std::vector<std::string>& argv, const std::string& input = {});

// Runs the tool as RunTool does, its standard error discarded: for a question about a window
// that may be gone by now, which the caller reads from the exit code and output. A test that
// polls such a window would otherwise fill its log with the tool's complaints and bury its own
// failure message.
ToolResult QueryTool(const std::vector<std::string>& argv);

// A child process that runs until it is stopped: the destructor ends it with SIGTERM, then
// SIGKILL when it has not ended within a generous grace, and reaps it.
class ChildProcess {
public:
    ChildProcess() = default;
    // Starts argv[0] (searched in PATH) with the environment (this process's when empty); the
    // file descriptors listed stay open in the child. Started() tells whether it ran.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::vector<int>& inherited = {});
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Whether it still runs (false once it ended and was reaped).
    bool Running();
    // Waits for its end: the exit code, -1 when a signal ended it, -2 after the time-out.
    int WaitForExit(std::chrono::milliseconds timeout);
    // Sends the signal (nothing once it ended).
    void Signal(int signal) const;
    // Ends it as the destructor does.
    void Stop();
    // The signal that ended it through a fault of its own (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
    // SIGILL), also while Stop ended it; 0 while it runs and after any other end.
    int CrashSignal() const { return crashSignal_; }

private:
    // Takes the status of the ended process.
    void Reaped(int status);

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    int crashSignal_ = 0;
};

// This process's environment without the variables named, plus the entries given.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& removed,
                                         const std::vector<std::string>& added);

} // namespace desktop
