#pragma once
// CharMeshContainer: one mesh of a character's frame as the hierarchy loader builds it: its
// materials and textures per subset, and for a skinned mesh the bind-pose copy skinning reads,
// the drawn mesh it writes, the bones' matrix pointers and transforms, and the copies of the
// skinned positions and faces that picking tests.
#include "app/game/characters/skininfo.h"
#include "app/game/d3scene/scenemesh.h"
#include "app/game/d3scene/xfilereader.h"
#include "app/game/direct3d/dxmath.h"
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class CharMeshContainer {
public:
    static constexpr std::uint32_t kPlainMesh = 1;

    SString name;
    std::uint32_t meshType = 0;
    // Skinned: the bind-pose copy skinning reads; rigid: the drawn mesh.
    std::shared_ptr<SceneMesh> sourceMesh;
    // One per subset; their texture names are cleared once the textures are loaded.
    std::vector<LoadedMaterial> materials;
    std::uint32_t materialCount = 0;
    // Three entries per face: the neighbouring face across each edge, or 0xFFFFFFFF.
    std::vector<std::uint32_t> adjacency;
    std::shared_ptr<SkinInfo> skinInfo;
    CharMeshContainer* nextMeshContainer = nullptr;
    // Owned by the run-time object's texture cache.
    std::vector<plat::gl::Texture*> textures;
    std::vector<std::unique_ptr<plat::gl::Texture>> bumpTextures;
    // Skinned: the mesh that receives the skinned vertices and is drawn.
    std::shared_ptr<SceneMesh> skinnedMesh;
    std::vector<const dxmath::Matrix*> boneMatrixPointers;
    std::vector<dxmath::Matrix> boneTransforms;
    std::vector<dxmath::Matrix> previousBoneTransforms;
    std::vector<AttributeRange> attributeTable;
    std::vector<float> pickPositions;
    std::vector<std::uint16_t> pickIndices;
    std::uint32_t pickVertexCount = 0;
    std::uint32_t pickFaceCount = 0;
    bool skinChanged = false;
    // How often skinning rewrote the drawn vertices.
    std::uint32_t skinWrites = 0;
};
