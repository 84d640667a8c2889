// The product play kernel's own cost per engine move against stockfish at 0.1 s per move: from
// the engine's finished search (its "bestmove" dispatched to the kernel) until the move is
// executed with every move hook, and from the user's move until the engine's next search is
// started ("go" sent). The benchmark's time is the sum of both; the counters give each part and
// stockfish's own search time in the same run.
#include "app/chess/movelist.h"
#include "app/chess/rzgame.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/uciengine64.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
// Hundredths of a second per engine move.
constexpr std::int32_t kMoveTime = 10;
constexpr int kMoveTimeoutMs = 30000;
constexpr std::uint32_t kWaitStepMs = 100;
// A new game starts after this many plies.
constexpr int kPliesPerGame = 60;

using Clock = std::chrono::steady_clock;

// Times the kernel's handling of the engine's finished search.
class TimedFinish : public ChessEngine64::EngineSearchListener {
public:
    explicit TimedFinish(PlayQuarnGameKernel& kernel) : kernel(kernel) {}
    void SearchFinished(ChessEngine64::EngineWrapper& wrapper) override {
        const Clock::time_point start = Clock::now();
        kernel.OnEngineFinished(&wrapper);
        executedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++finished;
        WakeWaitingLoop();
    }
    PlayQuarnGameKernel& kernel;
    int finished = 0;
    double executedMs = 0;
};

void KernelOverheadPerEngineMove(benchmark::State& state) {
    if (!std::filesystem::exists(kStockfish)) {
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    plat::RecordingUiService ui;
    plat::UiService* previousUi = plat::SetUiService(&ui);
    ChessEngineUCI::UCIEngine64 engine(SString(kStockfish), SString(""));
    engine.Start(16 * 1024, 0);
    if (!engine.WaitUntilReady(20000)) {
        state.SkipWithError("stockfish did not start");
        plat::SetUiService(previousUi);
        return;
    }
    RandomGenerator random(2026);
    ManualClockTickSource ticks;
    NoWindowGameKernelWinLink link;
    ChessEngine64::EngineWrapper wrapper;
    wrapper.SetEngine(&engine);
    wrapper.permanentBrain = false;
    link.GetEngineManager()->AddEngine(&wrapper);
    double executeSum = 0, goSum = 0, stockfishSum = 0;
    int moves = 0;
    {
        PlayQuarnGameKernel kernel(new RZGame, true, &link, ticks);
        kernel.AttachEngine(true);
        kernel.SetLevelFixedTime(1);
        kernel.GetQuarnLevel().PerMovePeriod.time = kMoveTime;
        TimedFinish timed(kernel);
        kernel.SetEngineFinishedCallback(&timed);
        for (auto _ : state) {
            if (kernel.GetResult() != PlayQuarnGameKernel::kNoResult ||
                kernel.GetCurrentPly() >= kPliesPerGame)
                kernel.NewGame();
            const std::unique_ptr<MoveList> legal(
                kernel.GetCursor().position->NewMoveList(true, true));
            const Move move(legal->At(
                static_cast<int>(random.GetRandom(static_cast<std::uint32_t>(legal->GetCount())))));
            const int before = timed.finished;
            const Clock::time_point start = Clock::now();
            kernel.PlayMove(move, GameCursor::kModeOverwrite);
            const double goMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (kernel.GetResult() != PlayQuarnGameKernel::kNoResult) {
                state.SetIterationTime(goMs / 1000.0);
                continue;
            }
            while (timed.finished == before &&
                   Clock::now() - start < std::chrono::milliseconds(kMoveTimeoutMs))
                WaitPumpingMessages(kWaitStepMs, false);
            if (timed.finished == before) {
                state.SkipWithError("the engine did not move");
                break;
            }
            std::int32_t engineMs = 0;
            wrapper.GetSearchTime(engineMs);
            executeSum += timed.executedMs;
            goSum += goMs;
            stockfishSum += engineMs;
            ++moves;
            state.SetIterationTime((goMs + timed.executedMs) / 1000.0);
        }
        kernel.StopEngine();
        kernel.DetachEngine();
    }
    link.GetEngineManager()->RemoveEngine(&wrapper);
    wrapper.SetEngine(nullptr);
    plat::SetUiService(previousUi);
    if (moves > 0) {
        state.counters["bestmove_to_executed_ms"] = executeSum / moves;
        state.counters["user_move_to_go_ms"] = goSum / moves;
        state.counters["stockfish_ms"] = stockfishSum / moves;
    }
}

BENCHMARK(KernelOverheadPerEngineMove)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace
