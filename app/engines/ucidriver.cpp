/*
 * Runs a UCI engine as a child process and translates between the program's search requests and
 * the engine's text protocol. Load starts the process, collects the declared options and completes
 * the handshakes; Init sends the settings and "isready"; Analyse sends a position with its "go"
 * line; Quit ends it all. Sending happens on the callers' threads, while the engine's answers and
 * its end arrive through the worker, and a separate watch thread limits the wait for readiness.
 * Separate locks guard sending, the search state, the records, readiness and waiting, so the order
 * in which they are taken matters. The status leaves "running" once the engine is given up, and
 * most operations then do nothing.
 */
#include "app/engines/ucidriver.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/log/programlog.h"
#include "app/engines/enginedescriptionfile.h"
#include "app/engines/uciprocesshandles.h"
#include "app/engines/ucitrace.h"
#include "app/engines/uciworker.h"
#include "framework/base/config.h"
#include "platform/system/sysinfo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

namespace ChessEngineUCI {

using ChessEngine64::EngFeatureNum;
using ChessEngine64::EngineMove;
using ChessEngine64::EngSearchGame;
using ChessEngine64::StartPosition;

namespace {

// Scheduling niceness of an engine that runs "below normal".
constexpr int kBelowNormalNiceness = 10;
// The window of MultiPV_cp when no line margin applies.
constexpr int kFullMultiPvWindow = 32768;

std::string LowerUci(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Any run of white space separates words, so texts joined again from these words have single
// spaces.
std::vector<std::string> SplitUciWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A decimal number of the engine, clamped into 64 bits; 0 when it is none.
std::int64_t UciNumber(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    // strtoll stops at the first character that is no digit, so "12abc" gives 12. Numbers out of
    // range come back as the nearest 64-bit limit.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

// Clamps instead of cutting off high bits: "99999999999" becomes 2147483647.
int UciInt(const std::string& text) {
    return static_cast<int>(std::clamp<std::int64_t>(UciNumber(text), INT_MIN, INT_MAX));
}

// Squares count up the files: index = file * 8 + rank. So 32 is file 4, rank 0, which is "e1", and
// 39 is "e8".
std::string SquareText(int square) {
    return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

// Keeps the low three bits, which drops the colour bit 8 and the marker bit 16: 13 (black rook)
// gives 5, the same as a white rook.
int PieceKind(std::uint8_t code) {
    return code & 7;
}

// Whether the move castles: its flags carry one of the four castling bits (the other flags
// mark a pawn's double step or an en-passant capture).
bool IsCastling(const EngineMove& move) {
    constexpr std::uint8_t kCastlingBits = 0x0F;
    return (move.castling & kCastlingBits) != 0;
}

// The squares of the king and of its castling rook in a Chess960 castling: the king of the side
// that castles on its back rank, the rook the nearest beside it in the castling's direction;
// -1 for one not found. The game gives the move by the king's target square alone.
std::pair<int, int> Chess960CastlingSquares(const std::uint8_t* board, const EngineMove& move) {
    // Bits 1 and 2 are White's long and short castling, 4 and 8 are Black's. Any black bit selects
    // the back rank 7, and 2 or 8 selects the direction towards the h-file.
    constexpr std::uint8_t kBlackCastling = 4 | 8;
    constexpr int kKing = 1;
    constexpr int kRook = 5;
    const bool black = (move.castling & kBlackCastling) != 0;
    const bool isShort = (move.castling & (2 | 8)) != 0;
    const int rank = black ? 7 : 0;
    const auto own = [&](int file, int kind) {
        const std::uint8_t piece = board[file * 8 + rank];
        return PieceKind(piece) == kind && ((piece & 8) != 0) == black;
    };
    int king = -1;
    for (int file = 0; file < 8 && king < 0; ++file)
        if (own(file, kKing))
            king = file;
    if (king < 0)
        return {-1, -1};
    // The walk starts beside the king and goes outwards, passing over other pieces, so the first
    // own rook met is the nearest one.
    for (int file = king + (isShort ? 1 : -1); file >= 0 && file < 8; file += isShort ? 1 : -1)
        if (own(file, kRook))
            return {king * 8 + rank, file * 8 + rank};
    return {king * 8 + rank, -1};
}

// The board after a Chess960 castling: the king on the g- or c-file, the rook beside it
// towards the centre.
void PlayChess960Castling(std::uint8_t* board, const EngineMove& move) {
    // Without both pieces the board stays unchanged.
    const auto [king, rook] = Chess960CastlingSquares(board, move);
    if (king < 0 || rook < 0)
        return;
    const int rank = king % 8;
    // Both squares lie on one rank, so the greater index is the one further towards the h-file.
    const bool isShort = rook > king;
    const std::uint8_t kingPiece = board[king];
    const std::uint8_t rookPiece = board[rook];
    // Both squares are cleared before either piece is set down, because the targets may be the
    // starting squares: with the king on f1 (40) and the rook on g1 (48), short castling swaps
    // them.
    board[king] = board[rook] = 0;
    board[(isShort ? 6 : 2) * 8 + rank] = kingPiece;
    board[(isShort ? 5 : 3) * 8 + rank] = rookPiece;
}

} // namespace

// Only stores the settings; the process is not started before Load.
UCIDriver::UCIDriver(std::string executablePath, std::string commandParameters,
                     UCIEvents driverEvents, bool lowPriority)
    : executable(std::move(executablePath)), parameters(std::move(commandParameters)),
      belowNormal(lowPriority), events(std::move(driverEvents)),
      process(std::make_unique<UCIProcessHandles>()),
      declared(std::make_unique<DeclaredOptions>()) {}

UCIDriver::~UCIDriver() {
    // The closing mark must be set before the wake-up: the watch thread tests it, finds no reason
    // to wait on and ends. It is joined before Shutdown, since it uses the process itself.
    closing = true;
    WakeWaiters();
    if (readyWatch.joinable())
        readyWatch.join();
    Shutdown();
}

int UCIDriver::GetProcessId() const {
    return process->GetProcessId();
}

std::vector<std::string> UCIDriver::SentLines() const {
    std::lock_guard<std::mutex> hold(sendLock);
    return {sentLines.begin(), sentLines.end()};
}

void UCIDriver::SendLine(const std::string& line) {
    SendLines(line, std::string());
}

// Sends one or two lines in a single write under the send lock, so no line from another thread
// gets between them. An empty second line is skipped.
void UCIDriver::SendLines(const std::string& first, const std::string& second) {
    std::lock_guard<std::mutex> hold(sendLock);
    // Once a line was not taken, no other waits for the engine's input.
    if (!process->IsRunning() || inputFailed)
        return;
    for (const std::string* line : {&first, &second}) {
        if (line->empty())
            continue;
        // The history keeps the latest kKeptSentLines lines and drops the oldest.
        if (sentLines.size() == kKeptSentLines)
            sentLines.pop_front();
        sentLines.push_back(*line);
        TraceEngineLine(process->GetProcessId(), '>', *line);
    }
    const plat::WriteResult written =
        process->Write(second.empty() ? first : first + second, timeouts.write);
    if (written == plat::WriteResult::kWritten)
        return;
    // The mark stays set, so a later line returns at once instead of waiting for the write
    // time-out again. Once "quit" has been sent, a failing write is expected and is not reported.
    inputFailed = true;
    if (!quitSent.load())
        OnInputFailed(written);
}

// Called from SendLines with the send lock held. That lock is not recursive, so nothing called
// from here, the error handler included, may send a line on the same thread.
void UCIDriver::OnInputFailed(plat::WriteResult written) {
    // Read before the status changes, since the exchange below would make it false. It decides
    // whether the error is reported with detail 1 (was ready) or 2 (was not yet ready).
    const bool wasReady = readyReported && status == kDriverRunning;
    int running = kDriverRunning;
    // Only the caller that moves the status away from "running" goes on. An engine already given
    // up keeps its first status and is neither logged nor killed again here.
    if (!status.compare_exchange_strong(running, kDriverPipeBroken))
        return;
    LogEngineEvent(written == plat::WriteResult::kTimedOut
                       ? "did not read its input for " + std::to_string(timeouts.write) +
                             " ms and was ended"
                       : "closed its input and was ended");
    // The engine and whatever it started go, so that its output ends and the reading side
    // finishes a running search.
    process->Kill();
    ReportError(0, wasReady ? 1 : 2);
}

// Only leaves a note in the log; the status stays as it is. While quitting or closing, even the
// note is dropped.
void UCIDriver::OnExitWithOutputOpen() {
    if (!quitSent && !closing)
        LogEngineEvent("exited while a process it started holds its output open");
}

void UCIDriver::LogEngineEvent(const std::string& what) const {
    std::string name;
    {
        // The lock covers just the copying of the name, so it is not held while the log is
        // written. Until FillDescription has set a name, the path of the executable stands in for
        // it.
        std::lock_guard<std::mutex> hold(nameLock);
        name = shownName;
    }
    const std::string who = name.empty() ? executable : "\"" + name + "\" (" + executable + ")";
    LogAdd(SString(("Engine " + who + " " + what).c_str()));
}

// Returns the condition's value at the end, so false means it still did not hold after the
// time-out. The condition runs with the wait lock held and must not take that lock itself.
// IsWaitingForReady takes the ready lock in it, which fixes the order: wait lock first, ready lock
// second.
bool UCIDriver::WaitFor(const std::function<bool()>& condition, int ms) {
    std::unique_lock<std::mutex> hold(waitLock);
    return changedState.wait_for(hold, std::chrono::milliseconds(ms), condition);
}

void UCIDriver::WakeWaiters() {
    // A waiter tests its condition under the wait lock and only lets the lock go as it falls
    // asleep. Notifying under the same lock means a waiter that tested just before the change
    // is asleep by now and hears this notice, instead of sleeping on to its time-out.
    std::lock_guard<std::mutex> hold(waitLock);
    changedState.notify_all();
}

// The values passed in serve as defaults: a key that is missing or empty leaves them untouched,
// and a missing file returns them unchanged.
UCIEngineFile UCIDriver::ReadEngineIni(const std::string& path, UCIEngineFile values) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return values;
    const SString file(path.c_str());
    Config config(file);
    config.SetGroup("ENGINE");
    auto take = [&config](const char* key, std::string& into) {
        const SString value = config.ReadKey(key);
        if (value.Len() > 0)
            into = value.GetStr();
    };
    take("Name", values.name);
    take("Logoname", values.logoName);
    take("Parameter", values.parameters);
    const SString executable = config.ReadKey("Filename");
    if (executable.Len() > 0)
        values.executable = ResolveEnginePath(executable, file).GetStr();
    std::string priority;
    take("Priority", priority);
    std::transform(priority.begin(), priority.end(), priority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Any text containing "below" in any letter case lowers the priority, for example "Below
    // Normal". Other texts do not switch it back.
    if (priority.find("below") != std::string::npos)
        values.belowNormal = true;
    config.SetGroup("OPTIONS");
    // A group that has keys replaces the presets passed in as a whole. Entries without a name or a
    // value are skipped.
    if (const std::uint16_t count = config.GetKeyCount(); count > 0) {
        values.presets.clear();
        for (std::uint16_t i = 0; i < count; ++i) {
            const SString name = config.GetKeyName(i);
            const SString value = config.ReadKey(i);
            if (name.Len() > 0 && value.Len() > 0)
                values.presets.emplace_back(name.GetStr(), value.GetStr());
        }
    }
    config.SetGroup("TABLEBASE");
    const SString disable = config.ReadKey("Disable");
    // Only the first letter counts, so "true", "True" and "t" all disable the tablebases.
    if (disable.Len() > 0 && (disable.GetStr()[0] == 't' || disable.GetStr()[0] == 'T'))
        values.tablebasesDisabled = true;
    return values;
}

// Starts the engine and goes through its handshakes in order: "uci", the option query, then the
// two extensions when announced. Each step waits for the answer of the one before. The result is
// the status, and a driver that has already failed returns its status without trying again.
int UCIDriver::Load() {
    if (status != kDriverRunning)
        return status;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(executable, ec)) {
        status = kDriverNoExecutable;
        return status;
    }
    StartProcess();
    if (status != kDriverRunning)
        return status;

    auto dead = [this] { return outputEnded.load() || !process->IsAlive(); };
    SendLine("uci\n");
    // The wait also ends when the output does, so its success alone does not prove that "uciok"
    // came; the mark is tested separately.
    if (!WaitFor([&] { return uciOkSeen.load() || outputEnded.load(); }, timeouts.uciOk) ||
        !uciOkSeen.load()) {
        LogHandshakeFailure();
        status = kDriverFailed;
        return status;
    }
    if (declared->query) {
        SendLine("setoption name UCI_Query\n");
        // The answer to the query is optional. Waiting ends early once it arrives or both
        // extensions are announced, and a time-out is accepted. Only an engine that has ended
        // fails the load.
        WaitFor([&] { return queryOkSeen || (uci3Announced && rzr3Announced) || dead(); },
                timeouts.query);
        if (dead()) {
            status = kDriverFailed;
            return status;
        }
    }
    // Unlike the query, an announced extension must be confirmed: without its answer in time the
    // load fails.
    if (uci3Announced) {
        SendLine("uci3\n");
        if (!WaitFor([&] { return uci3OkSeen || outputEnded.load(); }, timeouts.extension) ||
            !uci3OkSeen) {
            status = kDriverFailed;
            return status;
        }
    }
    if (rzr3Announced) {
        SendLine("rzr3\n");
        if (!WaitFor([&] { return rzr3OkSeen || outputEnded.load(); }, timeouts.extension) ||
            !rzr3OkSeen) {
            status = kDriverFailed;
            return status;
        }
    }
    // Runs last, because the description depends on the declared options and on the extensions
    // confirmed above.
    FillDescription();
    return status;
}

void UCIDriver::LogHandshakeFailure() const {
    std::string what = outputEnded
                           ? "ended before its \"uciok\""
                           : "gave no \"uciok\" within " + std::to_string(timeouts.uciOk) + " ms";
    // The count of options refused so far is added, since an engine that keeps declaring options
    // may not get to its "uciok" in time.
    if (const long ignored = ignoredOptions.load(); ignored > 0)
        what += " after " + std::to_string(ignored) + " options beyond the " +
                std::to_string(kMaxDeclaredOptions) + " kept";
    LogEngineEvent(what);
}

void UCIDriver::StartProcess() {
    if (!worker)
        worker = std::make_unique<UCIWorker>(*this);
    plat::ChildStartOptions start;
    start.folder = std::filesystem::path(executable).parent_path().string();
    start.ownProcessGroup = true;
    start.niceness = belowNormal ? kBelowNormalNiceness : 0;
    // The callback holds its own copy of the path rather than a pointer to the driver, so it does
    // not depend on the driver's lifetime.
    const std::string program = executable;
    start.onErrorLine = [program](const std::string& line) {
        LogAdd(SString((program + ": " + line).c_str()));
    };
    // The worker starts reading only after the process has started; on failure it stays idle.
    if (!process->Start(executable, plat::SplitCommandLine(parameters), start)) {
        status = kDriverFailed;
        return;
    }
    worker->Start();
}

// Sets a mark that a waiter tests. Changing it under the wait lock rules out that a waiter tests
// the old value, misses the notice and sleeps on until its time-out.
void UCIDriver::SetMark(std::atomic<bool>& mark) {
    {
        std::lock_guard<std::mutex> hold(waitLock);
        mark = true;
    }
    changedState.notify_all();
}

void UCIDriver::FillDescription() {
    using namespace ChessEngine64;
    description.Clear();
    // The engine file's display name is taken when it contains the engine's own name.
    auto lowered = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // With "Foo 2" reported, the file name "My FOO 2 tuned" is taken, but "Bar" is not. An empty
    // reported name is contained in any text, so then the file's name is taken. The result
    // replaces engineName itself, which Init reads later.
    if (!engineFile.name.empty() &&
        lowered(engineFile.name).find(lowered(engineName)) != std::string::npos)
        engineName = engineFile.name;
    description.name = SString(engineName.substr(0, 255).c_str());
    {
        // LogEngineEvent may read the name on another thread, hence the lock.
        std::lock_guard<std::mutex> hold(nameLock);
        shownName = engineName.substr(0, 255);
    }
    if (ignoredOptions > 0)
        LogEngineEvent("declared " + std::to_string(ignoredOptions) + " options beyond the " +
                       std::to_string(kMaxDeclaredOptions) + " kept; they are ignored");
    description.author = SString(engineAuthor.substr(0, 255).c_str());
    description.country = SString(engineNation.substr(0, 255).c_str());
    description.info = "UCI-Interface:;\tUCI engine run as a child process";
    std::int64_t caps = 0x1 | 0x20 | 0x80;
    if (declared->refutations)
        caps |= 0x100000;
    if (declared->maxMultiPv > 1)
        caps |= 0x2;
    if (declared->multiPvCp)
        caps |= 0x10000;
    if (declared->currLine)
        caps |= 0x1000;
    if (declared->ponder)
        caps |= 0x10;
    if (declared->tbCache || declared->tbPath)
        caps |= 0x400;
    // The announcement is enough here: Load has already returned with a failure if an announced
    // extension was not confirmed.
    if (uci3Announced)
        caps |= 0x8000 | 0x20000;
    if (rzr3Announced)
        caps |= 0x40000 | 0x80000;
    // The presets are applied before the options are copied into the description, so the copy
    // shows the preset values.
    if (!options.options.empty()) {
        caps |= 0x800;
        ApplyIniOptions();
    }
    description.words[2] = caps;
    description.words[3] = declared->chess960 ? 0x3 : 0x1;
    description.options.CopyFrom(options);
    description.features.CopyFrom(features);
    // Clears bit 0, sets bit 1 and leaves the others: 5 becomes 6.
    description.words[0] = (description.words[0] & ~std::int64_t{1}) | 2;
}

void UCIDriver::ApplyIniOptions() {
    // The snapshot comes first, while the options still hold the values the engine declared; the
    // presets of the engine file change them afterwards.
    options.SnapshotSent();
    for (const auto& [name, value] : engineFile.presets)
        options.ApplyIniValue(SString(name.c_str()), SString(value.c_str()));
}

// Sends the settings that must stand before the first search, then "isready". It does not wait for
// the answer: WaitUntilReady or the ready event tells when the engine can be used.
int UCIDriver::Init(std::int64_t hashKB, const ChessEngine64::InitTB& tablebases) {
    if (status != kDriverRunning)
        return status;
    readyReported = false;
    SetHash(hashKB);
    SetPonder(false);
    // The sent flag starts with the default the engine declared, so an option that is already on
    // by default causes no command.
    auto switchOn = [this](bool isDeclared, bool& sent, const char* name) {
        if (isDeclared && !sent) {
            SendLine(std::string("setoption name ") + name + " value true\n");
            sent = true;
        }
    };
    switchOn(declared->currLine, declared->currLineSent, "UCI_ShowCurrLine");
    switchOn(declared->refutations, declared->refutationsSent, "UCI_ShowRefutations");
    switchOn(declared->nullMove, declared->nullMoveSent, "UCI_AcceptNullMove");
    // A line break in the folder name would end the command early and make the rest a command of
    // its own, so line breaks are stripped.
    if (declared->tbPath && tablebases.folder.Len() > 0)
        SendLine("setoption name NalimovPath value " + StripLineBreaks(tablebases.folder.GetStr()) +
                 "\n");
    // The cache size goes out in megabytes: 65536 KB is sent as 64. Zero leaves the engine's own
    // value in place.
    if (declared->tbCache && tablebases.cacheKB != 0)
        SendLine("setoption name NalimovCache value " + std::to_string(tablebases.cacheKB / 1024) +
                 "\n");
    // An engine whose name contains this word gets no changed options at this point; Analyse sends
    // them before the first search.
    if (LowerUci(engineName).find("tovak") == std::string::npos)
        SendChangedOptions();
    SendLine("isready\n");
    // An earlier watch must be joined first: assigning to a std::thread that is still joinable
    // ends the program. An answer that arrives before the new watch runs is no problem, since the
    // watch then finds readiness already reported.
    if (readyWatch.joinable())
        readyWatch.join();
    readyWatch = std::thread([this] { WatchReady(); });
    return status;
}

void UCIDriver::WatchReady() {
    WaitFor([this] { return !IsWaitingForReady(); }, timeouts.ready);
    EndReadyWait();
}

// Serves as the watch's wait condition. It turns false on readiness, on closing, and when the
// output or the process has ended; EndReadyWait then tells these cases apart.
bool UCIDriver::IsWaitingForReady() {
    std::lock_guard<std::mutex> hold(readyLock);
    return !readyReported && !closing && !outputEnded && process->IsAlive();
}

void UCIDriver::EndReadyWait() {
    {
        std::lock_guard<std::mutex> hold(readyLock);
        // The answer came in time and ReportReady has already delivered the event.
        if (readyReported)
            return;
        if (!closing) {
            // No "readyok" in time, or the engine ended first: the engine is given up and ended.
            ReportError(kDriverFailed, 0);
            // The status is set before the process is killed, so OnPipeBroken, which follows when
            // the output ends, finds it changed and keeps it.
            status = kDriverFailed;
            process->Kill();
        }
        // The event is sent after a failure or while closing as well, so that a listener is not
        // left waiting. It must look at the status to learn whether the engine can be used.
        if (events.onReady)
            events.onReady();
        // Set only after the handler has returned. A handler that waits for readiness would
        // therefore wait out its whole time-out.
        readyReported = true;
    }
    // Outside the ready lock on purpose: waking takes the wait lock, and a waiter takes the ready
    // lock while holding that one. Both taken in the opposite order here could deadlock.
    WakeWaiters();
}

void UCIDriver::ReportReady() {
    // The ready lock makes this and the watch's give-up exclusive: one ready event follows
    // "isready", delivered before waiters see the engine ready.
    {
        std::lock_guard<std::mutex> hold(readyLock);
        if (readyReported)
            return;
        if (events.onReady)
            events.onReady();
        readyReported = true;
    }
    WakeWaiters();
}

bool UCIDriver::WaitUntilReady(int ms) {
    WaitFor([this] { return readyReported.load(); }, ms);
    // Readiness is marked even when the engine was given up, so the status has to be checked too.
    return readyReported && status == kDriverRunning;
}

void UCIDriver::ReportError(int code, int detail) {
    // The exchange lets one caller through, so several threads noticing the same failure cause one
    // error event.
    if (errorReported.exchange(true))
        return;
    if (events.onError)
        events.onError(code, detail);
}

// The status changes and a running search ends before the mark is set, so whoever is woken by the
// mark finds both settled.
void UCIDriver::OnOutputEnded() {
    OnPipeBroken();
    {
        std::lock_guard<std::mutex> hold(waitLock);
        outputEnded = true;
    }
    changedState.notify_all();
}

void UCIDriver::OnPipeBroken() {
    // During quitting or closing the end of the output is expected. SendQuit has then ended the
    // search itself.
    if (quitSent || closing)
        return;
    const bool wasReady = readyReported && status == kDriverRunning;
    // A driver that has given the engine up already (and ended it) keeps that status. The
    // status changes before the search is ended, so that whoever hears of the end finds it.
    int running = kDriverRunning;
    const bool broken = status.compare_exchange_strong(running, kDriverPipeBroken);
    // Runs even if the status had changed before, because a search may still be marked as running
    // and its listener waits for the end.
    FinishSearch(SearchEnd::kEngineGone);
    if (broken)
        ReportError(0, wasReady ? 1 : 2);
}

void UCIDriver::DeclareOption(const std::string& line) {
    using namespace ChessEngine64;
    // option name <name...> type <type> [default <text>] [min <n>] [max <n>] [var <text>]...
    // A line without a type, or with a name of 100 characters or more, declares nothing.
    const std::size_t typeAt = line.find(" type ");
    // 12 is the length of "option name ", so typeAt - 12 is the length of the name. In "option
    // name Hash type spin" the type starts at 16, which gives 4.
    if (typeAt == std::string::npos || typeAt < 12 || typeAt - 12 >= 100)
        return;
    const std::vector<std::string> words = SplitUciWords(line);
    std::string name, type, def, current;
    std::vector<std::string> choices;
    int minimum = 0, maximum = 0;
    std::string* target = nullptr;
    std::string field;
    // Stores the words collected since the last keyword in the field they belong to. Choices
    // beyond kMaxOptionChoices are dropped, since "var" has no target. The first call finds no
    // field and stores nothing.
    auto close = [&] {
        if (field == "min")
            minimum = UciInt(current);
        else if (field == "max")
            maximum = UciInt(current);
        else if (field == "var" && choices.size() < static_cast<std::size_t>(kMaxOptionChoices))
            choices.push_back(current);
        else if (target)
            *target = current;
        current.clear();
        target = nullptr;
    };
    // Starts at 1 to pass over the word "option". Names and texts of several words are joined with
    // single spaces.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "name" || w == "type" || w == "default" || w == "min" || w == "max" ||
            w == "var") {
            close();
            field = w;
            target = w == "name" ? &name : w == "type" ? &type : w == "default" ? &def : nullptr;
            continue;
        }
        current += current.empty() ? w : " " + w;
    }
    close();
    // UCI writes an empty text as "<empty>". For paths and files it counts in any letter case and
    // even as part of a longer default.
    if (def == "<empty>" ||
        ((type == "path" || type == "file") && LowerUci(def).find("<empty>") != std::string::npos))
        def.clear();
    if (name.empty())
        return;
    const std::string lower = LowerUci(name);
    const SString sname(name.c_str());
    const bool defTrue = def == "true";
    const int defInt = UciInt(def);
    DeclaredOptions& d = *declared;
    // The order of the branches matters. Options the driver handles itself come first and are not
    // kept in the list; other names beginning with "rzr3_" or "uci_" are dropped; the rest is kept
    // according to its type. A known name with another type falls through, so a "hash" of type
    // string becomes an ordinary option. The declared defaults become the values last sent, which
    // avoids needless commands later.
    if (type == "spin" && lower == "rzr3_randomizer_threshold")
        features.Add(std::make_unique<EngFeatureRandomizer>(defInt, minimum, maximum));
    else if (type == "spin" && lower == "uci_elo")
        features.Add(std::make_unique<EngFeatureEloStrength>(defInt, minimum, maximum));
    else if (type == "check" && lower == "uci_chess960")
        d.chess960 = true, d.chess960Sent = defTrue;
    else if (type == "check" && lower == "uci_showcurrline")
        d.currLine = true, d.currLineSent = defTrue;
    else if (type == "check" && lower == "uci_showrefutations")
        d.refutations = true, d.refutationsSent = defTrue;
    else if (type == "check" && lower == "uci_limitstrength")
        d.limitStrength = true, d.limitStrengthSent = defTrue;
    else if (type == "check" && lower == "uci_acceptnullmove")
        d.nullMove = true, d.nullMoveSent = defTrue;
    else if (type == "button" && lower == "uci_query")
        d.query = true;
    else if (type == "check" && lower == "rzr3_randomizer_mode")
        d.randomizerMode = true, d.randomizerOn = defTrue;
    else if (type == "button" && lower == "rzr3_randomizer_reset")
        d.randomizerReset = true;
    else if (lower.rfind("rzr3_", 0) == 0 || lower.rfind("uci_", 0) == 0)
        return;
    else if (type == "spin" && lower == "multipv")
        d.maxMultiPv = std::max(1, maximum);
    else if (type == "spin" && lower == "multipv_cp")
        d.multiPvCp = true, d.multiPvCpSent = defInt;
    else if (type == "spin" && lower == "hash")
        d.hash = true, d.hashMin = minimum, d.hashMax = maximum;
    else if ((type == "spin" || type == "slider") && lower == "nalimovcache")
        d.tbCache = true;
    else if (type == "check" && lower == "ponder")
        d.ponder = true, d.ponderSent = defTrue;
    else if (type == "button" && lower == "clear hash")
        d.clearHash = true;
    else if ((type == "string" || type == "path") && lower == "nalimovpath")
        d.tbPath = true;
    else if (type == "check")
        KeepOption(std::make_unique<EngineOptionBool>(sname, defTrue));
    else if (type == "spin")
        KeepOption(std::make_unique<EngineOptionInt>(sname, defInt, minimum, maximum));
    else if (type == "slider")
        KeepOption(std::make_unique<EngineOptionSlider>(sname, defInt, minimum, maximum));
    else if (type == "string")
        KeepOption(std::make_unique<EngineOptionString>(sname, SString(def.c_str())));
    else if (type == "path")
        KeepOption(std::make_unique<EngineOptionPath>(sname, SString(def.c_str())));
    else if (type == "file")
        KeepOption(std::make_unique<EngineOptionFile>(sname, SString(def.c_str())));
    else if (type == "button")
        KeepOption(std::make_unique<EngineOptionButton>(sname));
    else if (type == "combo") {
        // The default is looked up among the choices in any letter case: with A, B, C and default
        // "b" the index is 1. A default that matches none leaves 0.
        std::vector<SString> texts;
        std::int32_t index = 0;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            texts.emplace_back(choices[i].c_str());
            if (index == 0 && LowerUci(choices[i]) == LowerUci(def))
                index = static_cast<std::int32_t>(i);
        }
        KeepOption(std::make_unique<EngineOptionStringList>(sname, index, texts));
    }
}

