/*
 * Small BMP files are written into a resource folder, loaded by number into an image list, and the
 * resulting pixels are compared with fixed colours. A test writes its bitmap with Write, calls
 * Create for the image size and then AddBitmap, which fills the normal, hot and disabled kinds.
 * ImagePixel reads a single pixel back from one of these kinds. VersionedList replaces the
 * common-controls version, so the choice between 24-bit lists with a mask and 32-bit lists does
 * not depend on the machine.
 */
#include "framework/window/alphaimagelist.h"

#include "framework/window/tests/resourcefolder.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Channels are ints so that the tests can write plain numbers; WriteBmp narrows each one to a
// byte, so values must stay within 0 to 255.
struct Rgba {
    int r, g, b, a;
};

// Appends the low byte first, as the BMP format requires on any host. PutLE(out, 54, 4) appends
// 54, 0, 0, 0.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Writes an uncompressed bottom-up BMP file of 24 or 32 bits per pixel.
void WriteBmp(const std::filesystem::path& path, int width, int height, int bits,
              const std::vector<Rgba>& pixels) {
    // BMP rows are padded to a multiple of four bytes. 21 pixels of 24 bits take 63 bytes, and (63
    // + 3) & ~3 gives 64; a row of 12 bytes stays at 12.
    int rowBytes = ((bits / 8) * width + 3) & ~3;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The pixels start after 54 bytes: a file header of 14 and an info header of 40.
    PutLE(out, std::uint32_t(54 + rowBytes * height), 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, std::uint32_t(width), 4);
    PutLE(out, std::uint32_t(height), 4);
    PutLE(out, 1, 2);
    PutLE(out, std::uint32_t(bits), 2);
    // Six zero fields complete the 40-byte info header: 16 bytes are written before them and 24
    // here. Zero in the first of them means uncompressed.
    for (int i = 0; i < 6; ++i)
        PutLE(out, 0, 4);
    // A positive height means the bottom row comes first in the file, while the pixels vector
    // holds the top row first, so the rows are walked backwards.
    for (int y = height - 1; y >= 0; --y) {
        std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[std::size_t(y * width + x)];
            // The format stores blue, green, red; writing red first would swap the channels of
            // coloured pixels such as a pure red.
            out.push_back(std::uint8_t(p.b));
            out.push_back(std::uint8_t(p.g));
            out.push_back(std::uint8_t(p.r));
            if (bits == 32)
                out.push_back(std::uint8_t(p.a));
        }
        // Padding is counted from the start of this row, not from the start of the file, because
        // the 54 header bytes are not a multiple of four.
        while (out.size() - start < std::size_t(rowBytes))
            out.push_back(0);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the list loads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

// A list that believes in a given common-controls version.
class VersionedList : public CAlphaImageList {
public:
    explicit VersionedList(int version) : version(version) {}

protected:
    // Create is expected to choose its depth by this answer, which lets a test run both the mask
    // path and the alpha path on one machine.
    int CommonControlsVersion() const override { return version; }

private:
    int version;
};

class AlphaImageListTest : public ::testing::Test {
protected:
    // The bitmaps folder has to exist before Write is called, since an ofstream creates no
    // directories.
    void SetUp() override {
        resources.emplace("alphaimagelist_");
        folder = resources->path;
        std::filesystem::create_directories(folder / "bitmaps");
    }
    void TearDown() override { resources.reset(); }
    void Write(unsigned id, int width, int height, int bits, const std::vector<Rgba>& pixels) {
        WriteBmp(folder / "bitmaps" / (std::to_string(id) + ".bmp"), width, height, bits, pixels);
    }
    // The colour of pixel (x, y) of an image of the list, over black.
    static plat::COLORREF ImagePixel(const CAlphaImageList& list, int kind, int index, int x,
                                     int y) {
        // The bitmap handed out here belongs to the caller, so it is deleted once the pixel has
        // been read.
        plat::HBITMAP image = list.GetImageList(kind)->GetImageBitmap(index, 0);
        // The mask drops the top byte, so a comparison covers red, green and blue and not the
        // alpha of a 32-bit image.
        plat::COLORREF color = plat::GetBitmapPixel(image, x, y) & 0xFFFFFF;
        plat::DeleteObject(image);
        return color;
    }
    // Repeats one value in the three colour bytes: Grey(128) is 0x808080.
    static plat::COLORREF Grey(int value) {
        return plat::COLORREF(value | (value << 8) | (value << 16));
    }

    std::optional<ScopedResourceFolder> resources;
    std::filesystem::path folder;
};

const Rgba White{255, 255, 255, 255};
const Rgba Magenta{255, 0, 255, 255};
const Rgba MidGrey{128, 128, 128, 255};

TEST_F(AlphaImageListTest, DepthFollowsCommonControlsVersion) {
    struct Case {
        int version;
        int alpha;
        int depth;
    };
    // Version 5 and the unknown version -1 both give 24 bits, version 6 gives 32. Without alpha
    // the version has no influence: even version 6 gives 4 bits, and no hot list is made.
    for (Case c : {Case{5, 1, 24}, Case{6, 1, 32}, Case{-1, 1, 24}, Case{6, 0, 4}}) {
        VersionedList list(c.version);
        ASSERT_EQ(list.Create(16, 16, c.alpha, 20), 1);
        EXPECT_EQ(list.GetDepth(), c.depth) << c.version;
        EXPECT_EQ(list.GetSize().Width(), 16);
        EXPECT_EQ(list.Count(), 20);
        EXPECT_EQ(list.GetImageList(CAlphaImageList::Hot) != nullptr, c.alpha == 1);
    }
}

TEST_F(AlphaImageListTest, FailedCreateLeavesNoSize) {
    CAlphaImageList list;
    // A width of zero makes Create fail. The size then reads -1 by -1, no kind has a list, and a
    // later AddBitmap reports 0 instead of failing harder.
    EXPECT_EQ(list.Create(0, 16, 1, 4), 0);
    EXPECT_EQ(list.GetSize().Width(), -1);
    EXPECT_EQ(list.GetSize().Height(), -1);
    EXPECT_EQ(list.GetImageList(CAlphaImageList::Normal), nullptr);
    EXPECT_EQ(list.AddBitmap(3000), 0);
    EXPECT_EQ(list.GetImageList(3), nullptr);
}

TEST_F(AlphaImageListTest, TwentyFourBitDerivesGreyAndDarkerKeepingMagenta) {
    // The strip is cut into two images of 2 x 1: white and magenta form image 0, mid grey and
    // black form image 1.
    Write(3001, 4, 1, 24, {White, Magenta, MidGrey, {0, 0, 0, 255}});
    VersionedList list(5);
    ASSERT_EQ(list.Create(2, 1, 1, 2), 1);
    ASSERT_EQ(list.AddBitmap(3001), 1);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(list.GetImageList(kind)->GetImageCount(), 2);
        // Magenta is the transparent colour. It must survive the derivation unchanged, or the
        // derived kinds would lose their mask at pixel (1, 0) of image 0.
        EXPECT_TRUE(list.GetImageList(kind)->IsTransparent(0, 1, 0)) << kind;
    }
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Normal, 1, 0, 0), Grey(128));
    // A channel of 128 becomes 180 in the disabled kind and 97 in the hot kind, while white stays
    // 255 in both.
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Disabled, 1, 0, 0), Grey(180));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Hot, 1, 0, 0), Grey(97));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Disabled, 0, 0, 0), Grey(255));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Hot, 0, 0, 0), Grey(255));
}

