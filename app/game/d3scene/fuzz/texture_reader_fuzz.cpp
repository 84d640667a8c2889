// Fuzz target of the design texture readers: the bytes as a DirectDraw surface and as a Targa
// picture; a decoded picture always holds all its pixels.
#include "app/game/d3scene/ddsimage.h"
#include "app/game/d3scene/tgaimage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::gl::TextureImage image;
    if (DdsImage::Decode(data, size, image) &&
        image.argb.size() != std::size_t(image.width) * image.height)
        __builtin_trap();
    if (TgaImage::Decode(data, size, image) &&
        image.argb.size() != std::size_t(image.width) * image.height)
        __builtin_trap();
    return 0;
}
