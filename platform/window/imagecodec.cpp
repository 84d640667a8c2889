#include "platform/window/imagecodec.h"

#include "platform/window/gdiobject_qt.h"

#include <QImageReader>
#include <QImageWriter>

namespace plat {

namespace {

// Decodes the file in the given format, refusing sizes beyond MaxBitmapPixels before any
// pixel memory is taken.
HBITMAP ReadFile(const char* path, const char* format) {
    if (path == nullptr)
        return nullptr;
    QImageReader reader(QString::fromUtf8(path), format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return nullptr;
    QSize size = reader.size();
    if (!size.isValid() || std::int64_t(size.width()) * size.height() > MaxBitmapPixels)
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    int depth = image.depth() == 1 ? 1 : image.hasAlphaChannel() ? 32 : 24;
    HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, UINT(depth), nullptr);
    if (bitmap == nullptr)
        return nullptr;
    *BitmapImage(bitmap) = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return bitmap;
}

} // namespace

HBITMAP LoadPngFile(const char* path) {
    return ReadFile(path, "png");
}

HBITMAP LoadImageFile(const char* path) {
    return ReadFile(path, "bmp");
}

bool SavePngFile(HBITMAP bitmap, const char* path) {
    const QImage* image = BitmapImage(bitmap);
    if (image == nullptr || path == nullptr)
        return false;
    QImageWriter writer(QString::fromUtf8(path), "png");
    return writer.write(*image);
}

} // namespace plat
