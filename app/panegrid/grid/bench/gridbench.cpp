// The pane grid's hot paths: laying out a grid with all 50 slots filled and 39 panes shown
// (all the bag holds), and writing and reading its layout group (the store saves each file
// durably, which takes most of that time). Goal: Arrange under 1 ms.
#include "app/core/events/appeventbus.h"
#include "app/core/window/asynccaller.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/grid/gridcomposite.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "framework/window/zwinit.h"
#include "platform/window/screen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window-design settings the grid reads, bound for the benchmark's life.
class BenchApp {
public:
    BenchApp() { BindLayoutSettings(&layout); }
    ~BenchApp() { BindLayoutSettings(nullptr); }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

private:
    LayoutParams layout;
};

class BenchPane : public InGridWindow {
public:
    explicit BenchPane(Window* parent) : InGridWindow(parent, SString(), 0) {}
    void ArrangeClient() override {}
};

// A grid of 1200 x 900 with 50 panes, the first 39 shown in the default arrangement.
class BenchGrid : public GridParentWindow {
public:
    BenchGrid(Window* parent, const DirEntry& path)
        : GridParentWindow(parent, 0, SString("Bench")), path_(path) {}
    ~BenchGrid() override {
        panes_.clear();
        main_.reset();
    }
    void CreatePanes() override {
        main_ = std::make_unique<BenchPane>(GetBag());
        for (int i = 0; i < kPaneSlots; ++i) {
            panes_.push_back(std::make_unique<BenchPane>(GetBag()));
            SetPane(panes_.back().get(), i);
            recipes[i].Init(GridOrientHorizontal, SString("Pane") + SString(i));
        }
    }
    Window* GetMainPane() override { return main_.get(); }
    DirEntry GetDefaultLayoutPath() override { return path_; }

private:
    DirEntry path_;
    std::unique_ptr<BenchPane> main_;
    std::vector<std::unique_ptr<BenchPane>> panes_;
};

// Everything a grid needs, made once for the program.
struct GridBench {
    GridBench() {
        ZWInit();
        const plat::RECT area{0, 0, 1200, 900};
        plat::SetScreenOverride(&area, &area);
        folder = std::filesystem::temp_directory_path() / "ardenix-gridbench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        caller = std::make_unique<AsyncCaller>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(1200, 900));
        grid = std::make_unique<BenchGrid>(host.get(),
                                           DirEntry((folder / "Bench.lay").string().c_str()));
        grid->SetPosSizePixel(Point(0, 0), Size(1200, 900));
        grid->InitPanes();
        grid->BuildDefaultLayout();
        for (int i = 0; i < GridParentWindow::kMaxShownPanes; ++i)
            grid->visible[i] = true;
        grid->ApplyLayout();
    }
    BenchApp app;
    AppEventBus bus;
    std::filesystem::path folder;
    std::unique_ptr<AsyncCaller> caller;
    std::unique_ptr<Window> host;
    std::unique_ptr<BenchGrid> grid;
};

GridBench& Bench() {
    static GridBench bench;
    return bench;
}

// The layout pass alone: the windows keep their places and sizes.
void BM_ArrangeFullGrid(benchmark::State& state) {
    GridBag& bag = *Bench().grid->GetBag();
    GridComposite& root = *bag.GetRoot();
    state.counters["nodes"] = bag.GetNodeCount();
    for (auto _ : state)
        root.Arrange();
}
BENCHMARK(BM_ArrangeFullGrid)->Unit(benchmark::kMicrosecond);

// One pixel more or less each time, so that every pass really moves and resizes the windows
// (and the platform layer their backing images).
void BM_ArrangeFullGridResized(benchmark::State& state) {
    GridComposite& root = *Bench().grid->GetBag()->GetRoot();
    int pass = 0;
    for (auto _ : state) {
        root.StoreSize(Size(1200 - (++pass & 1), 900));
        root.Arrange();
    }
}
BENCHMARK(BM_ArrangeFullGridResized)->Unit(benchmark::kMicrosecond);

void BM_WriteAndReadLayout(benchmark::State& state) {
    GridBench& bench = Bench();
    const DirEntry path((bench.folder / "Bench.lay").string().c_str());
    bench.grid->CapturePlacement();
    for (auto _ : state) {
        {
            RZConfig config(path);
            bench.grid->WriteLayout(config);
        }
        RZConfig config(path);
        bench.grid->ReadLayout(config);
    }
}
BENCHMARK(BM_WriteAndReadLayout)->Unit(benchmark::kMicrosecond);

} // namespace
