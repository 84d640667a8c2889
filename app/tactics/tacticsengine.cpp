/*
 * Runs one engine shared by the whole process behind a set of free functions. TacticsEngineAcquire
 * creates it and TacticsEngineRelease deletes it by reference count; in between, a caller sets a
 * position, plays moves on it and starts searches. A search clears g_results, the searcher reports
 * back through the callbacks in control, and TacticsEngineOnLine turns the reported text into
 * records that are then copied to the caller's buffer. Acquire and Release take the lock
 * themselves, but the position and search functions do not, so exclusive use across such a
 * sequence rests on the caller holding TacticsEngineLock.
 */
#include "app/tactics/tacticsengine.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

TacticsEngine* g_engine = nullptr;
std::int32_t g_references = 0;
std::atomic<std::int32_t> g_lock{0};
// One result set serves every search: the next one overwrites it, so callers take what they need
// before starting another.
TacticsEngineResults g_results;

// How long a caller waiting for the engine sleeps between attempts.
constexpr auto kLockPause = std::chrono::milliseconds(10);
// The budget meaning "no practical limit", in centiseconds.
constexpr std::int64_t kUnlimited = 99999999;
// Lines beyond this do not fit the front's buffer of 256 records with its end record.
constexpr int kMostLines = 255;

// The callbacks capture nothing and write to the global results, so they hold no pointer to the
// engine that may later be deleted.
void InstallCallbacks(TacticsEngine& engine) {
    engine.control.onDepth = [](int depth, int) { g_results.depth = depth; };
    engine.control.onNodes = [](std::uint64_t nodes) { g_results.nodes = nodes; };
    engine.control.onCurrentMove = [](const std::string&, int, int) {};
    engine.control.onLine = [](const std::string& text, int score) {
        TacticsEngineOnLine(g_results, text.c_str(), score);
    };
}

void ResetResults(int lines) {
    g_results.score = 0;
    g_results.depth = 0;
    g_results.nodes = 0;
    g_results.lines = lines > 1 ? lines : 1;
    // An empty first record marks an empty line, so a search that reports nothing leaves no moves
    // of the previous one. The best list needs no clearing, as bestCount 0 hides its old entries.
    g_results.line[0] = TacticsResultRecord();
    g_results.bestCount = 0;
}

int RunSearch(int timeMs, int lines, bool extensions, int cap) {
    TacticsEngine& engine = *g_engine;
    engine.control.extensions = extensions;
    // A positive time takes precedence and the caller's depth is then ignored. The clock counts
    // centiseconds, rounded to the nearest: 1234 ms becomes 123, 1235 ms becomes 124.
    if (timeMs > 0) {
        engine.control.iterationCap = 60;
        engine.control.StartClock((timeMs + 5) / 10);
    } else {
        // Without time the depth caps the iterations (0 still runs the first one).
        engine.control.iterationCap = cap;
        engine.control.StartClock(kUnlimited);
    }
    int score = 0, last = 0;
    engine.searcher->Search(lines, score, last);
    // The score comes from the results the callbacks filled, not from the local variables, which
    // just satisfy the searcher's signature.
    return g_results.score;
}

// Below two lines the buffer receives the moves of the main line, otherwise a list of best first
// moves. An empty record follows the last entry, so the buffer needs room for kLineCapacity + 1
// records in the first case and lines + 1 in the second. A negative count writes nothing, not even
// the end record.
void CopyResults(int lines, TacticsResultRecord* buffer) {
    if (buffer == nullptr || lines < 0)
        return;
    int n = 0;
    if (lines < 2) {
        for (; n < TacticsEngineResults::kLineCapacity; ++n) {
            const TacticsResultRecord& r = g_results.line[n];
            if (r.from == 0 && r.to == 0)
                break;
            buffer[n] = r;
        }
    } else {
        const int count = g_results.bestCount < lines ? g_results.bestCount : lines;
        for (; n < count; ++n)
            buffer[n] = g_results.best[n];
    }
    buffer[n] = TacticsResultRecord();
}

} // namespace

