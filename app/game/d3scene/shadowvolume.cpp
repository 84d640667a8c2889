/*
 * Picks the faces of a mesh that pass a test against the light vector, finds their outline and
 * keeps the walls drawn from it for each board square. Build feeds the picked faces' edges to
 * AddEdge, turns each remaining edge into six positions and records their number; Render later
 * hands those positions to the device. Both use the same 64 entries, picked by row * 8 + column,
 * so a square shows nothing until Build has filled it. Squares off the board are ignored or
 * answered with an empty value.
 */
#include "app/game/d3scene/shadowvolume.h"

#include <algorithm>

namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// The getter returns a reference, so the answer for a square off the board needs an object that
// outlives the call.
const std::vector<Vector3> kNoPositions;

} // namespace

ShadowVolume::ShadowVolume() {
    // Clearing a vector keeps its capacity, so later builds reuse this room and the reserve in
    // Build matters only for larger volumes.
    for (Square& square : squares)
        square.positions.reserve(kInitialPositions);
    ReleaseAll();
}

ShadowVolume::~ShadowVolume() = default;

// Both numbers are checked, not just the index: row 0, column 8 would give 8, which is row 1,
// column 0.
bool ShadowVolume::Valid(int row, int column) {
    return row >= 0 && row < 8 && column >= 0 && column < 8;
}

void ShadowVolume::ReleaseAll() {
    for (Square& square : squares) {
        square.vertexCount = 0;
        square.positions.clear();
        square.vertexBuffer.reset();
    }
}

void ShadowVolume::ReleaseAllVolumes() {
    ReleaseAll();
}

void ShadowVolume::Clear(int row, int column) {
    if (Valid(row, column)) {
        squares[std::size_t(row * 8 + column)].vertexCount = 0;
        squares[std::size_t(row * 8 + column)].positions.clear();
    }
}

plat::gl::Result ShadowVolume::BuildCharacterVolumes(plat::gl::Device*, const void*, float, float,
                                                     float) {
    return plat::gl::kOk;
}

plat::gl::Result ShadowVolume::RenderCharacterVolumes(plat::gl::Device*) {
    return plat::gl::kOk;
}

// Edges shared by two counted faces cancel (the last entry moves into the place of the one
// removed); the silhouette edges remain. The place of every held edge is kept by its key, so a
// large mesh costs no search.
void ShadowVolume::AddEdge(EdgeList& list, std::uint16_t a, std::uint16_t b) {
    // The smaller vertex goes in the upper 16 bits, so direction does not matter: (3, 1) and (1,
    // 3) both give 65539.
    const auto key = [](const Edge& e) {
        return std::min(e.first, e.second) * 65536u + std::max(e.first, e.second);
    };
    const auto found = list.places.find(key({a, b}));
    if (found == list.places.end()) {
        list.places.emplace(key({a, b}), list.edges.size());
        list.edges.emplace_back(a, b);
        return;
    }
    const std::size_t place = found->second;
    list.places.erase(found);
    // With edges A, B, C, removing A leaves C, B and C's place becomes 0. When the removed edge is
    // itself the last, this step must be skipped, or its erased key would be entered again.
    if (place + 1 != list.edges.size()) {
        list.edges[place] = list.edges.back();
        list.places[key(list.edges[place])] = place;
    }
    list.edges.pop_back();
}

plat::gl::Result ShadowVolume::Build(plat::gl::Device* device, const D3Object& mesh, float x,
                                     float y, float z, int row, int column) {
    if (!Valid(row, column))
        return plat::gl::kOk;
    Square& square = squares[std::size_t(row * 8 + column)];
    const Vector3 light{x, y, z};
    // The mesh is compared by address, not by content.
    if (square.lastLight == light && square.lastMesh == mesh.GetMesh())
        return plat::gl::kOk;
    square.lastLight = light;
    square.lastMesh = mesh.GetMesh();
    if (!device)
        return plat::gl::kOk;
    ++buildCount;
    square.vertexBuffer.reset();
    square.positions.clear();
    square.vertexCount = 0;

    const std::vector<float>& positions = mesh.GetPositions();
    const std::vector<std::uint16_t>& indices = mesh.GetIndices();
    const std::size_t vertexTotal = positions.size() / 3;
    auto position = [&](std::uint16_t i) {
        return Vector3{positions[std::size_t(i) * 3], positions[std::size_t(i) * 3 + 1],
                       positions[std::size_t(i) * 3 + 2]};
    };
    EdgeList list;
    list.edges.reserve(std::size_t(mesh.GetFaceCount()) * 3);
    for (std::size_t f = 0; f + 2 < indices.size() && f / 3 < mesh.GetFaceCount(); f += 3) {
        const std::uint16_t i0 = indices[f], i1 = indices[f + 1], i2 = indices[f + 2];
        if (i0 >= vertexTotal || i1 >= vertexTotal || i2 >= vertexTotal)
            continue;
        const Vector3 a = Minus(position(i2), position(i1));
        const Vector3 b = Minus(position(i1), position(i0));
        // For corners (0,0,0), (1,0,0), (0,1,0) this order of operands gives the normal (0,0,-1);
        // swapping them would pick the opposite faces.
        const Vector3 n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                        a[0] * b[1] - a[1] * b[0]};
        // The light is used as a direction, the same for the whole mesh. Faces edge-on to it count
        // too, as the product is then 0.
        if (n[0] * x + n[1] * y + n[2] * z >= 0) {
            AddEdge(list, i0, i1);
            AddEdge(list, i1, i2);
            AddEdge(list, i2, i0);
        }
    }
    // The walls are ten times as long as the light vector: with light (0,1,0), a point at height 2
    // gets its far point at -8.
    const Vector3 extrusion{10 * x, 10 * y, 10 * z};
    square.positions.reserve(list.edges.size() * 6);
    for (const auto& [a, b] : list.edges) {
        const Vector3 p = position(a), q = position(b);
        const Vector3 pFar = Minus(p, extrusion), qFar = Minus(q, extrusion);
        square.positions.insert(square.positions.end(), {p, q, pFar, q, qFar, pFar});
    }
    square.vertexCount = std::uint32_t(square.positions.size());
    // A failure here still returns kOk; without a buffer, Render skips the square.
    if (device->CreateVertexBuffer(square.vertexCount * 12, square.vertexBuffer) < 0)
        square.vertexBuffer.reset();
    return plat::gl::kOk;
}

plat::gl::Result ShadowVolume::Render(plat::gl::Device* device, int row, int column) {
    if (!device || !Valid(row, column))
        return plat::gl::kOk;
    const Square& square = squares[std::size_t(row * 8 + column)];
    if (square.vertexCount == 0 || !square.vertexBuffer)
        return plat::gl::kOk;
    device->SetStreamSource(0, square.vertexBuffer.get(), 0, 12);
    std::vector<plat::gl::SceneVertex> triangles;
    triangles.reserve(square.vertexCount);
    for (const Vector3& p : square.positions)
        triangles.push_back({p[0], p[1], p[2], 0, 0, 0, 0, 0});
    device->DrawSceneTriangles(triangles.data(), square.vertexCount);
    return plat::gl::kOk;
}

std::uint32_t ShadowVolume::GetVertexCount(int row, int column) const {
    return Valid(row, column) ? squares[std::size_t(row * 8 + column)].vertexCount : 0;
}

const std::vector<Vector3>& ShadowVolume::GetPositions(int row, int column) const {
    return Valid(row, column) ? squares[std::size_t(row * 8 + column)].positions : kNoPositions;
}

plat::gl::VertexBuffer* ShadowVolume::GetVertexBuffer(int row, int column) const {
    return Valid(row, column) ? squares[std::size_t(row * 8 + column)].vertexBuffer.get() : nullptr;
}
