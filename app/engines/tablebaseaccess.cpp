/*
 * Wraps a table of library function pointers behind one object that starts the library lazily and
 * stops it once. The queries pass the same gate: an inactive or shut-down object answers without
 * touching the library, otherwise Start runs first. Probe turns a position into the library's
 * board, side and en-passant square and decodes the returned word. ProbeRoot builds a whole search
 * reply from it, with one probe for the root and one for each legal move's child. The object in
 * use is published through one atomic pointer that does not own it.
 */
#include "app/engines/tablebaseaccess.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/tablink/tablink.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace ChessEngine64 {

namespace {

std::atomic<TablebaseAccess*> installedTablebaseAccess{nullptr};

// These are positions in the byte array that TBHasEndgames fills and must follow the order of
// MakeEndgameNames in tablink.cpp. Bytes 1 to 5 are the 3-piece endgames, 6 to 35 the thirty
// 4-piece ones, and 36 to 110 the 75 with two pieces against one.
constexpr std::size_t kSmallFirst = 6;
constexpr std::size_t kSmallLast = 35;
constexpr std::size_t kLargeFirst = 36;
constexpr std::size_t kLargeLast = 110;
constexpr std::int16_t kKindDecisive = SearchReplyRecord::kScoreMate;
constexpr std::int16_t kKindDraw = SearchReplyRecord::kScoreCentipawns;
// Flags of a record with scored moves: the move list and the score.
constexpr std::uint32_t kScoredFlags = SearchReplyRecord::kMoveList | SearchReplyRecord::kMainScore;

std::int16_t KindOf(const TablebaseValue& value) {
    return value.decisive ? kKindDecisive : kKindDraw;
}

// The en-passant square the library takes: behind the pawn that may be taken.
int EnPassantSquare(const ChessPosition& position) {
    // Files count from 1, so 0 means no en passant. Square 0 can stand for "none" because it is a
    // corner, never an en-passant square. With file 5 and side 1 (Black) to move the result is 32
    // + 2 = 34, the square e3.
    if (position.enPassantFile == 0)
        return 0;
    const int fileBase = (position.enPassantFile - 1) * 8;
    return position.sideToMove == 1 ? fileBase + 2 : fileBase + 5;
}

} // namespace

TablebaseAccess::Library TablebaseAccess::TablinkLibrary() {
    Library calls;
    calls.setPath = &TBSetPath;
    calls.init = &TBInit;
    calls.exit = &TBExit;
    calls.newGame = &TBNewGame;
    calls.hasEndgames = &TBHasEndgames;
    calls.memoryMB = &TBMemMB;
    calls.maxPiece = &TBMaxPiece;
    calls.probe = &TBProbeCB;
    calls.damagedTables = &TBDamagedTables;
    return calls;
}

TablebaseAccess::TablebaseAccess(bool activeSetting, const SString& tableFolder, Library calls)
    : library(calls), folder(tableFolder), active(activeSetting) {}

void TablebaseAccess::Start() const {
    if (!active || shutDown)
        return;
    // The once flag lets a single caller run the start while others wait for it. The folder must
    // be set before init, which reads it, and the damaged files are known only after init. Because
    // the flag is never reset, the library is not started a second time.
    std::call_once(startOnce, [this] {
        if (library.setPath)
            library.setPath(folder.GetStr());
        if (library.init)
            library.init();
        started = true;
        ReportDamagedTables();
    });
}

