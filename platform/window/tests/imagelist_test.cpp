/*
 * Tests an image list from creation to drawing: how bitmaps are cut into images, how key colour
 * and alpha decide what shows, and which sizes, indexes and points are refused. The picture with
 * alpha is a small PNG built byte by byte, written to a temporary file and read back by the codec.
 * Drawing is checked by selecting a white bitmap into a memory DC and reading a pixel afterwards.
 * A list must be created before bitmaps are added. Colours are COLORREF values with red in the low
 * byte, so 0x0000FF is red.
 */
#include "platform/window/imagelist.h"

#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

// The strip is 10 pixels wide and an image 4, so it gives two images and its last two columns are
// dropped. Strip pixel (5, 0) therefore becomes pixel (1, 0) of image 1.
TEST(CImageListTest, SplitsBitmapsAndMasksTheKeyColour) {
    CImageList list;
    HBITMAP strip = CreateScreenBitmap(10, 4);
    EXPECT_EQ(list.Add(strip, CLR_NONE), -1); // not created yet
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB | ILC_MASK, 1, 2));
    // A list that is already created refuses a second Create and keeps its mask, which the
    // transparency checks below rely on.
    EXPECT_FALSE(list.Create(4, 4, ILC_COLORDDB, 1, 2));
    FillBitmapArea(strip, 0, 0, 10, 4, 0xFF00FF);
    SetBitmapPixel(strip, 5, 0, 0x0000FF);
    EXPECT_EQ(list.Add(strip, 0xFF00FF), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.IsTransparent(1, 0, 1));
    EXPECT_FALSE(list.IsTransparent(1, 1, 0));
    // The second argument is the colour put behind transparent pixels: the keyed pixel comes back
    // green while the red one stays.
    HBITMAP image = list.GetImageBitmap(1, 0x00FF00);
    EXPECT_EQ(GetBitmapPixel(image, 0, 0), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(image, 1, 0), 0x0000FFu);
    EXPECT_EQ(list.GetImageBitmap(2, 0), nullptr);
    DeleteObject(image);
    DeleteObject(strip);
}

using Bytes = std::vector<std::uint8_t>;

// PNG stores its lengths, sizes and checksums with the highest byte first, whatever the byte order
// of the machine.
void PutBig32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

std::uint32_t Crc32(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBig32(out, std::uint32_t(body.size()));
    // The checksum covers the type and the body but not the length, so its start is noted after
    // the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out, start));
}

// A 2 x 1 RGBA PNG file: an opaque red pixel and a half-transparent blue one (stored, not
// compressed, deflate data).
Bytes RedAndHalfBluePng() {
    // The leading 0 is the row's filter type (none); two pixels of four bytes follow, 9 bytes in
    // all.
    const Bytes row = {0, 255, 0, 0, 255, 0, 0, 255, 128};
    Bytes header;
    PutBig32(header, 2);
    PutBig32(header, 1);
    // 8 bits a channel, colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    // A zlib header, then one final stored block whose length is followed by its complement, low
    // byte first: 9, 0, 0xF6, 0xFF. The fixed high bytes hold while the row is shorter than 256
    // bytes.
    Bytes data = {0x78, 0x01, 0x01, std::uint8_t(row.size()), 0, std::uint8_t(~row.size()), 0xFF};
    data.insert(data.end(), row.begin(), row.end());
    // Adler-32 of the uncompressed row, which ends the zlib stream; the first sum starts at 1 and
    // ends at 894 here.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : row) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(data, (b << 16) | a);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}

// The 32-bit bitmap of that file.
HBITMAP RedAndHalfBlue() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("imagelist_alpha_test-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    const Bytes png = RedAndHalfBluePng();
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    HBITMAP bitmap = LoadPngFile(path.c_str());
    std::remove(path.c_str());
    return bitmap;
}

// The colour of pixel (x, 0) after the list draws image 0 over a white 2 x 1 surface.
COLORREF DrawnOverWhite(const CImageList& list, int x) {
    HBITMAP surface = CreateScreenBitmap(2, 1);
    FillBitmapArea(surface, 0, 0, 2, 1, 0xFFFFFF);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, surface);
    EXPECT_TRUE(list.Draw(dc, 0, 0, 0));
    // The surface leaves the DC before the DC is deleted, and is then free to be read and deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    COLORREF color = GetBitmapPixel(surface, x, 0) & 0xFFFFFF;
    DeleteObject(surface);
    return color;
}

