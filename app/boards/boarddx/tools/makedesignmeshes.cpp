// Writes the meshes of the accelerated board's designs into the design folders below the
// "3d/MATERIAL" folder named on the command line: the board slabs with their textured tops,
// Staunton's sides and surrounding sphere, the environment spheres of Air and Vexmor, Chrome's
// plane beneath the board, Glass's board of glass blocks and the flat pieces of the symbol
// designs, and the designs' piece sets: the program's chessmen scaled to the designs' squares
// of 2.6, wrapped in a white or a black texture. The build runs it to fill the program's 3-D
// data folder; the textures the meshes name are made beside them by the build's image tool.
#include "app/boards/boarddx/chessmanmeshes.h"
#include "app/game/d3scene/d3object.h"
#include "app/game/d3scene/xfilewriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

namespace fs = std::filesystem;

// The board's half side and the thickness of its slab, for a square of 2.6.
constexpr float kBoardHalf = 11.4f;
constexpr float kSlab = 0.6f;

void AddQuad(XFileMesh& mesh, std::array<float, 3> a, std::array<float, 3> b,
             std::array<float, 3> c, std::array<float, 3> d, std::array<float, 3> normal,
             std::array<float, 2> uvA, std::array<float, 2> uvC) {
    const int first = int(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    mesh.texCoords.insert(mesh.texCoords.end(), {uvA, {uvC[0], uvA[1]}, uvC, {uvA[0], uvC[1]}});
    mesh.triangles.push_back({first, first + 1, first + 2});
    mesh.triangles.push_back({first, first + 2, first + 3});
}

// A box from (x0, y0, z0) to (x1, y1, z1): the top carries the whole texture, the sides its
// first column.
void AddBox(XFileMesh& mesh, float x0, float y0, float z0, float x1, float y1, float z1) {
    AddQuad(mesh, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0}, {0, 1},
            {1, 0});
    const std::array<float, 2> rim{0, 0.02f}, rimEnd{0.02f, 0};
    AddQuad(mesh, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1}, rim, rimEnd);
    AddQuad(mesh, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {0, 0, 1}, rim, rimEnd);
    AddQuad(mesh, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0}, rim, rimEnd);
    AddQuad(mesh, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}, rim, rimEnd);
}

XFileMesh Slab(const std::string& texture, float half = kBoardHalf) {
    XFileMesh mesh;
    mesh.texture = texture;
    AddBox(mesh, -half, -kSlab, -half, half, -0.001f, half);
    return mesh;
}

// A sphere seen from inside (normals inwards), its texture wrapped once around.
XFileMesh InsideSphere(const std::string& texture, float radius, int rings, int segments) {
    XFileMesh mesh;
    mesh.texture = texture;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const double theta = std::numbers::pi * r / rings;
            const double phi = 2 * std::numbers::pi * s / segments;
            const std::array<float, 3> n{float(std::sin(theta) * std::cos(phi)),
                                         float(std::cos(theta)),
                                         float(std::sin(theta) * std::sin(phi))};
            mesh.positions.push_back({n[0] * radius, n[1] * radius, n[2] * radius});
            mesh.normals.push_back({-n[0], -n[1], -n[2]});
            mesh.texCoords.push_back({float(s) / segments, float(r) / rings});
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * (segments + 1) + s, b = a + segments + 1;
            mesh.triangles.push_back({a, a + 1, b});
            mesh.triangles.push_back({a + 1, b + 1, b});
        }
    return mesh;
}

// The four side walls around the block under the board.
XFileMesh Sides(const std::string& texture) {
    XFileMesh mesh;
    mesh.texture = texture;
    const float h = kBoardHalf + 0.05f, top = -kSlab, bottom = -3.0f;
    AddQuad(mesh, {-h, bottom, -h}, {-h, top, -h}, {h, top, -h}, {h, bottom, -h}, {0, 0, -1},
            {0, 1}, {1, 0});
    AddQuad(mesh, {h, bottom, h}, {h, top, h}, {-h, top, h}, {-h, bottom, h}, {0, 0, 1}, {0, 1},
            {1, 0});
    AddQuad(mesh, {-h, bottom, h}, {-h, top, h}, {-h, top, -h}, {-h, bottom, -h}, {-1, 0, 0},
            {0, 1}, {1, 0});
    AddQuad(mesh, {h, bottom, -h}, {h, top, -h}, {h, top, h}, {h, bottom, h}, {1, 0, 0}, {0, 1},
            {1, 0});
    return mesh;
}

// 64 glass blocks, each square its own slightly raised block.
XFileMesh GlassBlocks(const std::string& texture) {
    XFileMesh mesh = Slab(texture);
    const float s = 2.652f;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const float x0 = s * float(file - 4) + 0.04f, z0 = s * float(rank - 4) + 0.04f;
            const int first = int(mesh.positions.size());
            AddBox(mesh, x0, -0.05f, z0, x0 + s - 0.08f, 0.0f, z0 + s - 0.08f);
            // Every block shows its own square of the board texture on top.
            const float u0 = (float(rank) * s + 0.04f + kBoardHalf - 4 * s) / (2 * kBoardHalf);
            const float v0 = (float(file) * s + 0.04f + kBoardHalf - 4 * s) / (2 * kBoardHalf);
            const float du = (s - 0.08f) / (2 * kBoardHalf);
            mesh.texCoords[std::size_t(first)] = {u0, 1 - v0};
            mesh.texCoords[std::size_t(first + 1)] = {u0 + du, 1 - v0};
            mesh.texCoords[std::size_t(first + 2)] = {u0 + du, 1 - v0 - du};
            mesh.texCoords[std::size_t(first + 3)] = {u0, 1 - v0 - du};
        }
    return mesh;
}

