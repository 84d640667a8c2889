// Pixel access to bitmaps in memory: the header forms, the row order, the formats with and
// without bit fields, the colour tables, pixels at the edges and blocks too short.
#include "app/core/bitmaps/kdib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of v with the low byte first, the order bitmap headers use. The casts
// drop the higher bits, and the caller must leave room for at + 1, as the index is not checked.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
// Passes v whole for the lower half, because Put16 ignores everything above 16 bits. 40 becomes
// the bytes 28 00 00 00 in hex.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// An information header (40 bytes) with room behind it for tables and pixels.
Bytes InfoHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                 std::size_t behind, std::uint32_t colorsUsed = 0, std::uint32_t size = 40) {
    // The zero fill matters: fields not set below, colour tables, masks and pixels read as 0 until
    // a test writes them.
    Bytes b(size + behind, 0);
    Put32(b, 0, size);
    Put32(b, 4, static_cast<std::uint32_t>(width));
    // A negative height keeps its two's complement bits through the cast, so -3 is stored as
    // FFFFFFFD and reads back as -3.
    Put32(b, 8, static_cast<std::uint32_t>(height));
    Put16(b, 12, 1);
    Put16(b, 14, static_cast<std::uint32_t>(bits));
    Put32(b, 16, compression);
    Put32(b, 32, colorsUsed);
    return b;
}

TEST(KDIB, ANewObjectHasNothingAttached) {
    KDIB dib;
    EXPECT_EQ(dib.GetFormat(), KDIB::kOneBit);
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.GetHeight(), 0);
    EXPECT_EQ(dib.GetPlanes(), 1);
    EXPECT_EQ(dib.GetBitsPerPixel(), 1);
    EXPECT_EQ(dib.GetPixels(), nullptr);
    // Without pixels, reading answers 0 and writing answers false; neither touches memory.
    EXPECT_EQ(dib.GetPixel(0, 0), 0u);
    EXPECT_FALSE(dib.SetPixel(0, 0, 1));
}

TEST(KDIB, BottomUpRowsStartAtTheLastStoredRow) {
    Bytes b = InfoHeader(3, 2, 24, 0, 24);
    // Each pixel byte holds its own offset, so a value read back tells which bytes it came from.
    for (std::size_t i = 0; i < 24; ++i)
        b[40 + i] = std::uint8_t(i);
    KDIB dib;
    ASSERT_TRUE(dib.Attach(b.data(), b.size(), nullptr, 0, 0));
    EXPECT_EQ(dib.GetFormat(), KDIB::kRgb24);
    // Three pixels of 3 bytes make 9, padded to the next multiple of four: 12. Two such rows fill
    // the 24 bytes.
    EXPECT_EQ(dib.GetRowSize(), 12);
    EXPECT_EQ(dib.GetRowStep(), -12);
    EXPECT_EQ(dib.GetImageSize(), 24);
    EXPECT_EQ(dib.GetFirstRow(), b.data() + 40 + 12);
    // Row 0 is the upper row of the picture but the second one stored, so its first pixel is bytes
    // 12 to 14, the first of them lowest in the value.
    EXPECT_EQ(dib.GetPixel(0, 0), 12u | 13u << 8 | 14u << 16);
    // Row 1 starts at offset 0, and x = 2 lies 2 * 3 = 6 bytes into it.
    EXPECT_EQ(dib.GetPixel(2, 1), 6u | 7u << 8 | 8u << 16);
    // Coordinates outside read as 0, which a black pixel does too; only SetPixel tells the two
    // apart, by answering false.
    EXPECT_EQ(dib.GetPixel(-1, 0), 0u);
    EXPECT_EQ(dib.GetPixel(3, 0), 0u);
    EXPECT_EQ(dib.GetPixel(0, 2), 0u);
    EXPECT_FALSE(dib.SetPixel(3, 0, 1));
    ASSERT_TRUE(dib.SetPixel(1, 0, 0xABCDEF));
    // Pixel (1, 0) begins at 12 + 3 = 15, and the low byte EF goes there first.
    EXPECT_EQ(b[40 + 15], 0xEF);
    EXPECT_EQ(b[40 + 16], 0xCD);
    EXPECT_EQ(b[40 + 17], 0xAB);
}

TEST(KDIB, TopDownImagesHaveAPositiveHeightAndAForwardStep) {
    // The header has nothing behind it here, since the pixels come in a block of their own.
    Bytes header = InfoHeader(2, -3, 32, 0, 0);
    Bytes pixels(24, 0);
    // A row takes 2 * 4 = 8 bytes, so byte 8 opens the second stored row. With a forward step that
    // is y = 1.
    pixels[8] = 0x44;
    KDIB dib;
    ASSERT_TRUE(dib.Attach(header.data(), header.size(), pixels.data(), pixels.size(), 0));
    EXPECT_EQ(dib.GetHeight(), 3);
    EXPECT_EQ(dib.GetRowStep(), dib.GetRowSize());
    EXPECT_EQ(dib.GetFirstRow(), pixels.data());
    EXPECT_EQ(dib.GetPixel(0, 1), 0x44u);
}

