/*
 * Lays out text lazily: changes of text, font or size set a dirty flag, and the next Paint fits
 * the font, wraps the text and draws the lines. Two fonts are kept apart, the requested one in
 * textFont and the device's, which fitting may shrink. Measuring and drawing go through the
 * virtual MeasureText and DrawTextAt, so the figurine class reuses the whole layout with its own
 * font table. A mouse press calls a link at once and starts a timer that repeats the call until
 * the release.
 */
#include "app/toolkit/widgets/centeredtext.h"

#include "app/core/texts/textutils.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/region.h"
#include "framework/window/visualstylist.h"

#include <algorithm>
#include <cmath>

namespace {

// The window style of a centred text, and the border bit added on request.
constexpr int kCenteredTextStyle = 4;
// The height of the font asked for by face name.
constexpr int kCenteredTextFaceHeight = 13;
// The first repeat of a held button, and the repeats after it.
constexpr unsigned long kCenteredTextFirstRepeatMs = 1000;
constexpr unsigned long kCenteredTextRepeatMs = 200;
// Fitting stops at this font height; wrapping keeps at most this many lines.
constexpr int kCenteredTextSmallestHeight = 4;
constexpr int kCenteredTextMaxLines = 100;
// Languages whose interfaces keep piece letters.
constexpr std::int32_t kCenteredTextPolish = 12;
constexpr std::int32_t kCenteredTextRussian = 17;

bool CenteredTextHighQuality() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->highQualityText;
}

// The text colour of the design ("FontClr"), or the desktop's when its colours are in use
// ("WinClrs").
Color CenteredTextColour() {
    const LayoutParams* layout = GetLayoutSettings();
    if (layout == nullptr || layout->windowColors)
        return Color(ColorWindowText);
    return layout->DesignTextColor();
}

// The frame settings' sans-serif face (key "Arial").
SString CenteredTextFace() {
    const FrameParams* frame = GetFrameSettings();
    return frame != nullptr && frame->arialFace.Len() > 0 ? frame->arialFace : SString("Arial");
}

} // namespace

bool LanguageKeepsPieceLetters() {
    const FrameParams* frame = GetFrameSettings();
    return frame != nullptr &&
           (frame->language == kCenteredTextPolish || frame->language == kCenteredTextRussian);
}

// --- CenteredText ---

CenteredText::CenteredText(Window* parent, bool bordered)
    : Window(parent, kCenteredTextStyle | (bordered ? WinStyleBorder : 0), WinKindChild) {
    ChangeBackgroundBrush(Brush(Color(ColorWindowBackground)));
    // ChangeFontName ends in ChangeTextFont, which marks the font as fixed. The flag is cleared
    // afterwards so that the default font can still be shrunk to fit.
    CenteredText::ChangeFontName(CenteredTextFace());
    fontFixed = false;
    textFont = GetFont();
}

CenteredText::~CenteredText() {
    // A repeat still pending would otherwise call OnRepeat on a window being destroyed.
    repeatTimer.Stop();
}

void CenteredText::ChangeFontName(const SString& face) {
    Font font(face, kCenteredTextFaceHeight);
    font.ChangeColor(CenteredTextColour());
    font.ChangeTransparent(true);
    ChangeTextFont(font);
}

void CenteredText::ChangeTextFont(const Font& font) {
    // An equal font returns before fontFixed is set, so a font that is being fitted stays that
    // way.
    if (!(font != textFont))
        return;
    fontShrunk = false;
    fontFixed = true;
    textFont = font;
    ChangeFont(font);
    layoutDirty = true;
    Invalidate();
    Update();
}

void CenteredText::ChangeText(const SString& text) {
    if (text == GetText())
        return;
    SetText(text);
    layoutDirty = true;
    Invalidate();
    Update();
}

Size CenteredText::MeasureText(const SString& text) {
    if (CenteredTextHighQuality()) {
        const FSize size = GetTextSizeHQ(text, 0, StringToEnd);
        // Adding 0.5 before the cast rounds to the nearest pixel: 41.6 becomes 42.
        return Size(static_cast<int>(size.width + 0.5), static_cast<int>(size.height + 0.5));
    }
    return GetTextSize(text, 0, StringToEnd);
}

void CenteredText::DrawTextAt(const Point& point, const SString& text) {
    if (CenteredTextHighQuality())
        DrawTextHQ(FPoint{double(point.X()), double(point.Y())}, text, 0, StringToEnd, 100);
    else
        DrawTextA(point, text, 0, StringToEnd);
}

