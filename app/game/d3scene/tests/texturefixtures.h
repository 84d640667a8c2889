#pragma once
// Texture files written byte by byte for the tests: Targa pictures (plain or run-length
// encoded), DirectDraw surfaces (uncompressed with masks, or DXT blocks given as bytes) and
// Windows bitmaps of 24-bit pixels.
#include <cstdint>
#include <vector>

namespace texturefixtures {

inline void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// A Targa picture of 32-bit BGRA pixels from ARGB rows, top-down when asked; run-length
// encoded as one raw packet per row when asked.
inline std::vector<std::uint8_t> Tga(std::uint16_t width, std::uint16_t height,
                                     const std::vector<std::uint32_t>& argb, bool topDown,
                                     bool runLength = false) {
    std::vector<std::uint8_t> out(18, 0);
    out[2] = runLength ? 10 : 2;
    out[12] = std::uint8_t(width), out[13] = std::uint8_t(width >> 8);
    out[14] = std::uint8_t(height), out[15] = std::uint8_t(height >> 8);
    out[16] = 32;
    out[17] = topDown ? 0x28 : 0x08;
    for (std::uint16_t row = 0; row < height; ++row) {
        const std::uint16_t source = topDown ? row : std::uint16_t(height - 1 - row);
        if (runLength)
            out.push_back(std::uint8_t(0x00 | (width - 1)));
        for (std::uint16_t x = 0; x < width; ++x) {
            const std::uint32_t p = argb[std::size_t(source) * width + x];
            out.insert(out.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16),
                                   std::uint8_t(p >> 24)});
        }
    }
    return out;
}

// The DDS header of a surface: a four-character code, or uncompressed bits with masks.
inline std::vector<std::uint8_t> DdsHeader(std::uint32_t width, std::uint32_t height,
                                           std::uint32_t fourCc, std::uint32_t bits = 0,
                                           std::uint32_t r = 0, std::uint32_t g = 0,
                                           std::uint32_t b = 0, std::uint32_t a = 0) {
    std::vector<std::uint8_t> out(128, 0);
    PutWord(out, 0, 0x20534444);
    PutWord(out, 4, 124);
    PutWord(out, 8, 0x1007);
    PutWord(out, 12, height);
    PutWord(out, 16, width);
    PutWord(out, 76, 32);
    PutWord(out, 80, fourCc ? 0x4 : (0x40 | (a ? 0x1 : 0)));
    PutWord(out, 84, fourCc);
    PutWord(out, 88, bits);
    PutWord(out, 92, r);
    PutWord(out, 96, g);
    PutWord(out, 100, b);
    PutWord(out, 104, a);
    PutWord(out, 108, 0x1000);
    return out;
}

inline std::vector<std::uint8_t> Dds(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t fourCc, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = DdsHeader(width, height, fourCc);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An uncompressed 32-bit ARGB surface.
inline std::vector<std::uint8_t> DdsArgb(std::uint32_t width, std::uint32_t height,
                                         const std::vector<std::uint32_t>& argb) {
    std::vector<std::uint8_t> out =
        DdsHeader(width, height, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    for (std::uint32_t p : argb)
        out.insert(out.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16),
                               std::uint8_t(p >> 24)});
    return out;
}

// A Windows bitmap of 24-bit grey pixels of the size.
inline std::vector<std::uint8_t> Bmp(std::uint32_t width, std::uint32_t height) {
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out(54 + std::size_t(stride) * height, 0x80);
    out[0] = 'B', out[1] = 'M';
    PutWord(out, 2, std::uint32_t(out.size()));
    PutWord(out, 6, 0);
    PutWord(out, 10, 54);
    PutWord(out, 14, 40);
    PutWord(out, 18, width);
    PutWord(out, 22, height);
    out[26] = 1, out[27] = 0;
    out[28] = 24, out[29] = 0;
    PutWord(out, 30, 0);
    PutWord(out, 34, stride * height);
    PutWord(out, 38, 2835);
    PutWord(out, 42, 2835);
    PutWord(out, 46, 0);
    PutWord(out, 50, 0);
    return out;
}

} // namespace texturefixtures