void UCIDriver::KeepOption(std::unique_ptr<ChessEngine64::EngineOption> option) {
    // An option that is refused is only counted here; the count appears in the log once the load
    // succeeds or the handshake fails.
    if (!options.AddOptionWithin(std::move(option), kMaxDeclaredOptions))
        ++ignoredOptions;
}

// Writes a move in UCI notation. In Chess960, castling is written as the king taking its rook,
// such as "e1h1", which needs the board as it stands before the move. Without a board, or with the
// king or rook not found, the plain from and to squares are used.
std::string UCIDriver::FormatMove(const EngineMove& move, bool chess960,
                                  const std::uint8_t* board) {
    if (chess960 && IsCastling(move) && board) {
        // King takes its own rook.
        const auto [king, rook] = Chess960CastlingSquares(board, move);
        if (king >= 0 && rook >= 0)
            return SquareText(king) + SquareText(rook);
    }
    if (move.IsNull())
        return "0000";
    std::string text = SquareText(move.from) + SquareText(move.to);
    static const char promotions[] = "  qnbr  ";
    // The promotion code uses the numbers of the piece kinds: 2 queen, 3 knight, 4 bishop, 5 rook.
    // From 54 to 55 with code 2 gives "g7g8q". Other codes yield a space and add no letter, and
    // the remainder keeps the index inside the table.
    const char promotion = promotions[move.promotion % 8];
    if (promotion != ' ')
        text += promotion;
    return text;
}

