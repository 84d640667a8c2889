#pragma once
// A child process with pipes to its standard input and output: start a program with
// arguments, write lines to it, read its lines with a time-out, end it. Chess engines and
// helper programs run through it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// How a child is started beyond its program and arguments.
struct ChildStartOptions {
    // The child's working folder (the parent's stays unchanged); empty keeps the parent's.
    std::string folder;
    // The child leads a process group of its own, so that ending it ends what it started too.
    bool ownProcessGroup = false;
    // Scheduling niceness added to the child (10 for "below normal"); 0 leaves it.
    int niceness = 0;
    // Receives each line the child writes to its standard error, on a thread of its own;
    // unset leaves the child's standard error the parent's.
    std::function<void(const std::string&)> onErrorLine;
};

// What a write to a child's input came to.
enum class WriteResult {
    kWritten,  // every byte was taken
    kClosed,   // the child closed its input or has gone (no SIGPIPE reaches the program)
    kTimedOut, // the input pipe stayed full for the whole time-out; part of the bytes may be in it
};

// ReadSome's answer when no output came within the time-out.
constexpr long kReadTimedOut = -2;

// One child process; ended by End or by the destructor. An exited child stays unreaped until
// End, so that its process id, and the group it leads, cannot pass to another process before.
class ChildProcess {
public:
    ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the process when it still runs.
    ~ChildProcess();

    // Starts the program (a path, or a name looked up in PATH) with the arguments; false when
    // it cannot be started or one is already running.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    // The same with the options above; the program is a path or a name looked up in PATH.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const ChildStartOptions& options);
    // Writes the bytes as they are, waiting at most timeoutMs while the child's input pipe is
    // full: a child that stops reading cannot block the writer for longer.
    WriteResult Write(const std::string& bytes, int timeoutMs);
    // Waits up to timeoutMs for output and copies at most capacity bytes of it; answers the
    // count, 0 at the end of the output, kReadTimedOut when none came in time, -1 on a read
    // error. One thread reads at a time.
    long ReadSome(char* target, long capacity, int timeoutMs);
    // The child's process id; 0 when none runs.
    int GetProcessId() const;
    // True while the child has not exited. A child whose output is still held open by a
    // process it started shows as exited all the same.
    bool IsAlive();
    // Waits up to timeoutMs for the child to exit; true when it has.
    bool WaitForExit(int timeoutMs);
    // Asks the child (and its process group when it leads one) to terminate (SIGTERM).
    void Terminate();
    // Kills the child (and its process group when it leads one) at once.
    void Kill();
    // Writes the text and a line end to the child's input, as Write does with a time-out of
    // ten seconds; false when the line was not taken whole.
    bool WriteLine(const std::string& text);
    // Reads one line of the child's output (without its line end) within the time-out;
    // false on time-out or when the child closed its output.
    bool ReadLine(std::string& line, int timeoutMs);
    // True while the child has been started and not ended.
    bool IsRunning() const;
    // Closes the pipes, asks the child to terminate, kills it when it does not stop within
    // a short grace time, ends the rest of its process group when it leads one (whatever it
    // started there, also what still holds the pipes), and reaps it. Answers the exit status
    // (-1 when killed or unknown).
    int End();

private:
    void Signal(int number);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Full path of a program name found in PATH, or of an existing path; empty when not found.
std::string FindProgram(const std::string& name, const std::vector<std::string>& extraFolders);

} // namespace plat
