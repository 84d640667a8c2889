/*
 * Turns the character's meshes into shadow volumes and draws them, one slot per mesh.
 * BuildCharacterVolume fetches the meshes and hands each new or moved one to BuildSlot, which
 * collects the outline of the triangles facing the light and stretches it into side walls. The
 * walls stay in the slot as plain positions, so RenderCharacterVolume can draw them in later
 * frames without touching the character. The overrides at the end let the base class drive the
 * same steps.
 */
#include "app/game/characters/shadowvolumechar.h"

#include "app/game/characters/d3char.h"

#include <algorithm>
#include <utility>

namespace {

using CharEdge = std::pair<std::uint16_t, std::uint16_t>;

// Offers an edge: the same pair in either order already listed leaves the list (the last entry
// takes its place); otherwise it is appended.
void OfferCharEdge(std::vector<CharEdge>& edges, std::uint16_t a, std::uint16_t b) {
    // An edge shared by two offered triangles cancels out, so only the outline remains. Triangles
    // 0,1,2 and 2,1,3 share 1-2: the second offer removes it, and 0-1, 2-0, 1-3 and 3-2 are left.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if ((edges[i].first == a && edges[i].second == b) ||
            (edges[i].first == b && edges[i].second == a)) {
            edges[i] = edges.back();
            edges.pop_back();
            return;
        }
    }
    edges.emplace_back(a, b);
}

const std::vector<float> kNoCharVertices;

} // namespace

ShadowVolumeChar::ShadowVolumeChar() = default;

ShadowVolumeChar::~ShadowVolumeChar() = default;

plat::gl::Result ShadowVolumeChar::BuildCharacterVolume(plat::gl::Device* device, D3Char* character,
                                                        float x, float y, float z) {
    if (!device || !character)
        return plat::gl::kOk;
    std::vector<CharShadowMesh> meshes(kMeshSlots);
    std::size_t count = 0;
    character->GetShadowMeshes(meshes, count);
    for (std::size_t k = 0; k < count && k < kMeshSlots; ++k) {
        const CharShadowMesh& mesh = meshes[k];
        Slot& slot = slots[k];
        if (!mesh.vertices || mesh.vertexCount == 0)
            continue;
        const std::array<float, 3> first{mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]};
        // The built flag is needed besides the comparison: remembered starts as zeros, so a mesh
        // whose first vertex lies at the origin would otherwise never get its first volume.
        if (slot.built && first == slot.remembered)
            continue;
        slot.remembered = first;
        slot.built = true;
        BuildSlot(device, slot, mesh.vertexCount, mesh.triangleCount, mesh.vertices, mesh.indices,
                  x, y, z);
    }
    return plat::gl::kOk;
}

