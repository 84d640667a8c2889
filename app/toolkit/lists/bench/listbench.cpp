// The list windows' hot paths on 1,000,000 lines: opening a list, jumping to its end and
// repainting the page, and a page of Down keys; the same for an item list control of
// 1,000,000 rows; beside them the framework's virtual list control doing the same with
// 1,000,000 rows (the peer figure). Goal: open + jump + repaint
// under 50 ms, with nothing allocated or kept per line: the allocations counted and the
// resident size read before and after are reported as counters.
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listwindow.h"
#include "framework/window/listcontrol.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

// The counting allocator pair stays out of line: gcc, having inlined the delete into a caller,
// would see free() meet a pointer from operator new and report a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int kLines = 1000000;
// Blocks up to this size come from the heap and stay there when freed.
constexpr int kKeptBlockBytes = 32 * 1024 * 1024;
constexpr unsigned kDownKey = 0x28;

// Resident pages of the process.
long ResidentPages() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return resident;
}

// Numbered lines, each painted from its number alone.
class NumberedLines : public ListWindow {
public:
    NumberedLines(Window* parent, int lines)
        : ListWindow(parent, ListStyleMultiSelect | ListStyleRowCursor | ListStyleHorizontalBar,
                     Font(SString("DejaVu Sans"), 12)),
          lines(lines) {}
    int GetLineCount() override { return lines; }
    int PaintLine(int line, const Point& origin, int firstColumn) override {
        char text[16];
        const int length = std::snprintf(text, sizeof text, "Line %d", line);
        GetBody()->DrawTextA(Point(origin.X() + 2 - firstColumn, origin.Y()), SString(text), 0,
                             static_cast<unsigned>(length));
        return 0;
    }

private:
    int lines;
};

struct ListBench {
    ListBench() {
        // glibc gives freed multi-megabyte blocks (the windows' backing images) back to the
        // kernel and raises its thresholds as it goes, so without this whichever benchmark
        // runs first pays fresh pages on every open and the later ones do not: the figures
        // would follow the order, not the code.
        mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes * 8);
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(600, 800));
        host->Show();
    }
    std::unique_ptr<Window> host;
};

// Lives as long as the process, as the Qt application does: destroyed among the exit's static
// destructors, its window would reach Qt's window-system globals after they are gone.
ListBench& Bench() {
    static ListBench* bench = new ListBench;
    return *bench;
}

void Report(benchmark::State& state, long allocationsBefore, long pagesBefore) {
    state.counters["allocations"] = static_cast<double>(allocations.load() - allocationsBefore) /
                                    static_cast<double>(state.iterations());
    state.counters["resident_kib_growth"] =
        static_cast<double>((ResidentPages() - pagesBefore) * 4);
}

void BM_ListWindowOpenJumpRepaint(benchmark::State& state) {
    Window* host = Bench().host.get();
    const long allocationsBefore = allocations.load();
    const long pagesBefore = ResidentPages();
    for (auto _ : state) {
        NumberedLines list(host, static_cast<int>(state.range(0)));
        list.SetPosSizePixel(Point(0, 0), Size(600, 800));
        list.Show();
        list.GoToEnd();
        list.GetBody()->Update();
        benchmark::DoNotOptimize(list.GetTopLine());
    }
    Report(state, allocationsBefore, pagesBefore);
}
// A thousand lines beside a million: the allocations must not differ.
BENCHMARK(BM_ListWindowOpenJumpRepaint)->Arg(1000)->Arg(kLines)->Unit(benchmark::kMillisecond);

void BM_ListWindowPageOfDownKeys(benchmark::State& state) {
    NumberedLines list(Bench().host.get(), kLines);
    list.SetPosSizePixel(Point(0, 0), Size(600, 800));
    list.Show();
    list.GetBody()->Update();
    const int page = list.GetVisibleRows();
    const long allocationsBefore = allocations.load();
    const long pagesBefore = ResidentPages();
    for (auto _ : state) {
        for (int i = 0; i < page; ++i)
            plat::SendMessage(list.GetHWND(), plat::WM_KEYDOWN, kDownKey, 0);
        benchmark::DoNotOptimize(list.GetCursorLine());
    }
    state.counters["keys"] = page;
    Report(state, allocationsBefore, pagesBefore);
}
BENCHMARK(BM_ListWindowPageOfDownKeys)->Unit(benchmark::kMillisecond);