// A flat round token of the radius and height, its top showing the texture.
XFileMesh Token(const std::string& texture, float radius, float height) {
    XFileMesh mesh;
    mesh.texture = texture;
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kSegments;
        const double b = 2 * std::numbers::pi * (i + 1) / kSegments;
        const std::array<float, 3> pa{float(std::cos(a)) * radius, 0, float(std::sin(a)) * radius};
        const std::array<float, 3> pb{float(std::cos(b)) * radius, 0, float(std::sin(b)) * radius};
        AddQuad(mesh, pa, {pa[0], height, pa[2]}, {pb[0], height, pb[2]}, pb,
                {float(std::cos(a)), 0, float(std::sin(a))}, {0, 0}, {0.01f, 0.01f});
        const int first = int(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(),
                              {{0, height, 0}, {pb[0], height, pb[2]}, {pa[0], height, pa[2]}});
        mesh.normals.insert(mesh.normals.end(), {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
        mesh.texCoords.insert(mesh.texCoords.end(),
                              {{0.5f, 0.5f},
                               {0.5f + float(std::cos(b)) / 2, 0.5f + float(std::sin(b)) / 2},
                               {0.5f + float(std::cos(a)) / 2, 0.5f + float(std::sin(a)) / 2}});
        mesh.triangles.push_back({first, first + 1, first + 2});
    }
    return mesh;
}

// Writes the mesh and its cache file.
bool Write(const fs::path& folder, const std::string& name, const XFileMesh& mesh) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::remove(fs::path(folder / name).replace_extension("rzx"), error);
    // Reading the mesh once writes its cache beside it, which the designs then read (made
    // here, so that no two readers make it at once).
    D3Object object;
    return WriteXFile(folder / name, mesh) && object.LoadFromX(folder / name);
}

// The chessmen are modelled for squares of one unit; the designs' squares are 2.6.
constexpr float kPieceScale = 2.6f;

// A chessman of the designs: scaled to their squares, its texture wrapped around it.
XFileMesh DesignPiece(PieceModel kind, bool black) {
    XFileMesh mesh = chessmanmeshes::MakeMesh(kind, black);
    float top = 0.001f;
    for (auto& p : mesh.positions) {
        for (float& c : p)
            c *= kPieceScale;
        top = std::max(top, p[1]);
    }
    mesh.texCoords.clear();
    for (const auto& p : mesh.positions)
        mesh.texCoords.push_back(
            {float(std::atan2(p[2], p[0]) / (2 * std::numbers::pi) + 0.5), 1 - p[1] / top});
    mesh.texture = black ? "black.bmp" : "white.bmp";
    mesh.colour = {1, 1, 1, 1};
    return mesh;
}

// The twelve pieces into the folder.
bool WritePieceSet(const fs::path& folder) {
    struct Named {
        PieceModel kind;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {PieceModel::King, "king"},     {PieceModel::Queen, "queen"},
        {PieceModel::Knight, "knight"}, {PieceModel::Bishop, "bishop"},
        {PieceModel::Rook, "rook"},     {PieceModel::Pawn, "pawn"}};
    for (const Named& piece : kNames)
        for (const bool black : {false, true}) {
            if (!Write(folder, std::string(black ? "b" : "w") + piece.name + ".x",
                       DesignPiece(piece.kind, black)))
                return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s material-folder\n", argv[0]);
        return 2;
    }
    const fs::path material = argv[1];
    bool ok = Write(material / "staunton", "board.x", Slab("boardmesh.jpg")) &&
              Write(material / "staunton", "side.x", Sides("side.bmp")) &&
              Write(material / "staunton", "sphere.x", InsideSphere("sky.jpg", 150, 12, 24)) &&
              Write(material / "air", "environmentsphere.x",
                    InsideSphere("environment.jpg", 140, 12, 24)) &&
              Write(material / "vexmor", "environmentsphere.x",
                    InsideSphere("environment.jpg", 120, 12, 24)) &&
              Write(material / "chrome", "board.x", Slab("boardmesh.bmp")) &&
              Write(material / "chrome", "plane.x", Slab("plane.bmp", 60)) &&
              Write(material / "egypt", "board.x", Slab("boardmesh.jpg")) &&
              Write(material / "woodalternative", "board.x", Slab("boardmesh.jpg")) &&
              Write(material / "glass", "board.x", GlassBlocks("boardmesh.tga")) &&
              Write(material / "ice", "board.x", Slab("boardmesh.tga")) &&
              Write(material / "sculpture", "board.x", Slab("boardmesh.jpg"));
    for (const char* design : {"air", "chrome", "egypt", "ice", "marble", "metal", "sculpture",
                               "simple", "vexmor", "wood", "woodalternative"})
        ok = ok && WritePieceSet(material / design / "standard");
    for (const char* quality : {"standard", "low", "high", "standard/collision"})
        ok = ok && WritePieceSet(material / "staunton" / quality);
    ok = ok && WritePieceSet(material / "glass" / "standard");
    // The symbol pieces: tokens whose height grows with the piece's rank.
    static constexpr const char* kKinds[] = {"king", "queen", "rook", "bishop", "knight", "pawn"};
    for (int k = 0; k < 6 && ok; ++k)
        for (const char* colour : {"w", "b"}) {
            const float height = 0.25f + 0.08f * float(5 - k);
            const XFileMesh token =
                Token(std::string(colour) + kKinds[k] + ".bmp", 0.95f - 0.05f * float(k), height);
            ok = Write(material / "symbolswood" / "standard",
                       std::string(colour) + kKinds[k] + ".x", token);
        }
    if (!ok) {
        std::fprintf(stderr, "%s: the design meshes could not be written into %s\n", argv[0],
                     argv[1]);
        return 1;
    }
    return 0;
}
