// The editor on a long text: a 200,000-character text with a link every 200 characters laid
// out at 600 pixels (characters per second), and 1,000 characters typed into its middle, each
// keystroke re-laying and repainting the window. Compare with BM_LayoutLongAnnotatedGame of
// the notation model's benchmarks, run beside it.
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/window/editwindow.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kLength = 200000;
constexpr std::size_t kLinkEvery = 200;
constexpr int kWidth = 600;

void StartFramework() {
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ZWInit();
        return true;
    }();
    (void)started;
}

std::unique_ptr<AHyperLink> ListLink(EditorLinkManager& owner) {
    CBuffer writer(32);
    writer.WriteWord(4 + 2 + 9);
    writer.WriteLong(1);
    writer.WriteString(SString("game link"));
    CBuffer reader(writer.ToString());
    return owner.CreateLink(11, reader);
}

// Words and paragraphs up to the length, a link anchor every 200 characters.
void FillLongText(RZText& text, EditorLinkManager& links) {
    std::string body;
    while (body.size() < kLength)
        body += body.size() % 2000 < 1990 ? "a few words of text " : "end of a paragraph\r";
    body.resize(kLength - kLength / kLinkEvery);
    text.InsertChars(0, reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), false,
                     false);
    for (std::size_t at = kLinkEvery - 1; at < kLength; at += kLinkEvery)
        text.InsertLink(at, ListLink(links), false);
}

void BM_LayoutLongLinkedText(benchmark::State& state) {
    StartFramework();
    Window host(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    EditorLinkManager links;
    RZText text(&host);
    FillLongText(text, links);
    for (auto _ : state) {
        text.SetLayoutWidth(kWidth);
        text.Layout();
        benchmark::DoNotOptimize(text.TextHeight());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.GetLength()));
}
BENCHMARK(BM_LayoutLongLinkedText)->Unit(benchmark::kMillisecond);

// Types into the window at the position: each keystroke re-lays and repaints.
void TypeAt(benchmark::State& state, bool intoLaidOutPart) {
    StartFramework();
    Window host(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    EditorLinkManager links;
    EditWindow edit(&host, links);
    edit.SetPosSizePixel(Point(0, 0), Size(kWidth + 16, 400));
    edit.Show();
    FillLongText(edit.GetDocument(), links);
    edit.SetEditable(true);
    // The middle of the text lies past the height limit of the layout, whose characters are
    // not shown; the middle of the lines laid out is where a user can type.
    const TextLayout& layout = edit.GetDocument().GetLayout();
    edit.MoveTo(intoLaidOutPart ? layout.StartOf(layout.GetLines().size() / 2) + 3 : kLength / 2);
    const CRectangle visible(0, 0, kWidth + 16, 400);
    for (auto _ : state) {
        edit.KeyInput(KeyEvent('x', KeyCode(0, 0), 0));
        edit.Paint(visible);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypeIntoLongLinkedText(benchmark::State& state) {
    TypeAt(state, false);
}
BENCHMARK(BM_TypeIntoLongLinkedText)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_TypeIntoLaidOutLines(benchmark::State& state) {
    TypeAt(state, true);
}
BENCHMARK(BM_TypeIntoLaidOutLines)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace
