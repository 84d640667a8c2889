#pragma once
// Runs the real program as a child with fresh XDG folders of its own in a scratch folder, for
// the end-to-end tests and the start-up benchmark: start it, wait for a step in its start-up
// record, signal it, wait for its exit code. (Test support; it talks to the system directly.)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace shelltest {

// A scratch folder with the XDG folders and the start-up record of the program.
class ProgramFolders {
public:
    ProgramFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root = pattern;
        for (const char* sub : {"config", "data", "run", "home"})
            std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
    }
    ~ProgramFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ProgramFolders(const ProgramFolders&) = delete;
    ProgramFolders& operator=(const ProgramFolders&) = delete;

    // The environment of a run: this process's, with the folders put in.
    std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> result;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "XDG_CONFIG_HOME" && name != "XDG_DATA_HOME" && name != "XDG_RUNTIME_DIR" &&
                name != "HOME" && name != "ARDENIX_STARTUP_TRACE" &&
                name != "DBUS_SESSION_BUS_ADDRESS" && name != "QT_QPA_PLATFORM")
                result.push_back(text);
        }
        result.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
        result.push_back("XDG_DATA_HOME=" + (root / "data").string());
        result.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
        result.push_back("HOME=" + (root / "home").string());
        result.push_back("ARDENIX_STARTUP_TRACE=" + Trace().string());
        result.push_back("QT_QPA_PLATFORM=offscreen");
        result.insert(result.end(), extra.begin(), extra.end());
        return result;
    }
    std::filesystem::path Trace() const { return root / "trace.txt"; }
    std::filesystem::path MainSettings() const {
        return root / "config" / "Ardenix" / "Ardenix11" / "App.rzini";
    }
    // The lines of the start-up record.
    std::vector<std::string> TraceLines() const {
        std::vector<std::string> lines;
        std::ifstream in(Trace());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // How many lines of the record are the line.
    int TraceCount(const std::string& line) const {
        int count = 0;
        for (const std::string& seen : TraceLines())
            count += seen == line ? 1 : 0;
        return count;
    }
    // Waits until the record holds the line; false after the time-out.
    bool WaitForTrace(const std::string& line, std::chrono::milliseconds timeout) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (TraceCount(line) > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::filesystem::path root;
};

// One run of the program.
class ProgramRun {
public:
    // Runs in this process's working folder, or in workingFolder when one is given.
    ProgramRun(const std::string& program, const std::vector<std::string>& environment,
               const std::vector<std::string>& arguments = {},
               const std::filesystem::path& workingFolder = {}) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args, env;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> envCopy = environment;
        for (std::string& e : envCopy)
            env.push_back(e.data());
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        if (!workingFolder.empty())
            ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), env.data()) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return pid_ > 0; }
    // The running program's process; not positive once it ended or failed to start.
    pid_t Pid() const { return pid_; }
    void Signal(int signal) const {
        if (pid_ > 0)
            ::kill(pid_, signal);
    }
    // Whether the run has ended (or never started); its exit code is then WaitForExit's.
    bool Ended() {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return pid_ <= 0;
    }
    // Waits for the exit: its code, -2 after the time-out (the child then still runs), -1
    // when a signal ended it or it never started.
    int WaitForExit(std::chrono::milliseconds timeout) {
        return WaitForExitUnless(timeout, [] { return false; });
    }
    // WaitForExit of a run told to end, which answers kHeldClose as soon as the record shows
    // that the main frame held its close up: the program asks it again for a while and then
    // runs on, and the wait would last until its ceiling.
    int WaitForEnd(const ProgramFolders& folders, std::chrono::milliseconds timeout) {
        return WaitForExitUnless(timeout, [&] { return folders.TraceCount(kHoldStep) > 0; });
    }
    // Waits until the record holds the line: false after the time-out, or at once when the
    // run ended without it.
    bool WaitForTrace(const ProgramFolders& folders, const std::string& line,
                      std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (folders.TraceCount(line) == 0) {
            if (Ended() || std::chrono::steady_clock::now() >= end)
                return folders.TraceCount(line) > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // WaitForEnd's answer when the main frame held its close up.
    static constexpr int kHeldClose = -3;
    // The record's line of a close the main frame held up.
    static constexpr const char* kHoldStep = "hold MainFrame";

private:
    // Waits for the exit as WaitForExit does; kHeldClose as soon as held() is true.
    template <typename Held> int WaitForExitUnless(std::chrono::milliseconds timeout, Held held) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!Ended()) {
            if (held())
                return kHeldClose;
            if (std::chrono::steady_clock::now() >= end)
                return -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return exitCode_;
    }

    pid_t pid_ = -1;
    int exitCode_ = -1; // of the ended run
};

} // namespace shelltest
