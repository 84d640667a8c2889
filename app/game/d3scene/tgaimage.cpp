/*
 * Turns the bytes of a Targa picture into 32-bit ARGB pixels, top row first. Read loads the whole
 * file and hands it to Decode, which checks the header, unpacks the pixels in file order into a
 * local list and then copies them row by row into the image. Each refusal goes through one helper
 * that empties the image and passes on the reason, so the image holds a picture only after a true
 * result.
 */
#include "app/game/d3scene/tgaimage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint8_t kTgaTrueColour = 2;
constexpr std::uint8_t kTgaGrey = 3;
// A flag on top of the kind: type 10 is 2 + 8, packed true colour, and type 11 is packed grey.
constexpr std::uint8_t kTgaRunLength = 8;
constexpr std::uint8_t kTgaTopDown = 0x20;

bool TgaRefuse(plat::gl::TextureImage& image, std::string* why, const char* reason) {
    image = plat::gl::TextureImage{};
    if (why)
        *why = reason;
    return false;
}

// A pixel of 1, 3 or 4 bytes (grey, BGR, BGRA) as ARGB.
std::uint32_t TgaPixel(const std::uint8_t* p, std::uint32_t bytes) {
    // The product repeats the grey in all three colours: 0x80 gives 0xFF808080.
    if (bytes == 1)
        return 0xFF000000u | std::uint32_t(p[0]) * 0x010101u;
    const std::uint32_t alpha = bytes == 4 ? p[3] : 255;
    return alpha << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

} // namespace

bool TgaImage::Decode(const std::uint8_t* data, std::size_t size, plat::gl::TextureImage& image,
                      std::string* why) {
    image = plat::gl::TextureImage{};
    if (!data || size < kHeaderBytes)
        return TgaRefuse(image, why, "not a Targa picture");
    const std::uint8_t idLength = data[0], mapType = data[1], type = data[2];
    const std::uint32_t width = std::uint32_t(data[12] | data[13] << 8);
    const std::uint32_t height = std::uint32_t(data[14] | data[15] << 8);
    const std::uint8_t bits = data[16], descriptor = data[17];
    const std::uint8_t kind = type & ~kTgaRunLength;
    if (mapType != 0 || (kind != kTgaTrueColour && kind != kTgaGrey))
        return TgaRefuse(image, why, "a Targa kind this reader does not know");
    const std::uint32_t bytes = bits / 8u;
    if ((kind == kTgaTrueColour && bits != 24 && bits != 32) || (kind == kTgaGrey && bits != 8))
        return TgaRefuse(image, why, "a pixel size this reader does not know");
    if (width == 0 || height == 0 || width > plat::gl::kMaxTextureSide ||
        height > plat::gl::kMaxTextureSide)
        return TgaRefuse(image, why, "larger than a texture can be");
    // The pixels follow the header and an optional id field, so an idLength of 10 puts them at
    // byte 28.
    std::size_t at = kHeaderBytes + idLength;
    const std::size_t count = std::size_t(width) * height;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(count);
    if (!(type & kTgaRunLength)) {
        // The position is compared first, because size - at would wrap around if the id field ran
        // past the end.
        if (at > size || (size - at) / bytes < count)
            return TgaRefuse(image, why, "truncated picture");
        for (std::size_t i = 0; i < count; ++i, at += bytes)
            pixels.push_back(TgaPixel(data + at, bytes));
    } else {
        while (pixels.size() < count) {
            if (at >= size)
                return TgaRefuse(image, why, "truncated picture");
            const std::uint8_t packet = data[at++];
            // The low seven bits hold the length less one: 0x83 is one pixel repeated 4 times. A
            // run longer than the picture still needs is cut.
            const std::size_t run =
                std::min<std::size_t>((packet & 0x7F) + 1u, count - pixels.size());
            const bool repeated = (packet & 0x80) != 0;
            const std::size_t needed = repeated ? bytes : run * bytes;
            if (size - at < needed)
                return TgaRefuse(image, why, "truncated picture");
            for (std::size_t i = 0; i < run; ++i)
                pixels.push_back(TgaPixel(data + at + (repeated ? 0 : i * bytes), bytes));
            // The step takes the uncut length. It can pass the checked bytes only after a cut run,
            // and then the picture is full and the loop ends.
            at += repeated ? bytes : ((packet & 0x7F) + 1u) * bytes;
        }
    }
    image.width = width;
    image.height = height;
    image.argb.resize(count);
    const bool topDown = (descriptor & kTgaTopDown) != 0;
    for (std::uint32_t row = 0; row < height; ++row) {
        // Bottom-up with a height of 4, row 0 of the image comes from stored row 3.
        const std::uint32_t source = topDown ? row : height - 1 - row;
        std::copy_n(pixels.begin() + std::ptrdiff_t(std::size_t(source) * width), width,
                    image.argb.begin() + std::ptrdiff_t(std::size_t(row) * width));
    }
    return true;
}

bool TgaImage::Read(const std::string& path, plat::gl::TextureImage& image, std::string* why) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return TgaRefuse(image, why, "cannot be opened");
    const std::streamoff length = file.tellg();
    // Twice the plain size leaves room for packing at its worst, one packet byte before each
    // pixel.
    if (length < 0 || std::uint64_t(length) > kHeaderBytes + 256 +
                                                  std::uint64_t(plat::gl::kMaxTextureSide) *
                                                      plat::gl::kMaxTextureSide * 4 * 2)
        return TgaRefuse(image, why, "larger than a texture can be");
    file.seekg(0);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    return Decode(bytes.data(), bytes.size(), image, why);
}
