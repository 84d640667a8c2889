/*
 * Lays out and colours a pane's title from its current size: the text area is computed first, the
 * frame takes that rectangle, and the frame then places the text window inside it. The slot
 * windows are positioned separately at the two ends. A new texture is split into a lighter colour
 * for the text and the plain colour for the slots. Setting a slot window or an extra width only
 * stores it, so Resize must follow before it shows on screen.
 */
#include "app/panegrid/panes/titlewindow.h"

#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "framework/draw/font.h"
#include "framework/draw/gradient.h"
#include "framework/window/windowframe.h"
#include "framework/window/zwdata.h"

namespace {

// Whether windows draw with the platform's visual styles.
bool TitleUsesVisualStyles() {
    const ZWData* data = GetPZWData();
    return data && data->HasVisualStyles();
}

// The frame settings' serif face (key "Times").
SString TitleFontFace() {
    // Missing settings and an empty face name both lead to the fixed font.
    const FrameParams* frame = GetFrameSettings();
    return frame && frame->timesFace.Len() > 0 ? frame->timesFace : SString("Times New Roman");
}

// The colour of the title on the design's background.
Color TitleTextColour() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout ? layout->DesignTextColor() : Color(ColorBlack);
}

} // namespace

TitleWindow::TitleWindow(Window* pane, const SString& text)
    : Window(pane, 0, WinKindChild), titleText(text),
      frame(std::make_unique<WindowFrame3D>(this, 1, 0, false)),
      textWindow(std::make_unique<CenteredText>(this, false)) {
    if (TitleUsesVisualStyles())
        frame->CreateVisualStylist(this);
    Font font(TitleFontFace(), kTitleFontHeight);
    font.ChangeItalic(true);
    font.ChangeColor(TitleTextColour());
    textWindow->ChangeTextFont(font);
    textWindow->ChangeText(text);
    textWindow->Show();
}

// The slots hold raw pointers, so their windows must come from new and must not be deleted
// elsewhere. An empty slot is null, which delete accepts.
TitleWindow::~TitleWindow() {
    delete leftWindow;
    delete rightWindow;
}

void TitleWindow::Paint(const CRectangle&) {
    frame->Draw();
}

void TitleWindow::Resize() {
    // The frame must have its new rectangle before it places the text window within it.
    frame->SetPosSizePixel(GetTextPosition(), GetTextSize());
    frame->PlaceWindow(textWindow.get());
    const int slotHeight = GetOutputSizePixel().Height() - 2 * kSlotInset;
    if (leftWindow) {
        leftWindow->SetPosSizePixel(Point(kSlotInset, kSlotInset), Size(kSlotWidth, slotHeight));
        leftWindow->Show();
    }
    if (rightWindow) {
        // For a title 400 wide: 400 - 120 - 2 = 278.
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
    Texture copy(texture);
    Color base = copy.GetColor(this);
    // Lighten changes the colour in place, so the slots' colour is kept apart in `base`.
    Color lighter = base;
    lighter.Lighten(15, 18, 16);
    const LayoutParams* layout = GetLayoutSettings();
    if (layout && layout->gradients) {
        textWindow->ChangeBackgroundGradient(VerticalGradient(ColorPair(lighter, 5)));
        // Only windows already in the slots are coloured; one set later waits for the next texture
        // change.
        for (Window* slot : {leftWindow, rightWindow})
            if (slot)
                layout->PaintBackground(*slot, base);
    } else {
        textWindow->ChangeBackgroundBrush(Brush(lighter));
        for (Window* slot : {leftWindow, rightWindow})
            if (slot)
                slot->ChangeBackgroundBrush(Brush(base));
    }
    Window::ChangeBackgroundTexture(texture);
    Invalidate();
}

void TitleWindow::SetTitleText(const SString& text) {
    titleText = text;
    textWindow->ChangeText(text);
}

Size TitleWindow::GetTextSize() {
    return Size(kBaseTextWidth + extraTextWidth, GetOutputSizePixel().Height() - 6);
}

Point TitleWindow::GetTextPosition() {
    const Size outer = GetOutputSizePixel();
    const Size text = GetTextSize();
    const int lift = TitleUsesVisualStyles() ? 2 : 0;
    // For a 400 x 26 title and a 201 x 20 text area: x = 199 / 2 = 99, y = 6 / 2 = 3, or 1 with
    // visual styles. A title narrower than the text area gives a negative x.
    return Point((outer.Width() - text.Width()) / 2, (outer.Height() - text.Height()) / 2 - lift);
}
