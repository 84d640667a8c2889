// Loading the 32 pieces of the opening position: from their ".rzx" caches and, the peer in
// the same run, from their ".x" files (parsing, optimising and writing the cache); and the
// shadow volumes a move rebuilds (its two squares, for a changed light).
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/shadowvolume.h"
#include "app/game/d3scene/tests/meshfixtures.h"
#include "platform/gl/recordingdevice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kSegments = 48;

// A folder with the pieces' ".x" files and, when asked, their caches.
struct PieceFolder {
    explicit PieceFolder(const char* tag) {
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-meshbench-" + std::string(tag) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (int piece = 0; piece < 32; ++piece) {
            paths.push_back(folder / ("piece" + std::to_string(piece) + ".x"));
            meshfixtures::WriteText(paths.back(),
                                    meshfixtures::XText(meshfixtures::Piece(
                                        meshfixtures::OpeningPieceKind(piece), kSegments, "")));
        }
    }
    ~PieceFolder() { std::filesystem::remove_all(folder); }
    void RemoveCaches() const {
        for (std::filesystem::path path : paths)
            std::filesystem::remove(path.replace_extension("rzx"));
    }
    std::filesystem::path folder;
    std::vector<std::filesystem::path> paths;
};

void LoadAll(const PieceFolder& pieces) {
    for (std::filesystem::path path : pieces.paths) {
        D3Object object;
        object.Create(nullptr, path, false);
        benchmark::DoNotOptimize(object.GetFaceCount());
    }
}

void BM_PiecesFromCaches(benchmark::State& state) {
    const PieceFolder pieces("cache");
    LoadAll(pieces);
    for (auto _ : state)
        LoadAll(pieces);
}
BENCHMARK(BM_PiecesFromCaches)->Unit(benchmark::kMillisecond);

void BM_PiecesFromXFiles(benchmark::State& state) {
    const PieceFolder pieces("x");
    for (auto _ : state) {
        state.PauseTiming();
        pieces.RemoveCaches();
        state.ResumeTiming();
        LoadAll(pieces);
    }
}
BENCHMARK(BM_PiecesFromXFiles)->Unit(benchmark::kMillisecond);

void BM_MoveRebuildsTwoSquares(benchmark::State& state) {
    const PieceFolder pieces("volumes");
    std::vector<std::unique_ptr<D3Object>> objects;
    for (std::filesystem::path path : pieces.paths) {
        objects.push_back(std::make_unique<D3Object>());
        objects.back()->Create(nullptr, path, false);
    }
    auto log = std::make_shared<plat::gl::CallLog>();
    plat::gl::RecordingDevice device(log, plat::gl::AdapterScript::DefaultCaps(), {});
    ShadowVolume volumes;
    float light = 1;
    for (auto _ : state) {
        // e2-e4 and back: the king's pawn's two squares, each with a changed key.
        light = light == 1 ? 0.9f : 1;
        volumes.Build(&device, *objects[4], 0.3f, light, 0.2f, 1, 4);
        volumes.Build(&device, *objects[4], 0.3f, light, 0.2f, 3, 4);
        log->Clear();
    }
}
BENCHMARK(BM_MoveRebuildsTwoSquares)->Unit(benchmark::kMicrosecond);

} // namespace
