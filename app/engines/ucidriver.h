#pragma once
// A UCI engine program run as a child process: starts it in its own folder, runs the start
// handshake, takes over the options it declares, writes the UCI lines of every engine command
// and reads the engine's output on a thread of its own, turning it into events. A misbehaving
// engine becomes a status and an error event, never a hang: every wait has a named time-out.
#include "app/engines/enginerecords.h"
#include "app/engines/enginfo.h"
#include "app/engines/ucimoveexclusion.h"
#include "app/engines/ucisearchinfo.h"
#include "app/engines/ucisettings.h"
#include "app/engines/ucitimeouts.h"
#include "platform/system/process.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class Position;

namespace ChessEngineUCI {

class UCIProcessHandles;

// Driver status codes; the engine takes them as its state.
enum DriverStatus : std::int32_t {
    kDriverRunning = 0,
    kDriverNone = 1,
    kDriverFailed = 2,       // no start, no handshake in time, or ended before ready
    kDriverNoExecutable = 3, // the executable does not exist
    kDriverNoObjects = 7,    // reader, worker or process record could not be made
    kDriverPipeBroken = 13,  // the engine's pipes broke while it was in use
};

// Most choices of a combo option kept.
constexpr int kMaxOptionChoices = 256;
// Most options of an engine kept; further declarations are ignored, and the log says so.
constexpr int kMaxDeclaredOptions = 1000;

// Where the driver's output goes; called on the reading thread (or the waiting thread).
struct UCIEvents {
    // Each info record of the search output (depths, node counts, current moves, lines,
    // samples, texts), one at a time and in order.
    std::function<void(const ChessEngine64::EngInfo&)> onRecord;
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

class UCIWorker;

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
    // Asks the engine for moves other than its current best one: the best move is marked in
    // the move exclusion, the search stopped and restarted on the other moves.
    void ExcludeBestMove();
    void PonderHit();
    void ClearHash();
    // "setoption name Hash" with the size in MB, clamped to the engine's range.
    void SetHash(std::int64_t hashKB);
    void SetPonder(bool on);
    // Strength limit on, with the Elo clamped to the engine's range.
    void LimitStrength(int elo);
    void StrengthOff();
    // The engine's randomizer on, with the block's threshold; off again.
    void RandomizerOn(const ChessEngine64::RandomizerSettings& settings);
    void RandomizerOff();
    // Copies the values onto the engine's options and sends the changed ones when idle.
    void ApplyParams(const ChessEngine64::EngineSettings& values);
    // Ends the search and the engine; answers the status.
    int Quit();

    int GetStatus() const { return status.load(); }
    // Whether the engine answered "isready" (or the wait for it was given up).
    bool HasReportedReady() const { return readyReported.load(); }
    bool IsSearching() const { return searching.load(); }
    int GetProcessId() const;
    // The description filled after the handshake (name, author, options, features).
    const ChessEngine64::EngineDescription& Description() const { return description; }
    UCISettings& Options() { return options; }
    // The lines written to the engine, in order, the last kKeptSentLines of them (for
    // diagnostics and tests; a long run must not keep every position it searched).
    std::vector<std::string> SentLines() const;
    static constexpr std::size_t kKeptSentLines = 4096;
    // The FEN and moves part of a position line for the search game.
    static std::string BuildPositionLine(const ChessEngine64::EngSearchGame& game);
    // A move in UCI form ("e2e4", "e7e8q", "0000"); in Chess960 castling as king takes rook.
    static std::string FormatMove(const ChessEngine64::EngineMove& move, bool chess960,
                                  const std::uint8_t* board);
    // Writes the position line of the search game and takes the position as the one whose
    // moves the engine's output names.
    void SendPosition(const ChessEngine64::EngSearchGame& game);
    // Empties the records and statistics of the search output before a search line is sent;
    // the main line's evaluation starts at +1 centipawn for white to move, -1 for black.
    void ResetSearchInfo();

