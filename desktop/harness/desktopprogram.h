#pragma once
// DesktopProgram: one run of the built program on the test display, started as a user starts
// it, with a home and XDG folders of its own (fresh for each new DesktopProgram, kept across
// its restarts so settings can be seen to survive one), and a session bus of its own on which
// its accessibility tree is published (the desktop's accessibility bus starts on it when the
// program first asks for it), so that a test reads that tree and no other program's.
#include "desktop/harness/commandrun.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

class DesktopProgram {
public:
    // Makes the folders; nothing runs yet.
    explicit DesktopProgram(std::string program);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Starts the program with the arguments (a run still going is stopped first); false when
    // it could not be started.
    bool Start(const std::vector<std::string>& arguments = {});
    // When the last start launched the program's process: after the start's own preparation
    // of the folders, the session bus and the display, which no user's start has. A caller
    // that times a start counts from here, as a start of any other program counts from its
    // launch.
    std::chrono::steady_clock::time_point LaunchedAt() const { return launchedAt_; }
    // Waits for the program's end: its exit code, -1 when a signal ended it, -2 after the
    // time-out (it then still runs).
    int WaitForExit(std::chrono::milliseconds timeout);
    bool Running() { return run_.Running(); }
    // The process id of the run (its windows carry it); -1 before a start.
    int Pid() const { return run_.Pid(); }
    // Ends a run that still goes (SIGTERM, then SIGKILL).
    void Stop() { run_.Stop(); }
    // Sends the signal to a run that still goes, as a user's kill does.
    void Signal(int signal) const { run_.Signal(signal); }
    // The signal of the first run that crashed (SIGSEGV, SIGABRT and the like, also on its way
    // out after a stop); 0 when none did.
    int CrashSignal();

    // The main settings file the program writes when it ends.
    std::filesystem::path MainSettings() const;
    // The record of start-up steps the program writes ("paint Portal" once the portal shows).
    std::filesystem::path Trace() const { return root_ / "trace.txt"; }
    // The record of the lines between the program and its UCI engines.
    std::filesystem::path EngineTrace() const { return root_ / "engines.txt"; }
    // Whether the start-up record holds the line.
    bool TraceHas(const std::string& line) const;
    // What a test says when the program did not do what it waited for (showed no window, did
    // not end): whether the run still goes or how it ended, the last steps of its start-up
    // record, the last lines between it and its engines and, while it runs, its windows and
    // where each of its threads stands (from gdb, when installed), so that a start or a step
    // that hangs names its cause.
    std::string StartReport();
    // StartReport of every program of the test process that has started, each under its process
    // id: what a failure after a wait that met its ceiling says.
    static std::string ReportOfEveryRun();
    // The folder that stands for the user's home.
    std::filesystem::path Home() const { return root_ / "home"; }
    // The address of the program's session bus; empty when the bus could not be started.
    const std::string& SessionBus() const { return busAddress_; }
    // The folder of the user's settings (XDG_CONFIG_HOME), where a desktop's own settings go.
    std::filesystem::path ConfigFolder() const { return root_ / "config"; }
    // Gives the next starts a variable of a desktop session (XDG_CURRENT_DESKTOP, say); the
    // runs otherwise see no desktop session of the tester's, as on a bare window manager.
    void SetDesktopVariable(const std::string& name, const std::string& value);
    // Starts the session bus once (it serves the program's restarts too); Start starts it when
    // it does not run yet. A desktop session has its bus before any program starts, so a caller
    // that times a start starts the bus first.
    void StartSessionBus();

private:
    std::string program_;
    std::filesystem::path root_;
    ChildProcess bus_;
    std::string busAddress_;
    ChildProcess run_;
    std::chrono::steady_clock::time_point launchedAt_;
    int crashSignal_ = 0;
    std::vector<std::string> desktopVariables_; // "NAME=value"
};

} // namespace desktop
