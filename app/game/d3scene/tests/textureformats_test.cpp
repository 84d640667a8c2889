// The program's own texture readers: DirectDraw surfaces (masked pixels, DXT1 with its
// transparent colour, DXT3's explicit and DXT5's interpolated alpha) and Targa pictures (both
// row orders, run-length encoded), every damaged or truncated file refused without a crash,
// and the design files found whatever the case of their names.
#include "app/game/d3scene/ddsimage.h"
#include "app/game/d3scene/tests/scenefixture.h"
#include "app/game/d3scene/tests/texturefixtures.h"
#include "app/game/d3scene/texturefile.h"
#include "app/game/d3scene/tgaimage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace texturefixtures;

// DdsArgb writes each word low byte first under masks that put alpha at the top and blue at the
// bottom, so a correct decode returns the very words that went in and the input doubles as the
// expected result.
TEST(DdsImage, UncompressedPixelsFollowTheirMasks) {
    // The first pixel has a different value in each colour channel, so swapped masks would show.
    // The alphas 0xFF, 0x80 and 0x00 show that alpha comes from its mask and is not forced to
    // opaque.
    const std::vector<std::uint32_t> argb{0xFF102030, 0x80FFFFFF, 0x00000000, 0xFFFF0000};
    plat::gl::TextureImage image;
    const std::vector<std::uint8_t> file = DdsArgb(2, 2, argb);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.argb, argb);
    // 16-bit 5:6:5 without alpha: opaque, each channel stretched to 8 bits.
    std::vector<std::uint8_t> r565 = DdsHeader(1, 1, 0, 16, 0xF800, 0x07E0, 0x001F);
    // The two bytes form the little-endian word 0xF81F: red 31, green 0, blue 31. A full 5-bit
    // channel must become 255 and not 248, and the missing alpha mask must give 0xFF.
    r565.insert(r565.end(), {0x1F, 0xF8});
    ASSERT_TRUE(DdsImage::Decode(r565.data(), r565.size(), image));
    EXPECT_EQ(image.argb[0], 0xFFFF00FFu);
}

TEST(DdsImage, Dxt1BlocksWithTheirTransparentColour) {
    // End points red (0xF800) above blue (0x001F): four opaque colours; indices 0,1,2,3 in the
    // first row, then all 0.
    std::vector<std::uint8_t> opaque{0x00, 0xF8, 0x1F, 0x00, 0xE4, 0x00, 0x00, 0x00};
    plat::gl::TextureImage image;
    // The code is stored low byte first, so in the file it reads D, X, T, 1. The DXT3 and DXT5
    // codes below differ from it in the top byte alone.
    std::vector<std::uint8_t> file = Dds(4, 4, 0x31545844, opaque);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    // The index byte 0xE4 is 11 10 01 00 in binary. The lowest two bits belong to the leftmost
    // pixel, so the row reads 0, 1, 2, 3.
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.argb[1], 0xFF0000FFu);
    // Index 2 is two thirds of the first end point and one third of the second: red 255 * 2 / 3 =
    // 170 (0xAA), blue 255 / 3 = 85 (0x55).
    EXPECT_EQ(image.argb[2], 0xFFAA0055u);
    // With a width of 4, element 4 is the first pixel of the second row, which has its own index
    // byte, here 0.
    EXPECT_EQ(image.argb[4], 0xFFFF0000u);
    // The first end point not above the second: index 3 is transparent black.
    std::vector<std::uint8_t> cutOut{0x1F, 0x00, 0x00, 0xF8, 0xFF, 0x00, 0x00, 0x00};
    file = Dds(4, 4, 0x31545844, cutOut);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    // The end points are now 0x001F and 0xF800. This order selects the mode with three colours and
    // a transparent one, and the index byte 0xFF gives index 3 to the whole first row. The result
    // is 0 in all four channels, not opaque black.
    EXPECT_EQ(image.argb[0], 0u);
    // In the same block index 0 is still the first end point, opaque blue, so the transparency
    // belongs to the index and not to the block.
    EXPECT_EQ(image.argb[4], 0xFF0000FFu);
}

