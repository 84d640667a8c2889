/*
 * Draws a one-line caption: the setter stores the text and repaints at once, Paint measures and
 * centres it with the fonts, and a screen reader's query is answered from the same stored text.
 */
#include "app/toolkit/lists/listfooter.h"

#include "app/chess/notationsymbols.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "platform/window/accessibility.h"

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
    // Sent after the text is stored, so a reader that asks back gets the new name.
    plat::NotifyWinEvent(plat::EVENT_OBJECT_NAMECHANGE, GetHWND(), plat::OBJID_CLIENT,
                         plat::CHILDID_SELF);
}

bool ListFooter::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::StaticText;
    query.name = NotationSymbols::FigurineToText(text, false).GetStr();
    return true;
}

void ListFooter::Paint(const CRectangle&) {
    if (text.Len() == 0)
        return;
    const Size size = fonts.MeasureText(text);
    // A text 14 pixels high in a footer of 20 starts at y = 3.
    fonts.DrawText(Point(2, (GetOutputSizePixel().Height() - size.Height()) / 2), text);
}
