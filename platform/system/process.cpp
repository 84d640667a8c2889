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

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace plat {

namespace {

// How long End waits for the child to leave after its input closed and after SIGTERM.
constexpr int kGraceMs = 500;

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

// Waits up to `timeoutMs` for the child to exit; true with its status when it did.
bool WaitForChildExit(pid_t pid, int timeoutMs, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Hands each line of the child's standard error to the callback until the pipe ends.
void ForwardErrorLines(int fd, const std::function<void(const std::string&)>& onLine) {
    std::string pending;
    char chunk[1024];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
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
    std::string pending; // output read but not yet handed out as lines
    bool endOfOutput = false;
    bool reaped = false;
    bool ownGroup = false;
    int status = 0;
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
    impl->pid = pid;
    impl->toChild = pipes.input[1];
    impl->fromChild = pipes.output[0];
    impl->errorFromChild = pipes.error[0];
    impl->pending.clear();
    impl->endOfOutput = false;
    impl->reaped = false;
    impl->ownGroup = options.ownProcessGroup;
    impl->status = 0;
    if (options.onErrorLine)
        impl->errorReader =
            std::thread(ForwardErrorLines, impl->errorFromChild, options.onErrorLine);
    return true;
}

bool ChildProcess::WriteLine(const std::string& text) {
    return Write(text + "\n");
}

bool ChildProcess::Write(const std::string& line) {
    if (impl->toChild < 0)
        return false;
    // A child that closed its input would raise SIGPIPE: it is blocked for this thread during
    // the write and a pending one is consumed, so that the failure shows as EPIPE only.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool ok = true;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(impl->toChild, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            if (errno == EPIPE) {
                const timespec zero{0, 0};
                sigtimedwait(&pipeSignal, nullptr, &zero);
            }
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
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

long ChildProcess::ReadSome(char* target, long capacity) {
    if (impl->fromChild < 0 || capacity <= 0)
        return -1;
    for (;;) {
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
    if (impl->pid <= 0 || impl->reaped)
        return false;
    const pid_t done = waitpid(impl->pid, &impl->status, WNOHANG);
    if (done == impl->pid || (done < 0 && errno == ECHILD))
        impl->reaped = true;
    return !impl->reaped;
}

bool ChildProcess::WaitForExit(int timeoutMs) {
    if (impl->pid <= 0 || impl->reaped)
        return true;
    impl->reaped = WaitForChildExit(impl->pid, timeoutMs, impl->status);
    return impl->reaped;
}

void ChildProcess::Kill() {
    if (impl->pid <= 0 || impl->reaped)
        return;
    if (impl->ownGroup)
        killpg(impl->pid, SIGKILL);
    else
        kill(impl->pid, SIGKILL);
}

int ChildProcess::End() {
    if (impl->pid <= 0)
        return -1;
    CloseFd(impl->toChild);
    bool exited = impl->reaped || WaitForChildExit(impl->pid, kGraceMs, impl->status);
    if (!exited) {
        if (impl->ownGroup)
            killpg(impl->pid, SIGTERM);
        else
            kill(impl->pid, SIGTERM);
        exited = WaitForChildExit(impl->pid, kGraceMs, impl->status);
    }
    if (!exited) {
        impl->reaped = false;
        Kill();
        waitpid(impl->pid, &impl->status, 0);
    }
    CloseFd(impl->fromChild);
    if (impl->errorReader.joinable()) {
        // A grandchild may still hold the error pipe: the group is ended before the join.
        if (impl->ownGroup)
            killpg(impl->pid, SIGKILL);
        impl->errorReader.join();
    }
    CloseFd(impl->errorFromChild);
    impl->pid = -1;
    impl->reaped = false;
    impl->pending.clear();
    const int status = impl->status;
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