namespace {

// Castling field of a FEN built from a start-position block.
std::string CastlingField(const StartPosition& start, bool chess960) {
    const auto& b = start.board;
    std::string field;
    if (!chess960) {
        // A right is named only when the king and the rook really stand on their home squares,
        // whatever the castling bits say.
        auto has = [&](int bit, int king, int rook, std::uint8_t kingCode, std::uint8_t rookCode) {
            return (start.castling & bit) && b[king] == kingCode && b[rook] == rookCode;
        };
        // e1 = 32, a1 = 0, h1 = 56; e8 = 39, a8 = 7, h8 = 63.
        if (has(2, 32, 56, 1, 5))
            field += 'K';
        if (has(1, 32, 0, 1, 5))
            field += 'Q';
        if (has(8, 39, 63, 9, 13))
            field += 'k';
        if (has(4, 39, 7, 9, 13))
            field += 'q';
    } else {
        struct Right {
            int bit;
            int rank;
            bool fromH;
            char base;
        };
        // Names the rook by its file, in capitals for White: bit 2 with the marked rook on g1
        // gives 'A' + 6, "G". The bit decides the side from which the scan starts.
        for (const Right& r : {Right{2, 0, true, 'A'}, Right{1, 0, false, 'A'},
                               Right{8, 7, true, 'a'}, Right{4, 7, false, 'a'}}) {
            if (!(start.castling & r.bit))
                continue;
            for (int i = 0; i < 8; ++i) {
                const int file = r.fromH ? 7 - i : i;
                const std::uint8_t piece = b[file * 8 + r.rank];
                // Bit 16 marks the pieces that matter here. The scan ends at the first marked
                // piece, and a right is written only if that piece is a rook.
                if (!(piece & 16))
                    continue;
                if (PieceKind(piece) == 5)
                    field += static_cast<char>(r.base + file);
                break;
            }
        }
    }
    return field.empty() ? "-" : field;
}

// En-passant field of a FEN built from a start-position block: the square behind the pawn
// that just made its double step, named only when it is empty and a pawn of the side to move
// stands beside that pawn, so that the capture can really be played; otherwise "-".
std::string EnPassantField(const StartPosition& start) {
    // The block holds the file plus one, with 0 for none. Value 5 with White to move gives file 4
    // and square 37, "e6"; a white pawn must then stand on d5 or f5.
    const int file = start.enPassant - 1;
    if (file < 0 || file > 7)
        return "-";
    const bool whiteToMove = start.side == 0;
    const int square = file * 8 + (whiteToMove ? 5 : 2);
    const int besideRank = whiteToMove ? 4 : 3;
    const std::uint8_t capturer = whiteToMove ? 6 : 14;
    // Only the kind and colour of the neighbouring piece are compared below; masking with 15
    // removes the marker bit.
    if (start.board[square] != 0)
        return "-";
    for (const int besideFile : {file - 1, file + 1})
        if (besideFile >= 0 && besideFile < 8 &&
            (start.board[besideFile * 8 + besideRank] & 15) == capturer)
            return SquareText(square);
    return "-";
}

// The position of the chess core after the game's moves; null when the game does not fit
// it (a move not in the legal list: a variant whose rules the core models differently).
std::unique_ptr<Position> PlaySearchGame(const EngSearchGame& game) {
    const bool chess960 = (game.start.flags & StartPosition::kFlagChess960) != 0;
    std::unique_ptr<Position> position(CreatePosition(chess960 ? 2 : game.variant));
    auto* chess = dynamic_cast<ChessPosition*>(position.get());
    // Position types other than those derived from ChessPosition cannot be followed. The caller
    // takes null as "unknown", not as "no legal move".
    if (!chess)
        return nullptr;
    if (game.start.flags & StartPosition::kFlagPresent) {
        std::array<std::uint8_t, 64> squares{};
        // The core gets the plain piece codes, without the marker bit 16.
        for (int i = 0; i < 64; ++i)
            squares[i] = game.start.board[i] & 15;
        chess->SetUp(squares.data(), game.start.side,
                     static_cast<std::uint8_t>(game.start.castling),
                     static_cast<std::uint8_t>(game.start.enPassant));
    }
    std::unique_ptr<MoveList> legal(chess->NewMoveList(false, true));
    for (const EngineMove& move : game.moves.moves) {
        if (move.IsNull()) {
            chess->DoNullMove();
            continue;
        }
        // The list is made anew for each move, since it belongs to the position just reached. The
        // move is found by its squares and promotion, and the core then plays its own entry from
        // the list.
        legal->Generate(*chess, true);
        Move wanted;
        wanted.from = move.from;
        wanted.to = move.to;
        wanted.promotion = move.promotion;
        const int index = legal->IndexOf(wanted);
        if (index < 0)
            return nullptr;
        chess->DoMove(legal->At(index));
    }
    return position;
}

} // namespace

