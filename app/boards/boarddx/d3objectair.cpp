/*
 * Makes bump textures whose luminance follows the picture's alpha. CreateBumpMaps takes each
 * subset's picture through MakeAirBumpTexels, which rewrites the luminance of the base class's
 * texels, and packs the bytes for the device.
 */
#include "app/boards/boarddx/d3objectair.h"

std::vector<std::uint8_t> D3ObjectAir::MakeAirBumpTexels(const plat::gl::TextureImage& picture,
                                                         std::uint32_t format) {
    std::vector<std::uint8_t> texels = MakeBumpTexels(picture, format);
    if (texels.empty() || format == kV8U8)
        return texels;
    const std::size_t count = std::size_t(picture.width) * picture.height;
    for (std::size_t t = 0; t < count; ++t) {
        const auto alpha = std::uint8_t(picture.argb[t] >> 24);
        if (format == kL6V5U5) {
            // Bits 10 to 15 of the word hold the luminance.
            std::uint8_t& high = texels[t * 2 + 1];
            // Keeps the two low bits, which belong to the neighbouring field. Alpha 255 gives 31,
            // and 31 << 2 is 0x7C, about half of the six-bit range.
            high = std::uint8_t((high & 0x03) | ((alpha / 8) << 2));
        } else {
            texels[t * 4 + 2] = std::uint8_t(alpha / 2);
            texels[t * 4 + 3] = 0;
        }
    }
    return texels;
}

plat::gl::Result D3ObjectAir::CreateBumpMaps(std::uint32_t format) {
    for (std::uint32_t i = 0; i < GetSubsetCount(); ++i) {
        const plat::gl::TextureImage* picture = GetTextureImage(i);
        // A subset without a texture or picture data keeps its bump slot as it is.
        if (!GetTexture(i) || !picture || picture->argb.empty())
            continue;
        const std::vector<std::uint8_t> texels = MakeAirBumpTexels(*picture, format);
        // The device takes 32-bit texels: the bump bytes in the low bytes of each.
        const std::size_t bytesPerTexel = format == kX8L8V8U8 ? 4 : 2;
        std::vector<std::uint32_t> packed(std::size_t(picture->width) * picture->height);
        // The first byte lands lowest: bytes 0x12, 0x34 become 0x3412.
        for (std::size_t t = 0; t < packed.size() && t * bytesPerTexel < texels.size(); ++t)
            for (std::size_t b = 0; b < bytesPerTexel; ++b)
                packed[t] |= std::uint32_t(texels[t * bytesPerTexel + b]) << (8 * b);
        std::unique_ptr<plat::gl::Texture> bump;
        plat::gl::Device* target = GetObjectDevice();
        if (!target || target->CreateTexture(picture->width, picture->height, format, packed.data(),
                                             bump) < 0) {
            // The failed subset's slot is emptied; subsets done before it keep their new maps.
            SetBumpTexture(i, nullptr);
            return plat::gl::kFail;
        }
        SetBumpTexture(i, std::move(bump));
    }
    return plat::gl::kOk;
}
