#include "app/toolkit/widgets/bitmapindialogwin.h"

#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"
#include "platform/window/window.h"

namespace {

// The dialog background part of the visual style's "Window" class.
constexpr int DialogBackgroundPart = 29;

} // namespace

BitmapInDialogWin::BitmapInDialogWin(CWnd* dialog, CWnd* placeholder, unsigned bitmapId,
                                     const Texture* texture, int style)
    : Window(dialog, style, WinKindChild), bitmap(bitmapId) {
    ReplacePlaceholder(dialog, placeholder);
    if (texture != nullptr && !GetPZWData()->HasVisualStyles())
        ChangeBackgroundTexture(*texture);
}

void BitmapInDialogWin::ReplacePlaceholder(CWnd* dialog, CWnd* placeholder) {
    const plat::HWND placeholderHwnd = placeholder->GetSafeHwnd();
    plat::RECT rect;
    plat::GetWindowRect(placeholderHwnd, &rect);
    plat::POINT topLeft{rect.left, rect.top};
    plat::POINT bottomRight{rect.right, rect.bottom};
    plat::ScreenToClient(dialog->GetSafeHwnd(), &topLeft);
    plat::ScreenToClient(dialog->GetSafeHwnd(), &bottomRight);
    SetPosSizePixel(Point(topLeft.x, topLeft.y),
                    Size(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
    plat::ShowWindow(placeholderHwnd, plat::SW_HIDE);
}

void BitmapInDialogWin::Paint(const CRectangle& /*area*/) {
    DrawBitmapTransparent(Point(0, 0), bitmap, Color(ColorMagenta));
}

bool BitmapInDialogWin::EraseVisualStyleBackground(plat::HDC dc) {
    const VisualStylist stylist(GetHWND(), SString("Window"), DialogBackgroundPart, 0);
    stylist.DrawBackgroundSolid(dc, GetClientRect());
    return stylist.IsValid();
}
