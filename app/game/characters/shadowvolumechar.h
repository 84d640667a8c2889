#pragma once
// ShadowVolumeChar: the scene's stencil shadow volumes of the pieces, and besides them those of
// the character's meshes, so that the animated opponent casts its shadow like the pieces. For
// each mesh slot the silhouette edges seen from the light are extruded away from it into two
// triangles each. A slot is rebuilt only when its mesh's first vertex has moved, so a character
// standing still costs no rebuild; the light alone does not rebuild it.
#include "app/game/d3scene/shadowvolume.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class D3Char;

class ShadowVolumeChar : public ShadowVolume {
public:
    static constexpr std::size_t kMeshSlots = 100;
    // At most 65535 volume vertices a slot: 10922 silhouette edges.
    static constexpr std::uint32_t kMaxSlotVertices = 65535;

    ShadowVolumeChar();
    ~ShadowVolumeChar() override;

    // Rebuilds the volumes of the character's meshes that moved, for the light vector.
    plat::gl::Result BuildCharacterVolume(plat::gl::Device* device, D3Char* character, float x,
                                          float y, float z);
    // Draws every slot's volume as a triangle list; the scene sets the stencil states.
    plat::gl::Result RenderCharacterVolume(plat::gl::Device* device);
    // The pieces' volumes, then every slot emptied and its buffer released.
    void ReleaseAllBuffers();

    // The base's hooks: the meshes are the character's (a D3Char).
    plat::gl::Result BuildCharacterVolumes(plat::gl::Device* device, const void* meshes, float x,
                                           float y, float z) override;
    plat::gl::Result RenderCharacterVolumes(plat::gl::Device* device) override;
    void ReleaseAllVolumes() override;

    std::uint32_t GetSlotVertexCount(std::size_t slot) const;
    const std::vector<float>& GetSlotVertices(std::size_t slot) const;
    plat::gl::VertexBuffer* GetSlotBuffer(std::size_t slot) const;

private:
    struct Slot {
        std::vector<float> vertices;
        std::uint32_t count = 0;
        std::unique_ptr<plat::gl::VertexBuffer> buffer;
        // The first vertex of the mesh the volume was last built from.
        std::array<float, 3> remembered{};
        bool built = false;
    };
    void BuildSlot(plat::gl::Device* device, Slot& slot, std::uint32_t vertexCount,
                   std::uint32_t triangleCount, const float* vertices, const std::uint16_t* indices,
                   float x, float y, float z);

    std::array<Slot, kMeshSlots> slots;
};
