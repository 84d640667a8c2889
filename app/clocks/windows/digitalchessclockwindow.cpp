/*
 * Times are formatted into four digit displays, two main and two small, whose positions and
 * visibility are decided in Resize alone. The show methods write to a small display even while it
 * is hidden. Clock type and the wish for colour squares are read from the settings during Resize,
 * so a change there takes effect at the next one. The visibility of the squares doubles as the
 * flag that tells Paint whether to draw their frames.
 */
#include "app/clocks/windows/digitalchessclockwindow.h"

#include <algorithm>

#include "app/clocks/windows/digits.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

namespace {

constexpr int kFrameWidth = 2;
constexpr int kTwoRowClock = 2;
const char* const kZero = "0:00:00";

// Without settings the clock has one row, whereas SquaresWanted defaults to showing the squares.
bool TwoRows() {
    const ChessParams* chess = GetChessSettings();
    return chess != nullptr && chess->ClockType == kTwoRowClock;
}

bool SquaresWanted() {
    const ChessParams* chess = GetChessSettings();
    return chess == nullptr || chess->ClockSide;
}

} // namespace

DigitalChessClockWindow::DigitalChessClockWindow(Window* parent) : ChessClockWindow(parent) {
    ChangeBackgroundBrush(Brush(Color(ColorButtonFace)));
    // The displays are windows of their own, so their menu requests are routed through
    // OnDigitsMenu to RaiseMenu and end at the same menuLink as a click on the clock itself.
    const Link menu(this, static_cast<Link::Function>(&DigitalChessClockWindow::OnDigitsMenu));
    for (auto& display : digits) {
        display = std::make_unique<Digits>(this);
        display->SetMenuLink(menu);
    }
    const ColorName squareColors[2] = {ColorWhite, ColorBlack};
    for (int side = 0; side < 2; ++side) {
        squareFrames[side] = std::make_unique<WindowFrame3D>(this, kFrameWidth, 0, true);
        squares[side] = std::make_unique<Window>(this, 0, WinKindChild);
        squares[side]->ChangeBackgroundBrush(Brush(Color(squareColors[side])));
    }
}

// Digits and WindowFrame3D are only forward-declared in the header; the unique_ptr members need
// their full definitions here.
DigitalChessClockWindow::~DigitalChessClockWindow() = default;

long DigitalChessClockWindow::OnDigitsMenu(void* event) {
    RaiseMenu(*static_cast<MouseEvent*>(event));
    return 0;
}

// With overtime off, a time at or below zero stays at the fixed zero text in the to-move colour,
// and FormatClockTime is bypassed so that no flag-fallen text appears. With overtime on, zero and
// negative times are formatted normally and turn red.
void DigitalChessClockWindow::ShowMain(Display display, const Time& time, bool overtime) {
    if (!overtime && time.GetTime() <= 0)
        digits[display]->SetText(SString(kZero), kToMoveColor);
    else
        digits[display]->SetText(FormatClockTime(time), time.GetTime() <= 0 ? kOutOfTimeColor : 0);
}

void DigitalChessClockWindow::ShowWhiteTime(const Time& time) {
    ShowMain(kWhiteMain, time, whiteOvertime);
    whiteShown = time;
    countingDown = true;
}

void DigitalChessClockWindow::ShowBlackTime(const Time& time) {
    ShowMain(kBlackMain, time, blackOvertime);
    blackShown = time;
    countingDown = true;
}

void DigitalChessClockWindow::ShowWhiteElapsed(const Time& time) {
    ShowMain(kWhiteMain, time, whiteOvertime);
    whiteShown = time;
    countingDown = false;
}

void DigitalChessClockWindow::ShowBlackElapsed(const Time& time) {
    ShowMain(kBlackMain, time, blackOvertime);
    blackShown = time;
    countingDown = false;
}

void DigitalChessClockWindow::ShowSmall(Display display, const Time& time) {
    digits[display]->SetText(FormatClockTime(time), time.GetTime() <= 0 ? kOutOfTimeColor : 0);
}

void DigitalChessClockWindow::ShowWhiteMoveTime(const Time& time) {
    ShowSmall(kWhiteSmall, time);
}

void DigitalChessClockWindow::ShowBlackMoveTime(const Time& time) {
    ShowSmall(kBlackSmall, time);
}

// The sign comes from the flag, so the time is expected as a magnitude; a negative one would put
// the flag-fallen text after the sign. A difference replaces the clock time on the main display
// but leaves whiteShown and blackShown alone.
void DigitalChessClockWindow::ShowDifference(Display display, const Time& time, bool negative) {
    digits[display]->SetText(SString(negative ? "-" : "+") + FormatClockTime(time),
                             negative ? kOutOfTimeColor : kAheadColor);
}

void DigitalChessClockWindow::ShowBlackDifference(const Time& time, bool negative) {
    ShowDifference(kBlackMain, time, negative);
}

void DigitalChessClockWindow::ShowWhiteDifference(const Time& time, bool negative) {
    ShowDifference(kWhiteMain, time, negative);
}

void DigitalChessClockWindow::SetSideToMove(int side) {
    sideToMove = side;
    const int white = side == kWhite ? kToMoveColor : kIdleColor;
    const int black = side == kBlack ? kToMoveColor : kIdleColor;
    digits[kWhiteMain]->SetColor(white);
    digits[kWhiteSmall]->SetColor(white);
    digits[kBlackMain]->SetColor(black);
    digits[kBlackSmall]->SetColor(black);
}

// Any side other than kBlack goes to White's displays. The small display is emptied so that no old
// move time stays beneath the text.
void DigitalChessClockWindow::ShowText(const SString& text, int color, int side) {
    const bool black = side == kBlack;
    digits[black ? kBlackMain : kWhiteMain]->SetText(text, color);
    digits[black ? kBlackSmall : kWhiteSmall]->SetText(SString(), color);
}

