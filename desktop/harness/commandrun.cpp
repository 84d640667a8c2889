#include "desktop/harness/commandrun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

extern char** environ;

namespace desktop {

namespace {

using namespace std::chrono_literals;

// How long a child asked to end (SIGTERM) may take before it is killed: it ends at once unless
// it hangs, but on a loaded machine a program writing its settings on the way out needs more
// than a moment, and a kill would lose them.
constexpr auto kStopGrace = 30s;

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Writes the input and reads the output at once, so that neither side waits on a full pipe.
std::string Exchange(int toChild, int fromChild, const std::string& input) {
    std::string output;
    std::size_t written = 0;
    if (input.empty()) {
        ::close(toChild);
        toChild = -1;
    }
    char buffer[65536];
    while (fromChild >= 0) {
        pollfd fds[2] = {{fromChild, POLLIN, 0}, {toChild, POLLOUT, 0}};
        if (::poll(fds, toChild >= 0 ? 2 : 1, -1) < 0)
            break;
        if (toChild >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(toChild, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            if (n <= 0 || written == input.size()) {
                ::close(toChild);
                toChild = -1;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(fromChild, buffer, sizeof buffer);
            if (n <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (toChild >= 0)
        ::close(toChild);
    ::close(fromChild);
    return output;
}

// Runs the tool as RunTool describes; its standard error goes to this process's, or nowhere
// when quiet.
ToolResult Spawn(const std::vector<std::string>& argv, const std::string& input, bool quiet) {
    ToolResult result;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = Pointers(args);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return result;
    }
    // A tool that ends before it read its input must not end this process.
    ::signal(SIGPIPE, SIG_IGN);
    result.output = Exchange(in[1], out[0], input);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

ToolResult RunTool(const std::vector<std::string>& argv, const std::string& input) {
    return Spawn(argv, input, false);
}

ToolResult QueryTool(const std::vector<std::string>& argv) {
    return Spawn(argv, {}, true);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::vector<int>& inherited) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    std::vector<char*> argPointers = Pointers(args);
    std::vector<char*> envPointers = Pointers(env);
    char** childEnvironment = environment.empty() ? environ : envPointers.data();
    // A pipe that closes on exec: a byte through it says the program could not be run.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The child ends with the test that started it: an X server or program left behind by
        // a test that crashed would hold the test runner's output open, and the runner would
        // wait for it without end.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // The listed descriptors lose their close-on-exec flag in the child only.
        for (int fd : inherited)
            ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) & ~FD_CLOEXEC);
        ::execvpe(args[0].c_str(), argPointers.data(), childEnvironment);
        const char failed = 1;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &failed, 1);
        ::_exit(127);
    }
    ::close(report[1]);
    char failed = 0;
    if (pid_ > 0 && ::read(report[0], &failed, 1) == 1) {
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ::close(report[0]);
}

ChildProcess::~ChildProcess() {
    Stop();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(other.status_), ended_(other.ended_),
      crashSignal_(other.crashSignal_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Stop();
        pid_ = std::exchange(other.pid_, -1);
        status_ = other.status_;
        ended_ = other.ended_;
        crashSignal_ = other.crashSignal_;
    }
    return *this;
}

void ChildProcess::Reaped(int status) {
    status_ = status;
    ended_ = true;
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGSEGV || signal == SIGABRT || signal == SIGBUS || signal == SIGFPE ||
            signal == SIGILL)
            crashSignal_ = signal;
    }
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || ended_)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_)
        Reaped(status);
    return !ended_;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end)
            return -2;
        std::this_thread::sleep_for(5ms);
    }
    if (pid_ <= 0)
        return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0 && !ended_)
        ::kill(pid_, signal);
}

void ChildProcess::Stop() {
    if (!Running()) {
        pid_ = -1;
        return;
    }
    Signal(SIGTERM);
    if (WaitForExit(kStopGrace) == -2) {
        Signal(SIGKILL);
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_)
            Reaped(status);
    }
    pid_ = -1;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& removed,
                                         const std::vector<std::string>& added) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(removed.begin(), removed.end(), name) == removed.end())
            result.push_back(text);
    }
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

} // namespace desktop
