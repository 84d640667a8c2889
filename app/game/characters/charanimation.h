#pragma once
// CharAnimation: the skinned mesh of one 3-D character: the frame hierarchy of bones with its
// mesh containers loaded from the character's ".x" file, and the workspace for skinning on
// the processor. After every change of the bones' combined matrices UpdateFrames re-skins each
// skinned mesh, rewriting its drawn vertices only when a bone transform changed. Render draws
// the hierarchy on the device through the run-time object (fixed function or the scene
// effect) in an opaque and a transparent pass; HitTest names the frame a ray hits.
//
// Walk order everywhere: a frame's own mesh containers in their chain, then its sibling, then
// its first child.
#include "app/game/characters/charmeshcontainer.h"
#include "app/game/characters/d3frameex.h"
#include "framework/base/sstring.h"
#include "platform/gl/graphicsdevice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One mesh container's picking copy, as CollectPickingMeshes hands it out.
struct PickingMeshRecord {
    std::uint32_t vertexCount = 0;
    std::uint32_t faceCount = 0;
    const float* positions = nullptr;
    const std::uint16_t* indices = nullptr;
};

class CharAnimation {
public:
    CharAnimation() = default;
    ~CharAnimation();
    CharAnimation(const CharAnimation&) = delete;
    CharAnimation& operator=(const CharAnimation&) = delete;

    // Loads the hierarchy of the ".x" file; always 0, a failure is shown and leaves no frames.
    plat::gl::Result Load(plat::gl::Device* device, const std::string& path);
    // The folder the model's texture names are looked up in first (empty: the media folders
    // only); the process's current directory plays no part.
    void SetTextureFolder(const std::string& folder) { textureFolder = folder; }
    const std::string& GetTextureFolder() const { return textureFolder; }
    // Destroys the whole hierarchy.
    void Release();
    // Points every skinned container's bones at the combined matrices of their frames.
    plat::gl::Result SetupBoneMatrixPointers(D3FrameEx* frame);
    // Makes the bind-pose copy and the workspace of a skinned container.
    plat::gl::Result GenerateSkinnedMesh(plat::gl::Device* device, CharMeshContainer* container);
    // Re-skins every mesh container from the frame on.
    int UpdateFrames(D3FrameEx* frame, const dxmath::Matrix* parentMatrix = nullptr);
    plat::gl::Result UpdateSkinnedMesh(CharMeshContainer* container);

    void Render(plat::gl::Device* device, D3FrameEx* frame, plat::gl::Texture* environmentTexture,
                dxmath::Matrix matrix, bool opaqueOnly);
    void DrawFrame(plat::gl::Device* device, D3FrameEx* frame,
                   plat::gl::Texture* environmentTexture, bool transparent, bool opaqueOnly);
    plat::gl::Result DrawMeshContainer(plat::gl::Device* device, CharMeshContainer* container,
                                       plat::gl::Texture* environmentTexture, bool transparent,
                                       bool opaqueOnly);
    void DrawSubsetWithMaterial(plat::gl::Device* device, plat::gl::Texture* texture,
                                const SceneMesh& mesh, std::uint32_t subset, bool reflective,
                                const plat::gl::Material& material, bool opaqueOnly);
    void SetEffect(bool on, plat::gl::Effect* sceneEffect, const dxmath::Matrix& matrix0,
                   const dxmath::Matrix& view, const dxmath::Matrix& matrix2,
                   plat::gl::Texture* cube);
    // The shadow pass's state as the character hands it on: mode 1 draws through the effect.
    void SetPassMatrices(std::int32_t mode, plat::gl::Effect* sceneEffect,
                         const dxmath::Matrix& matrix0, const dxmath::Matrix& view,
                         const dxmath::Matrix& matrix2, plat::gl::Texture* cube) {
        SetEffect(mode == 1, sceneEffect, matrix0, view, matrix2, cube);
    }

    // True when the ray hits a face of a mesh below the frame; the first named frame hit
    // becomes the hit-frame name (unchanged when nothing is hit).
    bool HitTest(D3FrameEx* frame, const dxmath::Vector3f& rayDirection,
                 const dxmath::Vector3f& rayOrigin);
    bool HitTestMeshContainer(CharMeshContainer* container, const dxmath::Vector3f& rayDirection,
                              const dxmath::Vector3f& rayOrigin);
    void RefreshPickingCopy(CharMeshContainer* container);
    void RefreshPickingCopies(D3FrameEx* frame);
    // Appends a record per mesh container, in walk order, while count is below capacity.
    void CollectPickingMeshes(D3FrameEx* frame, PickingMeshRecord* records, std::size_t capacity,
                              std::size_t& count);

    D3FrameEx* GetRootFrame() const { return rootFrame; }
    CharMeshContainer* GetFirstMeshContainer() const { return firstMeshContainer; }
    const SString& GetHitFrameName() const { return hitFrameName; }
    std::uint32_t GetBoneMatricesMax() const { return boneMatricesMax; }
    bool IsShadingPass() const { return shadingPass; }

private:
    template <typename Step> void WalkContainers(D3FrameEx* frame, const Step& step);
    bool CopyForPicking(CharMeshContainer* container);

    D3FrameEx* rootFrame = nullptr;
    CharMeshContainer* firstMeshContainer = nullptr;
    std::uint32_t boneMatricesMax = 0;
    std::vector<dxmath::Matrix> boneMatrices;
    SString hitFrameName;
    std::string textureFolder;
    bool useEffect = false;
    plat::gl::Effect* effect = nullptr;
    dxmath::Matrix effectMatrix0 = dxmath::Matrix::Identity();
    dxmath::Matrix viewMatrix = dxmath::Matrix::Identity();
    dxmath::Matrix effectMatrix2 = dxmath::Matrix::Identity();
    plat::gl::Texture* cubeTexture = nullptr;
    bool shadingPass = false;
};
