// One frame of each board design on llvmpipe at 640 x 480, the start position seen from
// White's side, in the main pass's order (block and sides, board, pieces with their decals,
// coordinates). The goal: every design at least 10 frames a second, and each within three
// times the wood design's frame time of the same run.
#include "app/boards/boarddx/designs/tests/designframedriver.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

namespace {

void DrawDesignFrames(benchmark::State& state, const char* design) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager feedback;
        DXRuntime runtime([](std::string&) { return nullptr; }, [] { return nullptr; });
        SetDXRuntime(&runtime);
        {
            std::string failure;
            DesignFrameDriver driver(runtime, design, failure);
            if (!driver.IsReady()) {
                state.SkipWithError(("no OpenGL 3.3 core on EGL: " + failure).c_str());
            } else {
                for (auto _ : state)
                    benchmark::DoNotOptimize(driver.Draw());
            }
        }
        SetDXRuntime(nullptr);
    }
    plat::SetUiService(previous);
}

} // namespace

BENCHMARK_CAPTURE(DrawDesignFrames, wood, "wood")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, air, "air")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, chrome, "chrome")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, egypt, "egypt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, glass, "glass")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, ice, "ice")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, marble, "marble")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, metal, "metal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, sculpture, "sculpture")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, simple, "simple")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, staunton, "staunton")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, symbols, "symbolswood")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawDesignFrames, vexmor, "vexmor")->Unit(benchmark::kMillisecond);