// A model of three columns whose cells are made from the row number: it holds no items, so
// the control's own cost is what is measured.
class NumberedRows : public ItemList {
public:
    NumberedRows() : ItemList(3) { name = SString("BenchItems"); }
    MinListItem* GetItem(int) override { return nullptr; }
    SString GetColumnTitle(int column) override { return SString("Column ") + SString(column); }
    int GetDefaultColumnWidth(int) override { return 150; }
    SString GetCellText(int row, int column) override {
        char text[24];
        std::snprintf(text, sizeof text, "Row %d.%d", row, column);
        return SString(text);
    }
    RZListBase* GetItems() override { return nullptr; }
};

class NumberedRowsControl : public ItemListControl {
public:
    NumberedRowsControl(Window* parent, ItemList& model) : ItemListControl(parent, model) {
        Fill();
    }
};

void BM_ItemListControlOpenJumpRepaint(benchmark::State& state) {
    Window* host = Bench().host.get();
    NumberedRows model;
    const long allocationsBefore = allocations.load();
    const long pagesBefore = ResidentPages();
    for (auto _ : state) {
        NumberedRowsControl list(host, model);
        list.SetPosSizePixel(Point(0, 0), Size(600, 800));
        list.SetItemCount(static_cast<int>(state.range(0)));
        list.EnsureVisible(static_cast<int>(state.range(0)) - 1);
        list.Update();
        benchmark::DoNotOptimize(list.GetTopIndex());
    }
    Report(state, allocationsBefore, pagesBefore);
}
BENCHMARK(BM_ItemListControlOpenJumpRepaint)->Arg(1000)->Arg(kLines)->Unit(benchmark::kMillisecond);

void BM_ItemListControlPageOfDownKeys(benchmark::State& state) {
    NumberedRows model;
    NumberedRowsControl list(Bench().host.get(), model);
    list.SetPosSizePixel(Point(0, 0), Size(600, 800));
    list.SetItemCount(kLines);
    list.Select(0, true);
    list.Update();
    const int page = list.GetPCListCtrl()->GetCountPerPage();
    const long allocationsBefore = allocations.load();
    const long pagesBefore = ResidentPages();
    for (auto _ : state) {
        for (int i = 0; i < page; ++i)
            plat::SendMessage(list.GetHWND(), plat::WM_KEYDOWN, kDownKey, 0);
        list.Update();
        benchmark::DoNotOptimize(list.GetSelected());
    }
    state.counters["keys"] = page;
    Report(state, allocationsBefore, pagesBefore);
}
BENCHMARK(BM_ItemListControlPageOfDownKeys)->Unit(benchmark::kMillisecond);

// The peer: the framework's virtual list control told the row count only.
void BM_VirtualListControlOpenJumpRepaint(benchmark::State& state) {
    Window* host = Bench().host.get();
    const long allocationsBefore = allocations.load();
    const long pagesBefore = ResidentPages();
    for (auto _ : state) {
        ListControl list(host, 0);
        list.InsertColumn(0, SString("Line"), 0, 200, 0);
        list.ViewReport();
        list.SetPosSizePixel(Point(0, 0), Size(600, 800));
        list.SetItemCount(kLines);
        list.Show();
        list.EnsureVisible(kLines - 1);
        list.Update();
        benchmark::DoNotOptimize(list.GetTopIndex());
    }
    Report(state, allocationsBefore, pagesBefore);
}
BENCHMARK(BM_VirtualListControlOpenJumpRepaint)->Unit(benchmark::kMillisecond);

} // namespace
