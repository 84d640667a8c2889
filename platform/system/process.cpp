#include "platform/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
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
bool WaitForExit(pid_t pid, int timeoutMs, int& status) {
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

} // namespace

struct ChildProcess::Impl {
    pid_t pid = -1;
    int toChild = -1;    // write end of the child's standard input
    int fromChild = -1;  // read end of the child's standard output
    std::string pending; // output read but not yet handed out as lines
    bool endOfOutput = false;
};

ChildProcess::ChildProcess() : impl(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess() {
    End();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (IsRunning())
        return false;
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (result != 0) {
        close(input[1]);
        close(output[0]);
        return false;
    }
    impl->pid = pid;
    impl->toChild = input[1];
    impl->fromChild = output[0];
    impl->pending.clear();
    impl->endOfOutput = false;
    return true;
}

bool ChildProcess::WriteLine(const std::string& text) {
    if (impl->toChild < 0)
        return false;
    const std::string line = text + "\n";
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

bool ChildProcess::IsRunning() const {
    return impl->pid > 0;
}

int ChildProcess::End() {
    if (impl->pid <= 0)
        return -1;
    CloseFd(impl->toChild);
    int status = 0;
    bool exited = WaitForExit(impl->pid, kGraceMs, status);
    if (!exited) {
        kill(impl->pid, SIGTERM);
        exited = WaitForExit(impl->pid, kGraceMs, status);
    }
    if (!exited) {
        kill(impl->pid, SIGKILL);
        waitpid(impl->pid, &status, 0);
    }
    CloseFd(impl->fromChild);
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
