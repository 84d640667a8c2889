/*
 * Paints a bar whose look depends on the maximum: nothing at 0, a filled share above 0, a full
 * busy bar below 0. Paint draws the frame first, then the fill, then the rest and the text, so the
 * text lies on top.
 */
#include "app/toolkit/widgets/progresswin.h"

#include "framework/draw/color.h"
#include "framework/draw/gradient.h"
#include "framework/window/windowframe.h"

namespace {

// The lightening and darkening of the bar's gradient around its colour.
constexpr int BarGradientSpread = 20;

// A colour from 8-bit channels.
Color ProgressRgb(unsigned red, unsigned green, unsigned blue) {
    return Color(static_cast<unsigned long>(red | green << 8 | blue << 16));
}

} // namespace

ProgressWin::ProgressWin(Window* parent)
    : Window(parent, 0, WinKindChild),
      frame(std::make_unique<WindowFrame3D>(this, static_cast<short>(borderWidth), 0, false)),
      restTexture(DesktopColorOr(ColorWindowBackground, ProgressRgb(220, 220, 220))) {}

ProgressWin::~ProgressWin() = default;

void ProgressWin::ChangeBackgroundTexture(const Texture& texture) {
    // A copy is kept because Paint erases the unfilled part with it and DrawCentredText checks the
    // font against its colour.
    restTexture = texture;
    Window::ChangeBackgroundTexture(texture);
}

void ProgressWin::MouseButtonDown(const MouseEvent& /*event*/) {
    if (clickable)
        clickLink.Call(nullptr);
}

void ProgressWin::FillBar(const CRectangle& rect, const Color& color) {
    Erase(VerticalGradient(ColorPair(color, BarGradientSpread)), rect);
}

void ProgressWin::DrawCentredText() {
    if (text.Len() == 0)
        return;
    // The text stays readable on the rest of the bar when that took a dark desktop's colour.
    KeepFontReadableOn(restTexture.GetColor());
    const Size window = GetOutputSizePixel();
    const Size extent = GetTextSize(text, 0, StringToEnd);
    DrawTextA(Point((window.Width() - extent.Width()) / 2, (window.Height() - extent.Height()) / 2),
              text, 0, StringToEnd);
}

void ProgressWin::Paint(const CRectangle& /*area*/) {
    // This also keeps 0 out of the divisions below.
    if (maximum == 0)
        return;
    const Size window = GetOutputSizePixel();
    const int b = borderWidth;
    const int innerWidth = window.Width() - 1 - 2 * b;
    const int innerHeight = window.Height() - 2 * b;
    // The frame is sized at each paint, so it follows a resized window.
    frame->SetPosSizePixel(Point(0, 0), window);
    frame->Draw();
    if (maximum > 0) {
        // The cut value stays in the member after painting. It keeps the fill inside the frame and
        // the colour channels in range.
        if (value > maximum)
            value = maximum;
        // The half is added before the division, as the bar always measured it.
        const auto filled = static_cast<std::int64_t>(
            (static_cast<double>(static_cast<std::int64_t>(innerWidth) * value) + 0.5) / maximum);
        // The colour moves from red to green with the share: 0 gives (220, 0), 25 of 100 gives
        // (165, 42) and the maximum gives (0, 170). The long long factors prevent overflow with
        // large values.
        const auto red = static_cast<unsigned>(220 - 220LL * value / maximum);
        const auto green = static_cast<unsigned>(170LL * value / maximum);
        // An inner width of 199 at 50 of 100 gives 9950.5 / 100, cut to 99 pixels.
        const int f = static_cast<int>(filled);
        FillBar(CRectangle(Point(b, b), Size(f, innerHeight - 1)), ProgressRgb(red, green, 0));
        if (f < innerWidth)
            Erase(restTexture, CRectangle(Point(f + b + 1, b), Size(innerWidth - f, innerHeight)),
                  0, 0);
        // A full bar shows no text.
        if (value < maximum)
            DrawCentredText();
        return;
    }
    // A maximum of -1 gives a red bar, any other negative one a yellow bar; value plays no part in
    // either.
    const Color busy = maximum == -1 ? ProgressRgb(200, 0, 0) : ProgressRgb(200, 200, 0);
    FillBar(CRectangle(Point(b, b), Size(innerWidth - 1, innerHeight - 1)), busy);
    DrawCentredText();
    Update();
}