// Both formats put 8 bytes of alpha before an 8-byte colour block. The same white colour block
// serves both halves of the test, so any difference between the pixels comes from the alpha bytes.
TEST(DdsImage, Dxt3AndDxt5CarryTheirAlpha) {
    const std::vector<std::uint8_t> white{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    std::vector<std::uint8_t> explicitAlpha{0xF0, 0, 0, 0, 0, 0, 0, 0};
    explicitAlpha.insert(explicitAlpha.end(), white.begin(), white.end());
    plat::gl::TextureImage image;
    std::vector<std::uint8_t> file = Dds(4, 4, 0x33545844, explicitAlpha);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    // DXT3 stores four bits of alpha per pixel, low half of the byte first. 0xF0 therefore gives
    // pixel 0 the value 0 and pixel 1 the value 15, which is stretched to 255. The colour stays
    // white even where alpha is 0.
    EXPECT_EQ(image.argb[0], 0x00FFFFFFu);
    EXPECT_EQ(image.argb[1], 0xFFFFFFFFu);
    // Alpha end points 255 and 0, the first pixel index 1 (0), the second index 2 (between).
    std::vector<std::uint8_t> interpolated{0xFF, 0x00, 0x11, 0, 0, 0, 0, 0};
    interpolated.insert(interpolated.end(), white.begin(), white.end());
    file = Dds(4, 4, 0x35545844, interpolated);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb[0] >> 24, 0u);
    // DXT5 has three index bits per pixel, lowest first: 0x11 is 00 010 001, so pixel 0 has index
    // 1, pixel 1 index 2 and pixel 2 index 0. As the first end point is the larger, index 2 is six
    // parts of it and one part of the second: 1530 / 7 = 218, rounded down.
    EXPECT_EQ(image.argb[1] >> 24, (6u * 255 + 0) / 7);
    EXPECT_EQ(image.argb[2] >> 24, 255u);
}

