/*
 * Keeps the bones in the order given and blends a source mesh into a destination mesh of equal
 * size. UpdateSkinnedMesh checks everything first, then sums the weighted results bone by bone in
 * scratch arrays, and writes the destination last, so a false return leaves it untouched.
 */
#include "app/game/characters/skininfo.h"

#include <cmath>
#include <cstring>

namespace {

Vector3 SkinTransformPoint(const Vector3& p, const dxmath::Matrix& m) {
    return {p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0],
            p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1],
            p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + m.m[3][2]};
}

// Leaves out the translation row, since a direction must not shift with the bone's place.
Vector3 SkinTransformNormal(const Vector3& n, const dxmath::Matrix& m) {
    return {n[0] * m.m[0][0] + n[1] * m.m[1][0] + n[2] * m.m[2][0],
            n[0] * m.m[0][1] + n[1] * m.m[1][1] + n[2] * m.m[2][1],
            n[0] * m.m[0][2] + n[1] * m.m[1][2] + n[2] * m.m[2][2]};
}

} // namespace

SkinInfo::SkinInfo(const std::vector<XSkinWeights>& given) {
    for (const XSkinWeights& weights : given) {
        Bone& bone = bones.emplace_back();
        bone.name = weights.boneName;
        std::memcpy(bone.offset.m, weights.offset.data(), sizeof bone.offset.m);
        bone.vertices = weights.vertices;
        bone.weights = weights.weights;
    }
}

// The stored offsets are not applied here, so boneTransforms must already include them, one matrix
// per bone in the bones' order.
bool SkinInfo::UpdateSkinnedMesh(const dxmath::Matrix* boneTransforms, const SceneMesh& source,
                                 SceneMesh& destination) const {
    const std::uint32_t count = source.GetVertexCount();
    if (destination.GetVertexCount() != count)
        return false;
    for (const Bone& bone : bones)
        for (const std::uint32_t vertex : bone.vertices)
            if (vertex >= count)
                return false;
    const bool normals = source.HasNormals() && destination.HasNormals();
    std::vector<Vector3> positions(count), turned(normals ? count : 0);
    // Tells a vertex without bones from one whose weighted sum happens to be zero.
    std::vector<bool> moved(count);
    for (std::size_t b = 0; b < bones.size(); ++b) {
        const Bone& bone = bones[b];
        for (std::size_t k = 0; k < bone.vertices.size(); ++k) {
            const std::uint32_t v = bone.vertices[k];
            const float w = bone.weights[k];
            const Vector3 p = SkinTransformPoint(source.GetPosition(v), boneTransforms[b]);
            // Weights of 0.75 and 0.25 on x values 4 and 8 give 3 + 2 = 5. The sum is not divided
            // by the total weight, so a vertex's weights should add up to 1.
            for (std::size_t a = 0; a < 3; ++a)
                positions[v][a] += w * p[a];
            if (normals) {
                const Vector3 n = SkinTransformNormal(source.GetNormal(v), boneTransforms[b]);
                for (std::size_t a = 0; a < 3; ++a)
                    turned[v][a] += w * n[a];
            }
            moved[v] = true;
        }
    }
    for (std::uint32_t v = 0; v < count; ++v) {
        destination.SetPosition(v, moved[v] ? positions[v] : source.GetPosition(v));
        if (!normals)
            continue;
        Vector3 n = moved[v] ? turned[v] : source.GetNormal(v);
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A zero normal is written as it is, avoiding a division by zero.
        if (length > 0)
            n = {n[0] / length, n[1] / length, n[2] / length};
        destination.SetNormal(v, n);
    }
    return true;
}
