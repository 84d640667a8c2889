// An HTML text item of about 200 KB with 50 pictures beside its page: shown in the HTML view
// from Navigate until its document is complete, then stored with its pictures (items per
// second). BM_ChromiumDumpDom loads the same page in Chromium without a window
// (chromium --headless --dump-dom) in the same run, for comparison.
#include "app/html/rzhtmltextitem.h"
#include "app/html/view/rzhtmlview.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kPictures = 50;
constexpr std::size_t kPageBytes = 200000;

// A picture of 1 x 1 pixel in PNG.
constexpr unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
    0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The folder of the bench's page and pictures, made once and removed at the end.
struct BenchFolder {
    BenchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("ardenix-htmlview-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        for (int n = 0; n < kPictures; ++n)
            std::ofstream(path / ("pic" + std::to_string(n) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const BenchFolder folder;
    return folder.path;
}

// The page: paragraphs of text to about 200 KB, a picture after every few.
std::string Page() {
    std::string page = "<html><head><title>Bench</title></head><body>";
    const std::string paragraph =
        "<p>1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 "
        "Nb8 10.d4 Nbd7: the Breyer defence, a long manoeuvre that keeps the centre.</p>";
    int picture = 0;
    for (int n = 0; page.size() < kPageBytes; ++n) {
        page += paragraph;
        if (n % 10 == 0 && picture < kPictures)
            page += "<img src='pic" + std::to_string(picture++) + ".png' width=32 height=32>";
    }
    while (picture < kPictures)
        page += "<img src='pic" + std::to_string(picture++) + ".png'>";
    return page + "</body></html>";
}

Window& Host() {
    static Window* host = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ZWInit();
        auto* window = new Window(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        window->ChangeOutputSizePixel(Size(800, 600));
        window->Show();
        return window;
    }();
    return *host;
}

void BM_ShowAndStoreHtmlItem(benchmark::State& state) {
    RZHtmlView view(&Host());
    view.SetPosSizePixel(Point(0, 0), Size(800, 600));
    view.Show();
    if (!view.HasBrowser()) {
        state.SkipWithError("no browser");
        return;
    }
    const std::string database = (Folder() / "Bench.rzh").string();
    RZHtmlTextItem item{DirEntry(SString(database.c_str()))};
    const SString page(Page().c_str());
    for (auto _ : state) {
        item.SetText(page, 0);
        view.ShowItem(item, 0);
        const SString stored = view.StoreIntoItem(item);
        if (item.sideFiles.GetCount() != kPictures || stored.Len() < kPageBytes / 2) {
            state.SkipWithError("the page's pictures were not collected");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ShowAndStoreHtmlItem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChromiumDumpDom(benchmark::State& state) {
    const auto page = Folder() / "chromium-page.htm";
    std::ofstream(page) << Page();
    const std::string command =
        "chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" + page.string() +
        "' > /dev/null 2>&1";
    if (std::system("command -v chromium > /dev/null 2>&1") != 0) {
        state.SkipWithError("chromium is not installed");
        return;
    }
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("chromium failed");
            return;
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ChromiumDumpDom)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
