// Fuzz target of the texture loader: the bytes as a picture file, decoded into a texture image.
#include "common/fuzz/scratchfile.h"
#include "platform/gl/textureimage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("texture", data, size);
    plat::gl::TextureImage image;
    if (plat::gl::ReadTextureImage(path, image) &&
        image.argb.size() != std::size_t(image.width) * image.height)
        __builtin_trap();
    return 0;
}
