/*
 * Keeps a triangle mesh as one packed byte array of vertex records plus index and attribute
 * arrays, and reshapes it in memory. Create sets the format and sizes that the per-vertex getters
 * and setters rely on to find their bytes. Clone and TessellateNPatches build a second mesh
 * through Create and hand it over only when it is complete, while Optimise rewrites its own
 * arrays. Optimise and TessellateNPatches end by rebuilding the attribute table, which goes stale
 * when indices or attributes are edited from outside. DrawSubset reads the attributes directly and
 * needs neither the table nor sorted faces.
 */
#include "app/game/d3scene/scenemesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// The number of texture coordinate pairs sits in bits 8 to 11: 0x102 gives 1.
std::uint32_t TexCount(std::uint32_t format) {
    return (format & kFormatTexCountMask) >> kFormatTexCountShift;
}

Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

} // namespace

// Every pair of texture coordinates adds 8 bytes. For 0x152 the sum is 12 + 12 + 4 + 8 = 36, for
// 0x102 it is 12 + 8 = 20.
std::uint32_t GetFormatVertexSize(std::uint32_t format) {
    std::uint32_t size = (format & kFormatPosition) ? 12 : 0;
    if (format & kFormatNormal)
        size += 12;
    if (format & kFormatDiffuse)
        size += 4;
    return size + 8 * TexCount(format);
}

bool SceneMesh::Create(std::uint32_t faces, std::uint32_t vertexTotal, std::uint32_t meshOptions,
                       std::uint32_t vertexFormat) {
    *this = SceneMesh{};
    // Indices are held as 32-bit words either way; the option only decides how many vertices are
    // allowed.
    const bool wide = (meshOptions & kMeshIndices32) != 0;
    if (!(vertexFormat & kFormatPosition) || faces == 0 || vertexTotal == 0 ||
        (!wide && vertexTotal > kMaxIndex16Vertices))
        return false;
    format = vertexFormat;
    options = meshOptions;
    vertexSize = GetFormatVertexSize(vertexFormat);
    vertexCount = vertexTotal;
    vertices.assign(std::size_t(vertexTotal) * vertexSize, 0);
    indices.assign(std::size_t(faces) * 3, 0);
    attributes.assign(faces, 0);
    return true;
}

// The byte offset in a vertex of a part: kFormatPosition, kFormatNormal, kFormatDiffuse or
// kFormatTexCountMask (the first texture coordinate pair).
std::uint32_t SceneMesh::PartOffset(std::uint32_t part) const {
    std::uint32_t offset = 12;
    if (part == kFormatPosition)
        return 0;
    if (part == kFormatNormal)
        return offset;
    if (format & kFormatNormal)
        offset += 12;
    if (part == kFormatDiffuse)
        return offset;
    if (format & kFormatDiffuse)
        offset += 4;
    return offset;
}

// The float data lives in a byte array, so it is copied with memcpy rather than read through a
// float pointer. The vertex number is not checked; callers keep it below vertexCount.
Vector3 SceneMesh::GetPosition(std::uint32_t vertex) const {
    Vector3 value{};
    std::memcpy(value.data(), &vertices[std::size_t(vertex) * vertexSize], 12);
    return value;
}

void SceneMesh::SetPosition(std::uint32_t vertex, const Vector3& position) {
    std::memcpy(&vertices[std::size_t(vertex) * vertexSize], position.data(), 12);
}

// A format without normals yields zeros, which lets DrawSubset fill its vertices without asking
// about the format.
Vector3 SceneMesh::GetNormal(std::uint32_t vertex) const {
    Vector3 value{};
    if (format & kFormatNormal)
        std::memcpy(value.data(),
                    &vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatNormal)], 12);
    return value;
}

void SceneMesh::SetNormal(std::uint32_t vertex, const Vector3& normal) {
    if (format & kFormatNormal)
        std::memcpy(&vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatNormal)],
                    normal.data(), 12);
}

