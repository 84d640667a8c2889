/*
 * Decodes a picture file into ARGB pixels by way of a bitmap. The size is read from the file
 * first, so that a picture too large is refused before it is decoded. The pixels are then copied
 * out with GetDIBits, and a picture without alpha is made opaque. Failures go through Refuse,
 * which empties the image again.
 */
#include "platform/gl/textureimage.h"

#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

namespace plat::gl {

namespace {

bool Refuse(TextureImage& image, std::string* why, const char* reason) {
    image = TextureImage{};
    if (why)
        *why = reason;
    return false;
}

} // namespace

bool ReadTextureImage(const std::string& path, TextureImage& image, std::string* why) {
    image = TextureImage{};
    int width = 0;
    int height = 0;
    if (!ReadImageFileSize(path.c_str(), width, height))
        return Refuse(image, why, "not a picture file");
    if (width <= 0 || height <= 0 || std::uint32_t(width) > kMaxTextureSide ||
        std::uint32_t(height) > kMaxTextureSide)
        return Refuse(image, why, "larger than a texture can be");
    ImageFault fault = ImageFault::None;
    HBITMAP bitmap = LoadPngFile(path.c_str(), &fault);
    // The PNG decoder has the first try; other formats come to the general one.
    if (!bitmap)
        bitmap = LoadImageFile(path.c_str(), &fault);
    if (!bitmap)
        return Refuse(image, why, "damaged picture");
    BITMAP description{};
    GetObject(bitmap, &description);
    // The decoded bitmap's own size sets the buffer below, so it is checked as well.
    if (description.bmWidth <= 0 || description.bmHeight <= 0 ||
        std::uint32_t(description.bmWidth) > kMaxTextureSide ||
        std::uint32_t(description.bmHeight) > kMaxTextureSide) {
        DeleteObject(bitmap);
        return Refuse(image, why, "larger than a texture can be");
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = description.bmWidth;
    header.biHeight = -description.bmHeight; // top-down
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    image.width = std::uint32_t(description.bmWidth);
    image.height = std::uint32_t(description.bmHeight);
    // GetDIBits writes into this buffer, so it needs its full size first. 32-bit rows have no
    // padding; the largest picture takes 4096 x 4096 x 4 = 67108864 bytes, which fits biSizeImage.
    image.argb.assign(std::size_t(image.width) * image.height, 0);
    header.biSizeImage = std::uint32_t(image.argb.size() * 4);
    const int rows = GetDIBits(bitmap, header, nullptr, reinterpret_cast<BYTE*>(image.argb.data()));
    DeleteObject(bitmap);
    if (rows != description.bmHeight)
        return Refuse(image, why, "damaged picture");
    // A picture without any alpha (all zero) is opaque.
    bool anyAlpha = false;
    for (std::uint32_t pixel : image.argb)
        anyAlpha = anyAlpha || (pixel >> 24) != 0;
    // For example 0x00123456 becomes 0xFF123456. A single pixel with alpha leaves the whole
    // picture as it is.
    if (!anyAlpha)
        for (std::uint32_t& pixel : image.argb)
            pixel |= 0xFF000000u;
    return true;
}

} // namespace plat::gl
