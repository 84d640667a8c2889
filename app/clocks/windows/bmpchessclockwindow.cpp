/*
 * A time passed to the show methods is turned into hand angles and lamp colours, from which the
 * whole picture is composed afresh. Three off-screen surfaces feed one another: composedBody holds
 * background and clock body, picture adds buttons, lamps and hands at natural size, and stretched
 * scales that to the window. Resize builds all three, so until it has run the show methods only
 * record state, which the first Resize then draws. Paint merely copies the finished surface; a
 * change to hands, lamps or side to move becomes visible only through Redraw.
 */
#include "app/clocks/windows/bmpchessclockwindow.h"

#include <cmath>
#include <numbers>

#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/draw/polygon.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"

namespace {

// Bitmap resources of the clock.
constexpr unsigned kBodyBitmap = 361;
constexpr unsigned kPressedBitmap = 362;
constexpr unsigned kRaisedBitmap = 363;
constexpr int kButtonHeight = 29;
// The body bitmap starts below this band. A button at y 10 with height 29 ends at 39, exactly
// where the body begins.
constexpr int kTopBand = 10 + kButtonHeight;
constexpr int kButtonX[2] = {BMPChessClockWindow::kNaturalWidth / 4 - 12,
                             BMPChessClockWindow::kNaturalWidth * 3 / 4 - 19};
constexpr int kButtonY = kTopBand - kButtonHeight;
constexpr int kNobodyButtonDrop = 8;
constexpr int kDialX[2] = {96, 279};
constexpr int kDialY = kTopBand + 80;
constexpr int kLampX[2] = {15, 345};
constexpr int kLampY = 54;
constexpr int kLampSize = 12;
constexpr int kHourHandLength = BMPChessClockWindow::kNaturalWidth / 7 + 6 - 16;
constexpr int kHourHandWidth = 16;
constexpr int kMinuteHandLength = 60;
constexpr int kMinuteHandWidth = 12;
// Counted in hundredths of a second (4,320,000), the unit in which ShowOnDial builds its total.
constexpr long kTwelveHours = 12L * 360000;
// A new value at most this many seconds from the one drawn is not drawn.
constexpr int kRedrawSeconds = 5;

double Radians(int degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

// The hour hand moves on with the minutes and the minute hand with the seconds; adding 0.5 before
// the cast rounds to the nearest degree. 3:30:00 gives (30 + 180) / 720 * 360 = 105 for the hour
// and 180 for the minute. Hours past twelve give angles above 360, which the sine and cosine in
// DrawHand accept.
HandAngles ClockHandAngles(const Time& time) {
    const double hours = time.GetHour();
    const double minutes = time.GetMin();
    const double seconds = time.GetSec();
    HandAngles angles;
    angles.hour = static_cast<int>((minutes + 60 * hours) / 720 * 360 + 0.5);
    angles.minute = static_cast<int>((seconds / 60 + minutes) / 60 * 360 + 0.5);
    return angles;
}

BMPChessClockWindow::BMPChessClockWindow(Window* parent)
    : ChessClockWindow(parent), body(kBodyBitmap), pressed(kPressedBitmap), raised(kRaisedBitmap) {}

// Defined here because the header only forward-declares VirtualDevice, and the unique_ptr members
// need the complete type to delete it.
BMPChessClockWindow::~BMPChessClockWindow() = default;

// The side indexes a table of two, so kNobody (3) is not a valid argument.
Point BMPChessClockWindow::LampCentre(int side) {
    return Point(kLampX[side] + kLampSize / 2, kLampY + kLampSize / 2);
}

void BMPChessClockWindow::ShowOnDial(int side, const Time& time, bool remaining) {
    const bool outOfTime = time.GetTime() <= 0;
    // The comparison is with the time last drawn, not the time last passed in, so small steps add
    // up until one is drawn. With 0:10 drawn, 0:15 is skipped and 0:16 is drawn. A time at or
    // below zero bypasses the test, so the red lamp appears at once.
    if (lastDrawn[side].has_value() && !outOfTime) {
        const Time gap = time - *lastDrawn[side];
        if (gap.GetHour() == 0 && gap.GetMin() == 0 && gap.GetSec() <= kRedrawSeconds)
            return;
    }
    lastDrawn[side] = time;
    // A remaining time shows as on a mechanical clock: the minute hand reaches twelve when the
    // time runs out.
    Time dial = time;
    // Zero puts both hands at twelve. Handling this case first also keeps the total below from
    // being negative.
    if (outOfTime) {
        dial = Time(0L);
    } else if (remaining) {
        const long total =
            (static_cast<long>(time.GetHour()) * 3600 + time.GetMin() * 60 + time.GetSec()) * 100 +
            time.Get100Sec();
        // Five minutes left is 30,000 hundredths, so the dial reads 11:55:00, with the minute hand
        // at 330 degrees. The remainder keeps times of twelve hours or more within one turn of the
        // hour hand.
        dial = Time::Sec100ToTime(kTwelveHours - total % kTwelveHours);
    }
    hands[side] = ClockHandAngles(dial);
    // The lamps follow the side whose time is being drawn, without consulting sideToMove.
    lamps[side] = outOfTime ? Lamp{ColorRed, ColorDarkRed} : Lamp{ColorYellow, ColorOlive};
    lamps[1 - side] = Lamp{ColorGreen, ColorDarkGreen};
    Redraw();
}

void BMPChessClockWindow::ShowWhiteTime(const Time& time) {
    ShowOnDial(kWhite, time, true);
    whiteShown = time;
    countingDown = true;
}

void BMPChessClockWindow::ShowBlackTime(const Time& time) {
    ShowOnDial(kBlack, time, true);
    blackShown = time;
    countingDown = true;
}

void BMPChessClockWindow::ShowWhiteElapsed(const Time& time) {
    ShowOnDial(kWhite, time, false);
    whiteShown = time;
    countingDown = false;
}

void BMPChessClockWindow::ShowBlackElapsed(const Time& time) {
    ShowOnDial(kBlack, time, false);
    blackShown = time;
    countingDown = false;
}

void BMPChessClockWindow::SetSideToMove(int side) {
    sideToMove = side;
    for (int dial = 0; dial < 2; ++dial)
        lamps[dial] =
            dial == side ? Lamp{ColorYellow, ColorOlive} : Lamp{ColorGreen, ColorDarkGreen};
    Redraw();
}

// The texture must be stored before Resize, because ComposeBody paints it into the cached body
// surface.
void BMPChessClockWindow::SetBackground(const Texture& texture) {
    background = texture;
    ChangeBackgroundTexture(texture);
    Resize();
}

void BMPChessClockWindow::FitSize(Size& out, const Size& offered) {
    const int w = offered.Width();
    const int h = offered.Height();
    // An empty offer gets a small fixed size, which also keeps a zero height out of the division
    // below.
    if (w <= 0 || h <= 0) {
        out = Size(30, 10);
        return;
    }
    if (w > kNaturalWidth && h > kNaturalHeight) {
        out = Size(kNaturalWidth, kNaturalHeight);
        return;
    }
    const double ratio = double(kNaturalWidth) / kNaturalHeight;
    if (w / h < ratio)
        out = Size(w, static_cast<int>(w / ratio));
    else
        out = Size(static_cast<int>(ratio * h), h);
}

// Background and body change only with the texture or a resize, so they are kept ready-made and
// Redraw just copies them. Blue pixels of the body bitmap are left transparent and let the texture
// show through.
void BMPChessClockWindow::ComposeBody() {
    composedBody = std::make_unique<VirtualDevice>(*this);
    composedBody->SetOutputSize(Size(kNaturalWidth, kNaturalHeight), false);
    composedBody->Erase(background, CRectangle(0, 0, kNaturalWidth - 1, kNaturalHeight - 1), 0, 0);
    composedBody->DrawBitmapTransparent(Point(0, kTopBand), body, Color(ColorBlue));
}

// The hand is a kite of two triangles sharing the line from tail to tip. The tail lies width
// pixels behind the centre, and the side corners half the width to either side of it. Angle 0
// points up, hence the negated cosine on a y axis that grows downwards.
void BMPChessClockWindow::DrawHand(VirtualDevice& device, const Point& centre, int length,
                                   int width, int angle) {
    const double along = Radians(angle);
    const double dx = std::sin(along);
    const double dy = -std::cos(along);
    const Point tip(centre.X() + static_cast<int>(dx * length),
                    centre.Y() + static_cast<int>(dy * length));
    const Point tail(centre.X() - static_cast<int>(dx * width),
                     centre.Y() - static_cast<int>(dy * width));
    const int side = width / 2;
    const Point left(centre.X() + static_cast<int>(dy * side),
                     centre.Y() - static_cast<int>(dx * side));
    const Point right(centre.X() - static_cast<int>(dy * side),
                      centre.Y() + static_cast<int>(dx * side));
    // The lit half faces up and to the left.
    const bool swap = (tip.X() - centre.X()) - (tip.Y() - centre.Y()) >= 0;
    // For a hand at twelve, swap is true and the left triangle gets the light gray; at six, swap
    // is false and the right triangle, which then lies on the left of the screen, gets it.
    const Point halves[2][3] = {{tail, left, tip}, {tail, right, tip}};
    device.ChangePen(Pen(Color(ColorBlack), 1, 0));
    for (int half = 0; half < 2; ++half) {
        const bool gray = (half == 0) != swap;
        device.ChangeFillInBrush(Brush(Color(gray ? ColorGray : ColorLightGray)));
        device.DrawPolygon(CPolygon(3, halves[half]));
        for (int k = 0; k < 3; ++k)
            device.DrawLine(halves[half][k], halves[half][(k + 1) % 3]);
    }
    // A line of no length drawn with a thick pen leaves the dot of the hub.
    device.ChangePen(Pen(Color(ColorBlack), 4, 0));
    device.DrawLine(centre, centre);
}

void BMPChessClockWindow::DrawLamp(VirtualDevice& device, int side) {
    device.ChangePen(Pen(Color(static_cast<ColorName>(lamps[side].outline)), 2, 0));
    device.ChangeFillInBrush(Brush(Color(static_cast<ColorName>(lamps[side].fill))));
    device.DrawEllipse(CRectangle(Point(kLampX[side], kLampY), Size(kLampSize, kLampSize)));
}

void BMPChessClockWindow::Redraw() {
    // Before the first Resize there is nothing to draw on; such a call is not counted in redraws
    // either.
    if (!composedBody || !picture || !stretched)
        return;
    ++redraws;
    picture->Erase(Color(ColorLightGray), CRectangle(0, 0, kNaturalWidth - 1, kNaturalHeight - 1));
    picture->DrawOutDev(*composedBody, 255);
    for (int side = 0; side < 2; ++side) {
        const bool nobody = sideToMove != kWhite && sideToMove != kBlack;
        // The side to move has the raised button and its opponent the pressed one. With nobody to
        // move both are raised bitmaps, drawn 8 pixels lower.
        const bool down = !nobody && side != sideToMove;
        const Bitmap& button = down ? pressed : raised;
        const int y = kButtonY + (nobody ? kNobodyButtonDrop : 0);
        picture->DrawBitmapTransparent(Point(kButtonX[side], y), button, Color(ColorBlue));
    }
    // The buttons of a clock where nobody is to move sink behind the body.
    if (sideToMove != kWhite && sideToMove != kBlack)
        picture->DrawOutDev(Point(0, kTopBand), Size(kNaturalWidth, kNaturalHeight - kTopBand),
                            Point(0, kTopBand), Size(kNaturalWidth, kNaturalHeight - kTopBand),
                            *composedBody, 255);
    // Hands come last so that they lie over the body, and the minute hand covers the hour hand
    // where they cross.
    for (int side = 0; side < 2; ++side) {
        DrawLamp(*picture, side);
        const Point centre(kDialX[side], kDialY);
        DrawHand(*picture, centre, kHourHandLength, kHourHandWidth, hands[side].hour);
        DrawHand(*picture, centre, kMinuteHandLength, kMinuteHandWidth, hands[side].minute);
    }
    stretched->DrawOutDev(Point(0, 0), stretched->GetOutputSizePixel(), Point(0, 0),
                          Size(kNaturalWidth, kNaturalHeight), *picture, 255);
    Invalidate();
}

void BMPChessClockWindow::Resize() {
    const Size area = GetOutputSizePixel();
    ComposeBody();
    picture = std::make_unique<VirtualDevice>(*this);
    picture->SetOutputSize(Size(kNaturalWidth, kNaturalHeight), false);
    stretched = std::make_unique<VirtualDevice>(*this);
    // A window without area still gets a surface of at least one pixel each way.
    stretched->SetOutputSize(Size(std::max(area.Width(), 1), std::max(area.Height(), 1)), false);
    Redraw();
}

void BMPChessClockWindow::Paint(const CRectangle& /*area*/) {
    if (stretched)
        DrawOutDev(*stretched, 255);
}

void BMPChessClockWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        RaiseMenu(event);
}