std::array<float, 2> SceneMesh::GetTexCoord(std::uint32_t vertex) const {
    std::array<float, 2> value{};
    if (TexCount(format) > 0)
        std::memcpy(value.data(),
                    &vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatTexCountMask)],
                    8);
    return value;
}

void SceneMesh::SetTexCoord(std::uint32_t vertex, const std::array<float, 2>& uv) {
    if (TexCount(format) > 0)
        std::memcpy(&vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatTexCountMask)],
                    uv.data(), 8);
}

std::uint32_t SceneMesh::GetColour(std::uint32_t vertex) const {
    std::uint32_t value = 0;
    if (format & kFormatDiffuse)
        std::memcpy(&value,
                    &vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatDiffuse)], 4);
    return value;
}

void SceneMesh::SetColour(std::uint32_t vertex, std::uint32_t argb) {
    if (format & kFormatDiffuse)
        std::memcpy(&vertices[std::size_t(vertex) * vertexSize + PartOffset(kFormatDiffuse)], &argb,
                    4);
}

// An empty mesh cannot be cloned, since Create refuses zero faces, and a mesh of more than 65535
// vertices cannot be cloned to 16-bit indices. The attribute table stays valid in the copy because
// faces and vertices keep their numbers.
std::unique_ptr<SceneMesh> SceneMesh::Clone(std::uint32_t newOptions,
                                            std::uint32_t newFormat) const {
    auto copy = std::make_unique<SceneMesh>();
    if (!copy->Create(GetFaceCount(), vertexCount, newOptions, newFormat))
        return nullptr;
    copy->indices = indices;
    copy->attributes = attributes;
    copy->attributeTable = attributeTable;
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        copy->SetPosition(v, GetPosition(v));
        if (format & newFormat & kFormatNormal)
            copy->SetNormal(v, GetNormal(v));
        if (format & newFormat & kFormatDiffuse)
            copy->SetColour(v, GetColour(v));
        if (TexCount(format) > 0 && TexCount(newFormat) > 0)
            copy->SetTexCoord(v, GetTexCoord(v));
    }
    return copy;
}

// Works in two passes: sum the face normals at each vertex, then scale the sums to unit length.
// Existing normals are overwritten.
bool SceneMesh::ComputeNormals() {
    if (!(format & kFormatNormal))
        return false;
    std::vector<Vector3> sums(vertexCount, Vector3{});
    for (std::size_t f = 0; f + 2 < indices.size(); f += 3) {
        const std::uint32_t a = indices[f], b = indices[f + 1], c = indices[f + 2];
        // A face with an index out of range is left out, as its index would reach past the sums
        // and the vertex records.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const Vector3 pa = GetPosition(a);
        // The cross product's length is twice the triangle's area, which gives the area weighting
        // without extra work. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), so the order of the
        // corners decides which side the normal points to.
        const Vector3 n = Cross(Subtract(GetPosition(b), pa), Subtract(GetPosition(c), pa));
        for (const std::uint32_t v : {a, b, c})
            for (int k = 0; k < 3; ++k)
                sums[v][std::size_t(k)] += n[std::size_t(k)];
    }
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        Vector3 n = sums[v];
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // An unused vertex, or one whose face normals cancel out, has a zero sum; it keeps a zero
        // normal instead of being divided by zero.
        if (length > 0)
            n = {n[0] / length, n[1] / length, n[2] / length};
        SetNormal(v, n);
    }
    return true;
}

