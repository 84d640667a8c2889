#pragma once
// The Qt objects behind the drawing-object handles; for the layer's own .cpp files only
// (device contexts select and draw with them).
#include "platform/window/gdiobject.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QRegion>

namespace plat {

// The Qt colour of a COLORREF (opaque).
inline QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The COLORREF of a Qt pixel; alpha is dropped.
inline COLORREF ToColorRef(QRgb rgb) {
    return COLORREF(qRed(rgb)) | COLORREF(qGreen(rgb)) << 8 | COLORREF(qBlue(rgb)) << 16;
}

// The pixels of a bitmap (ARGB32 premultiplied; alpha 255 unless 32-bit alpha was written);
// null for null. Drawing into it changes the bitmap.
QImage* BitmapImage(HBITMAP bitmap);
// A new 32-bit bitmap as CreateScreenBitmap makes them, holding the image (converted to ARGB32
// premultiplied) instead of fresh black pixels; null for a null image.
HBITMAP NewScreenBitmap(QImage image);
// A new bitmap reporting the bit depth (1, 4, 8, 16, 24 or 32) and holding the image,
// converted to ARGB32 premultiplied (in the image's own memory where the formats allow); null
// for a null image or an unknown depth.
HBITMAP NewImageBitmap(QImage image, int bitsPerPixel);
// The bit depth the bitmap reports.
int BitmapBitsPerPixel(HBITMAP bitmap);
// The Qt pen of a platform pen (Qt::NoPen for PS_NULL); a cosmetic one-pixel black pen for null.
QPen PenToQt(HPEN pen);
// The Qt brush of a platform brush (Qt::NoBrush for a hollow brush; a texture brush for
// pattern brushes); white for null.
QBrush BrushToQt(HBRUSH brush);
// Whether the brush fills nothing.
bool IsHollowBrush(HBRUSH brush);
// The pixels of a region; empty for null.
QRegion RegionToQt(HRGN region);
// Replaces a region's pixels.
void SetRegionFromQt(HRGN region, const QRegion& pixels);
// The Qt brush of a GDI+ brush (gradient or solid); NoBrush for null.
QBrush GpBrushToQt(const GpBrush* brush);

} // namespace plat
