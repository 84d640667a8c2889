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
    // Closes the reader and waits until the reading thread has ended (it ends at its next read,
    // or when the engine's output does).
    void Stop();
    // Reads once from the pipe and parses the complete lines; false when the output ended.
    bool Work();
    // Parses one cleaned line (ending with a line feed unless it was cut).
    void ParseLine(std::string_view line);

private:
    void ParseInfoLine(std::string_view rest);
    void ParseBestMoveLine(std::string_view line);

    UCIDriver& driver;
    UCIPipeReader reader;
    std::thread thread;
};

} // namespace ChessEngineUCI