TacticsEngine::TacticsEngine(int megabytes) : evaluator(nullptr), searcher(nullptr) {
    // The order matters: the evaluator takes entries of the sized table, and the searcher takes
    // the evaluator.
    megabytesUsed = table.Size(megabytes);
    table.Clear();
    evaluator = std::make_unique<engine::EngineEvaluator>(table.evalEntries, table.sideEntries);
    searcher = std::make_unique<engine::EngineSearcher>(control, board, *evaluator, table);
    copy.FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

// The thread that swaps out a 0 owns the lock. It is not recursive: calling Acquire or Release
// while holding it would wait forever.
void TacticsEngineLock() {
    while (g_lock.exchange(1, std::memory_order_acquire) != 0)
        std::this_thread::sleep_for(kLockPause);
}

void TacticsEngineUnlock() {
    g_lock.exchange(0, std::memory_order_release);
}

// Returns the megabytes in use just to the caller whose call creates the engine; a 0 means it
// already existed, not that it failed.
int TacticsEngineAcquire() {
    TacticsEngineLock();
    int used = 0;
    ++g_references;
    if (g_engine == nullptr) {
        g_engine = new TacticsEngine(16);
        InstallCallbacks(*g_engine);
        used = g_engine->megabytesUsed;
    }
    TacticsEngineUnlock();
    return used;
}

void TacticsEngineRelease() {
    TacticsEngineLock();
    // The last reference deletes the engine. A surplus call finds a null pointer, deletes nothing,
    // and the count is put back to 0.
    if (g_references <= 1) {
        delete g_engine;
        g_engine = nullptr;
    }
    --g_references;
    if (g_references < 0)
        g_references = 0;
    TacticsEngineUnlock();
}

TacticsEngine* TacticsEngineInstance() {
    return g_engine;
}

TacticsEngineResults& TacticsEngineCurrentResults() {
    return g_results;
}

// Translates the program's board (file * 8 + rank) into the engine's, where the file is the high
// hex digit and the rank the low one: e1 is 0x40, h8 is 0x77. Returns false without an engine or
// when the board refuses the position; the stored copy and key history are replaced after success
// alone.
bool TacticsEngineSetPosition(const std::uint8_t* squares, int side, int castling,
                              int enPassantFile) {
    if (g_engine == nullptr)
        return false;
    engine::BoardCopy copy;
    for (int s = 0; s < 64; ++s)
        copy.squares[engine::FromProgramSquare(s)] =
            static_cast<std::uint8_t>(engine::FromProgramPiece(squares[s]));
    copy.side = side & 1;
    int rights = 0;
    // A right survives only with king and rook on their home squares. The two bits of each colour
    // also change places: program 2 becomes engine 1 and program 1 becomes 2. With all four rights
    // given but no rook on h1, the result is 2 + 4 + 8 = 14.
    if (copy.squares[0x40] == engine::kKing) {
        if ((castling & 2) && copy.squares[0x70] == engine::kRook)
            rights |= 1;
        if ((castling & 1) && copy.squares[0x00] == engine::kRook)
            rights |= 2;
    }
    if (copy.squares[0x47] == engine::kKing + engine::kBlackBit) {
        if ((castling & 8) && copy.squares[0x77] == engine::kRook + engine::kBlackBit)
            rights |= 4;
        if ((castling & 4) && copy.squares[0x07] == engine::kRook + engine::kBlackBit)
            rights |= 8;
    }
    copy.castling = rights;
    // The target lies behind the pawn that just moved: file 5 with White to move gives 0x45, e6.
    // As a1 can never be a target, 0 is free to mean none.
    copy.enPassant = enPassantFile >= 1 && enPassantFile <= 8
                         ? ((enPassantFile - 1) << 4) | (copy.side == 0 ? 5 : 2)
                         : 0;
    if (!g_engine->board.SetUp(copy))
        return false;
    g_engine->copy = copy;
    // The key history restarts with this position as its first entry.
    g_engine->control.keyCount = 1;
    g_engine->control.keys[0] = g_engine->board.State().key;
    return true;
}

int TacticsEnginePlayMove(int from, int to, int flags, int promotion) {
    if (g_engine == nullptr)
        return 0;
    static const char kLetters[] = "XKQNBRPY";
    // Builds coordinate text: from 38, to 39 with promotion 2 gives "e7e8Q". The sixth character
    // stays 0 and ends the text even with a promotion letter.
    char text[6] = {static_cast<char>('a' + from / 8),
                    static_cast<char>('1' + from % 8),
                    static_cast<char>('a' + to / 8),
                    static_cast<char>('1' + to % 8),
                    0,
                    0};
    if ((flags & 0x40) && promotion > 0 && promotion < 8)
        text[4] = kLetters[promotion];
    TacticsEngine& e = *g_engine;
    // The move is tried on a copy, so a refused one leaves the stored position intact and the
    // board is set up from it again. The unchanged key count is returned in that case.
    engine::BoardCopy copy = e.copy;
    bool ok = false;
    const bool reversible = copy.PlayText(text, ok);
    if (!ok || !e.board.SetUp(copy)) {
        e.board.SetUp(e.copy);
        return e.control.keyCount;
    }
    e.copy = copy;
    // Positions before an irreversible move cannot recur, so their keys are dropped and the new
    // position becomes the first.
    if (!reversible)
        e.control.keyCount = 0;
    if (e.control.keyCount < engine::SearchControl::kKeyCapacity)
        e.control.keys[e.control.keyCount++] = e.board.State().key;
    e.board.SetReversible(e.control.keyCount);
    return e.control.keyCount;
}

int TacticsEngineSearch(int depth, int timeMs) {
    if (g_engine == nullptr)
        return 0;
    ResetResults(1);
    return RunSearch(timeMs, 1, true, depth);
}

int TacticsEngineSearchLines(int depth, int timeMs, int lines, TacticsResultRecord* buffer) {
    if (g_engine == nullptr)
        return 0;
    if (lines > kMostLines)
        lines = kMostLines;
    ResetResults(buffer != nullptr ? lines : 1);
    const int score = RunSearch(timeMs, lines, true, depth);
    CopyResults(lines, buffer);
    return score;
}

int TacticsEngineRankMoves(int lines, TacticsResultRecord* buffer) {
    if (g_engine == nullptr)
        return 0;
    if (lines > kMostLines)
        lines = kMostLines;
    ResetResults(buffer != nullptr ? lines : 1);
    // Time 0 makes the cap of 1 apply: a single iteration without extensions.
    const int score = RunSearch(0, lines, false, 1);
    CopyResults(lines, buffer);
    return score;
}

int TacticsEngineEvaluate() {
    if (g_engine == nullptr)
        return 0;
    ResetResults(1);
    g_engine->control.extensions = false;
    g_engine->searcher->Evaluate();
    // The value is read where the line callback stores it; a text without moves sets just the
    // score there.
    return g_results.score;
}

// Reads moves such as "e2e4 e7e5" into records (33 to 35, then 38 to 36) and returns their number.
// The end record comes on top of the capacity, so records needs kLineCapacity + 1 places.
// Characters that start no move are skipped one by one.
int ParseEngineLine(const char* text, int score, TacticsResultRecord* records) {
    int count = 0;
    const char* p = text;
    auto isFile = [](char c) { return c >= 'a' && c <= 'h'; };
    auto isRank = [](char c) { return c >= '1' && c <= '8'; };
    while (*p && count < TacticsEngineResults::kLineCapacity) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        // Each character is checked before the next is read, so a short text ends cleanly.
        if (!isFile(p[0]) || !isRank(p[1]) || !isFile(p[2]) || !isRank(p[3])) {
            ++p;
            continue;
        }
        TacticsResultRecord r;
        r.from = static_cast<std::uint8_t>((p[0] - 'a') * 8 + (p[1] - '1'));
        r.to = static_cast<std::uint8_t>((p[2] - 'a') * 8 + (p[3] - '1'));
        p += 4;
        switch (*p) {
        case 'q':
        case 'Q':
            r.promotion = 2;
            ++p;
            break;
        case 'r':
        case 'R':
            r.promotion = 5;
            ++p;
            break;
        case 'b':
        case 'B':
            r.promotion = 4;
            ++p;
            break;
        case 'n':
        case 'N':
            r.promotion = 3;
            ++p;
            break;
        default:
            // One other trailing character, such as a check sign, is passed over; moves must
            // therefore be separated by a space.
            if (*p && *p != ' ')
                ++p;
            break;
        }
        r.score = count == 0 ? score : 0;
        records[count++] = r;
    }
    records[count] = TacticsResultRecord();
    return count;
}

