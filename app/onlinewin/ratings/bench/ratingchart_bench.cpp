// A member's full rating history: read from its payload (1,999 results across the eleven
// categories, the most a history can be read with), the rating after every game of every
// category, and the rating chart painted over the largest category. Beside it, the Elo
// statistics of the same games (performance and confidence text of each game's score so
// far), per game.
#include "app/core/data/databuffer.h"
#include "app/core/numbers/eloperformance.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/onlinewin/ratings/elohistogramwin.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr std::int32_t kResults = RatingHistory::kMaxReadCapacity;

// Builds the same payload on every run, since each value is computed from the index alone; timings
// of different runs therefore cover equal work.
DataBuffer HistoryPayload() {
    RatingHistory history(kResults);
    for (std::int32_t k = 0; k < kResults; ++k) {
        // Results go round the categories in turn: 1,999 = 11 * 181 + 8, so indexes 0 to 7 get 182
        // results and the others 181.
        const std::uint32_t flags = CategoryToGameFlags(k % RatingHistory::kCategories);
        // The score (k * 7) % 3 cycles through 0, 1, 2, and the last argument stays within 1300 to
        // 2499.
        history.AddResult(
            GameResultItem(flags, (k * 7) % 3, k % 2 == 0, 1000 + k % 97, 1300 + (k * 37) % 1200));
    }
    DataBuffer payload;
    history.Write(payload);
    return payload;
}

void BM_RatingHistoryReadRateAndPaint(benchmark::State& state) {
    // Qt reads this variable when its application object is created, so it is set before ZWInit.
    // The final 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ZWInit();
    {
        // The enclosing block makes the window go out of scope before ZWExit runs.
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeSizePixel(Size(760, 460));
        parent.Show();
        const DataBuffer payload = HistoryPayload();
        for (auto _ : state) {
            DataBuffer in(payload);
            // Reading has to begin at the first byte, wherever writing the payload left the
            // position.
            in.Rewind();
            RatingHistory history(0);
            if (!history.Read(in))
                state.SkipWithError("the history did not read");
            std::int64_t sum = 0;
            for (int category = 0; category < RatingHistory::kCategories; ++category) {
                const std::uint32_t flags = CategoryToGameFlags(category);
                // Games are numbered from 1, so the loop includes the count itself.
                for (std::int32_t n = 1; n <= history.CountGames(flags); ++n)
                    sum += history.RatingAfter(flags, n);
            }
            benchmark::DoNotOptimize(sum);
            EloHistogramWin chart(&parent, history, 1);
            chart.SetPosSizePixel(Point(0, 0), Size(718, 404));
            // A window as large as the category's game count makes the chart start at game 0: (n -
            // n + 1) / 10 * 10 = 0, so no game is left out.
            chart.SetGamesWindow(history.CountGames(1));
            // Calling Paint directly puts the drawing inside the timed loop without waiting for a
            // paint event.
            chart.Paint(CRectangle(0, 0, 718, 404));
        }
        // The inverted rate is time divided by results over all iterations: a pass of 10 ms gives
        // about 5 microseconds per game.
        state.counters["per_game_us"] = benchmark::Counter(
            static_cast<double>(kResults),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    ZWExit();
}
BENCHMARK(BM_RatingHistoryReadRateAndPaint)->Unit(benchmark::kMillisecond);

void BM_EloStatisticsPerGame(benchmark::State& state) {
    for (auto _ : state) {
        std::int32_t wins = 0;
        std::int32_t draws = 0;
        std::int32_t losses = 0;
        std::int64_t ratingSum = 0;
        for (std::int32_t k = 0; k < kResults; ++k) {
            // The score counts half points: 2 is a win, 1 a draw and 0 a loss.
            const int score = (k * 7) % 3;
            wins += score == 2;
            draws += score == 1;
            losses += score == 0;
            ratingSum += 1300 + (k * 37) % 1200;
            const EloPerformance performance(static_cast<std::uint32_t>(k + 1), ratingSum);
            // The argument is the score in percent so far. After three games with scores 0, 1 and
            // 2 it is (1 * 2 + 1) * 50 / 3 = 50.
            benchmark::DoNotOptimize(performance.Compute((wins * 2 + draws) * 50.0 / (k + 1)));
            benchmark::DoNotOptimize(ScoreResultText(wins, draws, losses, true));
        }
    }
    state.counters["per_game_us"] = benchmark::Counter(
        static_cast<double>(kResults),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EloStatisticsPerGame)->Unit(benchmark::kMillisecond);

} // namespace