void TablebaseAccess::ReportDamagedTables() const {
    const char* damaged = library.damagedTables ? library.damagedTables() : nullptr;
    if (!damaged || !*damaged)
        return;
    // The names are copied because the text belongs to the library. The last line feed goes first,
    // so that "a\nb\n" becomes "a,b" without a trailing comma.
    std::string names(damaged);
    while (!names.empty() && names.back() == '\n')
        names.pop_back();
    for (char& c : names)
        if (c == '\n')
            c = ',';
    SString text("These tablebase files are damaged and are not used: ");
    text += SString(names.c_str());
    text += ". Download them again to use them.";
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

TablebaseAccess::~TablebaseAccess() {
    Shutdown();
    TablebaseAccess* self = this;
    // Clears the installed pointer only if it still points to this object; an access installed
    // later stays in place.
    installedTablebaseAccess.compare_exchange_strong(self, nullptr);
}

void TablebaseAccess::Shutdown() {
    probes = 0;
    // A library that was never started is not ended, and the shutDown flag makes a second call,
    // such as the destructor's, skip the exit.
    if (active && !shutDown && started && library.exit)
        library.exit();
    shutDown = true;
}

bool TablebaseAccess::EndgameBytes(std::uint8_t* buffer) const {
    // An ended library is called no more.
    if (!active || shutDown || !library.hasEndgames)
        return false;
    Start();
    // TBHasEndgames writes from byte 1 on and leaves this one alone.
    buffer[0] = 1;
    library.hasEndgames(buffer, kTablinkEndgameBytes);
    return true;
}

bool TablebaseAccess::GroupHas(std::size_t first, std::size_t last, bool all) const {
    std::array<std::uint8_t, kTablinkEndgameBytes> bytes{};
    // Without an answer from the library the result is the flag itself: false for "some", true for
    // "all".
    if (!EndgameBytes(bytes.data()))
        return all;
    // One loop serves both questions by stopping at the first byte that settles it: a present
    // endgame for "some" (true), a missing one for "all" (false). If none does, the flag is the
    // answer.
    for (std::size_t i = first; i <= last; ++i)
        if ((bytes[i] != 0) != all)
            return !all;
    return all;
}

bool TablebaseAccess::HasSomeSmallEndgames() const {
    return GroupHas(kSmallFirst, kSmallLast, false);
}

bool TablebaseAccess::HasAllSmallEndgames() const {
    return GroupHas(kSmallFirst, kSmallLast, true);
}

bool TablebaseAccess::HasSomeLargeEndgames() const {
    return GroupHas(kLargeFirst, kLargeLast, false);
}

bool TablebaseAccess::HasAllLargeEndgames() const {
    return GroupHas(kLargeFirst, kLargeLast, true);
}

int TablebaseAccess::GetMemoryMB() const {
    if (!active || shutDown || !library.memoryMB)
        return 0;
    Start();
    return library.memoryMB();
}

bool TablebaseAccess::CanProbe(const Position& position) const {
    const ChessPosition* chess = position.AsChessPosition();
    // Castling rights rule a position out because TBProbeCB tells the probing code that there are
    // none.
    if (!active || shutDown || !chess || chess->castlingRights != 0 || !library.maxPiece)
        return false;
    const int variant = position.GetVariant();
    if (variant != Variant::kClassical && variant != Variant::kChess960)
        return false;
    Start();
    // The library must be started before this question, since TBMaxPiece answers 0 until its
    // tables are open.
    return library.maxPiece() > 0;
}

bool TablebaseAccess::Probe(const Position& position, TablebaseValue& result) {
    if (!CanProbe(position) || !library.probe)
        return false;
    const ChessPosition& chess = *position.AsChessPosition();
    std::array<std::uint8_t, 64> board{};
    for (int square = 0; square < 64; ++square)
        board[static_cast<std::size_t>(square)] = chess.board[square];
    std::uint32_t word = 0;
    if (library.probe(board.data(), chess.sideToMove == 1 ? 1 : 0, EnPassantSquare(chess), &word) ==
        0)
        return false;
    ++probes;
    // The low 16 bits are a signed number: 0xFFFD is -3, a loss for the side to move. On any
    // failure before this the result keeps what the caller had in it.
    result.value = static_cast<std::int16_t>(word & 0xFFFF);
    result.decisive = result.value != 0;
    return true;
}

bool TablebaseAccess::ProbeRoot(const Position& position, SearchReplyRecord& record) {
    TablebaseValue root;
    if (!Probe(position, root))
        return false;
    // The list is owned here. The record is not touched until the root has been probed and the
    // list is known to hold moves.
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    if (!moves || moves->GetCount() == 0)
        return false;
    record.mainScore = root.value;
    record.mainType = KindOf(root);
    record.flags = 0;
    record.listCount = 0;
    bool answer = true;
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        // The list may contain moves that are not legal; they are skipped and take up no entry.
        if (!position.IsLegal(move))
            continue;
        // The record holds at most kMaxListEntries moves: a position with more is left to
        // the engine rather than answered in part.
        if (record.listCount >= SearchReplyRecord::kMaxListEntries) {
            answer = false;
            break;
        }
        // Each move is played on its own clone, so the caller's position stays as it was.
        const std::unique_ptr<Position> work(position.Clone());
        work->DoMove(move);
        TablebaseValue child;
        if (!Probe(*work, child)) {
            answer = false;
            break;
        }
        const auto at = static_cast<std::size_t>(record.listCount);
        record.listMoves[at] = EngineMove{move.from, move.to, move.special, move.promotion};
        // The child's value is seen from the opponent's side. A child worth -2 to the side to move
        // there scores 2 for the move that leads to it.
        record.listScores[at] = static_cast<std::int16_t>(-child.value);
        record.listTypes[at] = KindOf(child);
        ++record.listCount;
    }
    // Also reached after a break, so entries scored before a failed probe remain marked as valid
    // while the answer is false.
    if (record.listCount > 0)
        record.flags = kScoredFlags;
    return answer;
}

void TablebaseAccess::NewGame() {
    if (!active || shutDown || !library.newGame)
        return;
    // A new game starts the library too if nothing has done so yet, which means reading the tables
    // at this point.
    Start();
    library.newGame();
}

TablebaseAccess* TablebaseAccess::Get() {
    return installedTablebaseAccess.load();
}

void TablebaseAccess::Install(TablebaseAccess* access) {
    // The previous access is neither shut down nor deleted; that stays with its owner.
    installedTablebaseAccess = access;
}

} // namespace ChessEngine64
