// Window: painting, background erasing, suspended drawing and theme changes.
#include "framework/window/window.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/region.h"
#include "framework/window/visualstylist.h"
#include "framework/window/zwdata.h"
#include "platform/window/window.h"

namespace {

// Counts as off while the library globals do not exist.
bool VisualStylesOn() {
    ZWData* data = GetPZWData();
    return data != nullptr && data->HasVisualStyles();
}

} // namespace

void Window::ProcessPaint() {
    if (updateModeOff)
        return;
    const plat::HWND hwnd = GetHWND();
    plat::PAINTSTRUCT paint;
    plat::BeginPaint(hwnd, &paint);
    DCManager* manager = GetPDCManager();
    // Paint draws through the window's own device, so the paint context takes the place of its
    // context meanwhile. The earlier one must be back before EndPaint, after which paint.hdc is no
    // longer valid.
    const plat::HDC restore = manager ? manager->ChangePaintDC(this, paint.hdc) : nullptr;
    Paint(CRectangle(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                     paint.rcPaint.bottom));
    if (manager)
        manager->ChangePaintDC(this, restore);
    plat::EndPaint(hwnd, &paint);
}

void Window::ChangeUpdateMode(bool on) {
    // The flag stops ProcessPaint and the erasing here, while SetRedraw tells the platform.
    // Switching on marks nothing for painting by itself.
    updateModeOff = !on;
    plat::SetRedraw(GetHWND(), on ? 1 : 0);
}

void Window::Invalidate() {
    plat::InvalidateRect(GetHWND(), nullptr, 1);
}

void Window::Invalidate(const CRectangle& rect) {
    const plat::RECT area{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
    plat::InvalidateRect(GetHWND(), &area, 1);
}

void Window::Update() {
    plat::UpdateWindow(GetHWND());
}

// Together with HasVisualStyleBackground, which answers true, this default lets the hook be asked
// and then falls through to the window's own background.
bool Window::EraseVisualStyleBackground(plat::HDC) {
    return false;
}

bool Window::HasVisualStyleBackground() const {
    return true;
}

// The first background that applies wins: visual style, gradient, bitmap, brush.
// OnBackgroundErased follows each of them.
bool Window::ProcessEraseBackground(plat::HDC eraseDC) {
    // Answers true without drawing, so the old pixels stay, and OnBackgroundErased is not called.
    if (updateModeOff || eraseSuppressed)
        return true;
    const bool visualStyles = VisualStylesOn();
    if (visualStyles && HasVisualStyleBackground() && EraseVisualStyleBackground(eraseDC)) {
        OnBackgroundErased();
        return true;
    }
    const Size client = GetOutputSizePixel();
    if (backgroundGradient) {
        OutputDevice device(eraseDC);
        // The inclusive far edges take the gradient one pixel past the client area.
        const CRectangle area(0, 0, client.Width(), client.Height());
        // Fetched before the clip changes, so that the context gets its own clip region back after
        // the fill.
        const Region saved = device.GetClipRegion();
        if (!visualStyles)
            device.ChangeClipRegion(Region(area));
        backgroundGradient->FillRect(&device, area);
        if (!visualStyles)
            device.ChangeClipRegion(saved);
        OnBackgroundErased();
        return true;
    }
    if (backgroundBitmap) {
        // Erase draws into the window's own context, so the erase context is lent to it, marked as
        // external. Both members must be restored before returning, because eraseDC is valid just
        // for this message.
        const plat::HDC own = dc;
        const bool ownExternal = externalDC;
        dc = eraseDC;
        externalDC = true;
        // With the client corner at screen point (300, 200) the origin is (300, 200), so
        // neighbouring windows continue one common pattern.
        const Point origin = alignBackgroundBitmap ? OutputToScreenPixel(Point(0, 0)) : Point(0, 0);
        Erase(Texture(*backgroundBitmap), origin.X(), origin.Y());
        dc = own;
        externalDC = ownExternal;
        OnBackgroundErased();
        return true;
    }
    if (backgroundBrush) {
        // The fill leaves out the far edges, so width and height cover the client area exactly.
        const plat::RECT area{0, 0, client.Width(), client.Height()};
        plat::FillRect(eraseDC, area, backgroundBrush->GetOrCreatePCBrush());
        OnBackgroundErased();
        return true;
    }
    // No background is set, so the caller learns that nothing was erased.
    return false;
}

bool Window::ProcessThemeChanged() {
    // Closed and cleared before OnThemeChanged, so an override does not find the handle of the old
    // theme and it is not closed twice.
    if (themeHandle != nullptr) {
        UXThemeLib().CloseThemeData(themeHandle);
        themeHandle = nullptr;
    }
    OnThemeChanged();
    return false;
}
