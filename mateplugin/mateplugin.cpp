#include "mateplugin/mateplugin.h"

#include "mateplugin/optionnames.h"
#include "mateplugin/recordbytes.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace mate {

namespace {

// Header of every report record: u32 engine id at 8, u32 loader argument at 12, u32 host
// thread id at 16.
constexpr int kEngineIdOffset = 8;
constexpr int kLoaderOffset = 12;
constexpr int kThreadIdOffset = 16;

// The reply record, little-endian, i16 unless noted:
//   20 u32 content flags (20 solution, 19 line); 88 0; 90 main-line length; 92 main line,
//   4 bytes a move; 224 0; 226 line count; 228 + 2i length of line i (i < 64);
//   356 + 128i moves of line i (32 of 4 bytes); 8548 + 2i score of line i; 8676 + 2i its kind;
//   9060 0; 9062 solution count; 9064 + 4i solution move i (i < 128); 9576 + 2i its score;
//   9832 + 2i its kind; 10088 score of the report; 10090 its kind; 10104 i64 nodes; 10112 u32 0.
constexpr int kFlagsOffset = 20;
constexpr int kMainLineZero = 88;
constexpr int kMainLineLength = 90;
constexpr int kMainLine = 92;
constexpr int kLineTableZero = 224;
constexpr int kLineCount = 226;
constexpr int kLineLengths = 228;
constexpr int kLineMoves = 356;
constexpr int kLineMovesSize = 128;
constexpr int kLineScores = 8548;
constexpr int kLineKinds = 8676;
constexpr int kSolutionZero = 9060;
constexpr int kSolutionCount = 9062;
constexpr int kSolutionMoves = 9064;
constexpr int kSolutionScores = 9576;
constexpr int kSolutionKinds = 9832;
constexpr int kReportScore = 10088;
constexpr int kReportKind = 10090;
constexpr int kNodes = 10104;
constexpr int kNodesZero = 10112;
constexpr std::uint32_t kSolutionFlags = 20;
constexpr std::uint32_t kLineFlags = 19;
constexpr int kMaxSolutions = 128;
constexpr int kMaxLines = 64;
constexpr int kMaxLineMoves = 32;

// The current-move record: 20 i16 number from 1, 22 i16 count, 24 the move. The depth record:
// 20 i16 plies, 22 i16 0. The status record: u32 words at 20 and 24 zeroed at initialisation.
constexpr int kRootNumber = 20;
constexpr int kRootCount = 22;
constexpr int kRootMove = 24;
constexpr int kDepthPlies = 20;
constexpr int kDepthZero = 22;
constexpr int kStatusFirst = 20;
constexpr int kStatusSecond = 24;

// The search record: 24 the board (64 bytes); 89 side to move (0 White); 90 en-passant file
// plus 1 (0 none); 91 castling rights; 92 moves to play first, 4 bytes each; 2140 i16 their
// count; 2146 i16 problem kind; 2164 i16 depth.
constexpr int kTaskBoard = 24;
constexpr int kTaskSide = 89;
constexpr int kTaskEnPassant = 90;
constexpr int kTaskCastling = 91;
constexpr int kTaskMoves = 92;
constexpr int kTaskMoveCount = 2140;
constexpr int kTaskKind = 2146;
constexpr int kTaskDepth = 2164;
// The move area holds (2140 - 92) / 4 moves; a larger count is read as this many.
constexpr int kTaskMaxMoves = (kTaskMoveCount - kTaskMoves) / 4;
constexpr int kMaxDepthLimit = 64;

// The options table: seven u32 header words (0 header size 28; 4 0; 8, 12, 16 the reply
// record's header words; 20 entry count; 24 address id of the first entry), then entries of
// ten u32 words: 0 size 40; 1 changed; 2 type (1 on/off, 2 number); 3 name length; 4 address
// id of the 64-byte name; 5 value size 4; 6 default; 7 value; 8 minimum; 9 maximum.
enum EntryWordIndex {
    kSize,
    kChanged,
    kType,
    kNameLength,
    kName,
    kValueSize,
    kDefault,
    kValue,
    kMinimum,
    kMaximum
};
constexpr int kTypeOnOff = 1;
constexpr int kTypeNumber = 2;
constexpr int kTableFirstEntry = 24;
constexpr int kMaxNameLength = 61;

struct OptionEntry {
    const char* builtInName;
    int stringId;
    int type;
    int defaultValue;
    int minimum;
    int maximum;
};
constexpr OptionEntry kOptions[kOptionCount] = {
    {"Heuristic search", 1, kTypeOnOff, 0, 0, 1},
    {"King squares", 3, kTypeNumber, 2, 0, 8},
    {"Mate threat depth", 4, kTypeNumber, 2, 0, 9},
    {"Threat with check", 2, kTypeOnOff, 0, 0, 1},
};
enum OptionIndex { kHeuristic, kKingSquares, kThreatDepth, kThreatWithCheck };

void PutMove(std::uint8_t* record, int offset, const MateMove& move) {
    record[offset] = move.from;
    record[offset + 1] = move.to;
    record[offset + 2] = move.flags;
    record[offset + 3] = move.promotion;
}

MateMove GetMove(const std::uint8_t* record, int offset) {
    MateMove move;
    move.from = record[offset];
    move.to = record[offset + 1];
    move.flags = record[offset + 2];
    move.promotion = record[offset + 3];
    return move;
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

} // namespace

ReportedScore ToReportedScore(int score) {
    if (score > 15000) {
        return {(16000 - score) / 2, 2};
    }
    if (score < -15000) {
        return {-((score + 16000) / 2), 2};
    }
    return {score, 1};
}

MatePlugin::MatePlugin(const HostCalls& host) : host(host), search(board, *this, stop) {
    for (int entry = 0; entry < kOptionCount; ++entry) {
        const OptionEntry& option = kOptions[entry];
        SetEntryWord(entry, kSize, kOptionEntrySize);
        SetEntryWord(entry, kType, static_cast<std::uint32_t>(option.type));
        SetEntryWord(entry, kValueSize, 4);
        SetEntryWord(entry, kDefault, static_cast<std::uint32_t>(option.defaultValue));
        SetEntryWord(entry, kValue, static_cast<std::uint32_t>(option.defaultValue));
        SetEntryWord(entry, kMinimum, static_cast<std::uint32_t>(option.minimum));
        SetEntryWord(entry, kMaximum, static_cast<std::uint32_t>(option.maximum));
    }
    PutU32(table.data(), 0, kOptionHeaderSize);
    PutU32(table.data(), 20, kOptionCount);
    WriteBuiltInNames();
}

MatePlugin::~MatePlugin() {
    if (tableRegistered && host.releaseAddress != nullptr) {
        for (std::uint32_t id : tableIds) {
            host.releaseAddress(id);
        }
    }
}

int MatePlugin::EntryWord(int entry, int word) const {
    return static_cast<std::int32_t>(
        GetU32(table.data(), kOptionHeaderSize + entry * kOptionEntrySize + 4 * word));
}

void MatePlugin::SetEntryWord(int entry, int word, std::uint32_t value) {
    PutU32(table.data(), kOptionHeaderSize + entry * kOptionEntrySize + 4 * word, value);
}

void MatePlugin::SetName(int entry, const char* text) {
    auto& name = names[entry];
    name.fill(0);
    const std::size_t length = std::min<std::size_t>(std::strlen(text), kMaxNameLength);
    std::memcpy(name.data(), text, length);
    SetEntryWord(entry, kNameLength, static_cast<std::uint32_t>(length));
}

void MatePlugin::WriteBuiltInNames() {
    for (int entry = 0; entry < kOptionCount; ++entry) {
        SetName(entry, kOptions[entry].builtInName);
    }
}

void MatePlugin::LoadOptionNames() {
    const bool german = UsesGermanTexts();
    for (int entry = 0; entry < kOptionCount; ++entry) {
        SetName(entry, OptionText(kOptions[entry].stringId, german));
    }
}

// The table's address fields name the first entry and the name buffers by handle ids, which
// stay valid while the plug-in is loaded.
void MatePlugin::RegisterTableAddresses() {
    if (tableRegistered || host.registerAddress == nullptr) {
        return;
    }
    tableIds[0] = host.registerAddress(table.data() + kOptionHeaderSize);
    for (int entry = 0; entry < kOptionCount; ++entry) {
        tableIds[entry + 1] = host.registerAddress(names[entry].data());
        SetEntryWord(entry, kName, tableIds[entry + 1]);
    }
    PutU32(table.data(), kTableFirstEntry, tableIds[0]);
    tableRegistered = true;
}

int MatePlugin::Initialise(std::uint8_t* replyRecord, std::uint8_t* currentMoveRecord,
                           std::uint8_t* depth, std::uint32_t value, std::uint8_t* statusRecord) {
    if (initialised || reply != nullptr) {
        return 1;
    }
    initialised = true;
    reply = replyRecord;
    currentMove = currentMoveRecord;
    depthRecord = depth;
    keptValue = value;
    status = statusRecord;
    LoadOptionNames();
    inForce.heuristic = false;
    defaultsApplied = true;
    optionsDiffer = false;
    board.ClearHistory();
    if (status != nullptr) {
        PutU32(status, kStatusFirst, 0);
        PutU32(status, kStatusSecond, 0);
    }
    return 0;
}

int MatePlugin::Shutdown() {
    if (initialised) {
        reply = currentMove = depthRecord = status = nullptr;
        keptValue = 0;
        initialised = false;
    }
    return 0;
}

std::uint8_t* MatePlugin::OptionsTable() {
    RegisterTableAddresses();
    if (initialised && reply != nullptr) {
        for (int offset : {kEngineIdOffset, kLoaderOffset, kThreadIdOffset}) {
            PutU32(table.data(), offset, GetU32(reply, offset));
        }
    }
    return table.data();
}

// Entry by entry while both tables have one: a value of an entry of the same type is taken,
// limited to the entry's range. Then every entry is marked changed when it differs from its
// default.
void MatePlugin::TakeOptions(const std::uint8_t* hostTable) {
    if (hostTable == nullptr || host.lookupAddress == nullptr) {
        return;
    }
    const auto* hostEntries =
        static_cast<const std::uint8_t*>(host.lookupAddress(GetU32(hostTable, kTableFirstEntry)));
    if (hostEntries == nullptr) {
        return;
    }
    const std::uint32_t hostCount = GetU32(hostTable, 20);
    const int count = hostCount < kOptionCount ? static_cast<int>(hostCount) : kOptionCount;
    for (int entry = 0; entry < count; ++entry) {
        const std::uint8_t* hostEntry = hostEntries + entry * kOptionEntrySize;
        if (static_cast<int>(GetU32(hostEntry, 4 * kType)) != EntryWord(entry, kType)) {
            continue;
        }
        SetEntryWord(entry, kChanged, GetU32(hostEntry, 4 * kChanged));
        const int value = static_cast<std::int32_t>(GetU32(hostEntry, 4 * kValue));
        const OptionEntry& option = kOptions[entry];
        SetEntryWord(entry, kValue,
                     static_cast<std::uint32_t>(Clamp(value, option.minimum, option.maximum)));
    }
    optionsDiffer = false;
    for (int entry = 0; entry < kOptionCount; ++entry) {
        const bool differs = EntryWord(entry, kValue) != EntryWord(entry, kDefault);
        SetEntryWord(entry, kChanged, differs ? 1 : 0);
        optionsDiffer = optionsDiffer || differs;
    }
}

void MatePlugin::ApplyOptions() {
    if (optionsDiffer) {
        auto valueOr = [this](int entry, int fallback) {
            return EntryWord(entry, kChanged) != 0 ? EntryWord(entry, kValue) : fallback;
        };
        inForce.heuristic = valueOr(kHeuristic, 0) != 0;
        inForce.kingSquares = valueOr(kKingSquares, 2);
        inForce.threatDepth = valueOr(kThreatDepth, 2);
        inForce.threatWithCheck = valueOr(kThreatWithCheck, 0) != 0;
        defaultsApplied = false;
    } else if (!defaultsApplied) {
        inForce = MateOptions{};
        defaultsApplied = true;
    }
}

// The board, side, rights and en-passant file of the record, then its moves played without a
// legality test. Moves naming off-board squares or no promotion piece end the playing.
void MatePlugin::SetUpPosition(const std::uint8_t* record) {
    board.Clear();
    for (int square = 0; square < 64; ++square) {
        board.SetPiece(square, record[kTaskBoard + square]);
    }
    board.SetCastlingRights(record[kTaskCastling]);
    board.SetSideToMove(record[kTaskSide] == 0 ? kWhite : kBlack);
    board.SetEnPassantFile(record[kTaskEnPassant] - 1);
    board.CountMaterial();
    const int count = Clamp(GetI16(record, kTaskMoveCount), 0, kTaskMaxMoves);
    for (int i = 0; i < count; ++i) {
        board.ResetSearchTables();
        if (!board.MakeOutsideMove(GetMove(record, kTaskMoves + 4 * i))) {
            break;
        }
        board.ResetPly();
    }
    board.SetSideToMove(board.SideToMove());
}

const char* RefusalReason(int result) {
    switch (result) {
    case kTaskIllegalPosition:
        return "The side not to move is in check.";
    case kTaskMissingKing:
        return "A side has no king.";
    case kTaskSeveralKings:
        return "A side has more than one king.";
    case kTaskPawnOnEdgeRank:
        return "A pawn stands on the first or last rank.";
    case kTaskTooManyPieces:
        return "A side has more than 16 pieces or more than 8 pawns.";
    default:
        return nullptr;
    }
}

namespace {

// The answer of RunTask for a fault of the task's position.
int RefusalOf(SetUpFault fault) {
    switch (fault) {
    case SetUpFault::MissingKing:
        return kTaskMissingKing;
    case SetUpFault::SeveralKings:
        return kTaskSeveralKings;
    case SetUpFault::PawnOnEdgeRank:
        return kTaskPawnOnEdgeRank;
    case SetUpFault::TooManyPieces:
        return kTaskTooManyPieces;
    case SetUpFault::None:
        break;
    }
    return kTaskSearched;
}

} // namespace

int MatePlugin::RunTask(const std::uint8_t* record) {
    if (record == nullptr) {
        return kTaskUnknownKind;
    }
    SetUpPosition(record);
    ApplyOptions();
    const int kind = GetI16(record, kTaskKind);
    const int depth = GetI16(record, kTaskDepth);
    // A stop asked for the previous task must not swallow this task's start report.
    stop.store(false, std::memory_order_relaxed);
    Report(kReportStart, reply);
    board.CountMaterial();
    const int refusal = RefusalOf(board.FindSetUpFault());
    if (refusal != kTaskSearched) {
        return refusal;
    }
    searching.store(true, std::memory_order_relaxed);
    solutionCount = 0;
    lineCount = 0;
    const int result = RunSearch(kind, depth);
    searching.store(false, std::memory_order_relaxed);
    return result;
}

int MatePlugin::RunSearch(int kind, int depth) {
    search.SetOptions(inForce);
    switch (kind) {
    case kKindDirectMate:
    case kKindDirectMateToo:
        board.SetCaptureOrdering(true);
        return search.RunDirectMate(Clamp(depth + 1, -1, kMaxDepthLimit));
    case kKindSelfmate:
    case kKindSelfmateToo:
        board.SetCaptureOrdering(false);
        return search.RunSelfmate(Clamp(depth + 2, -1, kMaxDepthLimit));
    case kKindHelpmate:
    case kKindHelpmateToo:
        board.SetCaptureOrdering(false);
        return search.RunHelpmate(Clamp(depth + 2, -1, kMaxDepthLimit));
    default:
        return kTaskUnknownKind;
    }
}

void MatePlugin::Report(std::int32_t code, std::uint8_t* record) {
    if (record == nullptr || host.report == nullptr || stop.load(std::memory_order_relaxed)) {
        return;
    }
    host.report(code, GetU32(record, kThreadIdOffset), GetU32(record, kEngineIdOffset), record);
}

void MatePlugin::ReportSolution(int score, const MateMove& move) {
    if (reply == nullptr || stop.load(std::memory_order_relaxed)) {
        return;
    }
    const ReportedScore reported = ToReportedScore(score);
    PutI16(reply, kReportScore, reported.value);
    PutI16(reply, kReportKind, reported.kind);
    PutMove(reply, kMainLine, move);
    if (solutionCount < kMaxSolutions) {
        PutMove(reply, kSolutionMoves + 4 * solutionCount, move);
        PutI16(reply, kSolutionScores + 2 * solutionCount, reported.value);
        PutI16(reply, kSolutionKinds + 2 * solutionCount, reported.kind);
        ++solutionCount;
        PutI16(reply, kSolutionCount, solutionCount);
        PutI16(reply, kSolutionZero, 0);
    }
    for (int offset : {kMainLineZero, kMainLineLength, kLineTableZero, kLineCount}) {
        PutI16(reply, offset, 0);
    }
    PutU32(reply, kFlagsOffset, kSolutionFlags);
    Report(kReportReply, reply);
}

void MatePlugin::ReportLine(int score, const MateBoard& lineBoard, std::int64_t nodes) {
    if (reply == nullptr || stop.load(std::memory_order_relaxed)) {
        return;
    }
    const int length = lineBoard.Ply() < kMaxLineMoves ? lineBoard.Ply() : kMaxLineMoves;
    for (int i = 0; i < length; ++i) {
        PutMove(reply, kMainLine + 4 * i, lineBoard.MoveMadeAt(i));
    }
    PutI16(reply, kMainLineLength, length);
    PutI16(reply, kMainLineZero, 0);
    const ReportedScore reported = ToReportedScore(score);
    PutI16(reply, kReportScore, reported.value);
    PutI16(reply, kReportKind, reported.kind);
    if (lineCount < kMaxLines) {
        for (int i = 0; i < length; ++i) {
            PutMove(reply, kLineMoves + kLineMovesSize * lineCount + 4 * i,
                    lineBoard.MoveMadeAt(i));
        }
        PutI16(reply, kLineLengths + 2 * lineCount, length);
        PutI16(reply, kLineScores + 2 * lineCount, reported.value);
        PutI16(reply, kLineKinds + 2 * lineCount, reported.kind);
        ++lineCount;
        PutI16(reply, kLineCount, lineCount);
        PutI16(reply, kLineTableZero, 0);
    }
    PutI64(reply, kNodes, nodes);
    PutU32(reply, kNodesZero, 0);
    PutU32(reply, kFlagsOffset, kLineFlags);
    Report(kReportReply, reply);
}

void MatePlugin::ReportRootMove(const MateMove& move, int number, int count) {
    if (currentMove == nullptr || stop.load(std::memory_order_relaxed)) {
        return;
    }
    PutI16(currentMove, kRootNumber, number);
    PutI16(currentMove, kRootCount, count);
    PutMove(currentMove, kRootMove, move);
    Report(kReportRootMove, currentMove);
}

void MatePlugin::ReportDepth(int plies) {
    if (depthRecord == nullptr || stop.load(std::memory_order_relaxed)) {
        return;
    }
    PutI16(depthRecord, kDepthPlies, plies);
    PutI16(depthRecord, kDepthZero, 0);
    Report(kReportDepth, depthRecord);
}

} // namespace mate
