/*
 * Turns one bitmap strip into up to three parallel image lists and draws single images from them.
 * Create fixes the colour depth and image size and has to succeed first, because AddBitmap and
 * Draw return 0 while the width is still -1. At depth 4 just the normal list exists and takes the
 * strip as it is. At 24 or 32 bits AddBitmap reads the strip's pixels and AddDerived computes the
 * grey and darker variants, so that after a successful add one index means the same picture in
 * each list.
 */
#include "framework/window/alphaimagelist.h"

#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/window/visualstylist.h"
#include "platform/controls/commoncontrols.h"
#include "platform/window/syscolor.h"

#include <cmath>
#include <vector>

namespace {

// Red and blue are equal here, so the value reads the same in COLORREF order and in the
// blue-green-red order of bitmap rows.
constexpr plat::COLORREF Magenta = 0xFF00FF;

bool IsMagenta(const std::uint8_t* pixel) {
    return pixel[0] == 0xFF && pixel[1] == 0x00 && pixel[2] == 0xFF;
}

// A new 32-bit bitmap from rows (top-down) of the given format; null on failure.
plat::HBITMAP WorkBitmap(const std::vector<std::uint8_t>& pixels, int width, int height,
                         int bytesPerPixel) {
    plat::BITMAPINFOHEADER header;
    header.biWidth = width;
    // A negative height marks the rows as top-down, the order in which AddBitmap reads them.
    header.biHeight = -height;
    header.biBitCount = plat::WORD(bytesPerPixel * 8);
    header.biCompression = plat::BI_RGB;
    return plat::CreateDIBitmap(header, nullptr, pixels.data(), pixels.size());
}

} // namespace

CAlphaImageList::CAlphaImageList() = default;

CAlphaImageList::~CAlphaImageList() = default;

int CAlphaImageList::GreyOf(int red, int green, int blue) {
    // The weights add up to 1, so the luminance stays within 0..255 for channels in that range.
    // The square root lifts the middle tones: (64, 64, 64) has luminance 64 and gives sqrt(0.251)
    // * 255, truncated to 127.
    double luminance = 0.299 * red + 0.587 * green + 0.114 * blue;
    return int(std::sqrt(luminance / 255.0) * 255.0);
}

int CAlphaImageList::DarkerOf(int channel) {
    // The exponent above 1 lowers the middle values and keeps both ends: 0 stays 0, 255 stays 255,
    // and 128 becomes 97.
    return int(std::pow(channel / 255.0, 1.4) * 255.0);
}

int CAlphaImageList::CommonControlsVersion() const {
    return LibraryLoader(SString("comctl32.dll")).GetMajorVersion();
}

void CAlphaImageList::DestroyLists() {
    for (auto& list : lists)
        list.reset();
}

int CAlphaImageList::Create(int newWidth, int newHeight, int alpha, int newCount) {
    // The size is made invalid before anything can fail, so after a failed Create the other
    // methods refuse to work. It is set again only once all lists exist.
    width = -1;
    height = -1;
    count = newCount;
    DestroyLists();
    // Just the exact value 1 selects the derived lists. An unknown version of -1 is below 6 and
    // therefore gives 24 bits.
    if (alpha == 1)
        depth = CommonControlsVersion() < 6 ? 24 : 32;
    else
        depth = 4;
    // Relies on Normal being 0: with one list to make, that slot is filled and the hot and
    // disabled slots stay null.
    int made = alpha == 1 ? 3 : 1;
    for (int kind = 0; kind < made; ++kind) {
        auto list = std::make_unique<plat::CImageList>();
        if (!list->Create(newWidth, newHeight, plat::UINT(depth) | plat::ILC_MASK, newCount, 1)) {
            DestroyLists();
            return 0;
        }
        lists[std::size_t(kind)] = std::move(list);
    }
    width = newWidth;
    height = newHeight;
    return 1;
}

int CAlphaImageList::AddBitmap(unsigned resourceId) {
    if (width <= 0)
        return 0;
    Bitmap strip(resourceId & 0xFFFF);
    plat::HBITMAP handle = strip.GetHBitmap();
    plat::BITMAP info;
    if (handle == nullptr || !plat::GetObject(handle, &info))
        return 0;
    // No pixels are derived at this depth; the list builds its mask from the magenta areas of the
    // strip.
    if (depth == 4)
        return lists[Normal]->Add(handle, Magenta) >= 0 ? 1 : 0;
    // Four bytes are used only when both the list and the strip have 32 bits. Every other mix is
    // read as 24 bits, and transparency then comes from magenta instead of the fourth byte.
    int bytesPerPixel = (depth == 24 || info.bmBitsPixel != 32) ? 3 : 4;
    int bitmapWidth = int(info.bmWidth);
    int bitmapHeight = int(info.bmHeight);
    // Bitmap rows are padded to a multiple of four bytes: 17 pixels of 3 bytes are 51 bytes and
    // take 52. AddDerived must use the same formula to find its rows.
    std::size_t rowBytes = std::size_t((bytesPerPixel * bitmapWidth + 3) & ~3);
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(bitmapHeight));
    plat::BITMAPINFOHEADER header;
    header.biWidth = bitmapWidth;
    header.biHeight = -bitmapHeight;
    header.biBitCount = plat::WORD(bytesPerPixel * 8);
    header.biSizeImage = std::uint32_t(pixels.size());
    // The call returns the number of rows copied, so a partial read counts as failure too.
    if (plat::GetDIBits(handle, header, nullptr, pixels.data()) != bitmapHeight)
        return 0;
    return AddDerived(pixels, bitmapWidth, bitmapHeight, bytesPerPixel) ? 1 : 0;
}