bool SceneMesh::Optimise() {
    // Checked before anything is changed, because the loop below uses each index unchecked to
    // address newIndex and the vertex records.
    if (std::any_of(indices.begin(), indices.end(),
                    [this](std::uint32_t i) { return i >= vertexCount; }))
        return false;
    std::vector<std::uint32_t> order(GetFaceCount());
    std::iota(order.begin(), order.end(), 0u);
    // The sort works on face numbers, so indices and attributes can be rearranged together
    // afterwards. Attributes {1, 0, 1} give the order 1, 0, 2; stability keeps face 0 ahead of
    // face 2.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return attributes[a] < attributes[b];
    });
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    std::vector<std::uint32_t> newIndex(vertexCount, kUnused);
    std::vector<std::uint32_t> sortedIndices;
    std::vector<std::uint32_t> sortedAttributes;
    std::vector<std::uint8_t> packed;
    sortedIndices.reserve(indices.size());
    sortedAttributes.reserve(order.size());
    std::uint32_t used = 0;
    for (const std::uint32_t face : order) {
        sortedAttributes.push_back(attributes[face]);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t old = indices[std::size_t(face) * 3 + std::size_t(k)];
            // The first use of a vertex gives it the next free number and appends its record, so a
            // record's place in packed always matches its new number. Later uses only look the
            // number up. If the faces use vertices 7, 3, 7, they become 0, 1, 0.
            if (newIndex[old] == kUnused) {
                newIndex[old] = used++;
                const auto* record = &vertices[std::size_t(old) * vertexSize];
                packed.insert(packed.end(), record, record + vertexSize);
            }
            sortedIndices.push_back(newIndex[old]);
        }
    }
    indices = std::move(sortedIndices);
    attributes = std::move(sortedAttributes);
    vertices = std::move(packed);
    vertexCount = used;
    BuildAttributeTable();
    return true;
}

// Starts a new range whenever the attribute differs from the previous face's. In an unsorted mesh
// an attribute may therefore get several ranges: {0, 1, 0} gives three.
void SceneMesh::BuildAttributeTable() {
    attributeTable.clear();
    for (std::uint32_t face = 0; face < GetFaceCount(); ++face) {
        if (attributeTable.empty() || attributeTable.back().attributeId != attributes[face])
            attributeTable.push_back({attributes[face], face, 0, 0, 0});
        attributeTable.back().faceCount++;
    }
    // The vertex range spans the lowest to the highest index used, so it can include vertices the
    // subset does not use and overlap other ranges. Indices 4, 9 and 6 give start 4 and count 6.
    // Each range has at least one face, so low and high are set from real indices.
    for (AttributeRange& range : attributeTable) {
        std::uint32_t low = vertexCount, high = 0;
        for (std::uint32_t face = range.faceStart; face < range.faceStart + range.faceCount; ++face)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = indices[std::size_t(face) * 3 + std::size_t(k)];
                low = std::min(low, v);
                high = std::max(high, v);
            }
        range.vertexStart = low;
        range.vertexCount = high + 1 - low;
    }
}