// Writes the whole game as one "position" line: the start position as "startpos" or a FEN, then
// every move since.
std::string UCIDriver::BuildPositionLine(const EngSearchGame& game) {
    const StartPosition& start = game.start;
    const bool chess960 = (start.flags & StartPosition::kFlagChess960) != 0;
    std::string line = "position";
    std::array<std::uint8_t, 64> board{};
    if (!(start.flags & StartPosition::kFlagPresent)) {
        line += " startpos";
    } else {
        board = start.board;
        static const char letters[] = "XKQNBRPYxkqnbrpy";
        std::string fen;
        // A FEN runs from the eighth rank down to the first and from the a- to the h-file, with
        // runs of empty squares as digits. The piece code is the index into the letters: 1 gives
        // 'K', 9 gives 'k'.
        for (int rank = 7; rank >= 0; --rank) {
            int empty = 0;
            for (int file = 0; file < 8; ++file) {
                const std::uint8_t piece = start.board[file * 8 + rank] & 15;
                if (piece == 0) {
                    ++empty;
                    continue;
                }
                if (empty)
                    fen += static_cast<char>('0' + empty);
                empty = 0;
                fen += letters[piece];
            }
            if (empty)
                fen += static_cast<char>('0' + empty);
            if (rank)
                fen += '/';
        }
        fen += start.side ? " b " : " w ";
        fen += CastlingField(start, chess960);
        fen += " " + EnPassantField(start) + " 0 0";
        line += " fen " + fen;
    }
    if (!game.moves.moves.empty()) {
        line += " moves";
        for (const EngineMove& move : game.moves.moves) {
            // The move is written before it is played on the board, because in a Chess960 castling
            // the king and rook are looked up on their old squares.
            line += " " + FormatMove(move, chess960,
                                     (start.flags & StartPosition::kFlagPresent) ? board.data()
                                                                                 : nullptr);
            // Keep the board in step for the castling rooks of later moves.
            if (chess960 && IsCastling(move)) {
                PlayChess960Castling(board.data(), move);
            } else if (!move.IsNull() && move.from < 64 && move.to < 64) {
                board[move.to] = board[move.from];
                board[move.from] = 0;
            }
        }
    }
    return line + "\n";
}

