/*
 * Keeps a list of equally sized pictures as separate ARGB32 images, cut from bitmaps when they are
 * added and turned back into bitmaps or drawn on request. Create fixes the cell size once, and Add
 * needs it to slice a bitmap from left to right. Transparency is settled at that point: a masked
 * pixel is stored with alpha 0, so drawing and hit testing read the alpha alone and need no mask.
 */
#include "platform/window/imagelist.h"

#include "platform/window/gdiobject_qt.h"

#include <QPainter>

#include <vector>

namespace plat {

struct CImageList::Impl {
    bool created = false;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<QImage> images; // ARGB32; masked pixels have alpha 0
};

CImageList::CImageList() : impl(std::make_unique<Impl>()) {}

CImageList::~CImageList() = default;

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    // The product is taken in 64 bits, as two large int sizes would overflow before the comparison
    // with the cap.
    if (impl->created || cx < 1 || cy < 1 || std::int64_t(cx) * cy > MaxBitmapPixels)
        return false;
    impl->created = true;
    impl->cx = cx;
    impl->cy = cy;
    impl->flags = flags;
    impl->images.reserve(std::size_t(std::max(initial, 0)));
    return true;
}

bool CImageList::IsCreated() const {
    return impl->created;
}

int CImageList::Add(HBITMAP bitmap, COLORREF maskColor) {
    const QImage* source = BitmapImage(bitmap);
    // The created test comes first because cx is 0 until Create, and the division after it would
    // fail.
    if (!impl->created || source == nullptr || source->width() / impl->cx == 0)
        return -1;
    int first = int(impl->images.size());
    bool masked = (impl->flags & ILC_MASK) != 0 && maskColor != CLR_NONE;
    // Only 32-bit bitmaps carry an alpha channel; lesser depths are opaque throughout.
    QRgb opaque = BitmapBitsPerPixel(bitmap) == 32 ? 0 : 0xFF000000;
    // A COLORREF holds red in its low byte and a QRgb holds blue there, so the key is rebuilt by
    // channel: 0x0000FF (red) becomes 0xFFFF0000.
    QRgb key = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
    // Only whole cells count: a bitmap 70 wide with cx 16 gives 4 images, and its last 6 columns
    // are dropped.
    for (int n = 0; n < source->width() / impl->cx; ++n) {
        QImage image(impl->cx, impl->cy, QImage::Format_ARGB32);
        // Rows below a bitmap shorter than cy are not copied and stay opaque black.
        image.fill(Qt::black);
        for (int y = 0; y < std::min(impl->cy, source->height()); ++y) {
            for (int x = 0; x < impl->cx; ++x) {
                QRgb pixel = qUnpremultiply(source->pixel(n * impl->cx + x, y));
                // Alpha is left out of the comparison, so a pixel of the key colour is cleared
                // whatever its alpha.
                bool clear = masked && (pixel & 0xFFFFFF) == (key & 0xFFFFFF);
                image.setPixel(x, y, clear ? qRgba(0, 0, 0, 0) : (pixel | opaque));
            }
        }
        impl->images.push_back(std::move(image));
    }
    return first;
}

int CImageList::Add(HBITMAP bitmap, HBITMAP mask) {
    (void)mask; // masks are taken from a colour only
    return Add(bitmap, CLR_NONE);
}

int CImageList::GetImageCount() const {
    return int(impl->images.size());
}

COLORREF CImageList::SetBkColor(COLORREF color) {
    COLORREF previous = impl->background;
    impl->background = color;
    return previous;
}

bool CImageList::GetImageSize(int* cx, int* cy) const {
    if (!impl->created)
        return false;
    *cx = impl->cx;
    *cy = impl->cy;
    return true;
}

HBITMAP CImageList::GetImageBitmap(int index, COLORREF background) const {
    if (index < 0 || index >= GetImageCount())
        return nullptr;
    HBITMAP bitmap = CreateScreenBitmap(impl->cx, impl->cy);
    QImage* target = BitmapImage(bitmap);
    target->fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    // Painting blends by alpha, so the fill shows through where the image is transparent. The
    // caller owns the returned bitmap.
    QPainter painter(target);
    painter.drawImage(0, 0, impl->images[std::size_t(index)]);
    return bitmap;
}

bool CImageList::Draw(HDC dc, int index, int x, int y) const {
    if (dc == nullptr || index < 0 || index >= GetImageCount())
        return false;
    // DrawImage takes a bitmap handle, so the image goes through a temporary one, deleted again
    // below whether or not the drawing succeeded.
    HBITMAP bitmap = CreateScreenBitmap(impl->cx, impl->cy);
    *BitmapImage(bitmap) =
        impl->images[std::size_t(index)].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool drawn = DrawImage(dc, bitmap, x, y, 0, 0, false);
    DeleteObject(bitmap);
    return drawn;
}

bool CImageList::IsTransparent(int index, int x, int y) const {
    // A point outside the image gives false, the same answer as for a pixel that isn't fully
    // transparent.
    if (index < 0 || index >= GetImageCount() || x < 0 || y < 0 || x >= impl->cx || y >= impl->cy)
        return false;
    return qAlpha(impl->images[std::size_t(index)].pixel(x, y)) == 0;
}

} // namespace plat
