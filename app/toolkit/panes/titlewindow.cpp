#include "app/toolkit/panes/titlewindow.h"

#include "framework/window/windowframe.h"
#include "framework/window/zwdata.h"

namespace {

// Whether windows draw with the platform's visual styles.
bool TitleUsesVisualStyles() {
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

} // namespace

TitleWindow::TitleWindow(Window* pane, const SString& text)
    : Window(pane, 0, WinKindChild), titleText(text),
      frame(std::make_unique<WindowFrame3D>(this, 1, 0, false)) {
    if (TitleUsesVisualStyles())
        frame->CreateVisualStylist(this);
    SetTitleText(text);
}

TitleWindow::~TitleWindow() {
    delete leftWindow;
    delete rightWindow;
}

void TitleWindow::Paint(const CRectangle&) {
    frame->Draw();
}

void TitleWindow::Resize() {
    frame->SetPosSizePixel(GetTextPosition(), GetTextSize());
    const int slotHeight = GetOutputSizePixel().Height() - 2 * kSlotInset;
    if (leftWindow) {
        leftWindow->SetPosSizePixel(Point(kSlotInset, kSlotInset), Size(kSlotWidth, slotHeight));
        leftWindow->Show();
    }
    if (rightWindow) {
        const int x = GetOutputSizePixel().Width() - kSlotWidth - kSlotInset;
        rightWindow->SetPosSizePixel(Point(x, kSlotInset), Size(kSlotWidth, slotHeight));
        rightWindow->Show();
    }
}

void TitleWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight() && rightClickLink.IsSet())
        rightClickLink.Call(const_cast<MouseEvent*>(&event));
}

void TitleWindow::ChangeBackgroundTexture(const Texture& texture) {
    frame->SetTexture(texture);
    Window::ChangeBackgroundTexture(texture);
    Invalidate();
}

void TitleWindow::SetTitleText(const SString& text) {
    titleText = text;
    Invalidate();
}

Size TitleWindow::GetTextSize() {
    return Size(kBaseTextWidth + extraTextWidth, GetOutputSizePixel().Height() - 6);
}

Point TitleWindow::GetTextPosition() {
    const Size outer = GetOutputSizePixel();
    const Size text = GetTextSize();
    const int lift = TitleUsesVisualStyles() ? 2 : 0;
    return Point((outer.Width() - text.Width()) / 2, (outer.Height() - text.Height()) / 2 - lift);
}
