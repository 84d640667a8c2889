#include "app/game/direct3d/texturedquad.h"

#include "app/game/direct3d/mediafiles.h"

using plat::gl::kFail;
using plat::gl::kFormatUnknown;
using plat::gl::kWorld;
using plat::gl::Matrix;
using plat::gl::Result;
using plat::gl::SceneVertex;

TexturedQuad::~TexturedQuad() = default;

Result TexturedQuad::InitDeviceObjects() {
    if (!device)
        return kFail;
    if (const Result result =
            CreateTextureFromFile(device, texturePath.GetFull(), texture, kFormatUnknown);
        result < 0)
        return result;
    return device->CreateVertexBuffer(4 * sizeof(SceneVertex), vertexBuffer);
}

std::int32_t TexturedQuad::DeleteDeviceObjects() {
    texture.reset();
    vertexBuffer.reset();
    return 0;
}

Result TexturedQuad::Render(const Matrix& world) {
    if (!device || !texture)
        return kFail;
    device->SetTransform(kWorld, world);
    device->SetTexture(0, texture.get());
    const auto corner = [](float x, float y, float u, float v) {
        SceneVertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertex.nz = -1;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };
    const SceneVertex quad[6] = {corner(-1, -1, 0, 1), corner(-1, 1, 0, 0), corner(1, -1, 1, 1),
                                 corner(1, 1, 1, 0),   corner(1, -1, 1, 1), corner(-1, 1, 0, 0)};
    return device->DrawSceneTriangles(quad, 6);
}