TEST_F(AlphaImageListTest, ThirtyTwoBitDerivesWithoutMask) {
    // The first pixel is half transparent, yet its disabled colour must still be full white: the
    // derivation works on the colour and does not scale it by alpha.
    Write(3002, 2, 1, 32, {{255, 255, 255, 128}, MidGrey});
    VersionedList list(6);
    ASSERT_EQ(list.Create(1, 1, 1, 2), 1);
    ASSERT_EQ(list.AddBitmap(3002), 1);
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Disabled, 0, 0, 0), Grey(255));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Disabled, 1, 0, 0), Grey(180));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Hot, 1, 0, 0), Grey(97));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Normal, 1, 0, 0), Grey(128));
}

TEST_F(AlphaImageListTest, OddRowWidthProcessesEveryPixel) {
    // 21 pixels of 24 bits fill 63 bytes of a 64-byte row. Code that took the row for 63 bytes
    // would shift the second row, and code that stopped early would miss the end.
    std::vector<Rgba> pixels(21 * 2, MidGrey);
    Write(3003, 21, 2, 24, pixels);
    VersionedList list(5);
    ASSERT_EQ(list.Create(7, 2, 1, 3), 1);
    ASSERT_EQ(list.AddBitmap(3003), 1);
    EXPECT_EQ(list.GetImageList(CAlphaImageList::Disabled)->GetImageCount(), 3);
    // Pixel (6, 1) of image 2 is column 2 * 7 + 6 = 20 of the strip, the last pixel of the last
    // row.
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Disabled, 2, 6, 1), Grey(180));
    EXPECT_EQ(ImagePixel(list, CAlphaImageList::Hot, 2, 6, 0), Grey(97));
}