    // An evaluation from the score of an info line: value, kind (1 cp, 2 mate, 3 moves,
    // 4 book, 0 none) and bound (1 upper, 2 lower, 0 exact); centipawns as a score number.
    static ChessEngine64::EngEval MakeEval(std::int32_t value, std::int32_t kind,
                                           std::int32_t bound);
    // An evaluation token of a sample line: "--"/"++" a bound without value, else a score
    // number with the mates above 30000 in half moves; nothing when unreadable.
    static std::optional<ChessEngine64::EngEval> ParseEval(std::string_view token);
    // The assessment code (1 to 6, 0 none) of a sample line's mark token ("is..").
    static std::int32_t ParseMark(std::string_view token);
    // A move in UCI coordinates in the position; in Chess960 a king onto its castling rook is
    // the castling move (from = to = the king's target). Nothing when unreadable.
    static std::optional<ChessEngine64::EngineMove> ParseMove(std::string_view text,
                                                              const UCISearchPosition& position);

    UCITimeouts timeouts;

private:
    friend class UCIWorker;
    // Values the driver keeps about the special options the engine declared.
    struct DeclaredOptions {
        bool hash = false;
        int hashMin = 0;
        int hashMax = 0;
        int maxMultiPv = 1;
        int multiPvSent = 1;
        bool multiPvCp = false;
        int multiPvCpSent = 0;
        bool ponder = false;
        bool ponderSent = false;
        bool clearHash = false;
        bool tbCache = false;
        bool tbPath = false;
        bool chess960 = false;
        bool chess960Sent = false;
        bool currLine = false;
        bool currLineSent = false;
        bool refutations = false;
        bool refutationsSent = false;
        bool limitStrength = false;
        bool limitStrengthSent = false;
        bool nullMove = false;
        bool nullMoveSent = false;
        bool query = false;
        bool randomizerMode = false;
        bool randomizerOn = false;
        bool randomizerReset = false;
    };

    void SendLine(const std::string& line);
    // Two lines in one write (an empty second line: the first alone).
    void SendLines(const std::string& first, const std::string& second);
    // Takes the search game's position as the searched one (the chess core's position, the
    // position the engine's output names) and answers its position line.
    std::string TakePosition(const ChessEngine64::EngSearchGame& game);
    // A write the engine did not take (it stopped reading, or closed its input): the engine
    // is given up once, logged, ended with its process group and reported as broken.
    void OnInputFailed(plat::WriteResult written);
    // The reading side saw the engine exit while its output stayed open.
    void OnExitWithOutputOpen();
    // Writes a line to the program log naming the engine (its name once known, and its
    // executable) and what happened.
    void LogEngineEvent(const std::string& what) const;
    // Logs why the handshake failed: no "uciok" in time or the engine's end before it.
    void LogHandshakeFailure() const;
    void StartProcess();
    void OnOutputEnded();
    void SetMark(std::atomic<bool>& mark);
    void DeclareOption(const std::string& line);
    // Keeps a declared option unless kMaxDeclaredOptions others are kept (then it is counted).
    void KeepOption(std::unique_ptr<ChessEngine64::EngineOption> option);

    // --- the search output (reading thread, under the record lock) ---
    void OnInfoString(std::string_view text);
    bool CheckQueryReply(std::string_view text);
    void OnIdName(std::string_view text);
    void OnIdAuthor(std::string_view text);
    void OnIdNation(std::string_view text);
    void OnDepth(std::int32_t depth, std::int32_t selDepth);
    void OnNodes(std::uint64_t nodes, std::int64_t nps, std::uint32_t tbHits,
                 std::uint32_t otherHits);
    void OnCurrMove(std::string_view text, std::int32_t number);
    void OnPv(std::string_view text, std::int32_t value, std::int32_t kind, std::int32_t bound,
              std::int32_t lineNumber);
    void OnCurrLine(std::string_view text);
    void OnRefutation(std::string_view text, std::int32_t value, std::int32_t kind,
                      std::int32_t bound);
    void OnSample(std::string_view text, std::int32_t depth);
    void OnBestMove(std::string_view text);
    void OnBestMoveWithPonder(std::string_view text, std::string_view ponder);
    void FlushPendingLine();
    // A move with its flag word; a "*" after the squares sets bit 1.
    std::optional<ChessEngine64::EngMoveEx> ParseMarkedMove(std::string_view text,
                                                            const UCISearchPosition& at) const;
    // The moves of a line until the first unreadable one (marks kept when marked is true).
    void ReadLineMoves(std::string_view text, bool marked, ChessEngine64::EngLineEx& into) const;
    void ReadLineMoves(std::string_view text, ChessEngine64::EngLine& into) const;
    bool ParseSample(std::string_view text, ChessEngine64::EngLineEx& into) const;
    static void AddEval(ChessEngine64::EngLineEx& line, const ChessEngine64::EngEval& eval);
    // Sets a line record's figures from the search statistics.
    template <class Line> void TakeSearchFigures(Line& record) const;
    std::int64_t SearchTime() const;
    bool SearchOutputIgnored() const { return stopSent.load(); }
    void Deliver(const ChessEngine64::EngInfo& record);

