// The game list on a 1,000,000-game native database that this benchmark makes once in the
// temporary folder (the real games of two fixtures, appended again and again with the round
// counting the copy): opening the database and its list, jumping to the end and repainting the
// page; repainting the last page in each row mode; and scrolling a list filtered by a player
// page by page. Goal: open + jump to the end under 200 ms. The list windows' own figure
// (ardenix_toolkit_lists_bench, BM_ListWindowOpenJumpRepaint) is the one to set beside it.
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/playersearchprompt.h"
#include "app/pgn/pgndatabase.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 1000000;
// Raised whenever the made games change, so that a database of older games is made anew.
constexpr const char* kCacheVersion = "v1";
const char* const kFixtures[] = {"pgn-extract_test_fischer.pgn", "pgn-extract_test_petrosian.pgn"};
// Appended games are committed in runs of this many.
constexpr int kCommitGames = 20000;
// The player the filtered list shows (about a tenth of the games).
constexpr const char* kPlayer = "Spassky";

fs::path BenchFolder() {
    return fs::temp_directory_path() / "ardenix_gamelist_bench" / kCacheVersion;
}
fs::path BenchDatabase() {
    return BenchFolder() / "native.rzh";
}

// The fixtures' games as the PGN database reads them (from copies in the bench folder, where
// the PGN database keeps its index file).
std::vector<RZGame> FixtureGames() {
    std::vector<RZGame> games;
    for (const char* fixture : kFixtures) {
        const fs::path copy = BenchFolder() / fixture;
        std::error_code failed;
        fs::copy_file(fs::path(ARDENIX_DBWINDOW_BENCH_DATA) / fixture, copy, failed);
        if (failed)
            continue;
        PgnDatabase pgn(SString(copy.c_str()), false, false);
        for (int n = 1; n <= pgn.GetGameCount(); ++n) {
            RZGame game;
            if (pgn.LoadGame(n, &game, 0) == 0)
                games.push_back(game);
        }
    }
    return games;
}

// Appends the fixtures' games round after round until the database holds kGames; 0 or the
// database's error code.
int AppendGames(RzgDatabase& db, const std::vector<RZGame>& games) {
    int result = db.BeginUpdate(nullptr, kGames);
    if (result != 0)
        return result;
    db.SetDeferredWrite(true);
    result = db.SetAppendRun(true);
    for (int n = 0; result == 0 && n < kGames; ++n) {
        RZGame game = games[std::size_t(n) % games.size()];
        const int copy = n / static_cast<int>(games.size());
        game.header.SetRoundAndSubRound(static_cast<std::uint8_t>(1 + copy % 200),
                                        static_cast<std::uint8_t>(copy / 200 % 100));
        result = db.AppendGame(&game);
        if (result == 0 && (n + 1) % kCommitGames == 0)
            result = db.CommitAppends();
    }
    const int ended = db.SetAppendRun(false);
    db.EndUpdate();
    return result != 0 ? result : ended;
}

// Makes the database once (a marker file says it is whole); false, with the reason, when that
// fails.
bool PrepareDatabase(std::string& error) {
    const fs::path ready = BenchFolder() / "ready";
    if (fs::exists(ready))
        return true;
    fs::remove_all(BenchFolder());
    fs::create_directories(BenchFolder());
    const std::vector<RZGame> games = FixtureGames();
    if (games.empty()) {
        error = "fixtures missing";
        return false;
    }
    {
        RzgDatabase db(SString(BenchDatabase().c_str()), true, false);
        if (AppendGames(db, games) != 0 || db.GetGameCount() != kGames) {
            error = "appending the games failed";
            return false;
        }
    }
    std::ofstream(ready) << kGames << "\n";
    return true;
}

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
    std::string error;
    if (PrepareDatabase(error))
        return true;
    state.SkipWithError(error.c_str());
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
    const SString path(BenchDatabase().c_str());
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
    RzgDatabase database(SString(BenchDatabase().c_str()), false, false);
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
    RzgDatabase database(SString(BenchDatabase().c_str()), false, false);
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