// A surface whose sides are not multiples of four: the blocks past the right and the bottom
// edge leave the pixels of the blocks beside and above them as those blocks drew them.
TEST(DdsImage, BlocksCutByTheRightAndBottomEdgesKeepTheirNeighboursPixels) {
    // Both end points are equal and all indices are 0, so the block is one opaque colour in either
    // DXT1 mode.
    const std::vector<std::uint8_t> red{0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    const std::vector<std::uint8_t> blue{0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
    std::vector<std::uint8_t> twoBlocks = red;
    twoBlocks.insert(twoBlocks.end(), blue.begin(), blue.end());
    plat::gl::TextureImage image;
    // 5 by 4: the first column of blocks red, the cut one blue.
    std::vector<std::uint8_t> file = Dds(5, 4, 0x31545844, twoBlocks);
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    // The second block covers columns 4 to 7, but the picture ends at column 4. Pixels written
    // past the edge would land at the start of the next row: column 5 of row 0 is element 5, which
    // is column 0 of row 1. Column 0 is checked for that reason, column 3 as the last of the red
    // block and column 4 as the one visible column of the blue block.
    for (std::uint32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(image.argb[y * 5 + 0], 0xFFFF0000u) << y;
        EXPECT_EQ(image.argb[y * 5 + 3], 0xFFFF0000u) << y;
        EXPECT_EQ(image.argb[y * 5 + 4], 0xFF0000FFu) << y;
    }
    // 4 by 5: the first row of blocks red, the cut one blue.
    file = Dds(4, 5, 0x31545844, twoBlocks);
    // Five rows need two rows of blocks, hence the same 16 bytes. Rows 5 to 7 of the lower block
    // lie outside the picture and must not add pixels: the result has exactly 20, 16 red and 4
    // blue.
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    EXPECT_EQ(image.argb, (std::vector<std::uint32_t>{
                              0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                              0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                              0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                              0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}));
}

// A grey surface: the luminance mask gives all three colour channels.
TEST(DdsImage, LuminancePixelsAreGrey) {
    // DdsHeader marks a surface without a code as colour, so the flags at offset 80 are replaced
    // by the luminance flag afterwards. The red mask field then holds the 16-bit grey mask.
    std::vector<std::uint8_t> file = DdsHeader(2, 1, 0, 16, 0xFFFF);
    PutWord(file, 80, 0x20000);
    file.insert(file.end(), {0x80, 0x80, 0xFF, 0xFF});
    plat::gl::TextureImage image;
    ASSERT_TRUE(DdsImage::Decode(file.data(), file.size(), image));
    // The word 0x8080 is scaled from 16 to 8 bits: 32896 * 255 / 65535 = 128, or 0x80. There is no
    // alpha mask, so both pixels are opaque.
    EXPECT_EQ(image.argb, (std::vector<std::uint32_t>{0xFF808080u, 0xFFFFFFFFu}));
}

// Grey Targa pictures of 8 bits and true colour of 24 bits, plain and with repeated runs.
TEST(TgaImage, GreyAndTwentyFourBitPicturesPlainAndWithRepeatedRuns) {
    // Builds an 18-byte Targa head for a picture of one row. It sets the low bytes of the size
    // alone, so the width must stay below 256. With a single row the row order left at 0 makes no
    // difference.
    const auto head = [](std::uint8_t type, std::uint8_t bits, std::uint8_t width) {
        std::vector<std::uint8_t> out(18, 0);
        out[2] = type;
        out[12] = width;
        out[14] = 1;
        out[16] = bits;
        return out;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> pixels;
        std::uint8_t type, bits;
        std::vector<std::uint32_t> argb;
    };
    // Type 2 is true colour and 3 is grey; adding 8 makes them run-length encoded. A packet head
    // with its top bit set repeats one pixel, and its low seven bits hold the count less one: 0x81
    // repeats twice, 0x82 three times, 0xFF 128 times. A head of 0x00 is followed by one plain
    // pixel. Colour bytes are stored blue first, so 1, 2, 3 becomes 0xFF030201.
    const Case cases[] = {
        {"grey", {0x00, 0x80, 0xFF}, 3, 8, {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}},
        {"grey runs", {0x81, 0x40, 0x00, 0xFF}, 11, 8, {0xFF404040u, 0xFF404040u, 0xFFFFFFFFu}},
        {"24 bits", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 24, {0xFF030201u, 0xFF060504u, 0xFF090807u}},
        {"24-bit runs", {0x82, 1, 2, 3}, 10, 24, {0xFF030201u, 0xFF030201u, 0xFF030201u}},
        // A repeated run longer than the picture fills it and stops there.
        {"a run past the end", {0xFF, 0x11}, 11, 8, {0xFF111111u, 0xFF111111u, 0xFF111111u}},
    };
    for (const Case& c : cases) {
        // Each case is 3 pixels wide, so the rows in the table must decode to three pixels.
        std::vector<std::uint8_t> file = head(c.type, c.bits, 3);
        file.insert(file.end(), c.pixels.begin(), c.pixels.end());
        plat::gl::TextureImage image;
        std::string why;
        ASSERT_TRUE(TgaImage::Decode(file.data(), file.size(), image, &why)) << c.name << why;
        EXPECT_EQ(image.argb, c.argb) << c.name;
    }
}

// Each kind of damage gives no picture and its own reason; each limit is tried at the limit
// and one past it.
TEST(TextureReaders, EachDamagedFileIsRefusedWithItsReason) {
    // Takes the file by value and returns the changed copy, so the base files can be shared by
    // many cases. It replaces a whole 32-bit field, with the offset counted from the start of the
    // file.
    const auto dds = [](std::size_t at, std::uint32_t value, std::vector<std::uint8_t> file) {
        PutWord(file, at, value);
        return file;
    };
    // Shortens a copy from the end. The count must not exceed the size of the file, as the
    // subtraction is unsigned.
    const auto cut = [](std::vector<std::uint8_t> file, std::size_t bytes) {
        file.resize(file.size() - bytes);
        return file;
    };
    const std::vector<std::uint8_t> dxt1 = Dds(4, 4, 0x31545844, std::vector<std::uint8_t>(8, 0));
    const std::vector<std::uint8_t> dxt5 = Dds(4, 4, 0x35545844, std::vector<std::uint8_t>(16, 0));
    const std::vector<std::uint8_t> argb = DdsArgb(2, 2, std::vector<std::uint32_t>(4, 0));
    // 4096 by 4 pixels are 1024 blocks of 8 bytes, exactly the 8192 bytes given, so the picture at
    // the limit is complete and must decode.
    const std::vector<std::uint8_t> wide =
        Dds(4096, 4, 0x31545844, std::vector<std::uint8_t>(8192));
    const std::vector<std::uint8_t> tall =
        Dds(4, 4096, 0x31545844, std::vector<std::uint8_t>(8192));
    const char* notDds = "not a surface file";
    const char* ddsSize = "larger than a texture can be";
    const char* ddsTruncated = "truncated surface";
    const char* ddsPixels = "a pixel format this reader does not know";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* why; // null: decoded
    };
    // Apart from the cuts, each refused case changes one head field of a file that is otherwise
    // valid, so the reason can come from that field alone. The order of the checks is tested too:
    // a width of 4097 needs 1025 blocks, more than the file has, yet the answer must be the size
    // and not the truncation.
    const Case ddsCases[] = {
        {"the header one byte short", cut(Dds(4, 4, 0x31545844, {}), 1), notDds},
        {"the header alone", Dds(4, 4, 0x31545844, {}), ddsTruncated},
        {"another magic", dds(0, 0x20534445, dxt1), notDds},
        {"a header of 123 bytes", dds(4, 123, dxt1), notDds},
        {"a pixel format of 31 bytes", dds(76, 31, dxt1), notDds},
        {"no width", dds(16, 0, dxt1), ddsSize},
        {"no height", dds(12, 0, dxt1), ddsSize},
        {"the widest", wide, nullptr},
        {"one wider", dds(16, 4097, wide), ddsSize},
        {"the tallest", tall, nullptr},
        {"one taller", dds(12, 4097, tall), ddsSize},
        {"DXT2", dds(84, 0x32545844, dxt1), "a compression this reader does not know"},
        {"a DXT1 block one byte short", cut(dxt1, 1), ddsTruncated},
        {"a DXT5 block one byte short", cut(dxt5, 1), ddsTruncated},
        {"DXT5 with a whole block", dxt5, nullptr},
        {"neither colour nor grey", dds(80, 0x1, argb), ddsPixels},
        {"8-bit pixels", dds(88, 8, argb), ddsPixels},
        {"48-bit pixels", dds(88, 48, argb), ddsPixels},
        {"the last pixel one byte short", cut(argb, 1), ddsTruncated},
    };
    for (const Case& c : ddsCases) {
        // A new picture and reason for each case, so that nothing from an earlier case can satisfy
        // the checks below.
        plat::gl::TextureImage image;
        std::string why;
        EXPECT_EQ(DdsImage::Decode(c.file.data(), c.file.size(), image, &why), c.why == nullptr)
            << c.name;
        // A successful decode must leave the reason empty.
        EXPECT_EQ(why, c.why ? c.why : "") << c.name;
        if (c.why)
            EXPECT_TRUE(image.argb.empty() && image.width == 0) << c.name;
    }

    // Replaces a single byte, while the size fields of a Targa head have two. 4096 is 0x1000, so
    // writing 1 to the low byte gives 4097; writing 0 to the low byte of a size of 2 gives no size
    // at all.
    const auto tga = [](std::size_t at, std::uint8_t value, std::vector<std::uint8_t> file) {
        file[at] = value;
        return file;
    };
    const std::vector<std::uint8_t> plain = Tga(2, 2, std::vector<std::uint32_t>(4, 0), false);
    // Each row is one packet: a head byte and two pixels of 4 bytes, 9 bytes in all. The cuts in
    // the table follow from this: 1 byte off damages the last pixel, 8 leave the packet head alone
    // and 9 remove the whole second packet.
    const std::vector<std::uint8_t> runs = Tga(2, 2, std::vector<std::uint32_t>(4, 0), false, true);
    std::vector<std::uint8_t> widest = Tga(4096, 1, std::vector<std::uint32_t>(4096, 0), false);
    std::vector<std::uint8_t> tallest = Tga(1, 4096, std::vector<std::uint32_t>(4096, 0), false);
    const std::vector<std::uint8_t> onePixel = Tga(1, 1, {0}, false);
    const std::vector<std::uint8_t> head(onePixel.begin(), onePixel.begin() + 18);
    // A valid head for 2 by 2 pixels, then a packet that announces a pixel repeated twice and ends
    // before the pixel itself.
    std::vector<std::uint8_t> repeatedHead(runs.begin(), runs.begin() + 18);
    repeatedHead.push_back(0x81);
    std::vector<std::uint8_t> named = plain;
    // Byte 0 of the head is the length of the name that stands between the head and the pixels, so
    // it must agree with the three letters inserted at offset 18.
    named[0] = 3;
    named.insert(named.begin() + 18, {'a', 'b', 'c'});
    const char* tgaKind = "a Targa kind this reader does not know";
    const char* tgaBits = "a pixel size this reader does not know";
    const char* tgaSize = "larger than a texture can be";
    const char* tgaTruncated = "truncated picture";
    // As with the surfaces, the one wider and one taller pictures have pixels for 4096 only, so
    // the size must be checked before the length. The name of 200 bytes runs past the end because
    // just 16 bytes follow the head of the plain picture.
    const Case tgaCases[] = {
        {"the header one byte short", cut(head, 1), "not a Targa picture"},
        {"the header alone", head, tgaTruncated},
        {"a colour map", tga(1, 1, plain), tgaKind},
        {"colour-mapped", tga(2, 1, plain), tgaKind},
        {"colour-mapped runs", tga(2, 9, plain), tgaKind},
        {"16-bit colour", tga(16, 16, plain), tgaBits},
        {"16-bit grey", tga(2, 3, tga(16, 16, plain)), tgaBits},
        {"32-bit grey", tga(2, 3, plain), tgaBits},
        {"no width", tga(12, 0, plain), tgaSize},
        {"no height", tga(14, 0, plain), tgaSize},
        {"the widest", widest, nullptr},
        {"one wider", tga(12, 1, widest), tgaSize},
        {"the tallest", tallest, nullptr},
        {"one taller", tga(14, 1, tallest), tgaSize},
        {"an image name", named, nullptr},
        {"an image name past the end", tga(0, 200, plain), tgaTruncated},
        {"the last pixel one byte short", cut(plain, 1), tgaTruncated},
        {"runs: the last packet one byte short", cut(runs, 1), tgaTruncated},
        {"runs: the last packet head alone", cut(runs, 8), tgaTruncated},
        {"runs: no last packet", cut(runs, 9), tgaTruncated},
        {"runs: a repeated run without its pixel", repeatedHead, tgaTruncated},
    };
    for (const Case& c : tgaCases) {
        plat::gl::TextureImage image;
        std::string why;
        EXPECT_EQ(TgaImage::Decode(c.file.data(), c.file.size(), image, &why), c.why == nullptr)
            << c.name;
        EXPECT_EQ(why, c.why ? c.why : "") << c.name;
        if (c.why)
            EXPECT_TRUE(image.argb.empty() && image.width == 0) << c.name;
    }
}

TEST(TgaImage, BothRowOrdersAndRunLengthGiveTheSamePicture) {
    // The six pixels all differ, so rows or columns in the wrong order would show. The alphas 0x80
    // and 0x00 must come through unchanged.
    const std::vector<std::uint32_t> argb{0xFF112233, 0x80445566, 0x00778899,
                                          0xFFAABBCC, 0xFF000000, 0xFFFFFFFF};
    for (const bool topDown : {false, true})
        for (const bool runLength : {false, true}) {
            // Tga stores the last row first unless top-down is asked for, and says so in the head.
            // All four files must therefore decode to the same top-down rows.
            const std::vector<std::uint8_t> file = Tga(3, 2, argb, topDown, runLength);
            plat::gl::TextureImage image;
            ASSERT_TRUE(TgaImage::Decode(file.data(), file.size(), image)) << topDown << runLength;
            EXPECT_EQ(image.argb, argb) << "top-down " << topDown << ", run-length " << runLength;
        }
}

// Every prefix of a valid file and every single damaged header byte: refused or decoded
// into a whole picture, never read past the end.
TEST(TextureReaders, DamagedAndTruncatedFilesAreRefused) {
    const std::vector<std::uint32_t> pixels(16, 0xFF336699);
    const std::vector<std::uint8_t> dxt1(8, 0xA5), dxt5(16, 0x5A);
    const std::vector<std::vector<std::uint8_t>> dds{
        DdsArgb(4, 4, pixels), Dds(4, 4, 0x31545844, dxt1), Dds(4, 4, 0x35545844, dxt5)};
    const std::vector<std::vector<std::uint8_t>> tga{Tga(4, 4, pixels, false),
                                                     Tga(4, 4, pixels, true, true)};
    plat::gl::TextureImage image;
    std::string why;
    // A changed head byte may belong to a field that does not matter to the reader, so both
    // outcomes are allowed. A picture that is accepted must have exactly width times height
    // pixels; the cast comes first so that the product is formed in std::size_t.
    const auto check = [&](bool ok) {
        if (ok)
            EXPECT_EQ(image.argb.size(), std::size_t(image.width) * image.height);
        else
            EXPECT_FALSE(why.empty());
    };
    for (const auto& file : dds) {
        // The loop stops before the full size. The files have no spare bytes after their pixels,
        // so even the longest prefix lacks something and must be refused.
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(DdsImage::Decode(file.data(), size, image, &why)) << size;
        for (std::size_t at = 0; at < DdsImage::kHeaderBytes; ++at) {
            std::vector<std::uint8_t> damaged = file;
            // Flipping all eight bits guarantees a changed byte. The low width byte of a surface,
            // for instance, goes from 4 to 251, which asks for 63 blocks where the file has one.
            damaged[at] ^= 0xFF;
            check(DdsImage::Decode(damaged.data(), damaged.size(), image, &why));
        }
    }
    for (const auto& file : tga) {
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_FALSE(TgaImage::Decode(file.data(), size, image, &why)) << size;
        for (std::size_t at = 0; at < TgaImage::kHeaderBytes; ++at) {
            std::vector<std::uint8_t> damaged = file;
            damaged[at] ^= 0xFF;
            check(TgaImage::Decode(damaged.data(), damaged.size(), image, &why));
        }
    }
    // A surface claiming the largest size with no pixels, a Targa picture of 0 by 0.
    const std::vector<std::uint8_t> huge = Dds(65535, 65535, 0x31545844, {});
    // The claimed size would need about 17 GB as 32-bit pixels, so it has to be refused from the
    // head and the file length, before room for the pixels is made.
    EXPECT_FALSE(DdsImage::Decode(huge.data(), huge.size(), image, &why));
    // With no rows the writer's loop does not run, and the file is the 18-byte head alone.
    const std::vector<std::uint8_t> empty = Tga(0, 0, {}, false);
    EXPECT_FALSE(TgaImage::Decode(empty.data(), empty.size(), image, &why));
}

// The readers take files up to twice the 32-bit pixels of the largest texture beside the head
// (a Targa picture also its name): a file of exactly that size is read (and these, all zeros,
// refused for their head), one byte more is refused unread; an empty file has no head.
TEST(TextureReaders, AFileAtTheSizeLimitIsReadAndOneByteMoreIsNot) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders. The folder is
    // removed first in case an earlier process with the same id left one behind.
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-texlimit-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The first factor is widened so that the product is not formed in a narrower type. For a side
    // of 4096 it is 134,217,728 bytes.
    const std::uintmax_t pixels =
        std::uintmax_t(plat::gl::kMaxTextureSide) * plat::gl::kMaxTextureSide * 4 * 2;
    // Creates an empty file and extends it to the size, which makes it read as zeros without
    // writing them. The temporary stream is closed at the end of its statement, before the file is
    // resized.
    const auto sparse = [&](const char* name, std::uintmax_t size) {
        std::ofstream(root / name, std::ios::binary).flush();
        fs::resize_file(root / name, size);
        return (root / name).string();
    };
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool dds;
        const char* why;
    };
    // All of these files are refused, so the reason is what tells them apart. A complaint about
    // the head shows that the file was read; a complaint about the size shows that it was turned
    // away for its length. The extra 256 bytes for Targa leave room for a name, whose one-byte
    // length can be 255 at most.
    const Case cases[] = {
        {"empty.dds", 0, true, "not a surface file"},
        {"empty.tga", 0, false, "not a Targa picture"},
        {"limit.dds", DdsImage::kHeaderBytes + pixels, true, "not a surface file"},
        {"over.dds", DdsImage::kHeaderBytes + pixels + 1, true, "larger than a texture can be"},
        {"limit.tga", TgaImage::kHeaderBytes + 256 + pixels, false,
         "a Targa kind this reader does not know"},
        {"over.tga", TgaImage::kHeaderBytes + 256 + pixels + 1, false,
         "larger than a texture can be"},
    };
    for (const Case& c : cases) {
        const std::string path = sparse(c.name, c.size);
        plat::gl::TextureImage image;
        std::string why;
        EXPECT_FALSE(c.dds ? DdsImage::Read(path, image, &why) : TgaImage::Read(path, image, &why))
            << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        // Removed at once, so that no two of the large files exist at the same time.
        fs::remove(path);
    }
    fs::remove_all(root);
}

