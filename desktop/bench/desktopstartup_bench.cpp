// Start-up on a real X display (Xvfb with openbox), as a user meets it: from the process
// start to the first complete paint of the portal on the screen, each start with a fresh home
// (the first start of a new user, which sets up the user's folders), beside the same for xterm
// in the same run. Both are watched the same way, through the benchmark's own connection to the
// display (a few milliseconds a look), and each reading is the moment the screen was read
// that showed the paint, so each is exact to a few milliseconds whatever the window's size; the
// time to the portal's own paint record ("paint Portal") is reported beside it, and so is the time
// from the portal window's appearance to its painted picture. On a loaded machine the two
// programs' own benchmarks meet different loads; BM_ProgramBesideXterm starts them one right
// after the other in each iteration and reports the median ratio, the goal's reading.
// BM_ProgramBesideXtermKeptHome does the same with one home kept across the starts, as every
// start after a user's first meets it.
// Goals: the portal on the screen no later than xterm's first paint (a median ratio of at most
// 1), on a fresh and on a kept home; painted within 2 s of its window's appearance.
#include "desktop/bench/screenpoller.h"
#include "desktop/harness/desktopprogram.h"
#include "desktop/harness/virtualdisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
// picture's own bounds); the time of the look that showed it (when the screen was read, not
// when its picture had been examined: a large window's picture takes longer to examine), or
// nothing after the time-out. When asked, appeared takes the time the window was first seen.
std::optional<std::chrono::steady_clock::time_point>
WaitForPaint(const ScreenPoller& screen, const std::string& title,
             const std::function<bool(const ScreenImage&, const Rect&)>& painted,
             std::chrono::steady_clock::time_point* appeared = nullptr) {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    bool seen = false;
    while (std::chrono::steady_clock::now() < end) {
        const Rect area = screen.FindWindow(title);
        if (!area.Empty()) {
            const auto look = std::chrono::steady_clock::now();
            if (!seen && appeared)
                *appeared = look;
            seen = true;
            const ScreenImage picture = screen.Capture(area);
            if (!picture.Empty() && painted(picture, picture.Bounds()))
                return look;
        }
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

double Between(std::chrono::steady_clock::time_point start,
               std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

// One start of the program: the seconds to its portal on the screen, to the portal's paint
// record and from the portal window's appearance to its picture; shown is false when the
// program did not start or its portal did not show.
struct ProgramStart {
    bool shown = false;
    double toScreen = 0;
    double toRecord = 0;
    double windowToPaint = 0;
};

// The program to start: ARDENIX_BENCH_PROGRAM when set (another build of it, so that two
// builds can be measured alternately in one series), else the one built beside the benchmark.
std::string ProgramToStart() {
    const char* other = std::getenv("ARDENIX_BENCH_PROGRAM");
    return other && *other ? other : ARDENIX_PROGRAM;
}

// Starts the program with the home it has (fresh for a new DesktopProgram, kept from its
// earlier starts otherwise) and stops it once its portal showed. The clock starts at the
// program's launch, as xterm's does: the session bus, which a user's desktop session has
// before any program starts, and the harness's own preparation of the run (its folders and
// the display's accessibility property, a tool run of some milliseconds) come before it.
ProgramStart StartProgram(const ScreenPoller& screen, desktop::DesktopProgram& program) {
    ProgramStart run;
    program.StartSessionBus();
    if (!program.Start())
        return run;
    const auto start = program.LaunchedAt();
    // The portal's paint handler records its first run; the screen shows it soon after.
    const auto end = start + kTimeout;
    while (!program.TraceHas("paint Portal") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    run.toRecord = Since(start);
    std::chrono::steady_clock::time_point appeared = start;
    const auto shown = WaitForPaint(
        screen, "Ardenix",
        [](const ScreenImage& image, const Rect& area) {
            return image.CountColour(area, kLightSquare, 6) > area.width * area.height / 20;
        },
        &appeared);
    run.shown = shown.has_value();
    if (shown) {
        run.toScreen = Between(start, *shown);
        run.windowToPaint = Between(appeared, *shown);
    }
    program.Stop();
    return run;
}

// A start with a fresh home.
ProgramStart StartProgram(const ScreenPoller& screen) {
    desktop::DesktopProgram program(ProgramToStart());
    return StartProgram(screen, program);
}

// One start of xterm: the seconds to its first paint, or nothing when it did not paint.
std::optional<double> StartXterm(const ScreenPoller& screen) {
    const auto start = std::chrono::steady_clock::now();
    desktop::ChildProcess xterm(
        {"xterm", "-title", "ArdenixBenchXterm", "-e", "sh", "-c", "echo ready; sleep 60"}, {});
    if (!xterm.Started())
        return std::nullopt;
    // xterm's first paint puts its text in black on the white window.
    const auto shown =
        WaitForPaint(screen, "ArdenixBenchXterm", [](const ScreenImage& image, const Rect& area) {
            return !image.DarkSpans(area, false, 0).empty();
        });
    if (!shown)
        return std::nullopt;
    return Between(start, *shown);
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The display and the benchmark's connection to it; nothing when either is missing (the
// benchmark then reports why).
std::unique_ptr<ScreenPoller> ConnectToDisplay(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Problem().c_str());
        return nullptr;
    }
    auto screen = std::make_unique<ScreenPoller>();
    if (!screen->Ready()) {
        state.SkipWithError("no connection to the X display");
        return nullptr;
    }
    return screen;
}

void BM_ProgramStartToPortalOnScreen(benchmark::State& state) {
    const std::unique_ptr<ScreenPoller> screen = ConnectToDisplay(state);
    if (!screen)
        return;
    double toRecord = 0;
    double windowToPaint = 0;
    for (auto _ : state) {
        const ProgramStart run = StartProgram(*screen);
        if (!run.shown) {
            state.SkipWithError("the portal did not show on the screen");
            return;
        }
        state.SetIterationTime(run.toScreen);
        toRecord += run.toRecord;
        windowToPaint += run.windowToPaint;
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
    const std::unique_ptr<ScreenPoller> screen = ConnectToDisplay(state);
    if (!screen)
        return;
    for (auto _ : state) {
        const std::optional<double> seconds = StartXterm(*screen);
        if (!seconds) {
            state.SkipWithError("xterm did not paint (is the package xterm installed?)");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}
BENCHMARK(BM_XtermStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The goal's own reading on a loaded machine: each iteration starts xterm and then the
// program, one right after the other, so both meet the same load; the medians of both and the
// program's median ratio to xterm (at most 1 is the goal) are reported.
void BM_ProgramBesideXterm(benchmark::State& state) {
    const std::unique_ptr<ScreenPoller> screen = ConnectToDisplay(state);
    if (!screen)
        return;
    std::vector<double> programTimes;
    std::vector<double> xtermTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        const std::optional<double> xterm = StartXterm(*screen);
        if (!xterm) {
            state.SkipWithError("xterm did not paint (is the package xterm installed?)");
            return;
        }
        const ProgramStart run = StartProgram(*screen);
        if (!run.shown) {
            state.SkipWithError("the portal did not show on the screen");
            return;
        }
        state.SetIterationTime(run.toScreen);
        programTimes.push_back(run.toScreen);
        xtermTimes.push_back(*xterm);
        ratios.push_back(run.toScreen / *xterm);
    }
    state.counters["program_median_ms"] = 1000 * Median(programTimes);
    state.counters["xterm_median_ms"] = 1000 * Median(xtermTimes);
    state.counters["median_ratio"] = Median(ratios);
}
BENCHMARK(BM_ProgramBesideXterm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The same on a kept home, as a user meets every start after the first: the program starts once
// before the timed starts (setting up the home, as the first start does), then each iteration
// starts xterm and the program with that home, one right after the other.
void BM_ProgramBesideXtermKeptHome(benchmark::State& state) {
    const std::unique_ptr<ScreenPoller> screen = ConnectToDisplay(state);
    if (!screen)
        return;
    desktop::DesktopProgram program(ProgramToStart());
    if (!StartProgram(*screen, program).shown) {
        state.SkipWithError("the portal did not show on the screen");
        return;
    }
    std::vector<double> programTimes;
    std::vector<double> xtermTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        const std::optional<double> xterm = StartXterm(*screen);
        if (!xterm) {
            state.SkipWithError("xterm did not paint (is the package xterm installed?)");
            return;
        }
        const ProgramStart run = StartProgram(*screen, program);
        if (!run.shown) {
            state.SkipWithError("the portal did not show on the screen");
            return;
        }
        state.SetIterationTime(run.toScreen);
        programTimes.push_back(run.toScreen);
        xtermTimes.push_back(*xterm);
        ratios.push_back(run.toScreen / *xterm);
    }
    state.counters["program_median_ms"] = 1000 * Median(programTimes);
    state.counters["xterm_median_ms"] = 1000 * Median(xtermTimes);
    state.counters["median_ratio"] = Median(ratios);
}
BENCHMARK(BM_ProgramBesideXtermKeptHome)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
