/*
 * Builds a native up-down control in a fixed order: attach to the parent for an identifier, create
 * the control, then finish the common set-up. A default-constructed object skips this and keeps a
 * null platformSpin, which SetRange checks.
 */
#include "framework/window/spinbutton.h"

namespace {

// Buddy text follows the position, right of the buddy, automatic buddy, arrow keys, no
// thousands separators.
constexpr unsigned long SpinStyle = 0xB6;

} // namespace

SpinButton::SpinButton() = default;

SpinButton::SpinButton(Window* parentWindow, int style) {
    const int id = AttachToParent(parentWindow);
    InitSpinButton(parentWindow, style, id);
}

void SpinButton::InitSpinButton(Window* parentWindow, int style, int id) {
    CreateSpinButton(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, id);
    FinishControlCreate();
}

void SpinButton::CreateSpinButton(CWnd* parentWnd, int style, int id) {
    plat::RegisterSpinClass();
    unsigned long platformStyle = plat::WS_CHILD | plat::WS_VISIBLE | SpinStyle;
    TranslateControlStyles(platformStyle, style);
    platformSpin = new RZSpinButtonCtrl(this);
    // The rectangle is only provisional, since a right-aligned up-down places itself at its
    // buddy's edge.
    CreateNativeControl(platformSpin, plat::UPDOWN_CLASS, platformStyle, 0,
                        plat::RECT{20, 100, 200, 120}, parentWnd, id);
}

void SpinButton::SetRange(const Range& range) {
    if (platformSpin != nullptr)
        platformSpin->SetRange32(range.Min(), range.Max());
}
