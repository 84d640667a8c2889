// Start-up on a real X display (Xvfb with openbox), as a user meets it: from the process
// start to the first complete paint of the portal on the screen, each start with a fresh home
// (the first start of a new user, which sets up the user's folders), beside the same for xterm
// in the same run. Both are watched the same way, through the benchmark's own connection to the
// display (a few milliseconds a look), so each reading is exact to a few milliseconds; the time
// to the portal's own paint record ("paint Portal") is reported beside it, and so is the time
// from the portal window's appearance to its painted picture.
// Goals: the portal on the screen no later than xterm's first paint; painted within 2 s of its
// window's appearance.
#include "desktop/bench/screenpoller.h"
#include "desktop/harness/desktopprogram.h"
#include "desktop/harness/virtualdisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using desktop::Rect;
using desktop::ScreenImage;
using desktop::ScreenPoller;

constexpr auto kTimeout = 30s;
constexpr desktop::Rgb kLightSquare{232, 214, 176};

desktop::VirtualDisplay& Display() {
    static desktop::VirtualDisplay display;
    return display;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Waits for a viewable window of the title whose picture fulfils the predicate (given the
// picture's own bounds); false after the time-out. When asked, appeared takes the time the
// window was first seen.
bool WaitForPaint(const ScreenPoller& screen, const std::string& title,
                  const std::function<bool(const ScreenImage&, const Rect&)>& painted,
                  std::chrono::steady_clock::time_point* appeared = nullptr) {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    bool seen = false;
    while (std::chrono::steady_clock::now() < end) {
        const Rect area = screen.FindWindow(title);
        if (!area.Empty()) {
            if (!seen && appeared)
                *appeared = std::chrono::steady_clock::now();
            seen = true;
            const ScreenImage picture = screen.Capture(area);
            if (!picture.Empty() && painted(picture, picture.Bounds()))
                return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

void BM_ProgramStartToPortalOnScreen(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Problem().c_str());
        return;
    }
    const ScreenPoller screen;
    if (!screen.Ready()) {
        state.SkipWithError("no connection to the X display");
        return;
    }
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
            screen, "Ardenix",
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
    const ScreenPoller screen;
    if (!screen.Ready()) {
        state.SkipWithError("no connection to the X display");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        desktop::ChildProcess xterm(
            {"xterm", "-title", "ArdenixBenchXterm", "-e", "sh", "-c", "echo ready; sleep 60"}, {});
        if (!xterm.Started()) {
            state.SkipWithError("xterm did not start (is the package xterm installed?)");
            return;
        }
        // xterm's first paint puts its text in black on the white window.
        const bool shown = WaitForPaint(screen, "ArdenixBenchXterm",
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