void DigitalChessClockWindow::ShowTextBoth(const SString& text, int color) {
    ShowText(text, color, kWhite);
    ShowText(text, color, kBlack);
}

void DigitalChessClockWindow::FitSize(Size& out, const Size& offered) {
    const int width = std::clamp(offered.Width(), 100, 600);
    // The limit of a third of the width is applied last and wins over the minimum of 40: an offer
    // of 100 x 40 gives 100 x 33, and 800 x 600 gives 600 x 200.
    const int height = std::min(std::clamp(offered.Height(), 40, 200), width / 3);
    out = Size(width, height);
}

void DigitalChessClockWindow::SetBackground(const Texture& texture) {
    for (auto& frame : squareFrames)
        frame->SetTexture(texture);
    for (auto& display : digits)
        display->ChangeBackgroundTexture(texture);
    ChessClockWindow::SetBackground(texture);
    Invalidate();
}

// Resize shows or hides both squares together, so the first one speaks for both.
bool DigitalChessClockWindow::SquaresShown() const {
    return squares[0]->IsVisible();
}

void DigitalChessClockWindow::Resize() {
    const Size area = GetOutputSizePixel();
    const int w = area.Width();
    const int h = area.Height();
    int square = std::max(w / 25, 10);
    // Taken before square may be set to zero below, so the height does not depend on whether the
    // squares are shown.
    const int squareHeight = std::min(h / 2, square);
    int gap = h / 18;
    const int margin = w / 50;
    // Below about 200 x 41 (or 20 pixels high) the squares give way to the digits.
    bool squaresShown = true;
    if ((w < 200 && 3 * h < 125) || h < 20) {
        squaresShown = false;
        square = 0;
        gap = 2;
    } else if (!SquaresWanted()) {
        squaresShown = false;
        square = 0;
    }
    const int rows = TwoRows() ? 2 : 1;
    // Five margins are set aside: at both outer edges, between each square and its digits, and
    // between the two displays. For w = 400 with squares of 16 and margins of 8, each side has
    // (400 - 32 - 40) / 2 = 164 pixels.
    const int perSide = (w - 2 * square - 5 * margin) / 2;
    int rowHeight = (h - 2 * gap) / rows;

    // The widest clock text must fit each side: shrink the rows until it does.
    Font font(SString("Arial"), static_cast<int>(0.85 * rowHeight));
    // The text is measured in the window's current font, so ChangeFont must come before every call
    // of measure.
    ChangeFont(font);
    const SString widest("00:00:00");
    auto measure = [&] {
        return static_cast<int>(GetTextSizeHQ(widest, 0, widest.Len()).width + 4.0);
    };
    int textWidth = measure();
    // A row height of 12 ends the loop even if the text is still too wide.
    while (textWidth > perSide && rowHeight > 12) {
        --rowHeight;
        font.ChangeHeight(static_cast<int>(0.85 * rowHeight));
        ChangeFont(font);
        textWidth = measure();
    }

    // Both displays and the margin between them are centred as a block. With w = 400, margin 8 and
    // text 160 wide, x1 is 36 and x2 is 204, leaving 36 pixels on either side for squares and
    // margins.
    const int x1 = (w - margin) / 2 - textWidth;
    const int x2 = x1 + textWidth + margin;
    // With h = 120 and two rows, the gap is 6 and a row at most 54 high, so y1 is 3 and the second
    // row starts at 63.
    const int y1 = (h - (rows - 1) * gap - rows * rowHeight) / 2;
    const Size display(std::max(textWidth, 1), std::max(rowHeight, 1));
    digits[kWhiteMain]->SetPosSizePixel(Point(x1, y1), display);
    digits[kBlackMain]->SetPosSizePixel(Point(x2, y1), display);
    digits[kWhiteSmall]->SetPosSizePixel(Point(x1, y1 + rowHeight + gap), display);
    digits[kBlackSmall]->SetPosSizePixel(Point(x2, y1 + rowHeight + gap), display);

    const int squareY = (h - squareHeight) / 2 + 1;
    const Point frames[2] = {Point(x1 - margin - square, squareY),
                             Point(x2 + textWidth + margin, squareY)};
    for (int side = 0; side < 2; ++side) {
        squareFrames[side]->SetPosSizePixel(frames[side], Size(square, squareHeight));
        // The square sits inside its frame, inset by the frame width on each edge: a 16 pixel
        // frame holds a 12 pixel square. The minimum of 1 covers the case where square is 0.
        squares[side]->SetPosSizePixel(
            Point(frames[side].X() + kFrameWidth, frames[side].Y() + kFrameWidth),
            Size(std::max(square - 2 * kFrameWidth, 1),
                 std::max(squareHeight - 2 * kFrameWidth, 1)));
        if (squaresShown)
            squares[side]->Show();
        else
            squares[side]->Hide();
    }

    const bool mainShown = h > 20;
    for (int display = 0; display < 4; ++display) {
        // A small display needs the second row as well as enough height.
        const bool small = display == kWhiteSmall || display == kBlackSmall;
        if (mainShown && (!small || rows == 2))
            digits[display]->Show();
        else
            digits[display]->Hide();
    }
    Invalidate();
}

void DigitalChessClockWindow::Paint(const CRectangle& /*area*/) {
    // The frames are drawn onto this window by hand, so hiding the square windows would not remove
    // them.
    if (!SquaresShown())
        return;
    for (auto& frame : squareFrames)
        frame->Draw();
}

void DigitalChessClockWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        RaiseMenu(event);
}
