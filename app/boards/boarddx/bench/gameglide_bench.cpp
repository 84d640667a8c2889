// A game of 71 half-moves replayed with its glides on the Staunton design at 640 x 480 on llvmpipe:
// each move glides in the scene's steps (a knight in its arc, captures, castling's rook after the
// king), every step a whole frame; the figure is the frames a second while the pieces glide
// (the goal is at least 20). In the same run, the start position's plain frame rate.
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/tests/builddatafolder.h"
#include "app/chess/classicalposition.h"
#include "app/chess/moveparser.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fischer - Addison, US Open 1957: its 71 half-moves (captures, checks, castling long).
constexpr const char* kGlideGame =
    "e4 c6 Nc3 d5 Nf3 dxe4 Nxe4 Nf6 Nxf6+ exf6 Bc4 Bd6 Qe2+ Qe7 Qxe7+ Kxe7 d4 Bf5 Bb3 Re8 "
    "Be3 Kf8 O-O-O Nd7 c4 Rad8 Bc2 Bxc2 Kxc2 f5 Rhe1 f4 Bd2 Nf6 Ne5 g5 f3 Nh5 Ng4 Kg7 "
    "Bc3 Kg6 Rxe8 Rxe8 c5 Bb8 d5 cxd5 Rxd5 f5 Ne5+ Bxe5 Rxe5 Nf6 Rxe8 Nxe8 Be5 Kh5 Kd3 g4 "
    "b4 a6 a4 gxf3 gxf3 Kh4 b5 axb5 a5 Kh3 c6";

// The game's moves completed on the positions they are played in.
std::vector<Move> GlideGameMoves() {
    ClassicalPosition position;
    position.SetStartPosition();
    MoveParser parser;
    std::vector<Move> moves;
    std::istringstream tokens(kGlideGame);
    for (std::string token; tokens >> token;) {
        Move move;
        if (parser.ParseMove(token, position, move) != MoveParser::kFound)
            break;
        moves.push_back(move);
        position.DoMove(move);
    }
    return moves;
}

struct GlideBenchSetup {
    GlideBenchSetup() {
        previous = plat::SetUiService(&ui);
        boarddxtesting::UseBuildsDataFolder();
        scenery.Designs().emplace("staunton", MaterialParams(SString("staunton")));
        scenery.Current = SString("staunton");
        SetDXRuntime(&runtime);
    }
    ~GlideBenchSetup() {
        SetDXRuntime(nullptr);
        boarddxtesting::ForgetBuildsDataFolder();
        plat::SetUiService(previous);
    }
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    FeedBackManager feedback;
    DXRuntime runtime;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

void BM_GameReplayedWithGlides(benchmark::State& state) {
    GlideBenchSetup setup;
    BoardDXWin window;
    window.SetDesignSettings(&setup.view);
    window.SetClientSize(640, 480);
    const std::vector<Move> moves = GlideGameMoves();
    if (!window.Start() || !window.HasPieceMeshes() || moves.size() < 71) {
        state.SkipWithError("no OpenGL 3.3 core on EGL, no piece meshes or no game");
        return;
    }
    double glideSeconds = 0;
    int glideFrames = 0;
    for (auto _ : state) {
        ClassicalPosition position;
        position.SetStartPosition();
        window.ShowBoard(position.GetBoard());
        for (const Move& move : moves) {
            const Board before = position.GetBoard();
            const int framesBefore = window.GetFrameCount();
            const auto began = std::chrono::steady_clock::now();
            window.GetScene().OnMovePlayed(move,
                                           BoardWindow3D::CastlingRookMove(before, move, false));
            glideSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            glideFrames += window.GetFrameCount() - framesBefore;
            position.DoMove(move);
            window.ShowBoard(position.GetBoard());
        }
    }
    state.counters["moves"] = double(moves.size());
    state.counters["glide frames/s"] = glideSeconds > 0 ? glideFrames / glideSeconds : 0;
    window.DestroyDevice();
}
BENCHMARK(BM_GameReplayedWithGlides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StauntonStartPositionFrame(benchmark::State& state) {
    GlideBenchSetup setup;
    BoardDXWin window;
    window.SetDesignSettings(&setup.view);
    window.SetClientSize(640, 480);
    if (!window.Start() || !window.HasPieceMeshes()) {
        state.SkipWithError("no OpenGL 3.3 core on EGL or no piece meshes");
        return;
    }
    ClassicalPosition position;
    position.SetStartPosition();
    window.ShowBoard(position.GetBoard());
    for (auto _ : state)
        benchmark::DoNotOptimize(window.DrawFrame());
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    window.DestroyDevice();
}
BENCHMARK(BM_StauntonStartPositionFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