    void FillDescription();
    void ReportReady();
    void WatchReady();
    // Still waiting for "readyok": not reported, not closing, the process alive.
    bool IsWaitingForReady();
    // Ends the wait for "readyok": when not closing the engine is given up (error record,
    // status 2, process ended); then the ready event goes out so that waiters go on.
    void EndReadyWait();
    // The engine file's preset option values over the declared options.
    void ApplyIniOptions();
    void OnPipeBroken();
    // How a search ends: by the engine's best move (an excluded best move may restart it), by
    // a request refused without a search (a finish is reported all the same), or by the
    // engine's end (only a running search is finished).
    enum class SearchEnd { kBestMove, kRefused, kEngineGone };
    void FinishSearch(SearchEnd how);
    void SendChangedOptions();
    void SendQuit();
    void Shutdown();
    void ReportError(int code, int detail);
    bool WaitFor(const std::function<bool()>& condition, int ms);
    // Wakes the threads in WaitFor after a change to what their conditions read; called with
    // neither the ready lock nor the wait lock held.
    void WakeWaiters();

    std::string executable;
    std::string parameters;
    UCIEngineFile engineFile;
    bool belowNormal;
    UCIEvents events;
    std::unique_ptr<UCIProcessHandles> process;
    std::unique_ptr<DeclaredOptions> declared;
    std::unique_ptr<UCIWorker> worker;
    UCISettings options;
    ChessEngine64::EngineDescription description;
    ChessEngine64::EngineFeatures features;
    std::string engineName;
    std::string engineAuthor;
    std::string engineNation;
    // Declared options left out beyond kMaxDeclaredOptions.
    std::atomic<long> ignoredOptions{0};
    // The engine's name for the log, set once the handshake is done.
    mutable std::mutex nameLock;
    std::string shownName;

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
    std::deque<std::string> sentLines;
    // A line was not taken: nothing more is written (under the send lock).
    bool inputFailed = false;
    std::mutex searchLock;
    std::mutex readyLock;
    std::mutex waitLock;
    std::condition_variable changedState;
    std::thread readyWatch;

    // The searched position of the chess core (null when the game's moves do not fit it),
    // the move exclusion of its search and the search line to restart with; under the
    // search lock.
    std::unique_ptr<Position> corePosition;
    std::unique_ptr<UCIMoveExclusion> exclusion;
    std::string lastSearchCommand;
    bool restartPending = false;

    // The search output: records, statistics and the searched position, guarded by the
    // record lock (the reading thread parses under it; a search's reset takes it too).
    std::recursive_mutex recordLock;
    UCISearchPosition searchPosition;
    UCISearchStats stats;
    ChessEngine64::EngTextInfo textRecord;
    ChessEngine64::EngNodeCountInfo nodeRecord;
    ChessEngine64::EngSearchDepthInfo depthRecord;
    ChessEngine64::EngSearchMoveInfo searchMoveRecord;
    ChessEngine64::EngMainlineInfoEx mainLine;
    ChessEngine64::EngMainlineInfoEx workLine;
    ChessEngine64::EngCurrlineInfo currLine;
    ChessEngine64::EngRefutationInfo refutation;
    ChessEngine64::EngSearchSampleInfo sampleRecord;
    UCIMultilineInfo multiline;
    // The line held back below the delivery depth.
    enum class PendingLine { kNone, kMain, kTable };
    PendingLine pendingLine = PendingLine::kNone;
    std::int32_t sampleDepth = 0;
};

} // namespace ChessEngineUCI
