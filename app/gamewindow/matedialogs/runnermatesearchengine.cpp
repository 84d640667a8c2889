/*
 * Turns a chess position into a byte record for the engine, waits for the search to end and turns
 * the answer back into lines of legal moves. Analyse and AnalysePass both go through Search, which
 * hooks two callbacks to the engine, sends the record and pumps the thread's messages until one
 * callback marks the end. The callbacks share state with that wait: OnState keeps the latest reply
 * record, OnFinished sets the end flag and the answer code. LinesOfReply then decodes the kept
 * record, and RefusalMessage translates the answer code of the last search.
 */
#include "app/gamewindow/matedialogs/runnermatesearchengine.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/data/byteorder.h"
#include "app/engines/engine32.h"
#include "app/engines/pluginabi.h"
#include "app/engines/runnerreplylayout.h"
#include "app/game/kernel/minigamekernel.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// The search record's fields.
constexpr std::size_t kRecordSize = 2192;
constexpr std::size_t kBoard = 24;
constexpr std::size_t kSide = 89;
constexpr std::size_t kEnPassant = 90;
constexpr std::size_t kRights = 91;
constexpr std::size_t kSearchKind = 2146;
constexpr std::size_t kDepth = 2164;
// The reply record's solutions and lines.
constexpr std::size_t kLineCount = 226;
constexpr std::size_t kLineLengths = 228;
// The tables adjoin, so sizes and offsets must change together: 64 lengths of 2 bytes from 228 end
// at 356, and 64 lines of 128 bytes from 356 end at 8548, where the scores start.
constexpr std::size_t kLineMoves = 356;
constexpr std::size_t kLineStride = 128;
constexpr std::size_t kLineScores = 8548;
constexpr std::size_t kSolutionCount = 9062;
constexpr std::size_t kSolutionMoves = 9064;
constexpr std::size_t kSolutionScores = 9576;
constexpr std::size_t kReplyBytes = 10120;
constexpr int kMaxLines = 64;
constexpr int kMaxSolutions = 128;
constexpr int kMaxLineMoves = 32;
// The engine's search kinds.
constexpr int kDirectMateSearch = 3;
// The messages of the plug-in's refusals.
constexpr int kMateRefusedCheck = 3757;
constexpr int kMateRefusedNoKing = 3758;
constexpr int kMateRefusedKings = 3759;
constexpr int kMateRefusedEdgePawn = 3760;
constexpr int kMateRefusedPieces = 3761;
constexpr int kSelfmateSearch = 5;
constexpr int kHelpmateSearch = 6;

// Stores the low byte first: 2164 goes in as 116, then 8.
void Put16(std::vector<std::uint8_t>& record, std::size_t at, int value) {
    record[at] = static_cast<std::uint8_t>(value & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The cast to 16 bits restores the sign, which scores need: the bytes 254 and 255 give 65534,
// which becomes -2.
int Get16(const std::vector<std::uint8_t>& record, std::size_t at) {
    return static_cast<std::int16_t>(record[at] | record[at + 1] << 8);
}

// The legal move of the position with the squares and promotion of the engine's move.
bool MatchLegal(const MoveList& legal, const std::uint8_t* bytes, CompactMove& move) {
    for (int i = 0; i < legal.GetCount(); ++i) {
        const CompactMove& candidate = legal.At(i);
        // An engine move takes four bytes; the promotion byte counts only when the legal candidate
        // is a promotion, so whatever it holds for other moves cannot spoil the match.
        if (candidate.from == bytes[0] && candidate.to == bytes[1] &&
            ((candidate.special & MoveFlag::kPromotion) == 0 || candidate.promotion == bytes[3])) {
            move = candidate;
            return true;
        }
    }
    return false;
}

// The moves at the bytes played on a copy of the position while they are legal.
std::vector<CompactMove> LegalMoves(const Position& position, const std::uint8_t* bytes,
                                    int count) {
    // Playing on a clone leaves the caller's position as it was.
    const std::unique_ptr<Position> walk(position.Clone());
    std::vector<CompactMove> moves;
    for (int i = 0; i < count; ++i) {
        // The list is built anew for each move, because the previous one has changed the position.
        const std::unique_ptr<MoveList> legal(walk->NewMoveList(true, true));
        CompactMove move;
        if (!MatchLegal(*legal, bytes + 4 * i, move))
            break;
        moves.push_back(move);
        walk->DoMove(move);
    }
    return moves;
}

} // namespace

RunnerMateSearchEngine::RunnerMateSearchEngine(Engine32& engine,
                                               GameDocument::MiniGameKernel& kernel, int kind,
                                               int plies, const MateProblemSolver* solver)
    : engine(engine), kernel(kernel), kind(kind), plies(plies), solver(solver) {}

int RunnerMateSearchEngine::SearchKindOf(int problemKind) {
    if (problemKind == MateProblemSolver::kSelfmate)
        return kSelfmateSearch;
    if (problemKind == MateProblemSolver::kHelpmate)
        return kHelpmateSearch;
    return kDirectMateSearch;
}

std::vector<MateEngineLine>
RunnerMateSearchEngine::LinesOfReply(const std::vector<std::uint8_t>& reply,
                                     const Position& position, bool lines) {
    std::vector<MateEngineLine> found;
    // The offsets below are fixed, so a shorter record, including the empty one left when no state
    // arrived, yields no lines instead of a read past its end.
    if (reply.size() < kReplyBytes)
        return found;
    if (lines) {
        const int count = std::clamp(Get16(reply, kLineCount), 0, kMaxLines);
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // At 4 bytes a move, 32 moves fill the 128-byte stride exactly; a larger length would
            // run into the next line's moves.
            const int length = std::clamp(Get16(reply, kLineLengths + 2 * at), 0, kMaxLineMoves);
            found.push_back(MateEngineLine{
                LegalMoves(position, reply.data() + kLineMoves + kLineStride * at, length),
                Get16(reply, kLineScores + 2 * at)});
        }
        return found;
    }
    const int count = std::clamp(Get16(reply, kSolutionCount), 0, kMaxSolutions);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A solution carries a single move. If that move matches no legal one, the entry still
        // goes in with its score and an empty move list, so callers must check for moves before
        // using the first.
        found.push_back(
            MateEngineLine{LegalMoves(position, reply.data() + kSolutionMoves + 4 * at, 1),
                           Get16(reply, kSolutionScores + 2 * at)});
    }
    return found;
}

