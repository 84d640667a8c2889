// One frame of the accelerated board with the opening position's White pieces on llvmpipe,
// the shadows from the stencil volumes and, in the same run, from the 2048 x 2048 shadow map.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/tests/whitechessmen.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Both benchmarks share this set-up and differ in the shadow mode alone. It changes process-wide
// settings, so the tear-down has to run after a failed start too, which is why the failure branch
// does not return.
void DrawFrames(benchmark::State& state, std::int32_t shadowMode) {
    // Mesa reads this when it loads its driver, so it has to be set before the device is made.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    FeedBackManager feedback;
    SetMediaFolders({ARDENIX_3D_FOLDER});
    SetEffectFolder(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
    {
        DXRuntime runtime;
        SetDXRuntime(&runtime);
        BoardDXWin scene;
        scene.SetClientSize(640, 480);
        scene.SetShadowMode(shadowMode);
        if (!scene.Start() || !scene.HasPieceMeshes()) {
            state.SkipWithError("no OpenGL 3.3 core on EGL or no piece meshes");
        } else {
            // Set once outside the timed loop, so the figure covers DrawFrame alone.
            scene.ShowBoard(boarddxtesting::WhitePieces());
            for (auto _ : state)
                benchmark::DoNotOptimize(scene.DrawFrame());
        }
        // The device goes while the runtime is still registered. The global pointer is then
        // cleared before the runtime leaves its scope and would dangle.
        scene.DestroyDevice();
        SetDXRuntime(nullptr);
    }
    SetEffectFolder({});
    // The recording service lives on this stack frame, so the earlier one must be back before
    // returning.
    plat::SetUiService(previous);
}

void BM_BoardFrameStencilShadows(benchmark::State& state) {
    DrawFrames(state, 3);
}
BENCHMARK(BM_BoardFrameStencilShadows)->Unit(benchmark::kMillisecond);

void BM_BoardFrameShadowMap(benchmark::State& state) {
    DrawFrames(state, ShadowMapper::kShadowMapMode);
}
BENCHMARK(BM_BoardFrameShadowMap)->Unit(benchmark::kMillisecond);

} // namespace
