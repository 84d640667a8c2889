/*
 * Paints a label's text through a figurine font table made for this window. Paint splits the text
 * into paragraphs at line feeds and DrawWrapped breaks each one at spaces, both moving down by the
 * cached line height. That height is read from the table in the constructor and in ChangeTextFont,
 * so a font set directly on the table leaves it unchanged.
 */
#include "app/toolkit/widgets/figurinefixedtext.h"

#include "app/looks/chessmen/figurinefonts.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "platform/controls/commoncontrols.h"

namespace {

// Below this width a text is never wrapped.
constexpr int kFigurineLabelNarrowestWrap = 20;

} // namespace

FigurineFixedText::FigurineFixedText(Window* parent, int style)
    : FixedText(parent, style), figurineFonts(std::make_unique<FigurineFonts>(this)) {
    if (LanguageKeepsPieceLetters())
        figurineFonts->SetFigurineMode(false);
    lineHeight = figurineFonts->GetLineHeight();
}

FigurineFixedText::~FigurineFixedText() {
    figurineFonts.reset();
}

int FigurineFixedText::ChangeTextFont(const Font& font) {
    figurineFonts->SetFont(font);
    figurineFonts->SelectFont(0);
    lineHeight = figurineFonts->GetLineHeight();
    return lineHeight;
}

void FigurineFixedText::Paint(const CRectangle&) {
    Point origin = GetClientRect().TopLeft();
    const int width = GetOutputSizePixel().Width();
    const SString text = GetText();
    // A font given in the classic black stays readable on a face of a dark desktop.
    figurineFonts->KeepReadableOn(GetBackgroundTexture().GetColor());
    if (GetStyles() & plat::DT_SINGLELINE) {
        figurineFonts->DrawText(origin, text);
        return;
    }
    if (text.Search('\n') == StringNotFound) {
        DrawWrapped(origin, width, text);
        return;
    }
    unsigned start = 0;
    // The test includes the length itself, so a text ending in a line feed still gets its empty
    // last paragraph; the search then finds nothing and start moves past the end.
    while (start <= text.Len()) {
        unsigned end = text.Search('\n', start);
        if (end == StringNotFound)
            end = text.Len();
        DrawWrapped(origin, width, text.Copy(start, end - start));
        // DrawWrapped has already moved origin to the last line it drew, so one more step reaches
        // the next paragraph.
        origin.Y() += lineHeight;
        start = end + 1;
    }
}

void FigurineFixedText::DrawWrapped(Point& origin, int width, const SString& text) {
    if (figurineFonts->MeasureText(text).Width() <= width || width < kFigurineLabelNarrowestWrap) {
        figurineFonts->DrawText(origin, text);
        return;
    }
    int x = origin.X();
    int lineWidth = 0;
    bool first = true;
    unsigned i = 0;
    while (i < text.Len()) {
        // A word: non-blank bytes and the spaces that follow them.
        unsigned end = i;
        while (end < text.Len() && text[end] != ' ')
            ++end;
        while (end < text.Len() && text[end] == ' ')
            ++end;
        const int wordWidth = figurineFonts->MeasureText(text, i, end - i).Width();
        // The first word is drawn even when it is too wide, which avoids an empty line at the top.
        // Trailing spaces count: at width 100, a line of 60 and a word of 38 with a space of 4
        // make 102, so the word wraps.
        if (!first && lineWidth + wordWidth > width) {
            origin.Y() += lineHeight;
            x = origin.X();
            lineWidth = 0;
        }
        figurineFonts->DrawText(Point(x, origin.Y()), text, i, end - i);
        x += wordWidth;
        lineWidth += wordWidth;
        first = false;
        i = end;
    }
}
