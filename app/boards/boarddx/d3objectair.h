#pragma once
// D3ObjectAir: the piece mesh object of the "air" design. Its bump maps are made as every
// object's are (one per subset texture, from the differences of neighbouring heights), but
// their luminance comes from each texel's alpha, so the pieces' translucent parts shine less.
#include "app/game/d3scene/d3object.h"

class D3ObjectAir : public D3Object {
public:
    // The bump maps in the format; kFail when a bump texture cannot be made.
    plat::gl::Result CreateBumpMaps(std::uint32_t format) override;

    // The bump texels of the picture with the luminance from the alpha: alpha / 8 for
    // L6V5U5, alpha / 2 for X8L8V8U8 (whose fourth byte is 0); V8U8 has no luminance.
    static std::vector<std::uint8_t> MakeAirBumpTexels(const plat::gl::TextureImage& picture,
                                                       std::uint32_t format);
};
