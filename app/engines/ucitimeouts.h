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
    int quit = 2500;         // the process ends after "quit"
    int terminate = 5000;    // further wait before the process is killed
};

} // namespace ChessEngineUCI
