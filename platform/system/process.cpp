#include "platform/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

extern char** environ;

namespace plat {

namespace {

// How long End waits for the child to leave after its input closed and after SIGTERM.
constexpr int kGraceMs = 500;
// How long WriteLine waits while the child's input pipe is full.
constexpr int kLineWriteTimeoutMs = 10000;

bool IsExecutable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

// How often a wait for the child's exit looks again.
constexpr int kExitPollMs = 5;

// True once the child has exited (or is no child of this process any more). The child is left
// unreaped: its process id stays its own until End reaps it.
bool HasExited(pid_t pid) {
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == pid;
        if (errno != EINTR)
            return true;
    }
}

// Waits up to `timeoutMs` for the child to exit, leaving it unreaped; true when it did.
bool WaitForChildExit(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (HasExited(pid))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kExitPollMs));
    }
}

// Reaps the exited child; answers its wait status.
int ReapChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Milliseconds left until the deadline, at least 0.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the descriptor can take bytes (or reports an error, which the next write then
// tells); false when the deadline passed first.
bool WaitUntilWritable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        pollfd descriptor{fd, POLLOUT, 0};
        const int ready = poll(&descriptor, 1, left);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready != 0;
    }
}

// How long the error reader waits for output before it looks whether it is to stop.
constexpr int kErrorReadSliceMs = 100;
// Most error output read once the reader is to stop: what a pipe holds.
constexpr std::size_t kErrorDrainBytes = 65536;

