/*
 * Draws both players' times as one line of bold text, white in the left half and black in the
 * right. The show methods only store a text, the time behind it and whether the clock counts down,
 * and then invalidate the window. Paint does the rest from that state: it fits the font, centres
 * each text in its half and picks the colours from the side to move and the out-of-time marks.
 */
#include "app/clocks/windows/stringchessclockwindow.h"

#include "framework/draw/brush.h"
#include "framework/draw/font.h"

namespace {

constexpr double kTextFontShare = 0.8;
constexpr int kBold = 700;

// The sign comes from the caller and is always written: 0:05 gives "-0:05" or "+0:05".
SString Signed(bool negative, const SString& text) {
    return SString(negative ? "-" : "+") + text;
}

} // namespace

StringChessClockWindow::StringChessClockWindow(Window* parent) : ChessClockWindow(parent) {
    ChangeBackgroundBrush(Brush(Color(ColorBlack)));
}

void StringChessClockWindow::SetWhite(const Time& time, bool remaining) {
    whiteText = FormatClockTime(time);
    // Zero already counts as out of time. The mark is kept apart from the text because Paint needs
    // it for the colour.
    whiteOut = time.GetTime() <= 0;
    whiteShown = time;
    countingDown = remaining;
    Invalidate();
}

void StringChessClockWindow::SetBlack(const Time& time, bool remaining) {
    blackText = FormatClockTime(time);
    blackOut = time.GetTime() <= 0;
    blackShown = time;
    countingDown = remaining;
    Invalidate();
}

void StringChessClockWindow::ShowWhiteTime(const Time& time) {
    SetWhite(time, true);
}

void StringChessClockWindow::ShowBlackTime(const Time& time) {
    SetBlack(time, true);
}

void StringChessClockWindow::ShowWhiteElapsed(const Time& time) {
    SetWhite(time, false);
}

void StringChessClockWindow::ShowBlackElapsed(const Time& time) {
    SetBlack(time, false);
}

void StringChessClockWindow::ShowBlackDifference(const Time& time, bool negative) {
    // A difference replaces the text and the shown time but leaves blackOut as the last time
    // report set it.
    blackText = Signed(negative, FormatClockTime(time));
    blackShown = time;
    countingDown = false;
    Invalidate();
}

void StringChessClockWindow::ShowWhiteDifference(const Time& time, bool negative) {
    whiteText = Signed(negative, FormatClockTime(time));
    whiteShown = time;
    countingDown = false;
    Invalidate();
}

void StringChessClockWindow::SetSideToMove(int side) {
    sideToMove = side;
    Invalidate();
}

void StringChessClockWindow::ShowTextBoth(const SString& text, int /*color*/) {
    whiteText = text;
    blackText = text;
    // With nobody to move, neither text takes the to-move colour.
    sideToMove = kNobody;
    Invalidate();
}

int StringChessClockWindow::TextColor(int side, bool outOfTime) const {
    // Being out of time comes before being the side to move.
    if (outOfTime)
        return kOutOfTimeColor;
    return side == sideToMove ? kToMoveColor : kIdleColor;
}

void StringChessClockWindow::Paint(const CRectangle& /*area*/) {
    const Size area = GetOutputSizePixel();
    const int half = area.Width() / 2;
    int height = static_cast<int>(kTextFontShare * area.Height());
    Font font(SString("Arial"), height);
    font.ChangeWeight(kBold);
    font.ChangeTransparent(true);
    ChangeFont(font);
    const SString widest("00:00:00 00:00:00");
    // An area 50 high starts at height 40 and shrinks by one until the sample fits or the height
    // is 4. Measuring a fixed sample of both times, not the current texts, keeps the size steady
    // while the clock runs.
    while (GetTextSize(widest, 0, widest.Len()).Width() > area.Width() && height > 4) {
        font.ChangeHeight(--height);
        ChangeFont(font);
    }
    const Size white = GetTextSize(whiteText, 0, whiteText.Len());
    const Size black = GetTextSize(blackText, 0, blackText.Len());
    // The height of white's text places both, so the two stand on one line.
    const int y = (area.Height() - white.Height()) / 2;

    font.ChangeColor(Color(static_cast<ColorName>(TextColor(kWhite, whiteOut))));
    ChangeFont(font);
    DrawTextA(Point((half - white.Width()) / 2, y), whiteText, 0, whiteText.Len());
    // The colour is part of the font, so the font is set again before black's text is drawn.
    font.ChangeColor(Color(static_cast<ColorName>(TextColor(kBlack, blackOut))));
    ChangeFont(font);
    // In an area 400 wide, a text 120 wide starts at x 240 here and at 40 for white.
    DrawTextA(Point(half + (half - black.Width()) / 2, y), blackText, 0, blackText.Len());
}
