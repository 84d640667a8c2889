#include "framework/window/fixedbitmap.h"

namespace {

constexpr int KindFixedBitmap = 8;

} // namespace

FixedBitmap::FixedBitmap(Window* parentWindow, int style)
    : Window(parentWindow, style, KindFixedBitmap) {}

FixedBitmap::FixedBitmap(CWnd* parentWnd, int style) : Window(parentWnd, style, KindFixedBitmap) {}

void FixedBitmap::SetBitmap(const Bitmap& newBitmap) {
    if (newBitmap != bitmap) {
        bitmap = newBitmap;
        Invalidate();
    }
    transparent = false;
}

void FixedBitmap::SetBitmap(const Bitmap& newBitmap, const Color& color, int first, int second) {
    if (newBitmap == bitmap && color == transparentColor)
        return;
    bitmap = newBitmap;
    transparentColor = color;
    firstValue = first;
    secondValue = second;
    transparent = true;
    Invalidate();
}

void FixedBitmap::Paint(const CRectangle&) {
    if (bitmap.GetHBitmap() == nullptr && bitmap.GetPGdiplusBitmap() == nullptr)
        return;
    const Size output = GetOutputSizePixel();
    if (stretchToSize) {
        DrawBitmap(Point(0, 0), output, bitmap);
        return;
    }
    const Size size = bitmap.GetSize();
    const Point at = topAligned ? Point(0, 0)
                                : Point((output.Width() - size.Width()) / 2,
                                        (output.Height() - size.Height()) / 2);
    if (transparent)
        DrawBitmapTransparent(at, bitmap, transparentColor);
    else
        DrawBitmap(at, bitmap, 255);
}

void FixedBitmap::Resize() {
    Invalidate();
}

StretchedBitmap::StretchedBitmap(Window* parentWindow, int style)
    : FixedBitmap(parentWindow, style) {}

void StretchedBitmap::Paint(const CRectangle&) {
    if (bitmap.GetHBitmap() != nullptr)
        DrawBitmap(Point(0, 0), GetOutputSizePixel(), bitmap);
}
