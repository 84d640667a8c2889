// Start-up on a real X display (Xvfb with openbox), as a user meets it: from the process
// start to the first complete paint of the portal on the screen, each start with a fresh home
// (the first start of a new user, which sets up the user's folders), beside the same for xterm
// in the same run. The screen is read with ImageMagick's import, so a reading is exact to about one
// picture (some 100 ms); the time to the portal's own paint record ("paint Portal", exact to a few
// milliseconds) is reported beside it, and so is the time from the portal window's appearance to
// its painted picture (the desktop path only checks that it paints, whatever the machine's load).
// Goals: the portal on the screen in under 300 ms; painted within 2 s of its window's appearance.
#include "desktop/harness/desktop.h"
#include "desktop/harness/desktopprogram.h"
#include "desktop/harness/virtualdisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using desktop::Desktop;
using desktop::Rect;
using desktop::ScreenImage;
using desktop::WindowId;

constexpr auto kTimeout = 30s;
constexpr desktop::Rgb kLightSquare{232, 214, 176};

desktop::VirtualDisplay& Display() {
    static desktop::VirtualDisplay display;
    return display;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits for a visible window of the title whose area fulfils the predicate on the screen;
// false after the time-out. When asked, appeared takes the time the window was first seen.
bool WaitForPaint(const Desktop& desk, const std::string& title,
                  const std::function<bool(const ScreenImage&, const Rect&)>& painted,
                  std::chrono::steady_clock::time_point* appeared = nullptr) {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    bool seen = false;
    while (std::chrono::steady_clock::now() < end) {
        for (const WindowId window : desk.FindWindows(title)) {
            const Rect area = desk.WindowRect(window);
            if (area.Empty())
                continue;
            if (!seen && appeared)
                *appeared = std::chrono::steady_clock::now();
            seen = true;
            if (painted(desk.Screen(), area))
                return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

void BM_ProgramStartToPortalOnScreen(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Problem().c_str());
        return;
    }
    const Desktop desk("", "");
    double toRecord = 0;
    double windowToPaint = 0;
    for (auto _ : state) {
        desktop::DesktopProgram program(ARDENIX_PROGRAM);
        const auto start = std::chrono::steady_clock::now();
        if (!program.Start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        // The portal's paint handler records its first run; the screen shows it soon after.
        const auto end = start + kTimeout;
        while (!program.TraceHas("paint Portal") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(2ms);
        toRecord += Since(start);
        std::chrono::steady_clock::time_point appeared = start;
        const bool shown = WaitForPaint(
            desk, "^Ardenix$",
            [](const ScreenImage& image, const Rect& area) {
                return image.CountColour(area, kLightSquare, 6) > area.width * area.height / 20;
            },
            &appeared);
        state.SetIterationTime(Since(start));
        windowToPaint += Since(appeared);
        program.Stop();
        if (!shown) {
            state.SkipWithError("the portal did not show on the screen");
            return;
        }
    }
    // Milliseconds from the start to the portal's paint record, on average.
    state.counters["to_paint_record_ms"] =
        benchmark::Counter(1000 * toRecord, benchmark::Counter::kAvgIterations);
    // Milliseconds from the portal window's appearance to its painted picture, on average.
    state.counters["window_to_paint_ms"] =
        benchmark::Counter(1000 * windowToPaint, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProgramStartToPortalOnScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_XtermStartToFirstPaint(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Problem().c_str());
        return;
    }
    const Desktop desk("", "");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        desktop::ChildProcess xterm(
            {"xterm", "-title", "ArdenixBenchXterm", "-e", "sh", "-c", "echo ready; sleep 60"}, {});
        if (!xterm.Started()) {
            state.SkipWithError("xterm did not start (is the package xterm installed?)");
            return;
        }
        // xterm's first paint puts its text in black on the white window.
        const bool shown = WaitForPaint(desk, "^ArdenixBenchXterm$",
                                        [](const ScreenImage& image, const Rect& area) {
                                            return !image.DarkSpans(area, false, 0).empty();
                                        });
        state.SetIterationTime(Since(start));
        if (!shown) {
            state.SkipWithError("xterm did not paint");
            return;
        }
    }
}
BENCHMARK(BM_XtermStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