long RunnerMateSearchEngine::OnState(void* reply) {
    // Each report replaces the one before, so the result is the last record received; a null reply
    // keeps the earlier one.
    if (reply)
        lastReply = static_cast<RunnerReply*>(reply)->recordData;
    return 1;
}

long RunnerMateSearchEngine::OnFinished(void* reply) {
    // Set even for a null reply, since the wait in Search depends on it. The answer stays 0 unless
    // the record is long enough to hold all four of its bytes.
    finished = true;
    const auto* ended = static_cast<const RunnerReply*>(reply);
    searchAnswer = 0;
    if (ended && ended->recordData.size() >= RunnerReplyLayout::kEndSearchAnswer + 4)
        searchAnswer = static_cast<std::int32_t>(
            byteorder::GetLE32(ended->recordData.data() + RunnerReplyLayout::kEndSearchAnswer));
    return 1;
}

int RunnerMateSearchEngine::RefusalMessageOf(std::int32_t answer) {
    switch (answer) {
    case PluginSearchAnswer::kSideNotToMoveInCheck:
        return kMateRefusedCheck;
    case PluginSearchAnswer::kMissingKing:
        return kMateRefusedNoKing;
    case PluginSearchAnswer::kSeveralKings:
        return kMateRefusedKings;
    case PluginSearchAnswer::kPawnOnEdgeRank:
        return kMateRefusedEdgePawn;
    case PluginSearchAnswer::kTooManyPieces:
        return kMateRefusedPieces;
    default:
        return 0;
    }
}

int RunnerMateSearchEngine::RefusalMessage() const {
    return RefusalMessageOf(searchAnswer);
}

bool RunnerMateSearchEngine::Search(const Position& position, int searchKind, int depth,
                                    std::vector<std::uint8_t>& reply) {
    const ChessPosition* chess = position.AsChessPosition();
    if (!chess || !engine.ready)
        return false;
    // Fields not written below stay zero. The record starts with its own size, low byte first:
    // 2192 is 144 + 8 * 256.
    std::vector<std::uint8_t> record(kRecordSize, 0);
    record[0] = static_cast<std::uint8_t>(kRecordSize & 0xFF);
    record[1] = static_cast<std::uint8_t>(kRecordSize >> 8);
    for (int square = 0; square < 64; ++square)
        record[kBoard + static_cast<std::size_t>(square)] = chess->GetBoard()[square];
    record[kSide] = static_cast<std::uint8_t>(chess->GetSideToMove());
    record[kEnPassant] = chess->enPassantFile;
    record[kRights] = chess->castlingRights;
    Put16(record, kSearchKind, searchKind);
    Put16(record, kDepth, depth);
    // The results of the previous search are cleared and the callbacks set before sending, so that
    // nothing old is taken for this search and no early report is missed.
    lastReply.clear();
    finished = false;
    searchAnswer = 0;
    engine.onSearchState =
        Link(this, static_cast<Link::Function>(&RunnerMateSearchEngine::OnState));
    engine.onSearchFinished =
        Link(this, static_cast<Link::Function>(&RunnerMateSearchEngine::OnFinished));
    engine.SendSearch(record);
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnalysisTimeoutMs);
    // The wait ends by the search's end, the solver's cancel or the deadline; only the first makes
    // Search return true.
    while (!finished && !(solver && solver->IsCancelled()) &&
           std::chrono::steady_clock::now() < giveUp) {
        plat::MSG message;
        // PeekMessage does not block, so the loop returns to its cancel and deadline checks even
        // when no message comes.
        while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&message);
        if (!finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!finished)
        engine.Stop();
    // Once unhooked, a late report can no longer alter this object's state.
    engine.onSearchState = Link();
    engine.onSearchFinished = Link();
    reply = lastReply;
    return finished;
}

bool RunnerMateSearchEngine::Analyse(std::vector<MateEngineLine>& lines) {
    const Position& position = *kernel.GetCursor().position;
    std::vector<std::uint8_t> reply;
    if (!Search(position, SearchKindOf(kind), plies, reply))
        return false;
    lines = LinesOfReply(reply, position, kind == MateProblemSolver::kHelpmate);
    return true;
}

bool RunnerMateSearchEngine::AnalysePass(int depth, MateEngineLine& best) {
    // The side to move is flipped on a clone, so the game itself never sees the pass.
    const std::unique_ptr<Position> passed(kernel.GetCursor().position->Clone());
    passed->SetBlackToMove(!passed->IsBlackToMove());
    std::vector<std::uint8_t> reply;
    // A pass is searched as a direct mate whatever the problem's kind.
    if (depth < 1 || !Search(*passed, kDirectMateSearch, depth, reply))
        return false;
    const std::vector<MateEngineLine> lines = LinesOfReply(reply, *passed, false);
    // No solution still counts as success: the line then has no moves and value 0, while false
    // means that no search was completed.
    best = lines.empty() ? MateEngineLine{} : lines.front();
    return true;
}