// Brings the engine's options in line with the request, then sends the position and the "go" line.
// A search that cannot start still ends with a finished event, so callers can rely on getting one.
void UCIDriver::Analyse(const ChessEngine64::EngineAnalyse& request) {
    using namespace ChessEngine64;
    if (status != kDriverRunning) {
        FinishSearch(SearchEnd::kRefused);
        return;
    }
    // From here on a Stop counts for this search. If one arrives before "go" is sent, the test
    // further down keeps the search from starting.
    stopSent = false;
    SendChangedOptions();
    DeclaredOptions& d = *declared;
    const EngSearchOptions& o = request.options;
    // At least one line and at most what the engine declared: 8 wanted with a maximum of 4 gives
    // 4. The option is sent only when the number changes.
    const int lines = std::clamp(o.lines, 1, std::max(1, d.maxMultiPv));
    if (lines != d.multiPvSent && d.maxMultiPv > 1) {
        SendLine("setoption name MultiPV value " + std::to_string(lines) + "\n");
        d.multiPvSent = lines;
    }
    // The window matters only with several lines. Without a margin the full window is sent, which
    // undoes a narrower one from an earlier search.
    if (lines > 1 && d.multiPvCp) {
        const int window = (o.flags & kSearchFlagLineMargin) ? o.lineMargin : kFullMultiPvWindow;
        if (window != d.multiPvCpSent) {
            SendLine("setoption name MultiPV_cp value " + std::to_string(window) + "\n");
            d.multiPvCpSent = window;
        }
    }
    const bool chess960 = (request.game.start.flags & StartPosition::kFlagChess960) != 0;
    if (d.chess960 && chess960 != d.chess960Sent) {
        SendLine(std::string("setoption name UCI_Chess960 value ") + (chess960 ? "true" : "false") +
                 "\n");
        d.chess960Sent = chess960;
    }
    // The position goes out with the search line in one write: the engine reads both at once.
    const std::string position = TakePosition(request.game);

    std::string go = "go";
    // Pondering is switched on in the engine before the "go ponder" line goes out.
    if (d.ponder && o.purpose == 1) {
        go += " ponder";
        SetPonder(true);
    }
    if ((o.flags & kSearchFlagMinScore) && uci3Announced)
        go += " minscore " + std::to_string(o.minScore);
    // The side to move: the start position's, changed by each move played since.
    const bool whiteToMove = ((request.game.start.flags & StartPosition::kFlagPresent)
                                  ? request.game.start.side == 0
                                  : true) == (request.game.moves.moves.size() % 2 == 0);
    // The first mode bit that is set wins, in the order clock, depth, infinite, nodes. Without any
    // of them a plain "go" is sent.
    if (o.mode & kSearchClock) {
        // Clocks are held in hundredths of a second and sent as whole milliseconds.
        if (o.own.movesToGo < EngSearchTime::kNoMoveLimit)
            go += " movestogo " + std::to_string(o.own.movesToGo);
        const char* ownWord = whiteToMove ? " wtime " : " btime ";
        const char* otherWord = whiteToMove ? " btime " : " wtime ";
        // 6000 hundredths are sent as 60000 ms. The multiplication is done in 64 bits, so a large
        // clock value does not overflow.
        go += ownWord + std::to_string(std::int64_t{o.own.remaining} * 10);
        go += otherWord + std::to_string(std::int64_t{o.other.remaining} * 10);
        // One increment that is not zero is enough for both to be sent.
        if (o.own.increment != 0 || o.other.increment != 0) {
            go += (whiteToMove ? " winc " : " binc ") +
                  std::to_string(std::int64_t{o.own.increment} * 10);
            go += (whiteToMove ? " binc " : " winc ") +
                  std::to_string(std::int64_t{o.other.increment} * 10);
        }
    } else if (o.mode & kSearchDepth) {
        go += " depth " + std::to_string(o.depth);
    } else if (o.mode & kSearchInfinite) {
        go += " infinite";
    } else if (o.mode & kSearchNodes) {
        go += " nodes " + std::to_string(o.nodes);
    }
    if (request.rootMoves.mode == 2 && !request.rootMoves.moves.moves.empty()) {
        go += " searchmoves";
        for (const EngineMove& move : request.rootMoves.moves.moves) {
            if (move.IsNull())
                break;
            go += " " + FormatMove(move, chess960, nullptr);
        }
    }
    // Called without a lock and before anything of this search is sent, so a handler may already
    // stop it.
    if (events.onSearchStarted)
        events.onSearchStarted();
    ResetSearchInfo();
    bool sent = false;
    {
        std::lock_guard<std::mutex> hold(searchLock);
        restartPending = false;
        // Kept without the position, so FinishSearch can repeat the search with fewer moves.
        lastSearchCommand = go;
        // A position without a legal move gets no "go": the engine would answer nothing or
        // a move that cannot be played; the search ends at once instead. A game the chess
        // core cannot follow is searched all the same.
        if (!stopSent && (!corePosition || corePosition->HasLegalMove())) {
            // Marked as running before the line is sent, and under the search lock: a quick answer
            // has to wait for the lock in FinishSearch and then finds the search running. A Stop
            // likewise gets its "stop" out only after the "go".
            searching = true;
            SendLines(position, go + "\n");
            sent = true;
        }
    }
    if (!sent) {
        // The position is sent even without a search, so the engine still learns the current game.
        SendLine(position);
        FinishSearch(SearchEnd::kRefused);
    } else if (status != kDriverRunning)
        // The engine was given up while the search was asked for: the reading side may have
        // ended the engine's searches before this one was marked running.
        FinishSearch(SearchEnd::kEngineGone);
}