TEST(CImageListTest, ThirtyTwoBitImagesKeepTheirAlphaAndDrawBlended) {
    CImageList list;
    ASSERT_TRUE(list.Create(2, 1, ILC_COLORDDB | ILC_MASK, 1, 1));
    HBITMAP strip = RedAndHalfBlue();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(list.Add(strip, 0xFF00FF), 0);
    EXPECT_EQ(DrawnOverWhite(list, 0), 0x0000FFu); // red, opaque
    // Blue at alpha 128 over white leaves 255 * 127 / 255 = 127 of red and green, while blue stays
    // at 128 + 127 = 255. The tolerance of 2 allows for rounding.
    const COLORREF mixed = DrawnOverWhite(list, 1);
    EXPECT_NEAR(int(GetRValue(mixed)), 127, 2);
    EXPECT_NEAR(int(GetGValue(mixed)), 127, 2);
    EXPECT_EQ(GetBValue(mixed), 255);
    HBITMAP image = list.GetImageBitmap(0, 0);
    const COLORREF overBlack = GetBitmapPixel(image, 1, 0);
    DeleteObject(image);
    EXPECT_NEAR(int(GetBValue(overBlack)), 128, 2);
    EXPECT_FALSE(list.Draw(nullptr, 0, 0, 0));
    DeleteObject(strip);
}

TEST(CImageListTest, LesserDepthsAreOpaque) {
    CImageList list;
    ASSERT_TRUE(list.Create(2, 1, ILC_COLORDDB, 1, 1));
    // A 24-bit bitmap has no alpha byte, so its blue must cover the white surface completely.
    HBITMAP strip = CreateBitmap(2, 1, 1, 24, nullptr);
    FillBitmapArea(strip, 0, 0, 2, 1, 0xFF0000);
    ASSERT_EQ(list.Add(strip, CLR_NONE), 0);
    EXPECT_EQ(DrawnOverWhite(list, 1), 0xFF0000u);
    EXPECT_FALSE(list.IsTransparent(0, 1, 0));
    DeleteObject(strip);
}

// A list takes images of at least one pixel each way and at most the bitmaps' pixel limit; a
// case on each side of each limit.
TEST(CImageListTest, ImagesAreMadeWithinTheSizeLimits) {
    // The limit is divided by 1024 and rounded down, so that many columns of 1024 rows fit and one
    // more column always exceeds it.
    const std::int64_t limit = MaxBitmapPixels;
    const struct {
        int cx;
        int cy;
        bool made;
    } cases[] = {{1, 1, true},
                 {0, 4, false},
                 {4, 0, false},
                 {int(limit / 1024), 1024, true},
                 {int(limit / 1024) + 1, 1024, false},
                 {1024, int(limit / 1024) + 1, false}};
    for (const auto& c : cases) {
        CImageList list;
        EXPECT_EQ(list.Create(c.cx, c.cy, ILC_COLORDDB, 0, 1), c.made) << c.cx << " x " << c.cy;
    }
}

// A bitmap gives as many images as whole widths fit in it; one narrower than an image, or
// none, gives none.
TEST(CImageListTest, ABitmapGivesItsWholeImagesOnly) {
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB, 1, 2));
    const struct {
        int width;
        int first;
        int count;
    } cases[] = {{3, -1, 0}, {4, 0, 1}, {7, 1, 2}, {8, 2, 4}};
    // The cases build on one another in a single list: each expected count includes the images
    // added before, and 7 columns give one image with 3 left over.
    for (const auto& c : cases) {
        HBITMAP strip = CreateScreenBitmap(c.width, 4);
        EXPECT_EQ(list.Add(strip, CLR_NONE), c.first) << c.width;
        EXPECT_EQ(list.GetImageCount(), c.count) << c.width;
        DeleteObject(strip);
    }
    EXPECT_EQ(list.Add(static_cast<HBITMAP>(nullptr), CLR_NONE), -1) << "no bitmap";
    EXPECT_EQ(list.GetImageCount(), 4);
    // Images are drawn by their number within the count.
    HBITMAP surface = CreateScreenBitmap(4, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, surface);
    for (const int index : {-1, 0, 3, 4})
        EXPECT_EQ(list.Draw(dc, index, 0, 0), index == 0 || index == 3) << index;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(surface);
}

// A point is transparent only inside an image within the count: each edge tried from both
// sides, on a mask-coloured image that is transparent throughout.
TEST(CImageListTest, TransparencyIsReadInsideTheImagesOnly) {
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLORDDB | ILC_MASK, 1, 1));
    HBITMAP strip = CreateScreenBitmap(8, 3);
    FillBitmapArea(strip, 0, 0, 8, 3, 0xFF00FF);
    ASSERT_EQ(list.Add(strip, 0xFF00FF), 0);
    // The list answers from its own data, so the strip can go before the checks.
    DeleteObject(strip);
    const struct {
        int index;
        int x;
        int y;
        bool transparent;
    } cases[] = {{0, 0, 0, true},   {1, 3, 2, true},  {-1, 0, 0, false}, {2, 0, 0, false},
                 {0, -1, 0, false}, {0, 4, 0, false}, {0, 0, -1, false}, {0, 0, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(list.IsTransparent(c.index, c.x, c.y), c.transparent)
            << c.index << " at " << c.x << "," << c.y;
}

} // namespace
} // namespace plat