// Builds the finer mesh in a separate object and replaces this one only at the end, so a failure
// on the way leaves the mesh as it was. Each source face gets its own block of perFace vertices,
// and neighbouring faces share none in the result.
bool SceneMesh::TessellateNPatches(std::uint32_t segments) {
    if (segments == 0)
        return false;
    // A triangular grid with segments + 1 points along each side: 2 segments give 3 * 4 / 2 = 6
    // points per face.
    const std::uint32_t perFace = (segments + 1) * (segments + 2) / 2;
    // Counted in 64 bits so the product cannot wrap before it is compared. With 16-bit indices,
    // 10000 faces at 6 points need 60000 vertices and fit; at 10 points they need 100000 and are
    // refused.
    const std::uint64_t total = std::uint64_t(perFace) * GetFaceCount();
    const std::uint64_t limit =
        (options & kMeshIndices32) ? 0xFFFFFFFEull : std::uint64_t(kMaxIndex16Vertices);
    if (total > limit || total == 0)
        return false;
    SceneMesh result;
    if (!result.Create(GetFaceCount() * segments * segments, std::uint32_t(total), options, format))
        return false;
    const float step = 1.0f / float(segments);
    std::uint32_t faceOut = 0;
    for (std::uint32_t face = 0; face < GetFaceCount(); ++face) {
        const std::uint32_t base = face * perFace;
        const std::uint32_t* corner = &indices[std::size_t(face) * 3];
        if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount)
            return false;
        // The grid point (i, j): i steps from corner 0 towards corner 1, j towards corner 2.
        auto point = [&](std::uint32_t i, std::uint32_t j) {
            // Row j holds segments + 1 - j points, so the term j * (j - 1) / 2 takes off what the
            // earlier rows lack. With 2 segments the rows start at 0, 3 and 5.
            return base + j * (segments + 1) - j * (j - 1) / 2 + i;
        };
        for (std::uint32_t j = 0; j <= segments; ++j)
            for (std::uint32_t i = 0; i + j <= segments; ++i) {
                const float wb = float(i) * step, wc = float(j) * step, wa = 1 - wb - wc;
                std::uint8_t* out = &result.vertices[std::size_t(point(i, j)) * vertexSize];
                // All parts of a record are made of 4-byte units, so one loop blends positions,
                // normals and texture coordinates alike as floats. The three weights add up to 1,
                // and each corner point takes its own corner's values.
                for (std::uint32_t byte = 0; byte < vertexSize; byte += 4) {
                    float parts[3];
                    for (int k = 0; k < 3; ++k)
                        std::memcpy(&parts[k],
                                    &vertices[std::size_t(corner[k]) * vertexSize + byte], 4);
                    const float mixed = wa * parts[0] + wb * parts[1] + wc * parts[2];
                    std::memcpy(out + byte, &mixed, 4);
                }
                // The blend above also ran over the packed colour, where a float mix has no
                // meaning, so the first corner's colour replaces it.
                if (format & kFormatDiffuse)
                    result.SetColour(point(i, j), GetColour(corner[0]));
            }
        for (std::uint32_t j = 0; j < segments; ++j)
            for (std::uint32_t i = 0; i + j < segments; ++i) {
                const std::uint32_t tri[2][3] = {
                    {point(i, j), point(i + 1, j), point(i, j + 1)},
                    {point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)}};
                // Cells along the slanted edge have room for one triangle only. With 2 segments,
                // cell (0, 0) gives two and cells (1, 0) and (0, 1) one each: 4 in all, matching
                // segments * segments.
                for (int t = 0; t < (i + j + 1 < segments ? 2 : 1); ++t) {
                    std::copy(tri[t], tri[t] + 3, &result.indices[std::size_t(faceOut) * 3]);
                    result.attributes[faceOut++] = attributes[face];
                }
            }
    }
    // Replaces the blended normals. As source faces share no vertices here, each point's normal
    // comes from its own face alone.
    if (format & kFormatNormal)
        result.ComputeNormals();
    result.BuildAttributeTable();
    *this = std::move(result);
    return true;
}

bool SceneMesh::ComputeBoundingBox(Vector3& min, Vector3& max) const {
    if (vertexCount == 0)
        return false;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    // Without vertices, min and max are left untouched.
    min = max = GetPosition(0);
    for (std::uint32_t v = 1; v < vertexCount; ++v) {
        const Vector3 p = GetPosition(v);
        for (std::size_t k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], p[k]);
            max[k] = std::max(max[k], p[k]);
        }
    }
    return true;
}

// Expands the indexed faces into a plain list of three vertices per triangle. Nothing is drawn
// until the whole list is built, so a bad index fails the call before any output.
plat::gl::Result SceneMesh::DrawSubset(plat::gl::Device* device, std::uint32_t attribute) const {
    if (!device)
        return plat::gl::kInvalidCall;
    std::vector<plat::gl::SceneVertex> triangles;
    for (std::uint32_t face = 0; face < GetFaceCount(); ++face) {
        if (attributes[face] != attribute)
            continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = indices[std::size_t(face) * 3 + std::size_t(k)];
            if (v >= vertexCount)
                return plat::gl::kInvalidCall;
            const Vector3 p = GetPosition(v);
            const Vector3 n = GetNormal(v);
            const auto uv = GetTexCoord(v);
            triangles.push_back({p[0], p[1], p[2], n[0], n[1], n[2], uv[0], uv[1]});
        }
    }
    if (triangles.empty())
        return plat::gl::kOk;
    return device->DrawSceneTriangles(triangles.data(), std::uint32_t(triangles.size()));
}
