#pragma once
// The mate solver behind the engine plug-in exports: it keeps the host's five records, turns
// a task (the host's search record) into one of the mate searches, writes solutions, lines and
// progress into the host's records and tells the host through its report call. It also keeps
// the options table the host reads and writes.
#include "mateplugin/mateboard.h"
#include "mateplugin/matereporter.h"
#include "mateplugin/matesearch.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace mate {

// What the plug-in calls in its host: the report call (code, host thread id, engine id,
// record) and the process's handle table, through which the 32-bit address fields of the
// options table name the plug-in's buffers. A call left null is not made (reports are
// dropped, address fields hold 0).
struct HostCalls {
    void (*report)(std::int32_t code, std::uint32_t thread, std::uint32_t engine,
                   std::uint8_t* record) = nullptr;
    std::uint32_t (*registerAddress)(void* address) = nullptr;
    void* (*lookupAddress)(std::uint32_t id) = nullptr;
    void (*releaseAddress)(std::uint32_t id) = nullptr;
};

// Report codes of the host call.
constexpr std::int32_t kReportReply = 340;
constexpr std::int32_t kReportStart = 341;
constexpr std::int32_t kReportRootMove = 342;
constexpr std::int32_t kReportDepth = 344;

// Problem kinds of a task.
constexpr int kKindDirectMate = 3;
constexpr int kKindSelfmate = 5;
constexpr int kKindHelpmate = 6;
constexpr int kKindDirectMateToo = 7;
constexpr int kKindSelfmateToo = 8;
constexpr int kKindHelpmateToo = 9;

// Answers of RunTask: searched; not searched since the side not to move is in check; a kind
// without a search; not searched since the position cannot stand in a game (a side without a
// king, a side with several kings, a pawn on the first or last rank, a side with more than 16
// pieces or 8 pawns).
constexpr int kTaskSearched = 0;
constexpr int kTaskIllegalPosition = 1;
constexpr int kTaskUnknownKind = 2;
constexpr int kTaskMissingKing = 3;
constexpr int kTaskSeveralKings = 4;
constexpr int kTaskPawnOnEdgeRank = 5;
constexpr int kTaskTooManyPieces = 6;

// Why RunTask refused its task, for the answers that refuse one; null for the others.
const char* RefusalReason(int result);

// Sizes of the records and the options table.
constexpr int kReplyRecordSize = 10120;
constexpr int kCurrentMoveRecordSize = 28;
constexpr int kDepthRecordSize = 24;
constexpr int kSearchRecordSize = 2192;
constexpr int kOptionCount = 4;
constexpr int kOptionHeaderSize = 28;
constexpr int kOptionEntrySize = 40;
constexpr int kOptionTableSize = kOptionHeaderSize + kOptionCount * kOptionEntrySize;
constexpr int kOptionNameSize = 64;

// A score and its kind as the host reads them: 1 a plain value, 2 a mate distance in moves.
struct ReportedScore {
    int value = 0;
    int kind = 1;
};
// Mate scores (beyond +-15000) become moves: (16000 - s) / 2, or -((s + 16000) / 2).
ReportedScore ToReportedScore(int score);

class MatePlugin : public MateReporter {
public:
    explicit MatePlugin(const HostCalls& host);
    // Frees the handle ids of the options table.
    ~MatePlugin() override;
    MatePlugin(const MatePlugin&) = delete;
    MatePlugin& operator=(const MatePlugin&) = delete;

    // Keeps the host's records (not owned) until Shutdown; loads the option names, clears the
    // history and the status record's words at 20 and 24. 0; 1 when already initialised.
    int Initialise(std::uint8_t* reply, std::uint8_t* currentMove, std::uint8_t* depth,
                   std::uint32_t value, std::uint8_t* status);
    // Forgets the records; always 0.
    int Shutdown();
    // Asks the running search to return soon (any thread).
    void Stop() { stop.store(true, std::memory_order_relaxed); }
    // 1 while RunTask runs.
    int IsSearching() const { return searching.load(std::memory_order_relaxed) ? 1 : 0; }
    // 1 between Initialise and Shutdown.
    int IsInitialised() const { return initialised ? 1 : 0; }
    // Runs one task (a search record of kSearchRecordSize bytes, not owned) to its end:
    // kTaskSearched, kTaskUnknownKind for a kind without a search, or one of the refusals
    // (kTaskIllegalPosition, kTaskMissingKing ...) after the start report alone.
    int RunTask(const std::uint8_t* record);
    // The options table (owned by the plug-in), its header refreshed from the reply record.
    std::uint8_t* OptionsTable();
    // Takes the values of the host's table (same layout; null takes nothing), each limited to
    // its entry's range.
    void TakeOptions(const std::uint8_t* hostTable);
    // The option values the next or running search uses.
    const MateOptions& OptionsInForce() const { return inForce; }
    // The board (for tests and benchmarks).
    MateBoard& Board() { return board; }

    void ReportSolution(int score, const MateMove& move) override;
    void ReportLine(int score, const MateBoard& board, std::int64_t nodes) override;
    void ReportRootMove(const MateMove& move, int number, int count) override;
    void ReportDepth(int plies) override;

private:
    void SetUpPosition(const std::uint8_t* record);
    void ApplyOptions();
    int RunSearch(int kind, int depth);
    void Report(std::int32_t code, std::uint8_t* record);
    void WriteBuiltInNames();
    void LoadOptionNames();
    void SetName(int entry, const char* text);
    void RegisterTableAddresses();
    int EntryWord(int entry, int word) const;
    void SetEntryWord(int entry, int word, std::uint32_t value);

    HostCalls host;
    MateBoard board;
    MateSearch search;
    std::atomic<bool> stop{false};
    std::atomic<bool> searching{false};
    bool initialised = false;
    bool optionsDiffer = false;
    bool defaultsApplied = true;
    MateOptions inForce;
    std::uint8_t* reply = nullptr;
    std::uint8_t* currentMove = nullptr;
    std::uint8_t* depthRecord = nullptr;
    std::uint8_t* status = nullptr;
    std::uint32_t keptValue = 0;
    int solutionCount = 0;
    int lineCount = 0;
    std::array<std::uint8_t, kOptionTableSize> table{};
    std::array<std::array<char, kOptionNameSize>, kOptionCount> names{};
    std::array<std::uint32_t, kOptionCount + 1> tableIds{};
    bool tableRegistered = false;
};

} // namespace mate
