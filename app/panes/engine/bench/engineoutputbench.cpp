// An engine-output pane fed with engine lines: the handling and painting time per line, and the
// lines per second a pane sustains (goal: 200 lines per second with none lost, that is under
// 5 ms a line). Two feeds: a flood of four-line outputs made up here, as a fast engine sends
// them, and stockfish analysing with MultiPV 4 through a real engine wrapper, whose every
// output the pane shows (counted against the outputs the engine reported).
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/events/appeventbus.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/window/asynccaller.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
// The feed's rate and lines per output.
constexpr double kLinesPerSecond = 200.0;
// The made-up feed, the pane's line count and the engine's number of lines all take this value, so
// that each output fills the pane exactly.
constexpr int kLinesPerOutput = 4;

// The least link a pane set can be built on: it answers the grid and fixed slot numbers, and every
// request that would need a game window does nothing or answers null or false.
class BenchLink : public EngineWinLink {
public:
    explicit BenchLink(GridParentWindow* grid) : grid(grid) {}
    GridParentWindow* GetWindow() override { return grid; }
    bool IsBoardFlipped() override { return false; }
    GameDocument::MiniGameKernel* GetKernel() override { return nullptr; }
    void ChangeEngineOfPane(EngineOutputWindow*) override {}
    void StartABAnalysisOfPane(EngineOutputWindow*) override {}
    void CloseEnginePane(EngineOutputWindow*) override {}
    int FirstEnginePaneSlot() override { return 26; }
    int LastEnginePaneSlot() override { return 31; }
    int BookPaneSlot() override { return 1; }
    BookInGameWindow* CreateBookPane() override { return nullptr; }
    void SelectNotationTab() override {}
    void PlayKernelNotice(const void*) override {}
    void SelectBookTab() override {}
    void OnBookPaneClosed() override {}
    bool FindPositionInDatabase() override { return false; }

private:
    GridParentWindow* grid;
};

// Its default layout lies in the temp folder, which keeps the bench away from a user's own layout
// file.
class BenchGrid : public GridParentWindow {
public:
    explicit BenchGrid(Window* parent) : GridParentWindow(parent, 0, SString("Game")) {}
    DirEntry GetDefaultLayoutPath() override {
        return DirEntry(
            SString((std::filesystem::temp_directory_path() / "ardenix-enginebench.lay").c_str()));
    }
};

// A shown pane of 520 x 300 in multi-line mode with four lines.
struct PaneBench {
    // The order matters: the settings are bound before any window is made, and each object is
    // built after the one it receives, from host to grid, link, set and pane.
    PaneBench() {
        BindLayoutSettings(&layout);
        ZWInit();
        caller = std::make_unique<AsyncCaller>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(800, 600));
        host->Show();
        grid = std::make_unique<BenchGrid>(host.get());
        grid->Init();
        link = std::make_unique<BenchLink>(grid.get());
        set = std::make_unique<EnginePaneSet>(link.get());
        // The engine manager's pause becomes an empty function, so it adds no waiting time to the
        // run.
        set->GetEngineManager().pause = [](std::uint32_t) {};
        pane = set->CreateNextPane();
        pane->SetPosSizePixel(Point(0, 0), Size(520, 300));
        pane->Show();
        pane->SetMultiLine(true);
        // The call takes a difference, not a total: a pane that starts with one line is changed by
        // 3 to reach four.
        pane->ChangeLineCount(kLinesPerOutput - pane->GetLineCount());
    }
    // A destructor's body runs before the members go, so the global binding is cleared while the
    // layout still exists.
    ~PaneBench() { BindLayoutSettings(nullptr); }
    // Shows the lines and paints the pane at once.
    void Show(const std::vector<EvaluatedVariation>& lines) {
        // Invalidate only marks the area; UpdateWindow then paints within this call, which brings
        // the painting into the measured time.
        pane->ShowLineRows(lines);
        pane->Invalidate();
        plat::UpdateWindow(pane->GetHWND());
    }

    // Members are destroyed from the bottom up, so the set goes before the link, the link before
    // the grid and the grid before the host. Keep this order when adding members.
    LayoutParams layout;
    AppEventBus bus;
    std::unique_ptr<AsyncCaller> caller;
    std::unique_ptr<Window> host;
    std::unique_ptr<BenchGrid> grid;
    std::unique_ptr<BenchLink> link;
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
};

// Both benchmarks share one pane, built at the first call. The framework may call a benchmark
// function several times to find its iteration count, and the windows are not built again for
// that.
PaneBench& Bench() {
    static PaneBench bench;
    return bench;
}

// Four lines of twelve moves whose scores change with every output, as a searching engine's.
std::vector<EvaluatedVariation> MadeUpLines(int output) {
    std::vector<EvaluatedVariation> lines(kLinesPerOutput);
    for (int i = 0; i < kLinesPerOutput; ++i) {
        for (int m = 0; m < 12; ++m)
            lines[i].moves.emplace_back((m * 8 + i + output) % 64, (m * 8 + i + 9) % 64, 0);
        lines[i].score.kind = 0;
        // The lines stay in falling order while the whole set shifts by 0 to 6: output 8 gives 41,
        // 31, 21 and 11.
        lines[i].score.value = static_cast<std::int16_t>(40 - 10 * i + output % 7);
    }
    return lines;
}

