// Fuzz target of the texture loader: the bytes as a picture file, decoded into a texture image.
#include "platform/gl/textureimage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/ardenix-texture-fuzz-" + std::to_string(getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    plat::gl::TextureImage image;
    if (plat::gl::ReadTextureImage(path, image) &&
        image.argb.size() != std::size_t(image.width) * image.height)
        __builtin_trap();
    return 0;
}