void UCIDriver::SendPosition(const EngSearchGame& game) {
    SendLine(TakePosition(game));
}

std::string UCIDriver::TakePosition(const EngSearchGame& game) {
    {
        std::lock_guard<std::mutex> hold(searchLock);
        // Excluded moves belong to the previous position, so they are forgotten with it.
        exclusion.reset();
        corePosition = PlaySearchGame(game);
    }
    {
        std::lock_guard<std::recursive_mutex> hold(recordLock);
        searchPosition = UCISearchPosition::FromGame(game);
    }
    return BuildPositionLine(game);
}

// Ends the current search, or restarts it when its best move was excluded. It may be reached from
// several sides for the same search: the answer of the engine, the end of its output, or quitting.
void UCIDriver::FinishSearch(SearchEnd how) {
    {
        std::lock_guard<std::recursive_mutex> hold(recordLock);
        // A line still pending is delivered first, so listeners have it before they hear that the
        // search has ended.
        FlushPendingLine();
    }
    bool finished = false;
    {
        std::lock_guard<std::mutex> hold(searchLock);
        // Only a best move that answers the "stop" of ExcludeBestMove restarts the search. After a
        // Stop by the caller, or when the engine is gone, it ends for good.
        if (how == SearchEnd::kBestMove && restartPending && !stopSent && exclusion) {
            // The best move was excluded: the search goes on with the other moves.
            restartPending = false;
            const std::vector<EngineMove> left = exclusion->Remaining();
            if (!left.empty()) {
                // Repeats the last command with the moves left, for example "go infinite
                // searchmoves e2e4 d2d4". The search stays marked as running and no finished event
                // is raised. With no moves left it ends below.
                std::string line = lastSearchCommand + " searchmoves";
                for (const EngineMove& move : left)
                    line += " " + FormatMove(move, searchPosition.chess960,
                                             searchPosition.squares.data());
                ResetSearchInfo();
                SendLine(line + "\n");
                return;
            }
        }
        // The flag is cleared under the lock, so a second caller finds no search and raises no
        // second event. A refused search was never marked as running and passes by its reason
        // alone.
        if (searching || how == SearchEnd::kRefused) {
            searching = false;
            finished = true;
        }
    }
    WakeWaiters();
    // Called after the search lock is released, so the handler can ask for the next search.
    if (finished && events.onSearchFinished)
        events.onSearchFinished();
}

