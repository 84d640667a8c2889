/*
 * Turns the bytes of a DirectDraw surface into 32-bit pixels with alpha in the top byte. Read
 * loads a file whole and hands it to Decode, which checks the header and then either passes
 * block-compressed data to DdsDecodeBlocks or converts masked pixels itself, channel by channel.
 * Decode compares the data's length with what the header claims before it touches a pixel, because
 * the helpers that walk the data do no bounds checks of their own. Refusals go through DdsRefuse,
 * so a false answer comes with an empty image.
 */
#include "app/game/d3scene/ddsimage.h"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint32_t kDdsMagic = 0x20534444;       // "DDS "
constexpr std::uint32_t kDdsPixelFourCc = 0x4;        // the format is a four-character code
constexpr std::uint32_t kDdsPixelRgb = 0x40;          // uncompressed colour with masks
constexpr std::uint32_t kDdsPixelLuminance = 0x20000; // uncompressed grey with a mask
constexpr std::uint32_t kDdsPixelAlphaPixels = 0x1;   // the alpha mask is valid
constexpr std::uint32_t kFourCcDxt1 = 0x31545844;
constexpr std::uint32_t kFourCcDxt3 = 0x33545844;
constexpr std::uint32_t kFourCcDxt5 = 0x35545844;

// Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int. Reading by bytes also puts no alignment demand on p.
std::uint32_t DdsWord(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t DdsHalf(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Clears the image because Decode has already set its width and height when the later checks fail.
// It answers false so that a caller can return the call directly; why may be null.
bool DdsRefuse(plat::gl::TextureImage& image, std::string* why, const char* reason) {
    image = plat::gl::TextureImage{};
    if (why)
        *why = reason;
    return false;
}

// A channel of a masked pixel scaled to 8 bits (255 for an empty mask when asked).
std::uint32_t DdsChannel(std::uint32_t pixel, std::uint32_t mask, std::uint32_t empty) {
    // Besides giving the default, this keeps the loop below finite: an empty mask has no set bit
    // to stop at.
    if (mask == 0)
        return empty;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    // The mask moved down to bit 0 is the channel's largest value. With mask 0xF800 and pixel
    // 0x8000, shift is 11, maximum is 31 and the value 16 becomes 16 * 255 / 31 = 131, rounded
    // down.
    const std::uint64_t maximum = mask >> shift;
    return std::uint32_t(((pixel & mask) >> shift) * 255 / maximum);
}

// The parts are not masked, so each must already be at most 255 or it would spill into its
// neighbour.
std::uint32_t DdsArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// The four colours of a block from its two 5:6:5 end points; three and transparent black for
// DXT1 when the first end point is not above the second.
std::array<std::uint32_t, 4> DdsBlockColours(std::uint16_t c0, std::uint16_t c1, bool oneBitAlpha) {
    // Scales by 255 / 31 or 255 / 63 rather than by a plain shift, so that a full channel reaches
    // 255; a green of 32 becomes 129.
    const auto expand = [](std::uint16_t c, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
        r = (c >> 11 & 31) * 255 / 31;
        g = (c >> 5 & 63) * 255 / 63;
        b = (c & 31) * 255 / 31;
    };
    std::uint32_t r0, g0, b0, r1, g1, b1;
    expand(c0, r0, g0, b0);
    expand(c1, r1, g1, b1);
    std::array<std::uint32_t, 4> colours{DdsArgb(255, r0, g0, b0), DdsArgb(255, r1, g1, b1), 0, 0};
    // The order of the end points chooses the palette only for DXT1. DXT3 and DXT5 pass false and
    // get four opaque colours in either order; their alpha is put in afterwards.
    if (c0 > c1 || !oneBitAlpha) {
        // The two between colours lie at one and two thirds: reds of 255 and 0 give 170 and 85.
        colours[2] = DdsArgb(255, (2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3);
        colours[3] = DdsArgb(255, (r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3);
    } else {
        colours[2] = DdsArgb(255, (r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2);
        colours[3] = 0;
    }
    return colours;
}

// The 16 alpha values of a DXT5 block's interpolated alpha.
std::array<std::uint32_t, 16> DdsInterpolatedAlpha(const std::uint8_t* p) {
    const std::uint32_t a0 = p[0], a1 = p[1];
    std::array<std::uint32_t, 8> levels{a0, a1};
    // With the first end point higher, six values fill the space between the two: 255 and 0 give
    // 218 for level 2 and 36 for level 7.
    if (a0 > a1)
        for (std::uint32_t i = 1; i < 7; ++i)
            levels[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    else {
        // Otherwise only four values lie between, in levels 2 to 5, and the last two levels are
        // fixed at fully transparent and fully opaque.
        for (std::uint32_t i = 1; i < 5; ++i)
            levels[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        levels[6] = 0;
        levels[7] = 255;
    }
    // The six bytes after the end points hold sixteen 3-bit indices, 48 bits in all, with the
    // first pixel in the lowest bits. They are joined first because some indices straddle two
    // bytes.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t(p[2 + i]) << (8 * i);
    std::array<std::uint32_t, 16> alpha{};
    for (int i = 0; i < 16; ++i)
        alpha[std::size_t(i)] = levels[(bits >> (3 * i)) & 7];
    return alpha;
}

// Needs the image's width, height and argb already sized, and data that holds every block; Decode
// sees to both.
void DdsDecodeBlocks(const std::uint8_t* data, std::uint32_t fourCc,
                     plat::gl::TextureImage& image) {
    const std::uint32_t blockBytes = fourCc == kFourCcDxt1 ? 8 : 16;
    // Rounds up to whole blocks, so a width of 5 takes two blocks across.
    const std::uint32_t across = (image.width + 3) / 4, down = (image.height + 3) / 4;
    for (std::uint32_t by = 0; by < down; ++by)
        for (std::uint32_t bx = 0; bx < across; ++bx) {
            const std::uint8_t* block = data + (std::size_t(by) * across + bx) * blockBytes;
            // A DXT1 block is colour alone; in the 16-byte forms 8 bytes of alpha come before the
            // colour.
            const std::uint8_t* colour = fourCc == kFourCcDxt1 ? block : block + 8;
            const auto colours =
                DdsBlockColours(DdsHalf(colour), DdsHalf(colour + 2), fourCc == kFourCcDxt1);
            const std::uint32_t indices = DdsWord(colour + 4);
            std::array<std::uint32_t, 16> alpha{};
            if (fourCc == kFourCcDxt5)
                alpha = DdsInterpolatedAlpha(block);
            for (std::uint32_t i = 0; i < 16; ++i) {
                const std::uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Blocks at the right and lower edges may reach past the picture. Without this
                // skip, a column too far would land in the next row and a row too far beyond the
                // array.
                if (x >= image.width || y >= image.height)
                    continue;
                // Two index bits for each pixel, row by row from the lowest. The palette's alpha
                // stays for DXT1 only; DXT3 puts in a 4-bit alpha times 17, which takes 8 to 136
                // and 15 to 255.
                std::uint32_t pixel = colours[(indices >> (2 * i)) & 3];
                if (fourCc == kFourCcDxt3)
                    pixel = (pixel & 0xFFFFFFu) | ((block[i / 2] >> (4 * (i % 2)) & 15) * 17) << 24;
                else if (fourCc == kFourCcDxt5)
                    pixel = (pixel & 0xFFFFFFu) | alpha[i] << 24;
                image.argb[std::size_t(y) * image.width + x] = pixel;
            }
        }
}

} // namespace

bool DdsImage::Decode(const std::uint8_t* data, std::size_t size, plat::gl::TextureImage& image,
                      std::string* why) {
    image = plat::gl::TextureImage{};
    // The length test must stand before the DdsWord calls, which read as far as byte 79 here.
    if (!data || size < kHeaderBytes || DdsWord(data) != kDdsMagic || DdsWord(data + 4) != 124 ||
        DdsWord(data + 76) != 32)
        return DdsRefuse(image, why, "not a surface file");
    const std::uint32_t height = DdsWord(data + 12), width = DdsWord(data + 16);
    if (width == 0 || height == 0 || width > plat::gl::kMaxTextureSide ||
        height > plat::gl::kMaxTextureSide)
        return DdsRefuse(image, why, "larger than a texture can be");
    const std::uint32_t flags = DdsWord(data + 80), fourCc = DdsWord(data + 84);
    const std::uint32_t bits = DdsWord(data + 88);
    const std::uint8_t* pixels = data + kHeaderBytes;
    const std::size_t available = size - kHeaderBytes;
    image.width = width;
    image.height = height;
    if (flags & kDdsPixelFourCc) {
        if (fourCc != kFourCcDxt1 && fourCc != kFourCcDxt3 && fourCc != kFourCcDxt5)
            return DdsRefuse(image, why, "a compression this reader does not know");
        const std::size_t blocks = std::size_t((width + 3) / 4) * ((height + 3) / 4);
        if (available < blocks * (fourCc == kFourCcDxt1 ? 8 : 16))
            return DdsRefuse(image, why, "truncated surface");
        image.argb.assign(std::size_t(width) * height, 0);
        DdsDecodeBlocks(pixels, fourCc, image);
        return true;
    }
    if (!(flags & (kDdsPixelRgb | kDdsPixelLuminance)) || (bits != 16 && bits != 24 && bits != 32))
        return DdsRefuse(image, why, "a pixel format this reader does not know");
    const std::uint32_t bytes = bits / 8;
    if (available < std::size_t(width) * height * bytes)
        return DdsRefuse(image, why, "truncated surface");
    const std::uint32_t red = DdsWord(data + 92), green = DdsWord(data + 96),
                        blue = DdsWord(data + 100);
    // An alpha mask without its flag is ignored; the zero makes DdsChannel answer 255, an opaque
    // pixel.
    const std::uint32_t alpha = (flags & kDdsPixelAlphaPixels) ? DdsWord(data + 104) : 0;
    // A grey pixel has its value under the red mask, and the loop copies it to green and blue.
    const bool grey = (flags & kDdsPixelLuminance) != 0;
    image.argb.resize(std::size_t(width) * height);
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        const std::uint8_t* p = pixels + i * bytes;
        std::uint32_t pixel = 0;
        for (std::uint32_t b = 0; b < bytes; ++b)
            pixel |= std::uint32_t(p[b]) << (8 * b);
        const std::uint32_t r = DdsChannel(pixel, red, 0);
        image.argb[i] =
            DdsArgb(DdsChannel(pixel, alpha, 255), r, grey ? r : DdsChannel(pixel, green, 0),
                    grey ? r : DdsChannel(pixel, blue, 0));
    }
    return true;
}

bool DdsImage::Read(const std::string& path, plat::gl::TextureImage& image, std::string* why) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return DdsRefuse(image, why, "cannot be opened");
    // No surface of the largest texture takes more than its 32-bit pixels and the header.
    const std::streamoff length = file.tellg();
    // A negative length means that the stream could not tell its position.
    if (length < 0 ||
        std::uint64_t(length) > kHeaderBytes + std::uint64_t(plat::gl::kMaxTextureSide) *
                                                   plat::gl::kMaxTextureSide * 4 * 2)
        return DdsRefuse(image, why, "larger than a texture can be");
    file.seekg(0);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // An empty file arrives here with size 0 and is refused by Decode's length test.
    return Decode(bytes.data(), bytes.size(), image, why);
}
