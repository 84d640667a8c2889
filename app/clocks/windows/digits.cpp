/*
 * Paints a clock's time text in the middle of a framed child window. Digits insets DigitsText by
 * the frame's width, and the resize of DigitsText then picks the font and works out one position
 * for each text length. A new text is only stored and repainted, with painting looking its
 * position up by length. Font and positions belong together: the font has to be chosen before a
 * template is measured, because the position comes from the measured size.
 */
#include "app/clocks/windows/digits.h"

#include <cctype>

#include "app/clocks/windows/chessclockwindow.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

namespace {

constexpr double kFontShare = 0.85; // font height as a share of the text's height
constexpr int kDigitsFrame = 2;
// Texts of every length a clock shows, from the empty one to "+00:00:00".
const char* const kTemplates[DigitsText::kMaxText] = {
    "", "0", "00", "0.0", "00.0", "000.0", "0:00.0", "0:00:00", "+0:00:00", "+00:00:00"};

// Measure and DrawAt both ask this, so a text is measured by the same method that draws it.
// Without layout settings the plain method is used.
bool HighQualityText() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->highQualityText;
}

bool StandsAtTemplate(const SString& text) {
    // Only the first character decides, so "-0:05" counts as digits and a word does not. The cast
    // is needed because isdigit is undefined for negative char values.
    const char first = text.GetStr()[0];
    return std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+';
}

} // namespace

DigitsText::DigitsText(Window* parent)
    : Window(parent, 0, WinKindChild), text("0:00:00"), color(ChessClockWindow::kIdleColor) {
    ChangeBackgroundBrush(Brush(Color(ColorBlack)));
    ChangeTextFont(fontSize);
    Show();
}

void DigitsText::ChangeTextFont(int size) {
    fontSize = size;
    Font font(SString("Arial"), size);
    font.ChangeTransparent(true);
    font.ChangeColor(Color(static_cast<ColorName>(color)));
    ChangeFont(font);
}

void DigitsText::SetFontSize(int size) {
    ChangeTextFont(size);
}

void DigitsText::SetColor(int value) {
    color = value;
    // The text colour is part of the font, so a new colour needs a new font at the same size.
    ChangeTextFont(fontSize);
    Invalidate();
    Update();
}

void DigitsText::SetText(const SString& value, int newColor) {
    text = SString(value.GetStr(), 0, kMaxText);
    if (newColor != 0)
        SetColor(newColor);
    else
        Invalidate();
}

Size DigitsText::Measure(const SString& value) {
    if (!HighQualityText())
        return GetTextSize(value, 0, value.Len());
    const FSize size = GetTextSizeHQ(value, 0, value.Len());
    // Adding 0.5 before the cast rounds to the nearest pixel: 41.6 becomes 42 and 41.4 becomes 41.
    return Size(static_cast<int>(size.width + 0.5), static_cast<int>(size.height + 0.5));
}

void DigitsText::DrawAt(const Point& point, const SString& value) {
    if (HighQualityText())
        DrawTextHQ(FPoint{double(point.X()), double(point.Y())}, value, 0, value.Len(), 100);
    else
        DrawTextA(point, value, 0, value.Len());
}

void DigitsText::Resize() {
    const Size area = GetOutputSizePixel();
    int size = static_cast<int>(kFontShare * area.Height());
    ChangeTextFont(std::max(size, 1));
    // An area 40 high starts at size 34. The size then drops by one until the widest template fits
    // with 4 pixels to spare, or until it reaches 1.
    while (size > 1 && Measure(SString(kTemplates[kMaxText - 1])).Width() > area.Width() - 4)
        ChangeTextFont(--size);
    for (unsigned length = 0; length < kMaxText; ++length) {
        const Size measured = Measure(SString(kTemplates[length]));
        positions[length] =
            Point((area.Width() - measured.Width()) / 2, (area.Height() - measured.Height()) / 2);
    }
    Invalidate();
}

void DigitsText::Paint(const CRectangle& /*area*/) {
    const unsigned length = text.Len();
    // Guards the index into positions: SetText can leave a text of length 10, while the last index
    // is 9.
    if (length == 0 || length >= kMaxText)
        return;
    if (StandsAtTemplate(text)) {
        DrawAt(positions[length], text);
        return;
    }
    // Other texts, such as words, are centred by their own measured size.
    const Size area = GetOutputSizePixel();
    const Size measured = Measure(text);
    DrawAt(Point((area.Width() - measured.Width()) / 2, (area.Height() - measured.Height()) / 2),
           text);
}

void DigitsText::MouseButtonDown(const MouseEvent& event) {
    // The links take a pointer to a changeable event, so they get a local copy, which is gone once
    // this method returns.
    MouseEvent copy = event;
    if (event.IsRight())
        rightClick.Call(&copy);
    else
        leftClick.Call(&copy);
}

Digits::Digits(Window* parent)
    : Window(parent, 0, WinKindChild),
      frame(std::make_unique<WindowFrame3D>(this, kDigitsFrame, 0, true)),
      digits(std::make_unique<DigitsText>(this)) {
    Show();
}

Digits::~Digits() = default;

void Digits::Resize() {
    const Size area = GetOutputSizePixel();
    frame->SetPosSizePixel(Point(0, 0), area);
    // An area of 100 by 30 leaves the digits 96 by 26; neither side goes below 1.
    digits->SetPosSizePixel(Point(kDigitsFrame, kDigitsFrame),
                            Size(std::max(area.Width() - 2 * kDigitsFrame, 1),
                                 std::max(area.Height() - 2 * kDigitsFrame, 1)));
}

void Digits::Paint(const CRectangle& /*area*/) {
    frame->Draw();
}
