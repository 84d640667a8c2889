/*
 * Builds a square's corner vertices once and keeps the device's buffer and texture apart from
 * them, so both can be released and made again later.
 */
#include "app/game/direct3d/texturedquad.h"

#include "app/game/direct3d/mediafiles.h"

#include <filesystem>

using plat::gl::kFail;
using plat::gl::kFormatUnknown;
using plat::gl::Result;

namespace {

constexpr std::uint32_t kStartColour = 0x40FFFFFF;

} // namespace

// Texture v runs against y: the corners at y = 1 take v = 0, so the image's first row lies on the
// upper edge.
TexturedQuad::TexturedQuad(const DirEntry& textureFile)
    : vertices{{{-1, -1, 0, kStartColour, 0, 1},
                {-1, 1, 0, kStartColour, 0, 0},
                {1, -1, 0, kStartColour, 1, 1},
                {1, 1, 0, kStartColour, 1, 0}}},
      textureFile(textureFile) {}

TexturedQuad::~TexturedQuad() = default;

Result TexturedQuad::CreateDeviceObjects() {
    if (!device)
        return kFail;
    device->CreateVertexBuffer(kVertexBufferBytes, vertexBuffer);
    LoadTexture();
    return 0;
}

Result TexturedQuad::LoadTexture() {
    std::error_code error;
    // With the error_code argument, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!device || !std::filesystem::is_regular_file(textureFile.GetFull().GetStr(), error))
        return kNoTextureFile;
    return CreateTextureFromFile(device, textureFile.GetFull(), texture, kFormatUnknown);
}

std::int32_t TexturedQuad::DeleteDeviceObjects() {
    if (texture)
        texture.reset();
    if (vertexBuffer)
        vertexBuffer.reset();
    return 0;
}