bool CAlphaImageList::AddDerived(const std::vector<std::uint8_t>& pixels, int bitmapWidth,
                                 int bitmapHeight, int bytesPerPixel) {
    bool masked = bytesPerPixel == 3;
    std::size_t rowBytes = std::size_t((bytesPerPixel * bitmapWidth + 3) & ~3);
    // Both variants start as full copies, so row padding, skipped magenta pixels and the fourth
    // byte of 32-bit pixels are already right. The loop overwrites the three colour bytes alone.
    std::vector<std::uint8_t> grey = pixels;
    std::vector<std::uint8_t> darker = pixels;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            std::size_t at = std::size_t(y) * rowBytes + std::size_t(x * bytesPerPixel);
            // The mask colour has to survive unchanged in all three copies. GreyOf would turn
            // magenta into 163, which the mask would no longer match.
            if (masked && IsMagenta(&pixels[at]))
                continue;
            // Bytes lie in the order blue, green, red, so red is at offset 2.
            int g = GreyOf(pixels[at + 2], pixels[at + 1], pixels[at]);
            for (int channel = 0; channel < 3; ++channel) {
                grey[at + std::size_t(channel)] = std::uint8_t(g);
                darker[at + std::size_t(channel)] =
                    std::uint8_t(DarkerOf(pixels[at + std::size_t(channel)]));
            }
        }
    }
    plat::COLORREF mask = masked ? Magenta : plat::CLR_NONE;
    const std::vector<std::uint8_t>* sources[3] = {&pixels, &grey, &darker};
    const int kinds[3] = {Normal, Disabled, Hot};
    for (int step = 0; step < 3; ++step) {
        plat::HBITMAP work = WorkBitmap(*sources[step], bitmapWidth, bitmapHeight, bytesPerPixel);
        if (work == nullptr)
            return false;
        int added = lists[std::size_t(kinds[step])]->Add(work, mask);
        // Released before the result is tested, so the failure path frees the bitmap as well.
        plat::DeleteObject(work);
        if (added < 0)
            return false;
    }
    return true;
}

int CAlphaImageList::Draw(plat::HDC dc, Point point, int state, int image) {
    if (width <= 0 || state < 0 || state > 2)
        return 0;
    if (depth == 4 && state == 2)
        return DrawEmbossed(dc, point, image);
    // The state numbers equal the list kinds, so the state serves as the index. At depth 4 a hot
    // image falls back to the normal list.
    const plat::CImageList* list = lists[std::size_t(depth == 4 ? Normal : state)].get();
    return plat::ImageList_Draw(list, image, dc, point.X(), point.Y(), plat::ILD_NORMAL) ? 1 : 0;
}

int CAlphaImageList::DrawEmbossed(plat::HDC dc, Point point, int image) {
    // The image over white stands for the monochrome section: every pixel that is not white
    // is black there and takes the brush colour.
    plat::HBITMAP section = lists[Normal]->GetImageBitmap(image, 0xFFFFFF);
    if (section == nullptr)
        return 0;
    struct Pass {
        int offset;
        int color;
    };
    // The order matters: the highlight goes first, one pixel right and down, then the shadow
    // covers it at the true position. The highlight stays visible just where the shadow has no
    // pixel.
    const Pass passes[2] = {{1, plat::COLOR_BTNHIGHLIGHT}, {0, plat::COLOR_BTNSHADOW}};
    for (const Pass& pass : passes) {
        plat::COLORREF color = plat::GetSysColor(pass.color);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((plat::GetBitmapPixel(section, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    plat::SetPixel(dc, point.X() + pass.offset + x, point.Y() + pass.offset + y,
                                   color);
    }
    plat::DeleteObject(section);
    return 0;
}

// The pointer stays owned by this object and is good until the next Create or destruction. It is
// also null for a valid kind whose list was not made, as for Hot at depth 4.
plat::CImageList* CAlphaImageList::GetImageList(int kind) const {
    if (kind < Normal || kind > Disabled)
        return nullptr;
    return lists[std::size_t(kind)].get();
}

bool CAlphaImageList::GetImageList(int kind, plat::CImageList& copy) const {
    const plat::CImageList* source = GetImageList(kind);
    if (source == nullptr ||
        !copy.Create(width, height, plat::ILC_MASK, source->GetImageCount(), 1))
        return false;
    for (int index = 0; index < source->GetImageCount(); ++index) {
        // The image is rendered over magenta and added with magenta as mask, so its transparent
        // parts become transparent again in the copy.
        plat::HBITMAP image = source->GetImageBitmap(index, Magenta);
        copy.Add(image, Magenta);
        plat::DeleteObject(image);
    }
    return true;
}