// The size from the file's head alone: each format, and the damaged heads that give none.
TEST(TextureFile, TheSizeIsReadFromEachFormatsHeadAndADamagedHeadGivesNone) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-texsize-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before its path is returned.
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return root / name;
    };
    // Only the last byte of the magic is wrong; the size fields still hold 5 by 4 and must not be
    // reported.
    std::vector<std::uint8_t> notDds = DdsArgb(5, 4, std::vector<std::uint32_t>(20, 0));
    notDds[3] = 'X';
    struct Case {
        fs::path path;
        bool read;
        std::uint32_t width, height;
    };
    // The files are written while this table is being initialised, so they exist before the loop
    // starts. The PNG comes from the source tree. Among the damaged ones, d.tga ends after 5 of
    // its 18 head bytes and e.tga has a whole head with a width of 0.
    const Case cases[] = {
        {write("a.tga", Tga(3, 2, std::vector<std::uint32_t>(6, 0xFF0000FF), false)), true, 3, 2},
        {write("b.dds", DdsArgb(5, 4, std::vector<std::uint32_t>(20, 0))), true, 5, 4},
        {fs::path(ARDENIX_SOURCE_DIR) / "app/game/d3scene/tests/data/twocolours.png", true, 2, 1},
        {write("c.dds", notDds), false, 0, 0},
        {write("d.tga", {0, 0, 2, 0, 0}), false, 0, 0},
        {write("e.tga", Tga(0, 2, {}, false)), false, 0, 0},
        {write("f.png", {'n', 'o', ' ', 'p', 'n', 'g'}), false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from 9 shows that a failed read sets both sizes to 0 and does not just leave
        // them alone.
        std::uint32_t width = 9, height = 9;
        EXPECT_EQ(ReadTextureFileSize(c.path, width, height), c.read) << c.path;
        EXPECT_EQ(width, c.width) << c.path;
        EXPECT_EQ(height, c.height) << c.path;
    }
    plat::gl::TextureImage image;
    std::string why;
    // The file begins with the bytes of a JPEG but has no picture after them, so choosing the
    // format succeeds and decoding fails.
    EXPECT_FALSE(ReadTextureFile(write("g.jpg", {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3}), image, &why));
    EXPECT_EQ(why, "damaged picture");
    EXPECT_TRUE(image.argb.empty());
    fs::remove_all(root);
}

