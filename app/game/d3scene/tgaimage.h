#pragma once
// TgaImage: the reader of Targa pictures (".tga"), in which the designs keep their textures
// with alpha: true-colour pixels of 24 or 32 bits and grey pixels of 8 bits, plain or
// run-length encoded, stored bottom-up or top-down. The 18-byte header is read field by
// field; colour-mapped pictures, damaged headers, absurd sizes and pixel data shorter than the
// picture give no image and a reason.
#include "platform/gl/textureimage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TgaImage {
public:
    static constexpr std::size_t kHeaderBytes = 18;

    static bool Decode(const std::uint8_t* data, std::size_t size, plat::gl::TextureImage& image,
                       std::string* why = nullptr);
    static bool Read(const std::string& path, plat::gl::TextureImage& image,
                     std::string* why = nullptr);
};
