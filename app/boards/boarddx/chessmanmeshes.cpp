/*
 * Turns the perspective board's piece models into triangle meshes in board units and saves them as
 * ".x" files. WriteAll goes through each kind in both colours; MakeMesh builds the solid, converts
 * its vertices, splits its faces into triangles and then smooths the normals, which needs the
 * finished triangle list. The helpers share no state beyond the mesh they are handed.
 */
#include "app/boards/boarddx/chessmanmeshes.h"

#include "app/game/d3scene/d3object.h"
#include "app/game/scene/d3scenereader.h"

#include <cmath>

namespace chessmanmeshes {

namespace {

// Indexed by the numeric value of PieceModel in FileName, so the order here must follow the enum's
// values.
constexpr const char* kNames[] = {"king", "queen", "knight", "bishop", "rook", "pawn"};
constexpr PieceModel kKinds[] = {PieceModel::King,   PieceModel::Queen, PieceModel::Knight,
                                 PieceModel::Bishop, PieceModel::Rook,  PieceModel::Pawn};

// The models stand on z = 0 with z upwards; the board's meshes stand on y = 0 with y upwards.
std::array<float, 3> BoardPoint(double x, double y, double z) {
    // Swapping y and z mirrors the model, which reverses the turning sense of its faces;
    // AddTriangle therefore checks each triangle anew. A model point (0, 0, 10) becomes (0, 1.3,
    // 0).
    return {float(x) * kScale, float(z) * kScale, float(y) * kScale};
}

std::array<float, 3> Minus(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

std::array<float, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Adds the triangle so that it turns counter-clockwise about the outward normal.
void AddTriangle(XFileMesh& mesh, int a, int b, int c, const std::array<float, 3>& outward) {
    const auto& positions = mesh.positions;
    const std::array<float, 3> normal =
        Cross(Minus(positions[std::size_t(b)], positions[std::size_t(a)]),
              Minus(positions[std::size_t(c)], positions[std::size_t(a)]));
    // A negative dot product means the corners turn the wrong way, and exchanging two of them
    // reverses the turn. A triangle without area gives 0 and keeps its order.
    if (Dot(normal, outward) < 0)
        std::swap(b, c);
    mesh.triangles.push_back({a, b, c});
}

// Each vertex's normal: the sum of its triangles' normals, of unit length.
void SmoothNormals(XFileMesh& mesh) {
    mesh.normals.assign(mesh.positions.size(), std::array<float, 3>{});
    for (const auto& t : mesh.triangles) {
        const std::array<float, 3> normal =
            Cross(Minus(mesh.positions[std::size_t(t[1])], mesh.positions[std::size_t(t[0])]),
                  Minus(mesh.positions[std::size_t(t[2])], mesh.positions[std::size_t(t[0])]));
        // The cross product is left unnormalised, so its length, twice the triangle's area, lets
        // larger triangles weigh more in the shared vertex's normal.
        for (const int corner : t)
            for (std::size_t k = 0; k < 3; ++k)
                mesh.normals[std::size_t(corner)][k] += normal[k];
    }
    for (auto& n : mesh.normals) {
        const float length = std::sqrt(Dot(n, n));
        // A vertex in no triangle, or whose normals cancel out, has length 0; it gets the upward
        // normal instead of a division by zero.
        if (length > 0)
            n = {n[0] / length, n[1] / length, n[2] / length};
        else
            n = {0, 1, 0};
    }
}

} // namespace

std::string FileName(PieceModel kind, bool black) {
    return std::string(black ? "black-" : "white-") + kNames[static_cast<int>(kind)] + ".x";
}

XFileMesh MakeMesh(PieceModel kind, bool black) {
    D3SceneReader reader;
    const std::unique_ptr<D3Solid> solid = BuildPieceModel(reader, kind, kMeridians, 2);
    // Must come before the face loop, which reads each face.normal as the outward direction.
    solid->ComputeCentroidsAndNormals();
    XFileMesh mesh;
    for (const D3Vertex& v : solid->vertices)
        mesh.positions.push_back(BoardPoint(v.x, v.y, v.z));
    for (const D3Face& face : solid->faces) {
        const D3Vector& n = face.normal;
        // The same y and z swap as for the points, but without kScale, since only the sign of the
        // dot product matters.
        const std::array<float, 3> outward{float(n.x), float(n.z), float(n.y)};
        AddTriangle(mesh, face.index[0], face.index[1], face.index[2], outward);
        // A four-cornered face is cut along the diagonal from corner 0 to corner 2.
        if (face.count == 4)
            AddTriangle(mesh, face.index[0], face.index[2], face.index[3], outward);
    }
    SmoothNormals(mesh);
    mesh.colour = black ? std::array<float, 4>{0.16f, 0.12f, 0.1f, 1}
                        : std::array<float, 4>{0.98f, 0.97f, 0.94f, 1};
    mesh.power = 30;
    return mesh;
}

bool WriteAll(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = true;
    for (const PieceModel kind : kKinds)
        for (const bool black : {false, true}) {
            const std::filesystem::path file = folder / FileName(kind, black);
            // Reading the mesh once writes its cache beside it, which the board then reads.
            D3Object mesh;
            // With written last, the remaining meshes are still attempted after a failure, while
            // one failure keeps the result false.
            written = WriteXFile(file, MakeMesh(kind, black)) && mesh.LoadFromX(file) && written;
        }
    return written;
}

} // namespace chessmanmeshes