TEST_F(AlphaImageListTest, MissingBitmapFails) {
    CAlphaImageList list;
    // Create must succeed first, so that the 0 below comes from the absent bitmap and not from a
    // list without a size.
    ASSERT_EQ(list.Create(2, 2, 1, 1), 1);
    EXPECT_EQ(list.AddBitmap(3999), 0);
}

TEST_F(AlphaImageListTest, SixteenColourListDrawsNormalForHotAndEmbossesDisabled) {
    // One grey pixel at the top left with magenta around it makes it possible to tell drawn pixels
    // from background.
    Write(3004, 2, 2, 24, {MidGrey, Magenta, Magenta, Magenta});
    CAlphaImageList list;
    ASSERT_EQ(list.Create(2, 2, 0, 1), 1);
    ASSERT_EQ(list.AddBitmap(3004), 1);
    plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::HBITMAP target = plat::CreateScreenBitmap(8, 8);
    plat::HGDIOBJ old = plat::SelectObject(dc, target);
    plat::FillBitmapArea(target, 0, 0, 8, 8, 0x123456);
    // Kind 1, hot, has no list of its own at this depth; Draw uses the normal image and reports 1.
    // The magenta neighbour leaves the background 0x123456 visible.
    EXPECT_EQ(list.Draw(dc, Point(0, 0), 1, 0), 1);
    EXPECT_EQ(plat::GetPixel(dc, 0, 0) & 0xFFFFFF, Grey(128));
    EXPECT_EQ(plat::GetPixel(dc, 1, 0) & 0xFFFFFF, 0x123456u);
    // The disabled kind is embossed from the same image and reports 0. The grey pixel appears in
    // the shadow colour at (4, 4) and in the highlight colour one pixel right and down at (5, 5);
    // (5, 4) belongs to neither.
    EXPECT_EQ(list.Draw(dc, Point(4, 4), 2, 0), 0);
    EXPECT_EQ(plat::GetPixel(dc, 4, 4) & 0xFFFFFF,
              plat::GetSysColor(plat::COLOR_BTNSHADOW) & 0xFFFFFF);
    EXPECT_EQ(plat::GetPixel(dc, 5, 5) & 0xFFFFFF,
              plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(plat::GetPixel(dc, 5, 4) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(list.Draw(dc, Point(0, 0), 3, 0), 0);
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    plat::SelectObject(dc, old);
    plat::DeleteObject(target);
    plat::DeleteDC(dc);
}

TEST_F(AlphaImageListTest, CopyOfAKindKeepsImagesAndMask) {
    Write(3005, 2, 1, 24, {MidGrey, Magenta});
    VersionedList list(5);
    ASSERT_EQ(list.Create(1, 1, 1, 2), 1);
    ASSERT_EQ(list.AddBitmap(3005), 1);
    plat::CImageList copy;
    // The copy must carry the mask as well as the images: image 1 is the magenta pixel and has to
    // stay transparent. A kind outside the range, such as 5, yields false.
    EXPECT_TRUE(list.GetImageList(CAlphaImageList::Hot, copy));
    EXPECT_EQ(copy.GetImageCount(), 2);
    EXPECT_TRUE(copy.IsTransparent(1, 0, 0));
    plat::CImageList none;
    EXPECT_FALSE(list.GetImageList(5, none));
}

} // namespace