// Adds nothing to SceneTest, which supplies the device and the folder; the separate name gives
// these tests a suite of their own.
class TextureLoadTest : public SceneTest {};

// A texture file becomes a texture of its size on the device; a missing file, no device or a
// damaged file give none, each with its answer.
TEST_F(TextureLoadTest, AFileBecomesATextureAndEachFailureHasItsAnswer) {
    const std::vector<std::uint8_t> tga =
        Tga(3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00), false);
    const std::filesystem::path good = folder / "good.tga";
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    const std::filesystem::path bad = folder / "bad.tga";
    // Ten characters, shorter than the 18-byte head of a Targa picture.
    std::ofstream(bad, std::ios::binary) << "no picture";
    std::unique_ptr<plat::gl::Texture> texture;
    EXPECT_EQ(LoadTextureFile(device.get(), good, texture), 0);
    ASSERT_NE(texture, nullptr);
    // The pointer still holds the good texture here, so the null check after this call shows that
    // a failure drops the old texture and does not leave it in place.
    EXPECT_EQ(LoadTextureFile(device.get(), folder / "missing.tga", texture),
              plat::gl::kFileNotFound);
    EXPECT_EQ(texture, nullptr);
    // The file is the good one, so the missing device alone must cause this answer.
    EXPECT_EQ(LoadTextureFile(nullptr, good, texture), plat::gl::kInvalidCall);
    EXPECT_EQ(LoadTextureFile(device.get(), bad, texture), plat::gl::kInvalidCall);
    EXPECT_EQ(texture, nullptr);
}

TEST(TextureFile, NamesAreFoundWhateverTheirCase) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-texfile-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "3D" / "Material" / "glass");
    const std::vector<std::uint8_t> file = Tga(1, 1, {0xFF00FF00}, false);
    std::ofstream(root / "3D" / "Material" / "glass" / "arrowgreen.tga", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Folder and file names differ from the disk in case, apart from glass. The result must carry
    // the spelling on disk, since on a case-sensitive file system only that path can be opened, as
    // the read below does.
    const fs::path found = FindFileNoCase(root, "3d/MATERIAL/glass/ArrowGreen.tga");
    EXPECT_EQ(found, root / "3D" / "Material" / "glass" / "arrowgreen.tga");
    plat::gl::TextureImage image;
    EXPECT_TRUE(ReadTextureFile(found, image));
    EXPECT_EQ(image.argb, std::vector<std::uint32_t>{0xFF00FF00});
    // When a part is missing, the folders found so far keep their spelling on disk and the rest
    // stays as asked. The caller gets a path that does not exist and not an empty one.
    EXPECT_EQ(FindFileNoCase(root, "3d/nothing.tga"), root / "3D" / "nothing.tga");
    fs::remove_all(root);
}

} // namespace
