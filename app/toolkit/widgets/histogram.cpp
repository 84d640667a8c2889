/*
 * Converts chart values to pixels and draws them straight onto the device. The constructor lays
 * out the plot area; Paint then widens empty ranges, settles the y step and sets the font, which
 * the later calls build on. After that come DrawBar calls, or SetPen followed by PlotPoint calls,
 * with newLine and lastPoint carrying the polyline from one call to the next.
 */
#include "app/toolkit/widgets/histogram.h"

#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"
#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Labelled x ticks lie at least this far apart; y ticks at least the second.
constexpr int kMinLabelSpacing = 30;
constexpr int kMinYTickSpacing = 20;
// Tick lengths and the label gap below the x axis.
constexpr int kLabelledTickLength = 6;
constexpr int kTickLength = 4;
constexpr int kXLabelGap = 10;
constexpr int kYTickLength = 6;
// The widest left margin of the plot.
constexpr int kMaxLeftMargin = 55;
// Bars at least this wide show their value, this far above them.
constexpr int kNumberedBarWidth = 31;
constexpr int kBarNumberLift = 15;
// The y steps tried, in turn, while a step spans too few pixels; beyond the last, steps of it.
constexpr int kYSteps[] = {5, 10, 50, 100, 500};

bool HistogramGradientsOn() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->gradients;
}

SString HistogramNumberText(int value) {
    return SString(std::to_string(value).c_str());
}

} // namespace

Histogram::Histogram(OutputDevice& device, const CRectangle& rect, int xMin, int xMax, int xStep,
                     int yMin, int yMax, int yStep)
    : device(device), rect(rect), xMin(xMin), xMax(xMax), xStep(xStep), yMin(yMin), yMax(yMax),
      yStep(yStep) {
    Layout();
}

void Histogram::Layout() {
    // A rectangle of 704 x 354 at the origin gives w = 700 and h = 350, hence a plot of 600 x 300
    // with a margin of 25. The base line is then 325, the top 25, and the left edge the smaller of
    // 55 and 50 + 10.
    const int w = rect.GetWidth() - 4;
    const int h = rect.GetHeight() - 4;
    plotWidth = static_cast<std::int16_t>(6 * w / 7);
    plotHeight = static_cast<std::int16_t>(6 * h / 7);
    const int margin = (h - plotHeight) / 2;
    baseLine = static_cast<std::int16_t>(rect.Top() + h - margin);
    plotLeft =
        static_cast<std::int16_t>(rect.Left() + std::min(kMaxLeftMargin, (w - plotWidth) / 2 + 10));
    plotTop = static_cast<std::int16_t>(rect.Top() + margin);
    // Paint divides by the step and advances its tick loop by it, so 0 would fail there and a
    // negative step would not move forward.
    if (xStep < 1)
        xStep = 1;
}

int Histogram::XToPixel(int x) const {
    // The range must not be empty. With plotLeft 55, plotWidth 600 and a range of 0 to 10, x = 5
    // gives 3000.5 / 10 + 55.5, cut to column 355.
    const double span = double(plotWidth) * (x - xMin) + 0.5;
    return static_cast<int>(span / (xMax - xMin) + plotLeft + 0.5);
}

int Histogram::XToPixelDistance(int distance) const {
    return static_cast<int>(std::int64_t(distance) * plotWidth / (xMax - xMin));
}

int Histogram::YToPixel(double y) const {
    // Pixel rows grow downwards, so the scaled height is subtracted from the base line.
    return baseLine -
           static_cast<int>((double(plotHeight) * (y - yMin) + 0.5) / (yMax - yMin) + 0.5);
}

int Histogram::ChooseYStep() const {
    int c = yStep;
    if (c < 1) {
        // Aims at ticks about 50 pixels apart, then rounds to tens, or to hundreds above 50. A
        // range of 400 on 300 pixels gives 66, rounded to 100. A range of 20 gives 3, which rounds
        // to 0 and is raised to 1.
        c = (yMax - yMin) * 50 / plotHeight;
        c = c <= 50 ? (c + 5) / 10 * 10 : (c + 50) / 100 * 100;
        c = std::max(c, 1);
    }
    // A step given to the constructor passes through here too and may be widened. In a range of 20
    // on 300 pixels, step 1 spans 15 pixels, which is too few, so the next entry, 5, is taken and
    // spans 75.
    while (std::int64_t(plotHeight) * c / (yMax - yMin) < kMinYTickSpacing) {
        const int* next = std::find_if(std::begin(kYSteps), std::end(kYSteps),
                                       [c](int step) { return step > c; });
        c = next != std::end(kYSteps) ? *next : c + kYSteps[std::size(kYSteps) - 1];
    }
    return c;
}

Size Histogram::NumberSize(int value) {
    return device.GetTextSize(HistogramNumberText(value), 0, StringToEnd);
}

void Histogram::WriteNumber(int value, int x, int y) {
    device.DrawTextA(Point(x, y), HistogramNumberText(value), 0, StringToEnd);
}

