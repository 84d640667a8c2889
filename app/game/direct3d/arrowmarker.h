#pragma once
// ArrowMarker: a small textured square that always faces the viewer, drawn at a point of the
// 3-D scene (the eyes' red and green arrows over the board's squares). Its owner tells it the
// device, has it make its vertex buffer and texture there, gives it the camera's view whenever
// the camera moves and releases its objects with DeleteDeviceObjects; the picture borrows the
// device and leaves the device's world transform as it found it.
#include "app/game/direct3d/orbitcamera.h"
#include "framework/base/direntry.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>

class ArrowMarker {
public:
    // The corners' vertex: position, colour (ARGB) and texture coordinates, 24 bytes.
    struct Vertex {
        float x = 0, y = 0, z = 0;
        std::uint32_t colour = 0;
        float u = 0, v = 0;
    };
    static constexpr std::uint32_t kVertexFormat = 0x142;
    static constexpr std::uint32_t kVertexBufferBytes = 6 * 24;
    // The half size of the square drawn and its colour (white, alpha 0x7F).
    static constexpr float kHalfSize = 0.1f;
    static constexpr std::uint32_t kDrawColour = 0x7FFFFFFF;
    // LoadTexture's answer for a missing file.
    static constexpr plat::gl::Result kNoTextureFile = 1;

    explicit ArrowMarker(const DirEntry& textureFile);
    ~ArrowMarker();
    ArrowMarker(const ArrowMarker&) = delete;
    ArrowMarker& operator=(const ArrowMarker&) = delete;

    // Stores the device; nothing else changes.
    void SetDevice(plat::gl::Device* value) { device = value; }
    // The vertex buffer of six vertices, then the texture; 0 (the texture's failure does not
    // stop the picture).
    plat::gl::Result CreateDeviceObjects();
    // The texture of the file when it exists (its own format): the loading's result; 1 when
    // the file is missing.
    plat::gl::Result LoadTexture();
    // Takes a texture its owner loaded (a picture format the picture's own loading does not
    // read).
    void SetTexture(std::unique_ptr<plat::gl::Texture> value) { texture = std::move(value); }
    // Releases the texture and the vertex buffer; always 0.
    std::int32_t DeleteDeviceObjects();
    // The camera's view matrix, which the square faces.
    void SetView(const OrbitCamera& camera) { view = camera.GetView(); }
    // Draws the square at (x, y, z) facing the camera; the world transform comes back as it
    // was, and the answer is that last call's.
    plat::gl::Result Render(float x, float y, float z);

    plat::gl::Device* GetDevice() const { return device; }
    bool HasTexture() const { return texture != nullptr; }
    bool HasVertexBuffer() const { return vertexBuffer != nullptr; }
    const std::array<Vertex, 4>& GetCorners() const { return vertices; }
    // The six vertices of the last Render, the two triangles' corners in drawing order.
    const std::array<Vertex, 6>& GetWrittenVertices() const { return written; }
    // The world transform of the last Render.
    const plat::gl::Matrix& GetMarkerWorld() const { return markerWorld; }

private:
    std::array<Vertex, 4> vertices;
    std::unique_ptr<plat::gl::Texture> texture;
    std::unique_ptr<plat::gl::VertexBuffer> vertexBuffer;
    plat::gl::Device* device = nullptr;
    DirEntry textureFile;
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    std::array<Vertex, 6> written{};
    plat::gl::Matrix markerWorld = plat::gl::Matrix::Identity();
};

// The eye manager's name for the marker, its arrow picture.
using ArrowPicture = ArrowMarker;
