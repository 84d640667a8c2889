#pragma once
// TexturedQuad: a square with one texture drawn in the 3-D scene, the base of the eyes' arrow
// markers. Its owner tells it the device (SetDevice), has it make its vertex buffer and texture
// there (CreateDeviceObjects) and releases both with DeleteDeviceObjects, the only place they
// go; the quad borrows the device and never releases it. The destructor ends only the texture
// path.
#include "framework/base/direntry.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>

class TexturedQuad {
public:
    // The corners' vertex: position, colour (ARGB) and texture coordinates, 24 bytes.
    struct Vertex {
        float x = 0, y = 0, z = 0;
        std::uint32_t colour = 0;
        float u = 0, v = 0;
    };
    static constexpr std::uint32_t kVertexFormat = 0x142;
    static constexpr std::uint32_t kVertexBufferBytes = 6 * 24;
    // LoadTexture's answer for a missing file.
    static constexpr plat::gl::Result kNoTextureFile = 1;

    // A quad of the texture file, without texture or vertex buffer.
    explicit TexturedQuad(const DirEntry& textureFile);
    virtual ~TexturedQuad();
    TexturedQuad(const TexturedQuad&) = delete;
    TexturedQuad& operator=(const TexturedQuad&) = delete;

    // Stores the device; nothing else changes (objects made on another device stay).
    void SetDevice(plat::gl::Device* value) { device = value; }
    // The vertex buffer of six vertices, then the texture; 0 (the texture's failure does not
    // stop the quad), kFail without a device.
    plat::gl::Result CreateDeviceObjects();
    // The texture of the file when it exists (its own format): the loading's result; 1 when
    // the file is missing.
    plat::gl::Result LoadTexture();
    // Takes a texture loaded by the owner in place of the file's.
    void SetTexture(std::unique_ptr<plat::gl::Texture> value) { texture = std::move(value); }
    // Releases the texture and the vertex buffer, each when held; always 0.
    std::int32_t DeleteDeviceObjects();

    plat::gl::Device* GetDevice() const { return device; }
    bool HasTexture() const { return texture != nullptr; }
    bool HasVertexBuffer() const { return vertexBuffer != nullptr; }
    const std::array<Vertex, 4>& GetCorners() const { return vertices; }
    // The world transform of the last draw.
    const plat::gl::Matrix& GetQuadWorld() const { return world; }

protected:
    std::array<Vertex, 4> vertices;
    std::unique_ptr<plat::gl::Texture> texture;
    std::unique_ptr<plat::gl::VertexBuffer> vertexBuffer;
    plat::gl::Device* device = nullptr;
    DirEntry textureFile;
    plat::gl::Matrix world = plat::gl::Matrix::Identity();
};
