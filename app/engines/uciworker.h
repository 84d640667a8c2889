#pragma once
// The reading side of a UCI engine: a thread that blocks on the engine's output pipe, cuts the
// output into cleaned lines and parses each line, handing what it finds to the driver: the
// handshake replies, the option declarations, the search output (depths, node counts, current
// moves, lines, samples) and the best move.
#include "app/engines/ucipipereader.h"

#include <cstdint>
#include <string_view>
#include <thread>

namespace ChessEngineUCI {

class UCIDriver;

class UCIWorker {
public:
    explicit UCIWorker(UCIDriver& driver);
    UCIWorker(const UCIWorker&) = delete;
    UCIWorker& operator=(const UCIWorker&) = delete;
    ~UCIWorker();

    // Starts the reading thread.
    void Start();
    // Closes the reader and waits until the reading thread has ended (it ends when its wait for
    // output, at most the driver's read slice, is over, or when the engine's output ends).
    void Stop();
    // Waits for output once (the driver's read slice) and parses the complete lines; false when
    // the output ended, the reader closes, or the engine exited (also while a process it
    // started keeps the output open).
    bool Work();
    // Parses one cleaned line (ending with a line feed unless it was cut).
    void ParseLine(std::string_view line);

private:
    // Reads what comes within the time-out and parses it; answers as ChildProcess::ReadSome.
    long ReadAndParse(int timeoutMs);
    void ParseInfoLine(std::string_view rest);
    void ParseBestMoveLine(std::string_view line);

    UCIDriver& driver;
    UCIPipeReader reader;
    std::thread thread;
};

} // namespace ChessEngineUCI
