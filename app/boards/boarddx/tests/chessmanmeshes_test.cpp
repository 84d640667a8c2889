// The chessmen's meshes the build makes from the perspective board's piece models: each a
// closed surface whose triangles all turn about their outward normals, standing on the board,
// in its colour; and the twelve files with their caches written into a folder.
#include "app/boards/boarddx/chessmanmeshes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace {

// The signed volume the triangles enclose with the origin: it grows with each triangle that
// turns outwards and shrinks with each one turned inwards.
double SignedVolume(const XFileMesh& mesh) {
    double volume = 0;
    for (const auto& t : mesh.triangles) {
        const auto& a = mesh.positions[std::size_t(t[0])];
        const auto& b = mesh.positions[std::size_t(t[1])];
        const auto& c = mesh.positions[std::size_t(t[2])];
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) /
                  6;
    }
    return volume;
}

struct MeshCase {
    PieceModel kind;
    const char* white;
    const char* black;
    std::size_t positions, triangles;
    double volume;
    // The sum of the vertex normals: upright, and for the turned pieces centred on the axis.
    std::array<double, 3> normalSum;
};

// Each piece model's mesh, known from the models: its size, its enclosed volume (all
// triangles turned outwards), no edge run twice the same way (the triangles agree in their
// turn), standing on y = 0 with unit normals of a known sum, in its colour.
TEST(ChessmanMeshes, EachPieceIsItsModelTurnedOutwardsOnTheBoardInItsColour) {
    const MeshCase cases[] = {
        {PieceModel::King, "white-king.x", "black-king.x", 223, 414, 0.064825, {0, 46.09274, 0}},
        {PieceModel::Queen, "white-queen.x", "black-queen.x", 235, 450, 0.063295, {0, 61.25325, 0}},
        {PieceModel::Knight,
         "white-knight.x",
         "black-knight.x",
         187,
         306,
         0.039211,
         {0.22599, 58.75664, -3.14150}},
        {PieceModel::Bishop,
         "white-bishop.x",
         "black-bishop.x",
         217,
         414,
         0.034774,
         {0, 42.94754, 0}},
        {PieceModel::Rook, "white-rook.x", "black-rook.x", 217, 378, 0.037013, {0, 59.16440, 0}},
        {PieceModel::Pawn, "white-pawn.x", "black-pawn.x", 163, 306, 0.020068, {0, 28.29270, 0}},
    };
    for (const MeshCase& c : cases)
        for (const bool black : {false, true}) {
            const std::string name = black ? c.black : c.white;
            EXPECT_EQ(chessmanmeshes::FileName(c.kind, black), name);
            const XFileMesh mesh = chessmanmeshes::MakeMesh(c.kind, black);
            EXPECT_EQ(mesh.positions.size(), c.positions) << name;
            EXPECT_EQ(mesh.triangles.size(), c.triangles) << name;
            EXPECT_NEAR(SignedVolume(mesh), c.volume, 2e-6) << name;
            std::set<std::pair<int, int>> edges;
            for (const auto& t : mesh.triangles)
                for (std::size_t k = 0; k < 3; ++k)
                    EXPECT_TRUE(edges.insert({t[k], t[(k + 1) % 3]}).second) << name;
            float lowest = 1;
            for (const auto& p : mesh.positions)
                lowest = std::min(lowest, p[1]);
            EXPECT_EQ(lowest, 0.0f) << name;
            ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
            for (const auto& n : mesh.normals)
                EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-4f) << name;
            std::array<double, 3> sum{};
            for (const auto& n : mesh.normals)
                for (std::size_t k = 0; k < 3; ++k)
                    sum[k] += n[k];
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(sum[k], c.normalSum[k], 2e-4) << name << " normals' sum " << k;
            EXPECT_EQ(mesh.colour, black ? (std::array<float, 4>{0.16f, 0.12f, 0.1f, 1})
                                         : (std::array<float, 4>{0.98f, 0.97f, 0.94f, 1}))
                << name;
        }
}

// The twelve meshes are written with the caches the board reads; a folder that cannot be
// made writes none and says so.
TEST(ChessmanMeshes, AllTwelveAreWrittenWithTheirCachesAndAFolderThatCannotBeMadeFails) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-chessmanmeshes-" + std::to_string(getpid()));
    fs::remove_all(root);
    ASSERT_TRUE(chessmanmeshes::WriteAll(root / "Pieces"));
    int written = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "Pieces")) {
        if (entry.path().extension() != ".x")
            continue;
        ++written;
        fs::path cache = entry.path();
        EXPECT_TRUE(fs::exists(cache.replace_extension(".rzx"))) << entry.path();
    }
    EXPECT_EQ(written, 12);
    std::ofstream(root / "file") << "a file where the folder should be";
    EXPECT_FALSE(chessmanmeshes::WriteAll(root / "file"));
    fs::remove_all(root);
}

} // namespace
