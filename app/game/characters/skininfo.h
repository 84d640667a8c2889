#pragma once
// SkinInfo: the bones of a skinned mesh as its file gives them: each bone's frame name, the
// offset matrix from the mesh's space into the bone's and the vertices it moves with their
// weights. It blends the bind-pose vertices into the drawn ones (linear-blend skinning on the
// processor): every vertex becomes the weighted sum of its position under each of its bones'
// transforms, its normal likewise and made unit again; a vertex no bone moves keeps its place.
#include "app/game/d3scene/scenemesh.h"
#include "app/game/d3scene/xfilereader.h"
#include "app/game/direct3d/dxmath.h"

#include <cstdint>
#include <string>
#include <vector>

class SkinInfo {
public:
    struct Bone {
        std::string name;
        dxmath::Matrix offset = dxmath::Matrix::Identity();
        std::vector<std::uint32_t> vertices;
        std::vector<float> weights;
    };

    SkinInfo() = default;
    explicit SkinInfo(const std::vector<XSkinWeights>& bones);

    std::uint32_t GetNumBones() const { return std::uint32_t(bones.size()); }
    const std::string& GetBoneName(std::uint32_t bone) const { return bones[bone].name; }
    const dxmath::Matrix& GetBoneOffsetMatrix(std::uint32_t bone) const {
        return bones[bone].offset;
    }
    const Bone& GetBone(std::uint32_t bone) const { return bones[bone]; }

    // Writes the positions (and normals, when both formats have them) of source, transformed
    // by one matrix per bone, into destination. False when the meshes differ in vertex count
    // or a bone names a vertex beyond them.
    bool UpdateSkinnedMesh(const dxmath::Matrix* boneTransforms, const SceneMesh& source,
                           SceneMesh& destination) const;

private:
    std::vector<Bone> bones;
};
