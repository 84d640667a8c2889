#include "app/onlinewin/streaming/mediaframewin.h"

#include "platform/window/gdiobject.h"

bool MediaFrameWin::ShowFrame(const plat::MediaFrame& frame) {
    const std::int64_t rowBytes = plat::DIBRowBytes(frame.width, 24);
    if (frame.width <= 0 || frame.height <= 0 || rowBytes <= 0 ||
        frame.rows.size() < static_cast<std::size_t>(rowBytes) * frame.height)
        return false;
    plat::BITMAPINFOHEADER header;
    header.biWidth = frame.width;
    header.biHeight = frame.height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(rowBytes * frame.height);
    const plat::HBITMAP handle =
        plat::CreateDIBitmap(header, nullptr, frame.rows.data(), frame.rows.size());
    if (handle == nullptr)
        return false;
    picture = Bitmap(handle);
    plat::DeleteObject(handle);
    hasPicture = true;
    Invalidate();
    return true;
}

void MediaFrameWin::Paint(const CRectangle&) {
    if (hasPicture)
        DrawBitmap(Point(0, 0), GetOutputSizePixel(), picture);
}
