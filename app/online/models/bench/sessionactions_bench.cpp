// A 300-ply game applied as 300 incoming game actions through a session to its session
// kernel, beside the same moves played into a game kernel directly.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessiongamekernel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPlies = 300;
constexpr std::int32_t kSessionId = 3301;

// The knights' walk out and back, 300 plies of legal moves.
std::vector<Move> GameMoves() {
    // A square is file × 8 + rank, both counted from 0: g1 is 6 × 8 + 0 = 48 and f3 is 5 × 8 + 2 =
    // 42. Four plies bring both knights home, so the cycle can repeat; 300 plies are 75 rounds.
    const int squares[4][2] = {{6 * 8 + 0, 5 * 8 + 2},  // g1f3
                               {6 * 8 + 7, 5 * 8 + 5},  // g8f6
                               {5 * 8 + 2, 6 * 8 + 0},  // f3g1
                               {5 * 8 + 5, 6 * 8 + 7}}; // f6g8
    std::vector<Move> moves;
    for (int ply = 0; ply < kPlies; ++ply)
        moves.emplace_back(squares[ply % 4][0], squares[ply % 4][1], 0);
    return moves;
}

// The records a chairman's session sends for the moves, each on the move before it.
std::vector<SessionGameActionData> IncomingRecords(const std::vector<Move>& moves) {
    std::vector<SessionGameActionData> records;
    Move previous;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        SessionGameActionData record;
        record.index = static_cast<std::int32_t>(k);
        record.sessionId = kSessionId;
        // Built from previous before that is moved on, so record k refers to move k - 1; record 0
        // refers to a default Move.
        record.referenceMove =
            CompactMove(previous.from, previous.to, previous.special, previous.promotion);
        record.action = std::make_unique<GameAction>(
            GameAction::MakeMove(moves[k], GameCursor::kModeOverwrite));
        records.push_back(std::move(record));
        previous = moves[k];
    }
    return records;
}

// The link through which the session finds its kernel. It holds only a reference, so the kernel
// must outlive any use of the board; the display flags are merely stored.
class BenchBoard : public GameSessionWinLink {
public:
    explicit BenchBoard(SessionGameKernel& kernel) : kernel_(kernel) {}
    void SetDisplayFlags(std::uint32_t value) override { flags_ = value; }
    std::uint32_t GetDisplayFlags() const override { return flags_; }
    SessionGameKernel* GetKernel() const override { return &kernel_; }

private:
    SessionGameKernel& kernel_;
    std::uint32_t flags_ = 0;
};

void BM_SessionAppliesIncomingActions(benchmark::State& state) {
    // Built once outside the loop and passed as const, so each pass applies the same records and
    // their construction is not measured.
    const std::vector<SessionGameActionData> records = IncomingRecords(GameMoves());
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    RZStartGameData start;
    // The same id that the records carry.
    start.sessionId = kSessionId;
    for (auto _ : state) {
        // The session comes first because the kernel takes its address, and the board follows
        // because it needs the kernel. Setting all three up is part of the measured time.
        GameSession session(nullptr, &start, false);
        SessionGameKernel kernel(new RZGame, true, &link, ticks, &session);
        session.SetWinLink(std::make_unique<BenchBoard>(kernel));
        for (const SessionGameActionData& record : records)
            session.HandleGameMessage(record);
        // A refused action would leave the ply below 300 and make the run look faster than it is,
        // so the result is then discarded.
        if (kernel.GetCurrentPly() != kPlies)
            state.SkipWithError("not every action was applied");
        // The board refers to the kernel, which is destroyed before the session at the end of the
        // pass; the link is therefore cleared while the kernel still exists.
        session.SetWinLink(nullptr);
    }
}
BENCHMARK(BM_SessionAppliesIncomingActions)->Unit(benchmark::kMillisecond);

void BM_KernelPlaysTheMovesDirectly(benchmark::State& state) {
    const std::vector<Move> moves = GameMoves();
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    for (auto _ : state) {
        // Without a session the moves go straight to PlayMove, in the same overwrite mode that the
        // records use, which gives the baseline for the session's share of the work.
        SessionGameKernel kernel(new RZGame, true, &link, ticks, nullptr);
        for (const Move& move : moves)
            kernel.PlayMove(move, GameCursor::kModeOverwrite);
        if (kernel.GetCurrentPly() != kPlies)
            state.SkipWithError("not every move was played");
    }
}
BENCHMARK(BM_KernelPlaysTheMovesDirectly)->Unit(benchmark::kMillisecond);

} // namespace
