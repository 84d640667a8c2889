/*
 * Turns a 24-bit media frame into a bitmap, keeps both, and draws the bitmap over the whole area
 * at each repaint.
 */
#include "app/onlinewin/streaming/mediaframewin.h"

#include "platform/window/gdiobject.h"

bool MediaFrameWin::ShowFrame(const plat::MediaFrame& shown) {
    // DIB rows are padded to 4 bytes: 5 pixels take 16 bytes, not 15.
    const std::int64_t rowBytes = plat::DIBRowBytes(shown.width, 24);
    // A refused frame returns before any member changes, so the earlier picture stays.
    if (shown.width <= 0 || shown.height <= 0 || rowBytes <= 0 ||
        shown.rows.size() < static_cast<std::size_t>(rowBytes) * shown.height)
        return false;
    plat::BITMAPINFOHEADER header;
    header.biWidth = shown.width;
    header.biHeight = shown.height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * shown.height);
    const plat::HBITMAP handle =
        plat::CreateDIBitmap(header, nullptr, shown.rows.data(), shown.rows.size());
    if (handle == nullptr)
        return false;
    picture = Bitmap(handle);
    plat::DeleteObject(handle);
    frame = shown;
    hasPicture = true;
    Invalidate();
    return true;
}

void MediaFrameWin::Paint(const CRectangle&) {
    if (hasPicture)
        DrawBitmap(Point(0, 0), GetOutputSizePixel(), picture);
}
