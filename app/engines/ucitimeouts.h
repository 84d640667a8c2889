#pragma once
// How long a UCI engine driver waits for each answer of the engine program before it gives up.
// The defaults suit real engines on a busy machine; tests of silent engines shorten them.

namespace ChessEngineUCI {

// Time-outs of the driver's waits, in milliseconds.
struct UCITimeouts {
    int processAlive = 2000; // the started process shows as alive
    int uciOk = 10000;       // "uciok" after "uci"
    int query = 5000;        // "queryok" after the query button
    int extension = 10000;   // "uci3ok" / "rzr3ok"
    int ready = 30000;       // "readyok" after "isready"; then the engine is ended
    int searchEnd = 2500;    // the search ends after "stop"
    int quit = 500;          // the process ends after "quit"
    int terminate = 500;     // further wait before it is asked to terminate, then killed
    int write = 10000;       // a line is taken into the engine's full input pipe
    int readSlice = 100;     // a wait for output before the reader looks whether the engine lives

    // The longest a quit can take: a stop and a quit line written, the search's end, the
    // process's end, the reader's last wait and the ending of what is left of the process.
    int QuitBound() const {
        return 2 * write + searchEnd + quit + terminate + readSlice + kProcessEndMs;
    }
    // What ending the process may add: the grace after it was asked to terminate when it
    // outlived the waits, and End's grace times after its input closed and after SIGTERM.
    static constexpr int kProcessEndMs = 1500;
};

} // namespace ChessEngineUCI
