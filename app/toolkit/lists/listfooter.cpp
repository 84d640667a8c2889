#include "app/toolkit/lists/listfooter.h"

#include "framework/draw/brush.h"
#include "framework/draw/pen.h"

namespace {

// The pen style that draws no line.
constexpr unsigned kNullPen = 5;

} // namespace

ListFooter::ListFooter(Window* parent) : Window(parent, 0, WinKindChild), fonts(this) {
    const Brush brush{Color(ColorWindowBackground)};
    ChangeBackgroundBrush(brush);
    ChangeFillInBrush(brush);
    ChangePen(Pen(kNullPen));
}

void ListFooter::SetFooterFont(const Font& font) {
    fonts.SetFont(font);
    fonts.SelectFont(0);
}

void ListFooter::SetFooterText(const SString& newText) {
    text = newText;
    Invalidate();
    Update();
}

void ListFooter::Paint(const CRectangle&) {
    if (text.Len() == 0)
        return;
    const Size size = fonts.MeasureText(text);
    fonts.DrawText(Point(2, (GetOutputSizePixel().Height() - size.Height()) / 2), text);
}
