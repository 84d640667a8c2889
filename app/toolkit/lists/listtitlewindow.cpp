/*
 * Paints the title above a list, either by handing the work back to the list or by drawing text
 * lines or subclass columns itself. SetTexts switches to text mode, and Paint then chooses by that
 * mode. The measures taken by MeasureFont give the indent of the text lines.
 */
#include "app/toolkit/lists/listtitlewindow.h"

#include "app/toolkit/lists/listwindow.h"
#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/brush.h"

#include <algorithm>

ListTitleWindow::ListTitleWindow(ListWindow& list) : Window(&list, 0, WinKindChild), list(list) {}

void ListTitleWindow::Paint(const CRectangle&) {
    list.PaintTitleRow();
}

void ListTitleWindow::SetFont(const Font& font) {
    ChangeFont(font);
}

ColumnListTitleWindow::ColumnListTitleWindow(ListWindow& list) : ListTitleWindow(list) {
    // The columns' heads: the desktop's face colour where it sets a palette.
    ChangeBackgroundBrush(Brush(DesktopColorOr(ColorButtonFace, Color(ColorLightGray))));
}

void ColumnListTitleWindow::Paint(const CRectangle&) {
    // The heads' texts stay readable on the face their list gave them.
    KeepFontReadableOn(GetBackgroundTexture().GetColor());
    const Size size = GetOutputSizePixel();
    if (columnMode) {
        PaintColumns();
    } else {
        const int lineHeight = GetTextSize(SString("Test"), 0, 4).Height();
        // Two lines of 13 pixels in a title 30 high start at y = 1, (30 - 26) / 2 - 1, and the
        // second one at 16.
        DrawTextA(Point(textIndent, (size.Height() - lineCount * lineHeight) / 2 - 1), topText, 0,
                  topText.Len());
        if (lineCount == 2)
            DrawTextA(Point(textIndent, size.Height() / 2 + 1), bottomText, 0, bottomText.Len());
    }
    Draw3DLine(*this, Point(0, size.Height() - 2), Point(size.Width(), size.Height() - 2), 2,
               false);
}

void ColumnListTitleWindow::SetFont(const Font& font) {
    Font source(font);
    // A list font of height 20 gives 16 in bold; one of height 10 gives 8, which stays at normal
    // weight.
    const int height = std::max(static_cast<int>(source.GetHeight() * 0.8), 8);
    Font title(SString(kFontName), height);
    if (height > 8)
        title.ChangeWeight(700);
    title.ChangeTransparent(true);
    ChangeFont(title);
    Invalidate();
}

void ColumnListTitleWindow::MeasureFont(OutputDevice& device) {
    // At least 1, so the width and the indent taken from it are never zero.
    averageCharWidth =
        static_cast<std::int16_t>(std::max(device.GetFontMetric().averageCharWidth, 1));
    digitWidth =
        static_cast<std::int16_t>(device.GetTextSize(SString("0123456789"), 0, 10).Width() / 10);
    letterWidth =
        static_cast<std::int16_t>(device.GetTextSize(SString("ABCDEF"), 0, 6).Width() / 6);
    textIndent = averageCharWidth;
}

void ColumnListTitleWindow::SetTexts(const SString& top, const SString& bottom) {
    columnMode = false;
    topText = top;
    bottomText = bottom;
    // The subclass already finds text mode and the new texts here, but still the previous line
    // count.
    LayoutColumns();
    lineCount = bottom.Len() > 0 ? 2 : 1;
    Invalidate();
}

void ColumnListTitleWindow::Refresh() {
    Resize();
    Invalidate();
    Update();
    // Called last, when the title is already laid out and drawn.
    columnsChangedLink.Call(this);
}