void UCIDriver::Stop() {
    // The exchange lets through one stop per search. The mark is set even when nothing is running
    // yet, which makes Analyse refuse a search that is just being prepared.
    if (status != kDriverRunning || stopSent.exchange(true))
        return;
    std::lock_guard<std::mutex> hold(searchLock);
    if (searching)
        SendLine("stop\n");
}

// Takes the current best move out of the search. The engine is stopped, and FinishSearch starts it
// again with the remaining moves when the "bestmove" arrives. Without a main line there is nothing
// to exclude.
void UCIDriver::ExcludeBestMove() {
    if (status != kDriverRunning)
        return;
    EngineMove best;
    {
        // Read before the search lock: the reading thread takes the two the other way round.
        std::lock_guard<std::recursive_mutex> hold(recordLock);
        if (mainLine.line.moves.empty())
            return;
        best = mainLine.line.moves.front().move;
    }
    std::lock_guard<std::mutex> hold(searchLock);
    if (stopSent || !searching || !corePosition)
        return;
    // Made at the first exclusion and kept for the position, so repeated calls remove one move
    // after another.
    if (!exclusion)
        exclusion = std::make_unique<UCIMoveExclusion>(*corePosition);
    if (exclusion->Exclude(best)) {
        // The restart mark follows the "stop", but both are set under the search lock, so
        // FinishSearch cannot see one without the other. stopSent stays false, which is how this
        // stop differs from one by the caller.
        SendLine("stop\n");
        restartPending = true;
    }
}