void Histogram::Paint() {
    device.DrawLine(Point(plotLeft, baseLine), Point(plotLeft + plotWidth, baseLine));
    device.DrawLine(Point(plotLeft, plotTop), Point(plotLeft, plotTop + plotHeight));
    // Degenerate layouts and ranges are repaired so that nothing below divides by zero.
    plotWidth = std::max<std::int16_t>(plotWidth, 1);
    if (plotHeight == 0)
        plotHeight = 1;
    // The change stays in the members, so later bars and points use the widened range as well: 5
    // to 5 becomes 5 to 6.
    if (xMax == xMin)
        ++xMax;
    if (yMax == yMin)
        ++yMax;

    // Finds the smallest number of steps that leaves room for a label. If one step spans 12
    // pixels, two span 24 and three span 36, so every third tick is labelled.
    labelInterval = 1;
    if (XToPixelDistance(xStep) <= kMinLabelSpacing - 1)
        while (XToPixelDistance(labelInterval * xStep) < kMinLabelSpacing)
            ++labelInterval;

    // The font stays in the device, so the values that DrawBar writes later are measured and drawn
    // with it too.
    Font font(SString("Times New Roman"), 11);
    font.ChangeTransparent(true);
    device.ChangeFont(font);

    // For an xMin of 0 or more this is the first multiple of the step above it: with step 5, both
    // 10 and 12 give 15, so xMin itself gets no tick.
    int v = xStep * ((xStep + xMin) / xStep);
    int tick = 0;
    for (v = std::max(v, xMin); v <= xMax; v += xStep) {
        ++tick;
        const int x = XToPixel(v);
        const bool labelled = tick % labelInterval == 0;
        device.DrawLine(Point(x, baseLine),
                        Point(x, baseLine + (labelled ? kLabelledTickLength : kTickLength)));
        if (labelled)
            DrawXLabel(v, Point(x, baseLine + kXLabelGap));
    }

    // The chosen step replaces the given one, so GetYStep answers what was drawn.
    yStep = ChooseYStep();
    int u = yStep * ((yStep + yMin) / yStep);
    for (u = std::max(u, yMin); u <= yMax; u += yStep) {
        const int y =
            baseLine - static_cast<int>(std::int64_t(u - yMin) * plotHeight / (yMax - yMin));
        device.DrawLine(Point(plotLeft, y), Point(plotLeft - kYTickLength, y));
        DrawYLabel(u, Point(plotLeft - kYTickLength, y));
    }
}

void Histogram::DrawXLabel(int value, const Point& point) {
    WriteNumber(value, point.X() - NumberSize(value).Width() / 2, point.Y());
}

void Histogram::DrawYLabel(int value, const Point& point) {
    const Size size = NumberSize(value);
    WriteNumber(value, point.X() - size.Width(), point.Y() - size.Height() / 2);
}

void Histogram::DrawBar(int x, int value) {
    const int left = XToPixel(x);
    // The width is the difference of two converted columns, so a bar ends where its neighbour
    // begins and rounding leaves no gaps.
    const int width = XToPixel(x + xStep) - left;
    if (left < plotLeft || left >= plotLeft + plotWidth)
        return;
    const double height = double(std::int64_t(value - yMin) * plotHeight) + 0.5;
    const int top = baseLine - static_cast<int>(height / (yMax - yMin) + 0.5);
    FillBar(CRectangle(Point(left, top), Size(width, baseLine - top - 1)));
    if (width >= kNumberedBarWidth)
        WriteNumber(value, left + (width - NumberSize(value).Width()) / 2, top - kBarNumberLift);
}

void Histogram::FillBar(const CRectangle& bar) {
    if (HistogramGradientsOn()) {
        const HorizontalGradient gradient(ColorPair(Color(180u << 8, 180u << 8, 196u << 8),
                                                    Color(120u << 8, 120u << 8, 140u << 8)));
        device.Erase(gradient, bar);
        return;
    }
    device.DrawRect(bar);
}

void Histogram::SetPen(const Pen& pen) {
    device.ChangePen(pen);
    newLine = true;
}

Point Histogram::PlotPoint(double x, double y) {
    if (xMax == xMin || yMax == yMin)
        return Point(-1, -1);
    const int px =
        static_cast<int>(((x - xMin) * plotWidth + 0.5) / (xMax - xMin) + plotLeft + 0.5);
    // A rejected point leaves lastPoint and newLine alone, so the next accepted point is joined to
    // the last accepted one. Only the column is tested, not the y value.
    if (px < plotLeft || px > plotLeft + plotWidth)
        return Point(-1, -1);
    const Point point(px, YToPixel(y));
    if (newLine) {
        device.DrawLine(point, point);
        newLine = false;
    } else {
        device.DrawLine(lastPoint, point);
    }
    const Pen previous = device.GetPen();
    device.ChangePen(
        Pen(Color(ColorDarkRed), static_cast<std::int16_t>(markerWidth), plat::PS_SOLID));
    // A line of no length with a thick pen makes the dot. The series pen is put back afterwards,
    // or the next segment would be drawn in the marker's width and colour.
    device.DrawLine(point, point);
    device.ChangePen(previous);
    lastPoint = point;
    return point;
}

void Histogram::DrawHorizontalLine(double y, const Pen& pen) {
    // The polyline's state is not touched, so a reference line may be drawn between two points of
    // a series.
    const int row = YToPixel(y);
    const Pen previous = device.GetPen();
    device.ChangePen(pen);
    device.DrawLine(Point(plotLeft, row), Point(plotLeft + plotWidth, row));
    device.ChangePen(previous);
}
