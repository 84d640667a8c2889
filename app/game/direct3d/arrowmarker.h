#pragma once
// ArrowMarker: a small textured square (a TexturedQuad) that always faces the viewer, drawn at
// a point of the 3-D scene (the eyes' red and green arrows over the board's squares). Its owner
// tells it the device, has it make its vertex buffer and texture there, gives it the camera's view
// whenever the camera moves and releases its objects with DeleteDeviceObjects; the picture borrows
// the device and leaves the device's world transform as it found it.
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/direct3d/texturedquad.h"
#include "framework/base/direntry.h"
#include "platform/gl/graphicsdevice.h"

#include <array>
#include <cstdint>
#include <memory>

class ArrowMarker : public TexturedQuad {
public:
    using Vertex = TexturedQuad::Vertex;
    // The half size of the square drawn and its colour (white, alpha 0x7F).
    static constexpr float kHalfSize = 0.1f;
    static constexpr std::uint32_t kDrawColour = 0x7FFFFFFF;

    explicit ArrowMarker(const DirEntry& textureFile) : TexturedQuad(textureFile) {}
    ~ArrowMarker() override;

    // The camera's view matrix, which the square faces.
    void SetView(const OrbitCamera& camera) { view = camera.GetView(); }
    // Draws the square at (x, y, z) facing the camera; the world transform comes back as it
    // was, and the answer is that last call's.
    plat::gl::Result Render(float x, float y, float z);

    // The six vertices of the last Render, the two triangles' corners in drawing order.
    const std::array<Vertex, 6>& GetWrittenVertices() const { return written; }
    // The world transform of the last Render.
    const plat::gl::Matrix& GetMarkerWorld() const { return world; }

private:
    plat::gl::Matrix view = plat::gl::Matrix::Identity();
    std::array<Vertex, 6> written{};
};

// The eye manager's name for the marker, its arrow picture.
using ArrowPicture = ArrowMarker;