// Waits up to `timeoutMs` for the descriptor to become readable (or end); false when it did
// not, or on a poll error.
bool WaitUntilReadable(int fd, int timeoutMs) {
    for (;;) {
        pollfd descriptor{fd, POLLIN, 0};
        const int ready = poll(&descriptor, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// Hands each line of the child's standard error to the callback until the pipe ends. Once
// `stop` is set it only takes what is already there (at most a pipe's worth): a process
// outside the child's group may hold the pipe open for good.
void ForwardErrorLines(int fd, const std::function<void(const std::string&)>& onLine,
                       const std::atomic<bool>& stop) {
    std::string pending;
    char chunk[1024];
    std::size_t drained = 0;
    for (;;) {
        const bool stopping = stop.load();
        if (stopping && drained >= kErrorDrainBytes)
            break;
        if (!WaitUntilReadable(fd, stopping ? 0 : kErrorReadSliceMs)) {
            if (stopping)
                break;
            continue;
        }
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (stopping)
            drained += static_cast<std::size_t>(n);
        pending.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n')) {
            onLine(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty())
        onLine(pending);
}

struct SpawnPipes {
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    void CloseAll() {
        for (int* fd : {&input[0], &input[1], &output[0], &output[1], &error[0], &error[1]})
            CloseFd(*fd);
    }
};

} // namespace

struct ChildProcess::Impl {
    pid_t pid = -1;
    int toChild = -1;   // write end of the child's standard input
    int fromChild = -1; // read end of the child's standard output
    int errorFromChild = -1;
    std::thread errorReader;
    std::atomic<bool> stopErrorReader{false}; // End asks the error reader to finish
    std::string pending;                      // output read but not yet handed out as lines
    bool endOfOutput = false;
    bool ownGroup = false;
};

ChildProcess::ChildProcess() : impl(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess() {
    End();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    return Start(program, arguments, ChildStartOptions());
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const ChildStartOptions& options) {
    if (IsRunning())
        return false;
    SpawnPipes pipes;
    if (pipe2(pipes.input, O_CLOEXEC) != 0 || pipe2(pipes.output, O_CLOEXEC) != 0 ||
        (options.onErrorLine && pipe2(pipes.error, O_CLOEXEC) != 0)) {
        pipes.CloseAll();
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes.input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes.output[1], STDOUT_FILENO);
    if (options.onErrorLine)
        posix_spawn_file_actions_adddup2(&actions, pipes.error[1], STDERR_FILENO);
    if (!options.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

    // The child starts with the default SIGPIPE action and no blocked signals, whatever this
    // program ignores or blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    if (options.ownProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int result =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    CloseFd(pipes.input[0]);
    CloseFd(pipes.output[1]);
    CloseFd(pipes.error[1]);
    if (result != 0) {
        pipes.CloseAll();
        return false;
    }
    if (options.niceness != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(pid), options.niceness);
    // Only this program's end of the input pipe stops blocking: a write waits for a child that
    // stops reading only as long as its caller allows.
    fcntl(pipes.input[1], F_SETFL, fcntl(pipes.input[1], F_GETFL) | O_NONBLOCK);
    impl->pid = pid;
    impl->toChild = pipes.input[1];
    impl->fromChild = pipes.output[0];
    impl->errorFromChild = pipes.error[0];
    impl->pending.clear();
    impl->endOfOutput = false;
    impl->ownGroup = options.ownProcessGroup;
    impl->stopErrorReader = false;
    if (options.onErrorLine)
        impl->errorReader = std::thread(ForwardErrorLines, impl->errorFromChild,
                                        options.onErrorLine, std::cref(impl->stopErrorReader));
    return true;
}

bool ChildProcess::WriteLine(const std::string& text) {
    return Write(text + "\n", kLineWriteTimeoutMs) == WriteResult::kWritten;
}

WriteResult ChildProcess::Write(const std::string& bytes, int timeoutMs) {
    if (impl->toChild < 0)
        return WriteResult::kClosed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A child that closed its input would raise SIGPIPE: it is blocked for this thread during
    // the write and a pending one is consumed, so that the failure shows as EPIPE only.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    WriteResult result = WriteResult::kWritten;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(impl->toChild, bytes.data() + written, bytes.size() - written);
        if (n >= 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (WaitUntilWritable(impl->toChild, deadline))
                continue;
            result = WriteResult::kTimedOut;
            break;
        }
        if (errno == EPIPE) {
            const timespec zero{0, 0};
            sigtimedwait(&pipeSignal, nullptr, &zero);
        }
        result = WriteResult::kClosed;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t end = impl->pending.find('\n');
        if (end != std::string::npos) {
            line = impl->pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            impl->pending.erase(0, end + 1);
            return true;
        }
        if (impl->endOfOutput || impl->fromChild < 0) {
            if (impl->pending.empty())
                return false;
            line.swap(impl->pending);
            impl->pending.clear();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd descriptor{impl->fromChild, POLLIN, 0};
        const int ready = poll(&descriptor, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = read(impl->fromChild, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            impl->endOfOutput = true;
            continue;
        }
        impl->pending.append(chunk, static_cast<std::size_t>(n));
    }
}

long ChildProcess::ReadSome(char* target, long capacity, int timeoutMs) {
    if (impl->fromChild < 0 || capacity <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd descriptor{impl->fromChild, POLLIN, 0};
        const int ready = poll(&descriptor, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return -1;
        if (ready == 0)
            return kReadTimedOut;
        const ssize_t n = read(impl->fromChild, target, static_cast<std::size_t>(capacity));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

bool ChildProcess::IsRunning() const {
    return impl->pid > 0;
}

int ChildProcess::GetProcessId() const {
    return impl->pid > 0 ? impl->pid : 0;
}

bool ChildProcess::IsAlive() {
    return impl->pid > 0 && !HasExited(impl->pid);
}

bool ChildProcess::WaitForExit(int timeoutMs) {
    return impl->pid <= 0 || WaitForChildExit(impl->pid, timeoutMs);
}

void ChildProcess::Signal(int number) {
    if (impl->ownGroup)
        killpg(impl->pid, number);
    else
        kill(impl->pid, number);
}

void ChildProcess::Terminate() {
    if (impl->pid > 0)
        Signal(SIGTERM);
}

void ChildProcess::Kill() {
    if (impl->pid > 0)
        Signal(SIGKILL);
}

int ChildProcess::End() {
    if (impl->pid <= 0)
        return -1;
    CloseFd(impl->toChild);
    bool exited = WaitForChildExit(impl->pid, kGraceMs);
    if (!exited) {
        Signal(SIGTERM);
        exited = WaitForChildExit(impl->pid, kGraceMs);
    }
    // The child is not reaped yet, so its process id still names its group: what it started
    // there ends with it, and no descendant keeps the pipes open.
    if (!exited || impl->ownGroup)
        Signal(SIGKILL);
    const int status = ReapChild(impl->pid);
    CloseFd(impl->fromChild);
    if (impl->errorReader.joinable()) {
        impl->stopErrorReader = true;
        impl->errorReader.join();
    }
    CloseFd(impl->errorFromChild);
    impl->pid = -1;
    impl->pending.clear();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FindProgram(const std::string& name, const std::vector<std::string>& extraFolders) {
    if (name.find('/') != std::string::npos)
        return IsExecutable(name) ? name : std::string();
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string all(path);
        std::size_t start = 0;
        for (std::size_t colon = all.find(':');; colon = all.find(':', start)) {
            folders.push_back(
                all.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        const std::string candidate = folder + "/" + name;
        if (IsExecutable(candidate))
            return candidate;
    }
    return std::string();
}

} // namespace plat
