// The start position in the accelerated 3D board at 640 x 480 on llvmpipe, one whole frame a
// pass (the goal is at least 25 frames a second), and in the same run the full repaint of the
// same position by the board drawn in perspective in software, the figure it is compared with.
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/boards/boarddx/boarddxwin.h"
#include "app/chess/classicalposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "framework/window/zwinit.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

Board StartPositionPieces() {
    ClassicalPosition position;
    position.SetStartPosition();
    return position.GetBoard();
}

void BM_AcceleratedBoardStartPosition(benchmark::State& state) {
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
        if (!scene.Start() || !scene.HasPieceMeshes()) {
            state.SkipWithError("no OpenGL 3.3 core on EGL or no piece meshes");
        } else {
            scene.ShowBoard(StartPositionPieces());
            for (auto _ : state)
                benchmark::DoNotOptimize(scene.DrawFrame());
            state.counters["frames/s"] =
                benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        }
        scene.DestroyDevice();
        SetDXRuntime(nullptr);
    }
    SetEffectFolder({});
    plat::SetUiService(previous);
}
BENCHMARK(BM_AcceleratedBoardStartPosition)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoftwareBoardStartPositionRepaint(benchmark::State& state) {
    ZWInit();
    {
        Window parent(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        parent.ChangeOutputSizePixel(Size(640, 480));
        parent.Show();
        D3Setting::Global().SetDefaults();
        D3BoardWin board(&parent, nullptr, Size(640, 480), 2);
        board.ShowBoard(StartPositionPieces());
        for (auto _ : state)
            board.ApplySettings(D3Setting::Global());
        state.counters["frames/s"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    ZWExit();
}
BENCHMARK(BM_SoftwareBoardStartPositionRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
