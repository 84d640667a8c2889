#pragma once
// ShadowVolume: the stencil shadow volumes of the pieces on the 3-D board, one per square.
// A square's volume is the silhouette of the mesh standing on it seen from the light, every
// silhouette edge extruded away from the light into two triangles. A square is rebuilt only
// when its light vector or its mesh changes, so a move rebuilds only the squares it touches.
// The caller sets the stencil and colour-write states around Render.
#include "app/game/d3scene/d3object.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ShadowVolume {
public:
    static constexpr int kSquares = 64;
    // Positions a square's store starts with room for; it grows beyond as a mesh needs.
    static constexpr std::size_t kInitialPositions = 65535;

    ShadowVolume();
    virtual ~ShadowVolume();
    ShadowVolume(const ShadowVolume&) = delete;
    ShadowVolume& operator=(const ShadowVolume&) = delete;

    // Every square empty and without vertex buffer; the keys stay.
    virtual void ReleaseAll();
    // The square's volume empty; its buffer and its key stay.
    virtual void Clear(int row, int column);
    // The character subsystem's volumes; none here.
    virtual plat::gl::Result BuildCharacterVolumes(plat::gl::Device* device, const void* meshes,
                                                   float x, float y, float z);
    // Rebuilds the square's volume for the mesh and the light vector (x, y, z) unless both are
    // those of its last build; without a device only the key is remembered.
    virtual plat::gl::Result Build(plat::gl::Device* device, const D3Object& mesh, float x, float y,
                                   float z, int row, int column);
    virtual plat::gl::Result RenderCharacterVolumes(plat::gl::Device* device);
    // Draws the square's volume as a triangle list (nothing when it is empty).
    virtual plat::gl::Result Render(plat::gl::Device* device, int row, int column);
    virtual void ReleaseAllVolumes();

    std::uint32_t GetVertexCount(int row, int column) const;
    const std::vector<Vector3>& GetPositions(int row, int column) const;
    plat::gl::VertexBuffer* GetVertexBuffer(int row, int column) const;
    // How many volumes were rebuilt since construction.
    int GetBuildCount() const { return buildCount; }

private:
    struct Square {
        std::vector<Vector3> positions;
        std::uint32_t vertexCount = 0;
        std::unique_ptr<plat::gl::VertexBuffer> vertexBuffer;
        Vector3 lastLight{};
        const SceneMesh* lastMesh = nullptr;
    };
    using Edge = std::pair<std::uint16_t, std::uint16_t>;
    struct EdgeList {
        std::vector<Edge> edges;
        std::unordered_map<std::uint32_t, std::size_t> places;
    };
    static void AddEdge(EdgeList& list, std::uint16_t a, std::uint16_t b);
    static bool Valid(int row, int column);

    std::array<Square, kSquares> squares;
    int buildCount = 0;
};
