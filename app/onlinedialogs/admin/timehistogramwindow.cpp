/*
 * Draws a day's values as a red line in a white child window. Each Paint reads the histogram
 * afresh and builds a new chart from it, so changed data shows at the next repaint. AxisTop fits
 * the height of the chart to the largest value.
 */
#include "app/onlinedialogs/admin/timehistogramwindow.h"

#include "app/online/accounts/timehistogram.h"
#include "app/toolkit/widgets/histogram.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"

namespace {

constexpr int kHours = 24;
constexpr int kYStep = 100;
constexpr std::int32_t kAxisUnit = 500;
// 96 points a day: small dots keep the line readable.
constexpr int kMarkerWidth = 2;

} // namespace

TimeHistogramWindow::TimeHistogramWindow(Window* parent, TimeHistogram& histogram)
    : Window(parent, 0, WinKindChild), histogram_(histogram) {
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
}

// The integer division drops the remainder: 1234 gives 2 * 500 + 500 = 1500. A maximum of 0 still
// gives 500, so the axis never has zero height.
std::int32_t TimeHistogramWindow::AxisTop(std::int32_t maximum) {
    return maximum / kAxisUnit * kAxisUnit + kAxisUnit;
}

void TimeHistogramWindow::Paint(const CRectangle& /*area*/) {
    const Size size = GetOutputSizePixel();
    const std::int32_t maximum = histogram_.GetMaximum();
    Histogram chart(*this, CRectangle(Point(5, 5), Size(size.Width() - 10, size.Height() - 20)), 0,
                    kHours, 1, 0, AxisTop(maximum), kYStep);
    chart.SetMarkerWidth(kMarkerWidth);
    chart.Paint();
    chart.SetPen(Pen(Color(ColorRed), 2, plat::PS_SOLID));
    const std::int32_t slots = histogram_.GetSlotCount();
    for (std::int32_t slot = 0; slot < slots; ++slot) {
        const std::int32_t value = histogram_.GetValue(slot);
        // Slots of 0 give no point, so an empty day draws no red.
        if (value != 0)
            chart.PlotPoint(histogram_.GetHours(slot), value);
    }
    const Pen marks(Color(ColorLightGray), 1, plat::PS_DOT);
    if (maximum != 0)
        chart.DrawHorizontalLine(maximum, marks);
    const std::int32_t least = histogram_.GetMinimumPositive();
    if (least > 0)
        chart.DrawHorizontalLine(least, marks);
}