void UCIDriver::PonderHit() {
    if (status == kDriverRunning && !stopSent && searching && declared->ponder)
        SendLine("ponderhit\n");
}

void UCIDriver::ClearHash() {
    // Not sent during a search; the request is then dropped, not kept for later.
    if (status == kDriverRunning && !searching && declared->clearHash)
        SendLine("setoption name Clear Hash\n");
}

void UCIDriver::SetHash(std::int64_t hashKB) {
    const DeclaredOptions& d = *declared;
    // std::clamp requires ordered bounds, so an option with its minimum above its maximum is left
    // alone.
    if (status != kDriverRunning || !d.hash || d.hashMin > d.hashMax)
        return;
    // Kilobytes become megabytes and are kept within the declared range: 2097152 KB is 2048 MB,
    // and a maximum of 1024 makes it 1024.
    const std::int64_t mb = std::clamp<std::int64_t>(hashKB >> 10, d.hashMin, d.hashMax);
    SendLine("setoption name Hash value " + std::to_string(mb) + "\n");
}

void UCIDriver::SetPonder(bool on) {
    DeclaredOptions& d = *declared;
    // A value the engine already has is not sent again.
    if (status != kDriverRunning || !d.ponder || on == d.ponderSent)
        return;
    SendLine(std::string("setoption name Ponder value ") + (on ? "true" : "false") + "\n");
    d.ponderSent = on;
}

void UCIDriver::LimitStrength(int elo) {
    DeclaredOptions& d = *declared;
    if (status != kDriverRunning || searching || !d.limitStrength)
        return;
    // The switch is sent once, and before the rating it governs. The rating itself goes out with
    // each call.
    if (!d.limitStrengthSent) {
        SendLine("setoption name UCI_LimitStrength value true\n");
        d.limitStrengthSent = true;
    }
    if (const EngFeatureNum* strength = features.Find(ChessEngine64::kFeatureEloStrength))
        SendLine(
            "setoption name UCI_Elo value " +
            std::to_string(std::clamp(elo, strength->min, std::max(strength->min, strength->max))) +
            "\n");
}

void UCIDriver::StrengthOff() {
    DeclaredOptions& d = *declared;
    if (status != kDriverRunning || searching || !d.limitStrength || !d.limitStrengthSent)
        return;
    SendLine("setoption name UCI_LimitStrength value false\n");
    d.limitStrengthSent = false;
}

void UCIDriver::RandomizerOn(const ChessEngine64::RandomizerSettings& settings) {
    DeclaredOptions& d = *declared;
    // The threshold is sent only when the randomizer is switched on. To change it, call
    // RandomizerOff first.
    if (status != kDriverRunning || searching || !d.randomizerMode || d.randomizerOn)
        return;
    SendLine("setoption name rzr3_randomizer_mode value true\n");
    d.randomizerOn = true;
    if (d.randomizerReset)
        SendLine("setoption name rzr3_randomizer_reset\n");
    if (features.Find(ChessEngine64::kFeatureRandomizer))
        SendLine("setoption name rzr3_randomizer_threshold value " +
                 std::to_string(settings.threshold) + "\n");
}

void UCIDriver::RandomizerOff() {
    DeclaredOptions& d = *declared;
    if (status != kDriverRunning || searching ||
        !features.Find(ChessEngine64::kFeatureRandomizer) || !d.randomizerMode || !d.randomizerOn)
        return;
    // The reset goes out while the mode is still on.
    if (d.randomizerReset)
        SendLine("setoption name rzr3_randomizer_reset\n");
    SendLine("setoption name rzr3_randomizer_mode value false\n");
    d.randomizerOn = false;
}

void UCIDriver::ApplyParams(const ChessEngine64::EngineSettings& values) {
    options.ApplyValues(values);
    // During a search the new values are only stored; Analyse sends them before the next one.
    if (!searching)
        SendChangedOptions();
}

void UCIDriver::SendChangedOptions() {
    for (const std::string& line : options.BuildSetOptionLines())
        SendLine(line);
}

void UCIDriver::SendQuit() {
    // No answer is awaited once the engine is told to quit, so the search is ended here and its
    // listener informed.
    if (searching)
        FinishSearch(SearchEnd::kEngineGone);
    // The mark is set before the write, so a failing write or the end of the output counts as
    // expected from now on. "quit" is sent at most once.
    if (!quitSent.exchange(true)) {
        std::lock_guard<std::mutex> hold(sendLock);
        if (process->IsRunning() && !inputFailed) {
            sentLines.push_back("quit\n");
            TraceEngineLine(process->GetProcessId(), '>', "quit");
            process->Write("quit\n", timeouts.write);
        }
    }
}

// Ends the engine in growing steps: stop the search, ask it to quit, then close the process if it
// has not exited in time. Without a running process it does nothing, so the destructor can call it
// after Quit.
void UCIDriver::Shutdown() {
    if (!process->IsRunning())
        return;
    // Cleared so that Stop sends "stop" again even if one was sent earlier for this search.
    stopSent = false;
    Stop();
    if (searching)
        WaitFor([this] { return !searching.load(); }, timeouts.searchEnd);
    SendQuit();
    if (!process->WaitForExit(timeouts.quit))
        process->Close(timeouts.terminate);
    // The worker is stopped only once the process has exited or been closed, and before the
    // process object is finished with.
    if (worker)
        worker->Stop();
    process->End();
}

int UCIDriver::Quit() {
    closing = true;
    WakeWaiters();
    if (readyWatch.joinable())
        readyWatch.join();
    // With the closing mark set this reports no failure. It only delivers the ready event if that
    // is still due, so that nobody is left waiting for it.
    EndReadyWait();
    Shutdown();
    return status;
}

} // namespace ChessEngineUCI
