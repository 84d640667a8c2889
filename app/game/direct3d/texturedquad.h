#pragma once
// TexturedQuad: a square with one texture drawn in the 3-D scene (the eyes' arrows). Its owner
// tells it the device, has it make its texture and vertex buffer there, and releases them with
// DeleteDeviceObjects; the quad borrows the device and never releases it.
#include "framework/base/direntry.h"
#include "platform/gl/graphicsdevice.h"

#include <memory>

class TexturedQuad {
public:
    explicit TexturedQuad(const DirEntry& texturePath) : texturePath(texturePath) {}
    ~TexturedQuad();
    TexturedQuad(const TexturedQuad&) = delete;
    TexturedQuad& operator=(const TexturedQuad&) = delete;

    // Stores the device; nothing else changes.
    void SetDevice(plat::gl::Device* value) { device = value; }
    // Makes the texture (from the texture path) and the vertex buffer on the device.
    plat::gl::Result InitDeviceObjects();
    // Releases the texture and the vertex buffer; always 0.
    std::int32_t DeleteDeviceObjects();
    // Draws the quad with the world matrix.
    plat::gl::Result Render(const plat::gl::Matrix& world);

    plat::gl::Device* GetDevice() const { return device; }
    bool HasTexture() const { return texture != nullptr; }
    bool HasVertexBuffer() const { return vertexBuffer != nullptr; }

private:
    std::unique_ptr<plat::gl::Texture> texture;
    std::unique_ptr<plat::gl::VertexBuffer> vertexBuffer;
    plat::gl::Device* device = nullptr;
    DirEntry texturePath;
};
