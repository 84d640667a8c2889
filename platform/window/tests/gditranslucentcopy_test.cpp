// Copies with a raster operation of the source and the destination (SRCPAINT, SRCAND,
// SRCINVERT) where a pixel is translucent, as in a picture read from a PNG file with an alpha
// channel: the operation works on the pixel's own colour, not on its colour premultiplied by
// its alpha, on either side of the copy.
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// A PNG file of one magenta pixel at alpha 128 (red 255, green 0, blue 255).
constexpr std::uint8_t kTranslucentMagentaPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0xF0, 0xBF, 0x01, 0x00, 0x06, 0x7F, 0x02, 0x7F, 0x0C, 0x46,
    0x58, 0x7B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A memory context holding a one-pixel picture: the translucent PNG's, or an opaque colour.
struct OnePixel {
    explicit OnePixel(const std::string& pngPath) { Select(plat::LoadPngFile(pngPath.c_str())); }
    explicit OnePixel(plat::COLORREF colour) {
        Select(plat::CreateScreenBitmap(1, 1));
        plat::SetPixel(dc, 0, 0, colour);
    }
    ~OnePixel() {
        plat::SelectObject(dc, previous);
        plat::DeleteDC(dc);
        plat::DeleteObject(bitmap);
    }
    OnePixel(const OnePixel&) = delete;
    OnePixel& operator=(const OnePixel&) = delete;
    void Select(plat::HBITMAP made) {
        bitmap = made;
        dc = plat::CreateCompatibleDC(nullptr);
        previous = plat::SelectObject(dc, bitmap);
    }
    plat::HDC dc = nullptr;
    plat::HBITMAP bitmap = nullptr;
    plat::HGDIOBJ previous = nullptr;
};

struct TranslucentCase {
    const char* name;
    plat::DWORD rop;
    bool sourceTranslucent; // else the destination is
    plat::COLORREF opaque;  // the other side's colour
    plat::COLORREF answer;
};

// Magenta at alpha 128 is (128, 0, 128) premultiplied; its own colour is (255, 0, 255).
TEST(GdiTranslucentCopy, CombinesTheColourOfATranslucentPixel) {
    ScratchFolder folder("ardenix-gdi-");
    ASSERT_FALSE(folder.path.empty());
    const std::string png = (folder.path / "Magenta.png").string();
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(kTranslucentMagentaPng),
               sizeof kTranslucentMagentaPng);
    for (const TranslucentCase& c : {
             TranslucentCase{"OrSource", plat::SRCPAINT, true, 0x00FF00, 0xFFFFFF},
             TranslucentCase{"AndSource", plat::SRCAND, true, 0xFFFFFF, 0xFF00FF},
             TranslucentCase{"XorSource", plat::SRCINVERT, true, 0x000000, 0xFF00FF},
             TranslucentCase{"OrDestination", plat::SRCPAINT, false, 0x00FF00, 0xFFFFFF},
             TranslucentCase{"AndDestination", plat::SRCAND, false, 0xFFFFFF, 0xFF00FF},
             TranslucentCase{"XorDestination", plat::SRCINVERT, false, 0x000000, 0xFF00FF},
         }) {
        SCOPED_TRACE(c.name);
        OnePixel translucent(png);
        ASSERT_NE(translucent.bitmap, nullptr);
        OnePixel opaque(c.opaque);
        OnePixel& source = c.sourceTranslucent ? translucent : opaque;
        OnePixel& dest = c.sourceTranslucent ? opaque : translucent;
        ASSERT_TRUE(plat::BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
        EXPECT_EQ(plat::GetPixel(dest.dc, 0, 0), c.answer);
    }
}

// A translucent pixel copied between two white ones becomes its own colour, opaque; the
// pixels beside it, first and last of the row, stay as they were.
TEST(GdiTranslucentCopy, LeavesThePixelsBesideTheCopyAlone) {
    ScratchFolder folder("ardenix-gdi-");
    ASSERT_FALSE(folder.path.empty());
    const std::string png = (folder.path / "Magenta.png").string();
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(kTranslucentMagentaPng),
               sizeof kTranslucentMagentaPng);
    OnePixel source(png);
    ASSERT_NE(source.bitmap, nullptr);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HBITMAP row = plat::CreateScreenBitmap(3, 1);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, row);
    for (int x = 0; x < 3; ++x)
        plat::SetPixel(dc, x, 0, 0xFFFFFF);
    EXPECT_TRUE(plat::BitBlt(dc, 1, 0, 1, 1, source.dc, 0, 0, plat::SRCCOPY));
    EXPECT_EQ(plat::GetPixel(dc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(plat::GetPixel(dc, 1, 0), 0xFF00FFu);
    EXPECT_EQ(plat::GetPixel(dc, 2, 0), 0xFFFFFFu);
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    plat::DeleteObject(row);
}

} // namespace
