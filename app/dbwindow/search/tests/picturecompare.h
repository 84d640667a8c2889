#pragma once
// Reads a drawn window against a known picture pixel by pixel.
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

// The pixels of the window's picture at the origin that differ from the part of the picture
// of the size that begins at from.
inline int PixelsOff(const Window& window, const Point& origin, const Bitmap& picture,
                     const Point& from, const Size& size) {
    const plat::HDC memory = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(memory, picture.GetHBitmap());
    const plat::HDC dc = plat::GetDC(window.GetHWND());
    int off = 0;
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            off += plat::GetPixel(memory, from.X() + x, from.Y() + y) !=
                   plat::GetPixel(dc, origin.X() + x, origin.Y() + y);
    plat::ReleaseDC(window.GetHWND(), dc);
    plat::SelectObject(memory, previous);
    plat::DeleteDC(memory);
    return off;
}

// The pixels of the window's picture at the origin that differ from the whole picture.
inline int PixelsOff(const Window& window, const Point& origin, const Bitmap& picture) {
    return PixelsOff(window, origin, picture, Point(0, 0), picture.GetSize());
}
