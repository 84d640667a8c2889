#pragma once
// Texture images: a picture file (PNG, BMP or another format the platform's codecs read)
// decoded into 32-bit ARGB pixels for a device texture. Damaged files, absurd sizes and sizes
// beyond a texture's limit give no image and a reason.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::gl {

// The largest texture side the loader makes.
constexpr std::uint32_t kMaxTextureSide = 4096;

struct TextureImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb; // rows top-down
};

// Reads the picture file; false, with the image left empty and the reason in *why, when it
// cannot be read, is damaged or larger than kMaxTextureSide on a side.
bool ReadTextureImage(const std::string& path, TextureImage& image, std::string* why = nullptr);

} // namespace plat::gl
