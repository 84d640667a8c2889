#pragma once
// DdsImage: the reader of DirectDraw surface files (".dds"), the texture files the board
// designs keep beside their pictures. It decodes the top level of a plain surface: uncompressed
// pixels of 16, 24 or 32 bits described by their channel masks, and the block-compressed forms
// DXT1 (with its one-bit alpha), DXT3 (explicit alpha) and DXT5 (interpolated alpha). Every
// field is read byte by byte from the file's little-endian layout; a damaged header, a size
// beyond the texture limit or data shorter than the surface gives no image and a reason.
#include "platform/gl/textureimage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DdsImage {
public:
    // The file's fixed part: the magic "DDS " and the 124-byte header.
    static constexpr std::size_t kHeaderBytes = 128;

    // Decodes the bytes of a file; false, with the image empty and the reason in *why.
    static bool Decode(const std::uint8_t* data, std::size_t size, plat::gl::TextureImage& image,
                       std::string* why = nullptr);
    // Reads and decodes the file.
    static bool Read(const std::string& path, plat::gl::TextureImage& image,
                     std::string* why = nullptr);
};
