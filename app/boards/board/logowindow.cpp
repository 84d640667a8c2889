/*
 * Fits a picture to the limits once, when it is handed over, then sizes and paints from the stored
 * result, so limits changed later affect only the next SetLogo.
 */
#include "app/boards/board/logowindow.h"

#include "framework/draw/brush.h"
#include "framework/draw/color.h"

#include <algorithm>

LogoWindow::LogoWindow(Window* parent) : Window(parent, 0, WinKindChild) {
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
}

void LogoWindow::SetLogo(const Bitmap& bitmap) {
    const Size size = bitmap.GetSize();
    const bool limited = maxWidth != 0 && maxHeight != 0;
    if (!limited || (size.Width() <= maxWidth && size.Height() <= maxHeight)) {
        logo = bitmap;
        return;
    }
    // The smaller ratio wins so that both sides fit: 200 x 100 under limits of 100 x 80 gives
    // min(0.8, 0.5) = 0.5, hence 100 x 50.
    const double factor =
        std::min(double(maxHeight) / size.Height(), double(maxWidth) / size.Width());
    logo = bitmap.Stretch(this, Size(int(size.Width() * factor), int(size.Height() * factor)),
                          false, false);
}

Size LogoWindow::GetPreferredSize(const Size& defaultSize) const {
    const Size size = logo.GetSize();
    if (size.Width() <= 0)
        return defaultSize;
    return Size(size.Width() + 4, size.Height() + 4);
}

void LogoWindow::Paint(const CRectangle&) {
    const Size window = GetOutputSizePixel();
    const Size size = logo.GetSize();
    if (size.Width() <= 0)
        return;
    // In a window smaller than the logo the offsets turn negative, which trims opposite edges
    // about equally.
    DrawBitmap(Point((window.Width() - size.Width()) / 2, (window.Height() - size.Height()) / 2),
               logo, 255);
}