void TacticsEngineOnLine(TacticsEngineResults& results, const char* text, int score) {
    const int count = ParseEngineLine(text, score, results.line);
    if (count == 0) {
        results.score = score;
        return;
    }
    TacticsResultRecord entry = results.line[0];
    entry.score = score;
    if (results.lines <= 1) {
        results.best[0] = entry;
        results.bestCount = 1;
    } else {
        // A move reported again replaces its older entry: with scores 50, 30, 10, a new 60 for the
        // second move leaves 50, 10 and then gives 60, 50, 10.
        int n = 0;
        for (int i = 0; i < results.bestCount; ++i) {
            const TacticsResultRecord& r = results.best[i];
            if (r.from == entry.from && r.to == entry.to && r.promotion == entry.promotion)
                continue;
            results.best[n++] = r;
        }
        // Makes room for the new entry by dropping the lowest ones when the list is full.
        if (n > TacticsEngineResults::kListCapacity - 1)
            n = TacticsEngineResults::kListCapacity - 1;
        int at = 0;
        // Equal scores keep the earlier entry in front.
        while (at < n && results.best[at].score >= score)
            ++at;
        for (int i = n; i > at; --i)
            results.best[i] = results.best[i - 1];
        results.best[at] = entry;
        results.bestCount = n + 1;
    }
    results.score = results.best[0].score;
}
