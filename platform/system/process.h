#pragma once
// A child process with pipes to its standard input and output: start a program with
// arguments, write lines to it, read its lines with a time-out, end it. Chess engines and
// helper programs run through it.
#include <memory>
#include <string>
#include <vector>

namespace plat {

// One child process; ended by End or by the destructor.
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
    // Writes the text and a line end to the child's input; false when the pipe is closed.
    bool WriteLine(const std::string& text);
    // Reads one line of the child's output (without its line end) within the time-out;
    // false on time-out or when the child closed its output.
    bool ReadLine(std::string& line, int timeoutMs);
    // True while the child has been started and not ended.
    bool IsRunning() const;
    // Closes the pipes, asks the child to terminate, kills it when it does not stop within
    // a short grace time, and reaps it. Answers the exit status (-1 when killed or unknown).
    int End();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Full path of a program name found in PATH, or of an existing path; empty when not found.
std::string FindProgram(const std::string& name, const std::vector<std::string>& extraFolders);

} // namespace plat
