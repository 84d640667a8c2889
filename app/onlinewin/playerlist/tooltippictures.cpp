/*
 * Paints the tool tip pictures into off-screen bitmaps. The number passed to MakeToolTipPicture
 * selects both the bitmap size and the drawing routine, and each routine fills the whole surface
 * before drawing its figures, so no uninitialised pixels remain. Brushes and pens live only as
 * long as the drawing that needs them.
 */
#include "app/onlinewin/playerlist/tooltippictures.h"

#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"
#include "platform/window/window.h"

namespace {

constexpr int kMapWidth = 180;
constexpr int kMapHeight = 90;
constexpr int kPhotoSize = 64;

void Fill(plat::HDC dc, const plat::RECT& rect, plat::COLORREF colour) {
    const plat::HBRUSH brush = plat::CreateSolidBrush(colour);
    plat::FillRect(dc, rect, brush);
    plat::DeleteObject(brush);
}

// A sea with the lines of every 30 degrees of latitude and longitude.
void DrawWorldMap(plat::HDC dc) {
    Fill(dc, plat::RECT{0, 0, kMapWidth, kMapHeight}, plat::RGB(40, 90, 160));
    const plat::HPEN pen = plat::CreatePen(0, 1, plat::RGB(120, 160, 210));
    const plat::HGDIOBJ old = plat::SelectObject(dc, pen);
    // The map spans 360 degrees over 180 pixels, so one step of 180 / 12 = 15 pixels is 30
    // degrees; the rows below use the same scale with 90 / 6 = 15.
    for (int x = 0; x <= kMapWidth; x += kMapWidth / 12) {
        plat::MoveToEx(dc, x, 0, nullptr);
        plat::LineTo(dc, x, kMapHeight);
    }
    for (int y = 0; y <= kMapHeight; y += kMapHeight / 6) {
        plat::MoveToEx(dc, 0, y, nullptr);
        plat::LineTo(dc, kMapWidth, y);
    }
    // GDI does not properly delete a pen that is still selected, so the previous one goes back
    // first.
    plat::SelectObject(dc, old);
    plat::DeleteObject(pen);
}

// A grey frame with a head and shoulders: light while the photo is on its way, dark when the
// player has none.
void DrawPortrait(plat::HDC dc, bool pending) {
    Fill(dc, plat::RECT{0, 0, kPhotoSize, kPhotoSize},
         pending ? plat::RGB(225, 225, 225) : plat::RGB(150, 150, 150));
    const plat::HBRUSH figure =
        plat::CreateSolidBrush(pending ? plat::RGB(190, 190, 190) : plat::RGB(95, 95, 95));
    const plat::HGDIOBJ old = plat::SelectObject(dc, figure);
    plat::Ellipse(dc, 22, 10, 42, 32);
    // The shoulders reach down to 76 on a picture 64 high; the bitmap's edge cuts the ellipse off,
    // leaving just its upper part.
    plat::Ellipse(dc, 10, 36, 54, 76);
    plat::SelectObject(dc, old);
    plat::DeleteObject(figure);
}

} // namespace

Bitmap MakeToolTipPicture(unsigned number) {
    // Unknown numbers leave here, before any device context or bitmap has been created that would
    // need releasing.
    if (number != kWorldMapPicture && number != kPhotoPendingPicture && number != kNoPhotoPicture)
        return Bitmap();
    const bool map = number == kWorldMapPicture;
    const int width = map ? kMapWidth : kPhotoSize;
    const int height = map ? kMapHeight : kPhotoSize;
    // A surface in the screen's colours (a new memory context's own bitmap is monochrome).
    const plat::HDC screen = plat::GetDC(nullptr);
    const plat::HDC dc = plat::CreateCompatibleDC(screen);
    const plat::HBITMAP surface = plat::CreateCompatibleBitmap(screen, width, height);
    plat::ReleaseDC(nullptr, screen);
    const plat::HGDIOBJ old = plat::SelectObject(dc, surface);
    if (map)
        DrawWorldMap(dc);
    else
        DrawPortrait(dc, number == kPhotoPendingPicture);
    // The surface must leave the memory context before that context is deleted and before the
    // bitmap is used or deleted below.
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    Bitmap picture(surface);
    plat::DeleteObject(surface);
    return picture;
}
