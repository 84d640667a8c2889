// The running clock's two hot paths: one switch of sides at a move (stop, record, start the
// next turn with its first tick) and one timer tick on a display that ignores what it shows.
#include "app/game/clock/chessclock.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game/clock/clockdisplay.h"
#include "app/game/kernel/gamekernelwinlink.h"

namespace {

class SilentDisplay : public ClockDisplay {
public:
    bool HasTextDisplay() override { return true; }
    void ShowWhiteTime(const Time& time) override { Keep(time); }
    void ShowBlackTime(const Time& time) override { Keep(time); }
    void ShowWhiteMoveTime(const Time& time) override { Keep(time); }
    void ShowBlackMoveTime(const Time& time) override { Keep(time); }
    void ShowBlackDifference(const Time& time, bool) override { Keep(time); }
    void ShowWhiteDifference(const Time& time, bool) override { Keep(time); }
    void ShowWhiteElapsed(const Time& time) override { Keep(time); }
    void ShowBlackElapsed(const Time& time) override { Keep(time); }
    void SetSideToMove(int) override {}
    void ShowTextBoth(const SString&, int) override {}
    void ShowText(const SString&, int, int) override {}
    void SetShowTenths(bool) override {}

private:
    void Keep(const Time& time) { benchmark::DoNotOptimize(time.GetTime()); }
};

class SilentLink : public GameKernelWinLink {
public:
    ClockDisplay* GetClock() override { return &display; }
    SilentDisplay display;
};

// A counting-down clock on a hand-driven source, shown on the silent display.
struct BenchClock {
    BenchClock() {
        clock.countUp = false;
        clock.elapsedOnly = false;
        clock.Reset(false);
    }
    SilentLink link;
    ManualClockTickSource ticks;
    ChessClock clock{&link, nullptr, ticks, std::make_unique<ClockTimer>()};
};

void BM_ChessClockSwitch(benchmark::State& state) {
    BenchClock bench;
    ChessClock& clock = bench.clock;
    for (auto _ : state) {
        bench.ticks.Advance(150);
        clock.Stop();
        clock.RecordElapsed();
        clock.ply = (clock.ply + 1) % TimeControlSet::kPlyCount;
        if (clock.ply == 0)
            clock.ClearUsed();
        clock.Start(false);
    }
}
BENCHMARK(BM_ChessClockSwitch);

void BM_ChessClockTick(benchmark::State& state) {
    BenchClock bench;
    bench.clock.Start(false);
    for (auto _ : state) {
        bench.ticks.Advance(1);
        bench.clock.Tick();
    }
}
BENCHMARK(BM_ChessClockTick);

} // namespace
