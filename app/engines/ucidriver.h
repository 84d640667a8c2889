#pragma once
// A UCI engine program run as a child process: starts it in its own folder, runs the start
// handshake, takes over the options it declares, writes the UCI lines of every engine command
// and reads the engine's output on a thread of its own, turning it into events. A misbehaving
// engine becomes a status and an error event, never a hang: every wait has a named time-out.
#include "app/engines/enginerecords.h"
#include "app/engines/ucipipereader.h"
#include "app/engines/ucisettings.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {
class ChildProcess;
}

namespace ChessEngineUCI {

// Driver status codes; the engine takes them as its state.
enum DriverStatus : std::int32_t {
    kDriverRunning = 0,
    kDriverNone = 1,
    kDriverFailed = 2,       // no start, no handshake in time, or ended before ready
    kDriverNoExecutable = 3, // the executable does not exist
    kDriverNoObjects = 7,    // reader, worker or process record could not be made
    kDriverPipeBroken = 13,  // the engine's pipes broke while it was in use
};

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

// Longest main line kept from one info line, and the most lines of a multi-line search.
constexpr int kMaxInfoLineMoves = 256;
constexpr int kMaxInfoLines = 256;

// One info line of the engine, as far as it told.
struct UCIInfo {
    int depth = -1;
    int selDepth = -1;
    int multiPv = 0;
    bool hasScore = false;
    bool mate = false;
    int score = 0;
    // 0 exact, 1 lower bound, 2 upper bound.
    int bound = 0;
    std::int64_t nodes = -1;
    std::int64_t nps = -1;
    std::int64_t timeMs = -1;
    std::int64_t tbHits = -1;
    int hashFull = -1;
    std::string currMove;
    int currMoveNumber = -1;
    std::vector<std::string> pv;
    std::vector<std::string> refutation;
    std::vector<std::string> currLine;
    std::string text;
};

// Where the driver's output goes; called on the reading thread (or the waiting thread).
struct UCIEvents {
    std::function<void(const UCIInfo&)> onInfo;
    std::function<void(const std::string& best, const std::string& ponder)> onBestMove;
    std::function<void()> onSearchStarted;
    std::function<void()> onSearchFinished;
    std::function<void()> onReady;
    // code and detail: (2, 0) no "readyok"; (0, 1) the pipe broke after ready, (0, 2) before.
    std::function<void(int code, int detail)> onError;
};

// What an engine file (ini text) says about a UCI engine: group "ENGINE" keys "Name",
// "Filename" (resolved against the file's folder), "Logoname", "Parameter" and "Priority"
// ("below" in it runs the engine below normal); group "OPTIONS": preset option values, in key
// order, pairs with an empty name or value left out; group "TABLEBASE" key "Disable".
struct UCIEngineFile {
    std::string name;
    std::string executable;
    std::string logoName;
    std::string parameters;
    bool belowNormal = false;
    bool tablebasesDisabled = false;
    std::vector<std::pair<std::string, std::string>> presets;
};

class UCIDriver {
public:
    // Reads the engine file over the given values; a missing key keeps its value, a missing
    // file or an empty path keeps them all.
    static UCIEngineFile ReadEngineIni(const std::string& engineFile, UCIEngineFile values = {});
    // The display name and preset option values of the engine file: the presets are applied
    // to the declared options after the handshake (and sent by Init), the display name taken
    // when it contains the engine's own name.
    void SetEngineFile(const UCIEngineFile& file) { engineFile = file; }

    // The executable's full path and its command-line parameters (split into arguments
    // quote-aware, never through a shell); belowNormal runs it at niceness 10.
    UCIDriver(std::string executable, std::string parameters, UCIEvents events,
              bool belowNormal = false);
    UCIDriver(const UCIDriver&) = delete;
    UCIDriver& operator=(const UCIDriver&) = delete;
    // Stops a search, quits, waits (named time-outs), then ends the process.
    ~UCIDriver();

    // Starts the process and runs the handshake; answers the status (0, 2, 3 or 7).
    int Load();
    // The option lines of the start (hash, ponder, output switches, tablebases, changed
    // options) and "isready"; a watch ends the engine when "readyok" does not come within
    // the time-out. Answers the status.
    int Init(std::int64_t hashKB, const ChessEngine64::InitTB& tablebases);
    // Waits until "readyok" came, the engine failed or ms passed; true when ready.
    bool WaitUntilReady(int ms);
    // Writes the position and the search line of the request.
    void Analyse(const ChessEngine64::EngineAnalyse& request);
    void Stop();
    void PonderHit();
    void ClearHash();
    // "setoption name Hash" with the size in MB, clamped to the engine's range.
    void SetHash(std::int64_t hashKB);
    void SetPonder(bool on);
    // Strength limit on, with the Elo clamped to the engine's range.
    void LimitStrength(int elo);
    void StrengthOff();
    // Copies the values onto the engine's options and sends the changed ones when idle.
    void ApplyParams(const ChessEngine64::EngineSettings& values);
    // Ends the search and the engine; answers the status.
    int Quit();

    int GetStatus() const { return status.load(); }
    bool IsSearching() const { return searching.load(); }
    int GetProcessId() const;
    // The description filled after the handshake (name, author, options, features).
    const ChessEngine64::EngineDescription& Description() const { return description; }
    UCISettings& Options() { return options; }
    // Every line written to the engine so far, in order (for diagnostics and tests).
    std::vector<std::string> SentLines() const;
    // The FEN and moves part of a position line for the search game.
    static std::string BuildPositionLine(const ChessEngine64::EngSearchGame& game);
    // A move in UCI form ("e2e4", "e7e8q", "0000"); in Chess960 castling as king takes rook.
    static std::string FormatMove(const ChessEngine64::EngineMove& move, bool chess960,
                                  const std::uint8_t* board);
    // Parses one info line (without "info"); counts and texts are capped.
    static UCIInfo ParseInfo(const std::string& line);

    UCITimeouts timeouts;

private:
    struct DeclaredOptions;

    void SendLine(const std::string& line);
    void ReadOutput();
    void ParseLine(const std::string& line);
    void DeclareOption(const std::string& line);
    void FillDescription();
    void ReportReady();
    void WatchReady();
    void OnPipeBroken();
    void FinishSearch(bool forced);
    void SendChangedOptions();
    void SendQuit();
    void Shutdown();
    void ReportError(int code, int detail);
    bool WaitFor(const std::function<bool()>& condition, int ms);

    std::string executable;
    std::string parameters;
    UCIEngineFile engineFile;
    bool belowNormal;
    UCIEvents events;
    std::unique_ptr<plat::ChildProcess> process;
    std::unique_ptr<DeclaredOptions> declared;
    UCIPipeReader reader;
    UCISettings options;
    ChessEngine64::EngineDescription description;
    ChessEngine64::EngineFeatures features;
    std::string engineName;
    std::string engineAuthor;

    std::atomic<int> status{kDriverRunning};
    std::atomic<bool> searching{false};
    std::atomic<bool> stopSent{false};
    std::atomic<bool> quitSent{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> uciOkSeen{false};
    std::atomic<bool> uci3Announced{false};
    std::atomic<bool> rzr3Announced{false};
    std::atomic<bool> uci3OkSeen{false};
    std::atomic<bool> rzr3OkSeen{false};
    std::atomic<bool> queryOkSeen{false};
    std::atomic<bool> readyReported{false};
    std::atomic<bool> errorReported{false};
    std::atomic<bool> outputEnded{false};

    mutable std::mutex sendLock;
    std::vector<std::string> sentLines;
    std::mutex searchLock;
    std::mutex readyLock;
    std::mutex waitLock;
    std::condition_variable changedState;
    std::thread outputThread;
    std::thread readyWatch;
};

} // namespace ChessEngineUCI