// One row of the format table. The masks count only with compression 3, and pixelAccess says
// whether both SetPixel and GetPixel work for the format.
struct FormatCase {
    const char* name;
    int bits;
    std::uint32_t compression;
    std::uint32_t red, green, blue;
    std::int32_t format;
    bool pixelAccess;
};

class KDIBFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(KDIBFormat, FollowsDepthCompressionAndMasks) {
    const FormatCase& c = GetParam();
    // Room for the largest need of any case: three masks (12), 256 colour entries of 4 bytes
    // (1024) and four pixels of 4 bytes (16).
    Bytes b = InfoHeader(4, 1, c.bits, c.compression, 12 + 1024 + 16);
    if (c.compression == 3) {
        Put32(b, 40, c.red);
        Put32(b, 44, c.green);
        Put32(b, 48, c.blue);
    }
    KDIB dib;
    ASSERT_TRUE(dib.Attach(b.data(), b.size(), nullptr, 0, 0));
    EXPECT_EQ(dib.GetFormat(), c.format);
    // The write has to come before the read: the block is zero, so reading 1 afterwards proves the
    // pixel was stored, while a format without access still reads 0.
    EXPECT_EQ(dib.SetPixel(1, 0, 1), c.pixelAccess);
    EXPECT_EQ(dib.GetPixel(1, 0), c.pixelAccess ? 1u : 0u);
}

