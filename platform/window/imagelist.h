#pragma once
// The common-controls image list: equally sized images, each with an optional mask, kept
// in one strip.
#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <memory>

namespace plat {

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLORDDB = 0x00FE;

// A list of images of one size.
class CImageList {
public:
    // No list created yet.
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Creates the list for images of cx by cy; false when already created or sizes below 1.
    bool Create(int cx, int cy, UINT flags, int initial, int grow);
    // Whether the list has been created.
    bool IsCreated() const;
    // Adds one image per image width of the bitmap; pixels of `maskColor` become
    // transparent when the list has a mask. 32-bit bitmaps keep their per-pixel alpha, other
    // depths are opaque. The index of the first image, -1 on failure.
    int Add(HBITMAP bitmap, COLORREF maskColor);
    // Adds the bitmap's images without a mask (the library passes no mask bitmap); -1 on failure.
    int Add(HBITMAP bitmap, HBITMAP mask);
    // The number of images.
    int GetImageCount() const;
    // The background colour (CLR_NONE: transparent); returns the previous one.
    COLORREF SetBkColor(COLORREF color);
    // The size of one image; false before Create.
    bool GetImageSize(int* cx, int* cy) const;
    // A new bitmap of the image over `background` (masked pixels show it); null for a bad index.
    HBITMAP GetImageBitmap(int index, COLORREF background) const;
    // Draws the image at (x, y), its per-pixel alpha blended over the context; false for a bad
    // index or context.
    bool Draw(HDC dc, int index, int x, int y) const;
    // Whether pixel (x, y) of the image is transparent.
    bool IsTransparent(int index, int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace plat
