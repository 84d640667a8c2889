// Opening, scrolling and painting a virtual list of a million rows: the list keeps no row
// data, so the cost is that of the rows on the page, whatever the row count.
#include "framework/window/listcontrol.h"
#include "framework/window/zwinit.h"
#include "platform/controls/commoncontrols.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 1000000;

// A report list whose cells are made on demand from the row and column numbers.
class MillionRows : public ListControl {
public:
    explicit MillionRows(Window* parent) : ListControl(parent, 0) {
        SetPosSizePixel(Point(0, 0), Size(400, 300));
        InsertColumn(0, SString("Row"), 0, 120, -1);
        InsertColumn(1, SString("Value"), 0, 120, -1);
        ViewReport();
        SetDrawListItemHdl(Link(this, static_cast<Link::Function>(&MillionRows::Cell)));
    }
    long Cell(void* argument) {
        auto* data = static_cast<ListItemCallBackData*>(argument);
        data->text = SString(data->item);
        data->image = 0;
        return 0;
    }
};

void Pump() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// Creates the list, sets a million rows, scrolls to the end and paints the page.
void BM_ListControlOpenScrollPaint(benchmark::State& state) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeSizePixel(Size(420, 320));
        parent.Show();
        Pump();
        for (auto _ : state) {
            MillionRows list(&parent);
            list.SetItemCount(Rows);
            list.Show();
            list.SetTopIndex(Rows - 1);
            list.Update();
            benchmark::DoNotOptimize(list.GetTopIndex());
        }
        Pump();
    }
    ZWExit();
}
BENCHMARK(BM_ListControlOpenScrollPaint)->Unit(benchmark::kMillisecond);

// Pages through the list: each step scrolls one page down and paints it.
void BM_ListControlPageDown(benchmark::State& state) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeSizePixel(Size(420, 320));
        parent.Show();
        MillionRows list(&parent);
        list.SetItemCount(Rows);
        list.Show();
        Pump();
        for (auto _ : state) {
            plat::SendMessage(list.GetHWND(), plat::WM_VSCROLL, plat::SB_PAGEDOWN, 0);
            list.Update();
        }
        Pump();
    }
    ZWExit();
}
BENCHMARK(BM_ListControlPageDown)->Unit(benchmark::kMicrosecond);

} // namespace