void BM_FakeEngineFlood(benchmark::State& state) {
    PaneBench& bench = Bench();
    int output = 0;
    // The number rises before each call, so no two neighbouring outputs are equal. Making up the
    // lines counts in the measured time as well.
    for (auto _ : state)
        bench.Show(MadeUpLines(++output));
    // Lines per second the pane sustains; the time per iteration is four lines' work.
    state.counters["sustained_lines_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kLinesPerOutput), benchmark::Counter::kIsRate);
    state.counters["needed_lines_per_s"] = kLinesPerSecond;
}
BENCHMARK(BM_FakeEngineFlood)->Unit(benchmark::kMicrosecond);

// Counts the outputs the engine reported and times the pane's work on each.
class OutputTimer : public ChessEngine64::EngineProgressListener,
                    public ChessEngine64::EngineSearchListener {
public:
    explicit OutputTimer(EngineOutputWindow* pane) : pane(pane) {}
    // The clock covers just the pane's handling and painting, not the engine's thinking between
    // two outputs.
    void LinesChanged(ChessEngine64::EngineWrapper& wrapper) override {
        const auto start = std::chrono::steady_clock::now();
        pane->OnEngineOutput(&wrapper);
        plat::UpdateWindow(pane->GetHWND());
        spent += std::chrono::steady_clock::now() - start;
        ++outputs;
    }
    // The flag is set before the wake-up, so that the waiting loop finds it true when it tests
    // again.
    void SearchFinished(ChessEngine64::EngineWrapper&) override {
        finished = true;
        WakeWaitingLoop();
    }
    EngineOutputWindow* pane;
    // Time and count add up over all iterations; only the finished flag is reset for each search.
    std::chrono::steady_clock::duration spent{};
    long outputs = 0;
    bool finished = false;
};

void BM_StockfishMultiPv4(benchmark::State& state) {
    if (!std::filesystem::exists(kStockfish)) {
        // SkipWithError merely marks the run as failed, so the return is needed to keep the rest
        // from running.
        state.SkipWithError("missing engine /usr/games/stockfish (package stockfish)");
        return;
    }
    PaneBench& bench = Bench();
    const auto root = std::filesystem::temp_directory_path() / "ardenix-enginebench";
    std::filesystem::create_directories(root);
    LoadedEngineManager::Folders folders;
    for (SString* path : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                          &folders.userUci, &folders.commonUci, &folders.programUci})
        *path = SString(root.c_str());
    LoadedEngineManager loaded(folders);
    loaded.uciTimeouts.uciOk = 60000;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the engine is loaded from it.
    std::ofstream(root / "Stockfish.uci")
        << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish << "\n[OPTIONS]\nThreads=1\n";
    std::int32_t status = -1;
    const int index = loaded.LoadUciEngine(SString(), SString((root / "Stockfish.uci").c_str()),
                                           status, 16 * 1024);
    if (index < 0) {
        state.SkipWithError("stockfish did not start");
        return;
    }
    // The wrapper belongs to the shared pane and outlives this function, while the engine comes
    // from the local manager; that is why the engine is taken off again at the end.
    ChessEngine64::EngineWrapper* wrapper = bench.pane->GetEngine();
    wrapper->SetEngine(loaded.GetEngine(index));
    ChessEngine64::SearchSettings settings;
    wrapper->SetSearchSettings(&settings);
    OutputTimer timer(bench.pane);
    // One object takes both roles: it receives the outputs and the end of the search.
    wrapper->SetLinesLink(&timer);
    wrapper->SetGameContext(&timer);
    SetupPosition setup(
        SString("r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"),
        kFenPieceLetters);
    for (auto _ : state) {
        // Reset before the search starts; a flag left true by the previous iteration would end the
        // wait at once.
        timer.finished = false;
        wrapper->AnalysePosition(*setup.position, kLinesPerOutput, 16);
        // A search that has not finished after 60 seconds no longer holds up the run; the outputs
        // counted so far stay in the totals.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!timer.finished && std::chrono::steady_clock::now() < end)
            WaitPumpingMessages(5, false);
    }
    // The search stops first, then the engine is detached, and only then is the position freed.
    wrapper->Stop();
    wrapper->SetEngine(nullptr);
    setup.Free();
    // The rates come from the timer, because the framework's own time includes the search. For
    // example, 50 outputs are 200 lines; with 0.1 s spent that is 500 microseconds a line and 2000
    // lines per second. Without any output the guards give 0.
    const double seconds = std::chrono::duration<double>(timer.spent).count();
    const double lines = static_cast<double>(timer.outputs) * kLinesPerOutput;
    state.counters["outputs"] = static_cast<double>(timer.outputs);
    state.counters["us_per_line"] = lines > 0 ? seconds * 1e6 / lines : 0;
    state.counters["sustained_lines_per_s"] = seconds > 0 ? lines / seconds : 0;
    state.counters["needed_lines_per_s"] = kLinesPerSecond;
}
// The fixed count means three searches in all, instead of as many as the framework would choose
// for a steady time.
BENCHMARK(BM_StockfishMultiPv4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
