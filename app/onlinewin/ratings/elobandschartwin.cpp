/*
 * Paints one bar per opponent band, its height being the games or the performance according to the
 * kind fixed at construction. Paint and ComputeAxes both start from the bands' ChartSpan, which
 * keeps bars and axes in step. The window holds a reference to the bands, so they must outlive it.
 */
#include "app/onlinewin/ratings/elobandschartwin.h"

#include "app/toolkit/widgets/histogram.h"
#include "framework/draw/brush.h"

namespace {

constexpr std::int32_t kCountStep = 10;
constexpr std::int32_t kPerformanceMargin = 250;
constexpr std::int32_t kPerformanceStep = 100;

} // namespace

EloBandsChartWin::EloBandsChartWin(Window* parent, const OpponentBands& bands, Kind kind)
    : Window(parent, 0, WinKindChild), bands(bands), kind(kind) {
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
    ChangeFillInBrush(Brush(Color(ColorRed)));
}

EloBandsChartWin::Axes EloBandsChartWin::ComputeAxes() const {
    const OpponentBands::Span span = bands.ChartSpan();
    Axes axes;
    axes.xMin = span.low;
    // The span's high end is the start of the last band; one more width makes room for its bar, so
    // 1500 to 1800 gives an axis up to 1850.
    axes.xMax = span.high + OpponentBands::kWidth;
    if (kind == Kind::Distribution) {
        axes.yMin = 0;
        axes.yMax = bands.GetHighestGames();
        axes.yStep = kCountStep;
    } else {
        // Performances can lie outside the opponents' range, hence the margin: a span of 1500 to
        // 1800 gives 1250 to 2050.
        axes.yMin = span.low - kPerformanceMargin;
        axes.yMax = span.high + kPerformanceMargin;
        axes.yStep = kPerformanceStep;
    }
    return axes;
}

void EloBandsChartWin::Paint(const CRectangle& /*area*/) {
    const Axes axes = ComputeAxes();
    Histogram chart(*this, CRectangle(Point(0, 0), GetOutputSizePixel()), axes.xMin, axes.xMax,
                    axes.xStep, axes.yMin, axes.yMax, axes.yStep);
    chart.Paint();
    const OpponentBands::Span span = bands.ChartSpan();
    for (std::int32_t x = span.low; x <= span.high; x += OpponentBands::kWidth) {
        if (kind == Kind::Distribution) {
            if (bands.GetGames(x) <= 0)
                continue;
            ChangeFillInBrush(Brush(Color(ColorDarkBlue)));
            chart.DrawBar(x, bands.GetGames(x));
        } else if (const auto performance = bands.Performance(x)) {
            ChangeFillInBrush(Brush(Color(ColorOlive)));
            chart.DrawBar(x, *performance);
        }
    }
}
