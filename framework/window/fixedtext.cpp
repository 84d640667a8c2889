#include "framework/window/fixedtext.h"

#include "platform/controls/staticcontrol.h"

namespace {

constexpr int KindFixedText = 4;

} // namespace

FixedText::FixedText(Window* parentWindow, int style)
    : Window(parentWindow, style, KindFixedText) {}

FixedText::FixedText(CWnd* parentWnd, int style) : Window(parentWnd, style, KindFixedText) {}

void FixedText::SetText(const SString& text) {
    Window::SetText(text);
    Invalidate();
}

void FixedText::Paint(const CRectangle&) {
    plat::RECT rect;
    plat::GetClientRect(GetHWND(), &rect);
    const unsigned format =
        static_cast<unsigned>(formatFlags) | plat::DT_EXPANDTABS | plat::DT_WORDBREAK;
    const plat::HDC context = GethDC();
    if (context == nullptr)
        return;
    // A text in the default black on a face that took a dark desktop's colour stays readable.
    KeepFontReadableOn(GetBackgroundTexture().GetColor());
    Font current = GetFont();
    SelectFont();
    const int oldMode =
        plat::SetBkMode(context, current.IsTransparent() ? plat::TRANSPARENT : plat::OPAQUE);
    const plat::COLORREF oldColor = plat::SetBkColor(
        context, static_cast<plat::COLORREF>(static_cast<unsigned long>(current.GetFillColor())));
    const std::string text = plat::GetWindowText(GetHWND());
    plat::DrawTextEx(context, text.c_str(), static_cast<int>(text.size()), &rect, format);
    plat::SetBkMode(context, oldMode);
    plat::SetBkColor(context, oldColor);
    RestoreOldFont();
}

FixedLinkText::FixedLinkText(Window* parentWindow, int style) : FixedText(parentWindow, style) {}

void FixedLinkText::Paint(const CRectangle& area) {
    if (link.IsSet()) {
        Font linkFont = GetFont();
        linkFont.ChangeColor(Color(ColorDarkBlue));
        linkFont.ChangeUnderline(true);
        ChangeFont(linkFont);
    }
    FixedText::Paint(area);
}
