// The physics step of the 32 pieces of the start position: the board frame's pieces stepping
// their bodies in the scene's physics world and taking back the poses they are drawn with, and
// in the same run the bare engine program stepping the same 32 boxes (the goal: within 1.3
// times the bare program's step).
#include "app/boards/boarddx/chessmencontainer.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameboard.h"
#include "app/game/d3physics/tests/bareodescene.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The design folder of the build's pieces with "Physics" on, for the length of a benchmark.
struct PhysicsDesign {
    PhysicsDesign() {
        root = fs::temp_directory_path() / ("ardenix-physics-bench-" + std::to_string(getpid()));
        const fs::path folder = root / "3d/MATERIAL/bench/standard";
        fs::create_directories(folder);
        for (const char* colour : {"white", "black"})
            for (const char* kind : {"king", "queen", "knight", "bishop", "rook", "pawn"})
                fs::copy_file(fs::path(ARDENIX_3D_FOLDER) / "Pieces" /
                                  (std::string(colour) + "-" + kind + ".x"),
                              folder / (std::string(1, colour[0]) + kind + ".x"),
                              fs::copy_options::overwrite_existing);
        scenery.Designs().emplace("bench", MaterialParams(SString("bench")));
        scenery.Current = SString("bench");
        MaterialParams::GetCurrent(scenery).Physics = true;
    }
    ~PhysicsDesign() { fs::remove_all(root); }
    fs::path root;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

Board BenchStartBoard() {
    Board board;
    board.SetStart(0);
    return board;
}

// A frame's step: 20 ms, ten engine steps.
constexpr double kFrameSeconds = 0.02;

void BM_PiecePhysicsStep(benchmark::State& state) {
    PhysicsDesign design;
    PhysicsWorld world(nullptr);
    world.CreateGroundPlane();
    D3FrameBoard frame(nullptr, &design.view);
    frame.SetPhysicsWorld(&world);
    PieceContainer& pieces = frame.GetPieces();
    pieces.CreatePieceObjects();
    if (pieces.LoadPieceSet(nullptr, design.view, design.root) != 0) {
        state.SkipWithError("the build's pieces are missing");
        return;
    }
    frame.ShowPosition(BenchStartBoard());
    pieces.StepPhysics(kFrameSeconds); // builds the bodies
    for (auto _ : state)
        benchmark::DoNotOptimize(pieces.StepPhysics(kFrameSeconds));
    state.SetLabel("32 bodies, 10 engine steps a frame");
}

void BM_BareEnginePhysicsStep(benchmark::State& state) {
    PhysicsDesign design;
    D3FrameBoard frame(nullptr, &design.view);
    PieceContainer& pieces = frame.GetPieces();
    pieces.CreatePieceObjects();
    if (pieces.LoadPieceSet(nullptr, design.view, design.root) != 0) {
        state.SkipWithError("the build's pieces are missing");
        return;
    }
    BareOdeScene bare;
    const Board board = BenchStartBoard();
    for (int square = 0; square < 64; ++square) {
        const D3Object* mesh = board[square] ? pieces.GetCollisionMesh(board[square]) : nullptr;
        if (!mesh)
            continue;
        const Vector3 low = mesh->GetBoundsMin(), high = mesh->GetBoundsMax();
        const dxmath::Vector3f centre = pieces.SquareCentre(square);
        bare.AddBox(high[0] - low[0], high[1] - low[1], high[2] - low[2], centre.x, high[1] + 0.015,
                    centre.z);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.Step(kFrameSeconds));
    state.SetLabel("the same 32 boxes");
}

BENCHMARK(BM_PiecePhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEnginePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
