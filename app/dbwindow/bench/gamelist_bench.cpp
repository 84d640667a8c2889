// The game list on the 1,000,000-game native database that the database search benchmark
// (app/pgn/bench/dbsearch_bench) makes and caches: opening the database and its list, jumping
// to the end and repainting the page; repainting the last page in each row mode; and scrolling
// a list filtered by a player page by page. Goal: open + jump to the end under 200 ms. The
// list windows' own figure (ardenix_toolkit_lists_bench, BM_ListWindowOpenJumpRepaint) is the
// one to set beside it.
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/playersearchprompt.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The database the search benchmark caches, and the player its player search finds.
fs::path CachedDatabase() {
    return fs::temp_directory_path() / "ardenix_search_bench" / "v1" / "native.rzh";
}
constexpr const char* kPlayer = "Adorjan";

struct GameListBench {
    GameListBench() {
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(1000, 800));
        host->Show();
    }
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
};

// Lives as long as the process, as the Qt application does.
GameListBench& Bench() {
    static GameListBench* bench = new GameListBench;
    return *bench;
}

bool HaveDatabase(benchmark::State& state) {
    if (fs::exists(CachedDatabase()))
        return true;
    state.SkipWithError("no cached 1,000,000-game database: run ardenix_pgn_bench "
                        "--benchmark_filter=Search first");
    return false;
}

std::unique_ptr<GameListWindow> OpenList(Database* database) {
    auto list = std::make_unique<GameListWindow>(Bench().host.get(), database,
                                                 Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    list->SetPosSizePixel(Point(0, 0), Size(1000, 800));
    list->Show();
    return list;
}

void BM_GameListOpenJumpToEnd(benchmark::State& state) {
    if (!HaveDatabase(state))
        return;
    const SString path(CachedDatabase().c_str());
    for (auto _ : state) {
        RzgDatabase database(path, false, false);
        auto list = OpenList(&database);
        list->GoToEnd();
        list->GetBody()->Update();
        benchmark::DoNotOptimize(list->GetTopLine());
    }
}
BENCHMARK(BM_GameListOpenJumpToEnd)->Unit(benchmark::kMillisecond);

// Repaints the last page in the row mode of the argument (0 header, 1 header and moves, 2
// moves).
void BM_GameListRepaintLastPage(benchmark::State& state) {
    if (!HaveDatabase(state))
        return;
    RzgDatabase database(SString(CachedDatabase().c_str()), false, false);
    auto list = OpenList(&database);
    list->GoToEnd();
    list->SetAllRowModes(static_cast<std::uint8_t>(state.range(0)));
    for (auto _ : state) {
        list->GetBody()->Invalidate();
        list->GetBody()->Update();
    }
}
BENCHMARK(BM_GameListRepaintLastPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Pages through the games of a player (the search runs once, before the timing).
void BM_GameListScrollFiltered(benchmark::State& state) {
    if (!HaveDatabase(state))
        return;
    RzgDatabase database(SString(CachedDatabase().c_str()), false, false);
    auto list = OpenList(&database);
    GameSearchMask mask;
    SetPlayerSearch(mask, kPlayer);
    const int found = list->RunSearch(mask);
    state.counters["found"] = found;
    for (auto _ : state) {
        if (list->GetTopLine() + 2 * list->GetVisibleRows() >= found)
            list->Clear();
        else
            list->ScrollBy(list->GetVisibleRows(), false);
        list->GetBody()->Update();
    }
}
BENCHMARK(BM_GameListScrollFiltered)->Unit(benchmark::kMillisecond);

} // namespace