// Estimates a line length in characters from the average width instead of measuring word by word.
// With width 100, margin 2 and 20 characters measuring 180, the average is 9 plus 1 for slack, so
// 96 / 10 gives 9 characters a line. The estimate can miss for wide letters, which is why FitFont
// measures the resulting lines again.
int CenteredText::Wrap(const SString& text) {
    const int width = GetOutputSizePixel().Width();
    const Size size = MeasureText(text);
    // This test comes first, so an empty text in a wide enough window yields one empty line and
    // the answer 1.
    if (size.Width() + 2 * margin <= width) {
        lines.assign(1, text);
        return 1;
    }
    if (width <= 2 * margin || text.Len() == 0 || size.Width() == 0)
        return 0;
    const double charWidth = double(size.Width()) / text.Len() + 1.0;
    // At least 4 characters stay on a line, however narrow the window is.
    const int maxChars = std::max(static_cast<int>((width - 2 * margin) / charWidth), 4);
    lines.clear();
    WrapWords(text, maxChars, lines, kCenteredTextMaxLines);
    return static_cast<int>(lines.size());
}

void CenteredText::FitFont(const SString& text) {
    const Size output = GetOutputSizePixel();
    const int width = output.Width();
    const int height = output.Height();
    if (width <= 0 || height <= 0)
        return;
    Font font = GetFont();
    // Fitting starts from the requested height again; without this a window that grew would keep
    // the small font of an earlier fit.
    if (font.GetHeight() != Font(textFont).GetHeight()) {
        ChangeFont(textFont);
        font = textFont;
    }
    // A height of 60 gives a margin of 5. The same value serves as spacing between rows in the row
    // count below.
    margin = std::max(height / 12, 2);
    const int maxHeight = std::max(height, 1);
    const int availWidth = std::max(width - 2 * margin, 1);
    const Size size = MeasureText(text);
    if (size.Height() == 0 || text.Len() == 0)
        return;
    if (size.Width() <= availWidth && size.Height() <= maxHeight)
        return;
    int maxWidth = 1;
    int lineHeight = 1;
    int count = 1;
    int rows = 0;
    auto measureLines = [&] {
        const int wrapped = Wrap(text);
        // Both start at 1 so that the division for rows has a positive divisor even when no line
        // has a width.
        maxWidth = 1;
        lineHeight = 1;
        for (const SString& line : lines) {
            const Size lineSize = MeasureText(line);
            if (lineSize.Width() > maxWidth) {
                maxWidth = lineSize.Width();
                lineHeight = lineSize.Height();
            }
        }
        // Wrap can answer 0 and leave older lines in place; the text then counts as one line.
        count = std::max(wrapped, 1);
        // With height 60, margin 5 and lines of 15 there is room for 3 rows, so 4 lines shrink the
        // font although 4 times 15 would just fit.
        rows = maxHeight / (margin + lineHeight);
    };
    measureLines();
    // Stops at the smallest height even if the text is still too large, which also guarantees an
    // end.
    while ((maxWidth > availWidth || lineHeight * count > maxHeight || count > rows) &&
           font.GetHeight() > kCenteredTextSmallestHeight) {
        font.ChangeHeight(font.GetHeight() - 1);
        ChangeFont(font);
        // A smaller font changes both the widths and the line breaks, so the text is wrapped anew
        // after each step.
        measureLines();
        fontShrunk = true;
    }
}

void CenteredText::LayOut() {
    layoutDirty = false;
    const SString text = GetText();
    if (!fontFixed)
        FitFont(text);
    // FitFont can return without wrapping, for instance when the text fits at once, so the lines
    // are made here in any case.
    Wrap(text);
}

void CenteredText::DrawLines() {
    if (lines.empty() || lines.front().Len() == 0)
        return;
    const double h = MeasureText(lines.front()).Height();
    if (h == 0)
        return;
    const double outputHeight = GetOutputSizePixel().Height();
    const double outputWidth = GetOutputSizePixel().Width();
    // Despite its name this is the widest gap used: larger gaps are cut down to it, and the space
    // saved is split above and below. Three lines of height 20 in a window of 150 have minGap 12,
    // top 5 and a first gap of 40; y becomes 5 + 2 * 28 / 2 = 33, which leaves 33 below the block
    // too.
    const double minGap = std::max(std::min(0.6 * h, 16.0), 1.0);
    const double top = std::max(std::min(outputHeight / 30, 20.0), 0.0);
    const auto n = static_cast<double>(lines.size());
    double y = 0;
    double gap = 0;
    if (lines.size() == 1) {
        y = (outputHeight - h) * 0.5;
    } else {
        gap = std::max((outputHeight - n * h - 2 * top) / (n - 1), 0.0);
        if (gap > minGap) {
            y = top + (n - 1) * (gap - minGap) / 2;
            gap = minGap;
        } else {
            // Crowded lines start at the top inset, with a gap that may be as small as 0.
            y = top;
        }
    }
    for (const SString& line : lines) {
        const Size size = MeasureText(line);
        const double x = (outputWidth - size.Width()) * 0.5;
        DrawTextAt(Point(static_cast<int>(x), static_cast<int>(y)), line);
        y += size.Height() + gap;
    }
}