void ShadowVolumeChar::BuildSlot(plat::gl::Device* device, Slot& slot, std::uint32_t vertexCount,
                                 std::uint32_t triangleCount, const float* vertices,
                                 const std::uint16_t* indices, float x, float y, float z) {
    // Emptied before the index check, so a mesh without indices leaves an empty slot rather than
    // its old volume.
    slot.count = 0;
    slot.vertices.clear();
    slot.buffer.reset();
    if (!indices)
        return;
    auto at = [&](std::uint16_t i) {
        return std::array<float, 3>{vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]};
    };
    std::vector<CharEdge> edges;
    edges.reserve(std::size_t(triangleCount) * 3);
    for (std::uint32_t t = 0; t < triangleCount; ++t) {
        const std::uint16_t a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
        // Has to precede the reads through at(), which checks no range; a triangle with a bad
        // index is left out.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const auto pa = at(a), pb = at(b), pc = at(c);
        const float u[3] = {pc[0] - pb[0], pc[1] - pb[1], pc[2] - pb[2]};
        const float v[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                            u[0] * v[1] - u[1] * v[0]};
        // The vector x, y, z points towards the light. For corners (0,0,0), (1,0,0), (0,1,0) n is
        // (0,0,-1), so a light vector of (0,0,-1) gives 1 and the triangle counts as facing it.
        // Edge-on triangles, at exactly 0, count too.
        if (n[0] * x + n[1] * y + n[2] * z >= 0) {
            OfferCharEdge(edges, a, b);
            OfferCharEdge(edges, b, c);
            OfferCharEdge(edges, c, a);
        }
    }
    // The light vector is not normalised, so its length sets the reach: with (0,1,0) a corner at y
    // = 2 gets its far copy at y = -8.
    const float e[3] = {10 * x, 10 * y, 10 * z};
    const std::size_t kept = std::min<std::size_t>(edges.size(), kMaxSlotVertices / 6);
    slot.vertices.reserve(kept * 18);
    for (std::size_t i = 0; i < kept; ++i) {
        const auto p = at(edges[i].first), q = at(edges[i].second);
        const std::array<float, 3> pFar{p[0] - e[0], p[1] - e[1], p[2] - e[2]};
        const std::array<float, 3> qFar{q[0] - e[0], q[1] - e[1], q[2] - e[2]};
        // Two triangles, p-q-pFar and q-qFar-pFar, fill the wall between the edge and its far
        // copy.
        for (const auto& corner : {p, q, pFar, q, qFar, pFar})
            slot.vertices.insert(slot.vertices.end(), corner.begin(), corner.end());
    }
    slot.count = std::uint32_t(slot.vertices.size() / 3);
    // Each vertex takes 12 bytes, three floats: 4 edges make 24 vertices and 288 bytes. If
    // creation fails, count stays set without a buffer, which is why drawing tests both.
    if (slot.count > 0 && device->CreateVertexBuffer(slot.count * 12, slot.buffer) < 0)
        slot.buffer.reset();
}

plat::gl::Result ShadowVolumeChar::RenderCharacterVolume(plat::gl::Device* device) {
    if (!device)
        return plat::gl::kOk;
    std::vector<plat::gl::SceneVertex> triangles;
    for (const Slot& slot : slots) {
        if (slot.count == 0 || !slot.buffer)
            continue;
        device->SetStreamSource(0, slot.buffer.get(), 0, 12);
        triangles.clear();
        for (std::uint32_t i = 0; i < slot.count; ++i)
            triangles.push_back({slot.vertices[i * 3], slot.vertices[i * 3 + 1],
                                 slot.vertices[i * 3 + 2], 0, 0, 0, 0, 0});
        device->DrawSceneTriangles(triangles.data(), slot.count);
    }
    return plat::gl::kOk;
}

void ShadowVolumeChar::ReleaseAllBuffers() {
    ShadowVolume::ReleaseAll();
    for (Slot& slot : slots) {
        slot.count = 0;
        slot.vertices.clear();
        slot.buffer.reset();
        // Rebuilt at the next build, wherever the meshes stand.
        slot.built = false;
    }
}

plat::gl::Result ShadowVolumeChar::BuildCharacterVolumes(plat::gl::Device* device,
                                                         const void* meshes, float x, float y,
                                                         float z) {
    // The cast is unchecked: the pointer must have been a D3Char* when it became void*.
    return BuildCharacterVolume(device, static_cast<D3Char*>(const_cast<void*>(meshes)), x, y, z);
}

plat::gl::Result ShadowVolumeChar::RenderCharacterVolumes(plat::gl::Device* device) {
    return RenderCharacterVolume(device);
}

void ShadowVolumeChar::ReleaseAllVolumes() {
    ReleaseAllBuffers();
}

std::uint32_t ShadowVolumeChar::GetSlotVertexCount(std::size_t slot) const {
    return slot < kMeshSlots ? slots[slot].count : 0;
}

const std::vector<float>& ShadowVolumeChar::GetSlotVertices(std::size_t slot) const {
    // A reference needs an object that outlives the call, so a slot out of range yields the shared
    // empty vector.
    return slot < kMeshSlots ? slots[slot].vertices : kNoCharVertices;
}

plat::gl::VertexBuffer* ShadowVolumeChar::GetSlotBuffer(std::size_t slot) const {
    return slot < kMeshSlots ? slots[slot].buffer.get() : nullptr;
}
