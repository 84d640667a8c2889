/*
 * Draws a textured square at a point of the scene, turned to the camera by the inverse of the view
 * matrix last given. Render saves the device's world transform, draws with its own and puts the
 * saved one back, but the texture, vertex format and stream source stay set.
 */
#include "app/game/direct3d/arrowmarker.h"

#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"

using plat::gl::kFail;
using plat::gl::kWorld;
using plat::gl::Matrix;
using plat::gl::Result;

ArrowMarker::~ArrowMarker() = default;

Result ArrowMarker::Render(float x, float y, float z) {
    if (!device)
        return kFail;
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetTexture(0, texture.get());
    else
        device->SetTexture(0, texture.get());
    for (Vertex& corner : vertices)
        corner.colour = kDrawColour;
    Matrix saved;
    device->GetTransform(kWorld, saved);
    // The inverse view turns the square to the camera; its translation places it.
    world = dxmath::MatrixInverse(view);
    // With row vectors the translation sits in the last row; overwriting it replaces the camera's
    // position with the marker's.
    world.m[3][0] = x;
    world.m[3][1] = y;
    world.m[3][2] = z;
    const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        vertices[k].x = signs[k][0] * kHalfSize;
        vertices[k].y = signs[k][1] * kHalfSize;
    }
    device->SetTransform(kWorld, world);
    // The corners are in strip order, so both triangles share corners 1 and 2.
    written = {vertices[0], vertices[1], vertices[2], vertices[1], vertices[3], vertices[2]};
    device->SetFVF(kVertexFormat);
    device->SetStreamSource(0, vertexBuffer.get(), 0, sizeof(Vertex));
    plat::gl::SceneVertex triangles[6];
    for (std::size_t k = 0; k < 6; ++k) {
        triangles[k].x = written[k].x;
        triangles[k].y = written[k].y;
        triangles[k].z = written[k].z;
        triangles[k].nz = -1;
        triangles[k].u = written[k].u;
        triangles[k].v = written[k].v;
    }
    device->DrawSceneTriangles(triangles, 6);
    return device->SetTransform(kWorld, saved);
}