void CenteredText::Paint(const CRectangle&) {
    if (layoutDirty)
        LayOut();
    // A text font given in the classic black stays readable on a face of a dark desktop.
    KeepFontReadableOn(GetBackgroundTexture().GetColor());
    DrawLines();
}

void CenteredText::Resize() {
    layoutDirty = true;
}

// Wraps with the current device font and thereby replaces the stored lines. Two lines in a height
// of 60 give 60 / 2.8 + 0.5, cut to 21.
int CenteredText::SuggestFontHeight() {
    const int count = Wrap(GetText());
    if (count == 0)
        return 20;
    const double height = GetOutputSizePixel().Height();
    return std::max(static_cast<int>(height / (count * 1.4) + 0.5), 8);
}

void CenteredText::MouseButtonDown(const MouseEvent& event) {
    // The event is copied because the repeats pass it on after this call has returned.
    lastMouseEvent = event;
    repeatRight = event.IsRight();
    const Link& link = repeatRight ? rightClickLink : clickLink;
    if (link.IsSet())
        link.Call(&lastMouseEvent);
    repeatTimer.Start(Link(this, static_cast<Link::Function>(&CenteredText::OnRepeat)),
                      kCenteredTextFirstRepeatMs);
}

void CenteredText::MouseButtonUp(const MouseEvent&) {
    repeatTimer.Stop();
}

long CenteredText::OnRepeat(void*) {
    const Link& link = repeatRight ? rightClickLink : clickLink;
    if (link.IsSet())
        link.Call(&lastMouseEvent);
    // The first wait was the long one; from here on the short timeout holds, and each firing
    // starts the timer again until the button is released.
    repeatTimer.ChangeTimeout(kCenteredTextRepeatMs);
    repeatTimer.Start();
    return 0;
}

bool CenteredText::EraseVisualStyleBackground(plat::HDC dc) {
    ChangeClipRegion();
    const VisualStylist stylist(GetHWND(), SString("Tab"), 10, 0);
    if (stylist.IsValid())
        stylist.DrawWithoutEdge(dc, GetClientRect());
    return stylist.IsValid();
}

// --- FigurineCenteredText ---

FigurineCenteredText::FigurineCenteredText(Window* parent, bool bordered)
    : CenteredText(parent, bordered), figurineFonts(std::make_unique<FigurineFonts>(this)) {
    if (LanguageKeepsPieceLetters())
        figurineFonts->SetFigurineMode(false);
    figurineFonts->SetFont(GetFont());
    figurineFonts->SelectFont(0);
    layoutDirty = true;
    Invalidate();
}

FigurineCenteredText::~FigurineCenteredText() {
    figurineFonts.reset();
}

void FigurineCenteredText::ChangeFontName(const SString& face) {
    CenteredText::ChangeFontName(face);
    figurineFonts->SetFont(GetFont());
    figurineFonts->SelectFont(0);
    Invalidate();
}

void FigurineCenteredText::ChangeTextFont(const Font& font) {
    // Compared before the base call, which overwrites textFont and would make the two fonts equal.
    const bool changes = font != textFont;
    CenteredText::ChangeTextFont(font);
    if (!changes)
        return;
    Font given = font;
    figurineFonts->SetFont(GetFont());
    // A bold weight such as 700 selects font 1, a normal 400 selects font 0.
    figurineFonts->SelectFont(given.GetWeight() > 500 ? 1 : 0);
    figurineFonts->SetColor(given.GetColor());
    Invalidate();
}

// FitFont changes the device font alone, so measuring and drawing call this first; otherwise the
// fit loop would measure figurines at the old height.
void FigurineCenteredText::FollowFittedHeight() {
    const int height = GetFont().GetHeight();
    if (figurineFonts->GetFontHeight() != height)
        figurineFonts->SetHeight(height);
}

Size FigurineCenteredText::MeasureText(const SString& text) {
    if (!figurineFonts)
        return CenteredText::MeasureText(text);
    FollowFittedHeight();
    return figurineFonts->MeasureText(text);
}

void FigurineCenteredText::DrawTextAt(const Point& point, const SString& text) {
    if (!figurineFonts) {
        CenteredText::DrawTextAt(point, text);
        return;
    }
    FollowFittedHeight();
    figurineFonts->KeepReadableOn(GetBackgroundTexture().GetColor());
    figurineFonts->DrawText(point, text);
}
