#pragma once
// SceneMirror: the mirroring table top of the character rooms. The scene is drawn a second
// time, as seen in the mirror, into a 1024 x 1024 render target; the mirror's quad (its four
// corners, texture coordinates (1, 0), (0, 0), (0, 1), (1, 1)) then shows that picture on the
// table, blended over it. The mirror's visible mesh ("Mirror.x" in the design's folder) is
// optional: without it the off-screen pass still runs but nothing is drawn on the table. A
// render target that cannot be made switches the mirror off for the life of the scene.
#include "app/game/d3scene/d3object.h"
#include "app/game/direct3d/dxmath.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <filesystem>
#include <memory>

class SceneMirror {
public:
    // The render target's side, the far plane of the mirror's camera, the mirror mesh's
    // vertex format and the colour of its first material.
    static constexpr std::uint32_t kRenderSize = 1024;
    static constexpr float kFarPlane = 350;
    static constexpr std::uint32_t kMeshFormat = 338;
    static constexpr float kMeshGrey = 31.0f / 255;

    // A mirror of the mesh file, on when enabled (the design's "MirrorTable"), with the
    // corners of its quad in order.
    SceneMirror(std::filesystem::path meshFile, bool enabled, const dxmath::Vector3f& corner1,
                const dxmath::Vector3f& corner2, const dxmath::Vector3f& corner3,
                const dxmath::Vector3f& corner4);
    ~SceneMirror();
    SceneMirror(const SceneMirror&) = delete;
    SceneMirror& operator=(const SceneMirror&) = delete;

    // The visible mesh when its file exists (else none).
    plat::gl::Result InitDeviceObjects(plat::gl::Device* device);
    // The render target with its 16-bit depth; a failure switches the mirror off and is
    // answered.
    plat::gl::Result RestoreDeviceObjects(plat::gl::Device* device);
    plat::gl::Result InvalidateDeviceObjects();
    plat::gl::Result DeleteDeviceObjects();

    // Draws into the render target from here to EndScene, through the mirror's camera for
    // the eye at the matrix's translation; nothing when off.
    plat::gl::Result BeginScene(plat::gl::Device* device, const plat::gl::Matrix& eyeMatrix);
    void EndScene(plat::gl::Device* device);
    // Set when the eye looks at the mirror's back (it cannot be seen this frame).
    bool IsHidden() const { return hidden; }
    // The mirror's picture on the table: added to what lies beneath (Draw) or blended by its
    // colour (DrawShadowMapped, the shadow-map mode's); nothing when off.
    void Draw(plat::gl::Device* device);
    void DrawShadowMapped(plat::gl::Device* device);

    bool IsEnabled() const { return enabled; }
    bool HasMesh() const { return mesh && mesh->GetMesh(); }
    const dxmath::Vector3f& GetNormal() const { return normal; }
    const dxmath::Vector3f& GetSide() const { return side; }
    const std::array<float, 4>& GetPlane() const { return plane; }
    const plat::gl::Matrix& GetReflection() const { return reflection; }
    const plat::gl::Matrix& GetFrame() const { return frame; }
    float GetNear() const { return nearPlane; }
    const std::array<plat::gl::SceneVertex, 4>& GetQuad() const { return quad; }
    plat::gl::Texture* GetTexture() const { return texture.get(); }
    // The mirror camera's view and projection of the last BeginScene.
    const plat::gl::Matrix& GetView() const { return view; }
    const plat::gl::Matrix& GetProjection() const { return projection; }

private:
    void DrawWithBlend(plat::gl::Device* device, std::uint32_t source, std::uint32_t destination);

    std::filesystem::path meshFile;
    bool enabled;
    bool hidden = false;
    std::array<plat::gl::SceneVertex, 4> quad{};
    std::array<dxmath::Vector3f, 4> corners{};
    dxmath::Vector3f normal;
    dxmath::Vector3f side;
    dxmath::Vector3f up{0, 1, 0};
    std::array<float, 4> plane{};
    plat::gl::Matrix reflection = plat::gl::Matrix::Identity();
    plat::gl::Matrix frame = plat::gl::Matrix::Identity();
    float nearPlane = 0;
    std::unique_ptr<D3Object> mesh;
    std::unique_ptr<plat::gl::Texture> texture;
    std::unique_ptr<plat::gl::Texture> depth;
    plat::gl::Texture* previousTarget = nullptr;
    plat::gl::Texture* previousDepth = nullptr;
    plat::gl::Matrix previousView = plat::gl::Matrix::Identity();
    plat::gl::Matrix previousProjection = plat::gl::Matrix::Identity();
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    plat::gl::Matrix projection = plat::gl::Matrix::Identity();
};