// The last argument makes each case's name the end of its test name, so names must be unique and
// hold no blanks or punctuation. The Jpeg and Png cases have a depth of 0, so compression alone
// settles their format.
INSTANTIATE_TEST_SUITE_P(
    Formats, KDIBFormat,
    testing::Values(FormatCase{"OneBit", 1, 0, 0, 0, 0, KDIB::kOneBit, true},
                    FormatCase{"TwoBits", 2, 0, 0, 0, 0, KDIB::kTwoBits, true},
                    FormatCase{"FourBits", 4, 0, 0, 0, 0, KDIB::kFourBits, true},
                    FormatCase{"FourBitsRle", 4, 2, 0, 0, 0, KDIB::kFourBitsRle, false},
                    FormatCase{"EightBits", 8, 0, 0, 0, 0, KDIB::kEightBits, true},
                    FormatCase{"EightBitsRle", 8, 1, 0, 0, 0, KDIB::kEightBitsRle, false},
                    FormatCase{"SixteenWithoutMasks", 16, 0, 0, 0, 0, KDIB::kRgb555, true},
                    FormatCase{"Masks565", 16, 3, 0xF800, 0x7E0, 0x1F, KDIB::kRgb565, true},
                    FormatCase{"Masks555", 16, 3, 0x7C00, 0x3E0, 0x1F, KDIB::kRgb555, true},
                    FormatCase{"OtherMasks", 16, 3, 0xF00, 0xF0, 0xF, KDIB::kOtherBitFields, false},
                    FormatCase{"ThirtyTwoMasks", 32, 3, 0xFF0000, 0xFF00, 0xFF, KDIB::kRgb32, true},
                    FormatCase{"Jpeg", 0, 4, 0, 0, 0, KDIB::kJpeg, false},
                    FormatCase{"Png", 0, 5, 0, 0, 0, KDIB::kPng, false}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(KDIB, EightBitsWithoutAColourCountGetAFullTable) {
    // With a colour count of 0 the depth decides: 2 to the power of 8 gives 256 entries of 4
    // bytes, so the pixels start 1024 bytes behind the header.
    Bytes b = InfoHeader(4, 1, 8, 0, 1024 + 4);
    KDIB dib;
    ASSERT_TRUE(dib.Attach(b.data(), b.size(), nullptr, 0, 0));
    EXPECT_EQ(dib.GetColorsUsed(), 256);
    EXPECT_EQ(dib.GetColorsImportant(), 256);
    EXPECT_EQ(dib.GetColorTable(), b.data() + 40);
    EXPECT_EQ(dib.GetPixels(), b.data() + 40 + 1024);
}

TEST(KDIB, ACoreHeaderHasThreeByteColourEntries) {
    // Header, 16 entries of 3 bytes for 4 bits per pixel, and one row of eight half-byte pixels,
    // which fills exactly 4 bytes.
    Bytes b(12 + 16 * 3 + 4, 0);
    Put32(b, 0, 12);
    // This header keeps width, height, planes and depth as 16-bit values at 4, 6, 8 and 10, so
    // InfoHeader cannot build it.
    Put16(b, 4, 8);
    Put16(b, 6, 1);
    Put16(b, 8, 1);
    Put16(b, 10, 4);
    b[12 + 48] = 0xA5;
    KDIB dib;
    ASSERT_TRUE(dib.Attach(b.data(), b.size(), nullptr, 0, 0));
    EXPECT_EQ(dib.GetColorsUsed(), 16);
    EXPECT_EQ(dib.GetCoreColorTable(), b.data() + 12);
    EXPECT_EQ(dib.GetPixels(), b.data() + 12 + 48);
    // The left pixel of a byte is its high half: A5 reads as A, then 5.
    EXPECT_EQ(dib.GetPixel(0, 0), 0xAu);
    EXPECT_EQ(dib.GetPixel(1, 0), 0x5u);
    ASSERT_TRUE(dib.SetPixel(1, 0, 0x3));
    // Only the low half changes; the neighbour A must survive the write.
    EXPECT_EQ(b[12 + 48], 0xA3);
}

TEST(KDIB, AVersionFourHeaderKeepsItsMasksInside) {
    // The masks at 40 to 51 lie within the 108 header bytes, so the pixels follow at 108 and not
    // 12 bytes later. The 4 bytes behind hold two 16-bit pixels.
    Bytes b = InfoHeader(2, 1, 16, 3, 4, 0, 108);
    Put32(b, 40, 0xF800);
    Put32(b, 44, 0x7E0);
    Put32(b, 48, 0x1F);
    KDIB dib;
    ASSERT_TRUE(dib.Attach(b.data(), b.size(), nullptr, 0, 0));
    EXPECT_EQ(dib.GetFormat(), KDIB::kRgb565);
    EXPECT_EQ(dib.GetPixels(), b.data() + 108);
}

TEST(KDIB, ShortUnknownAndOverlongBitmapsAreRefused) {
    KDIB dib;
    Bytes b = InfoHeader(3, 2, 24, 0, 24);
    // Even the smallest header takes 12 bytes.
    EXPECT_FALSE(dib.Attach(b.data(), 11, nullptr, 0, 0));
    EXPECT_FALSE(dib.Attach(nullptr, 40, nullptr, 0, 0));
    // Rows past the block.
    EXPECT_FALSE(dib.Attach(b.data(), b.size() - 1, nullptr, 0, 0));
    Bytes odd = b;
    Put32(odd, 0, 20);
    EXPECT_FALSE(dib.Attach(odd.data(), odd.size(), nullptr, 0, 0));
    Bytes depth = InfoHeader(3, 2, 3, 0, 64);
    EXPECT_FALSE(dib.Attach(depth.data(), depth.size(), nullptr, 0, 0));
    // A full table for 8 bits needs 1024 bytes, and only 100 follow the header.
    Bytes table = InfoHeader(1, 1, 8, 0, 100);
    EXPECT_FALSE(dib.Attach(table.data(), table.size(), nullptr, 0, 0));
    // One row would take about 8 GB and the image far more, so sizes computed in 32 bits would
    // wrap and might seem to fit.
    Bytes wide = InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 16);
    EXPECT_FALSE(dib.Attach(wide.data(), wide.size(), nullptr, 0, 0));
    Bytes noPlane = InfoHeader(3, 2, 24, 0, 24);
    Put16(noPlane, 12, 0);
    EXPECT_FALSE(dib.Attach(noPlane.data(), noPlane.size(), nullptr, 0, 0));
    // The block would hold the table and a row of four pixels (1028 bytes), so the negative width
    // is what gets it refused, not the length.
    Bytes negative = InfoHeader(-4, 1, 8, 0, 1100);
    EXPECT_FALSE(dib.Attach(negative.data(), negative.size(), nullptr, 0, 0));
    // After all these refusals the object still answers as one without pixels.
    EXPECT_EQ(dib.GetPixel(0, 0), 0u);
}

TEST(KDIB, OwnedBlocksAreFreed) {
    const Bytes image = InfoHeader(1, 1, 32, 0, 0);
    auto* header = new std::uint8_t[image.size()];
    std::copy(image.begin(), image.end(), header);
    auto* pixels = new std::uint8_t[4]{1, 2, 3, 4};
    KDIB dib;
    // With both flags the object takes over the two arrays, so the test deletes neither of them.
    ASSERT_TRUE(dib.Attach(header, image.size(), pixels, 4, KDIB::kOwnsHeader | KDIB::kOwnsPixels));
    // All four bytes of a 32-bit pixel come back, the first one lowest.
    EXPECT_EQ(dib.GetPixel(0, 0), 0x04030201u);
    dib.FreeStorage();
    EXPECT_EQ(dib.GetPixels(), nullptr);
    EXPECT_EQ(dib.GetPixel(0, 0), 0u);
}

} // namespace
