// Histogram charts: the layout and ticks of the worked examples, bars with and without their
// numbers, the polyline across points outside the x range, and two pictures in screenshots/
// (histogram_bars.png, histogram_polyline.png). The program runs under the hang watch, so a search
// for the y tick step that never ends fails within seconds.
#include "app/toolkit/widgets/histogram.h"

#include "common/testing/hangwatch.h"
#include "framework/base/direntry.h"
#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// A colour memory device filled white.
class ChartCanvas : public VirtualDevice {
public:
    ChartCanvas(int width, int height) : VirtualDevice(static_cast<plat::HDC>(nullptr)) {
        SetOutputSize(Size(width, height), false);
        Erase(Color(ColorWhite), CRectangle(0, 0, width, height));
        // Axes and ticks drawn with this pen count as ink for IsWhite and CountNonWhite, which
        // tell white from everything else.
        ChangePen(Pen(Color(ColorBlack), 1, plat::PS_SOLID));
    }
    bool IsWhite(int x, int y) { return GetPixel(Point(x, y)) == Color(ColorWhite); }
    // The right and bottom limits are exclusive: a call with left 400 and right 800 looks at
    // columns 400 to 799. An empty range counts 0.
    int CountNonWhite(int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += IsWhite(x, y) ? 0 : 1;
        return count;
    }
    void Save(const char* name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        const Bitmap picture = GetBitmap(Point(0, 0), GetOutputSizePixel());
        // A failed write fails the test without stopping it, so the picture is checked as well as
        // produced.
        EXPECT_EQ(picture.Save(DirEntry(SString((shots / name).string().c_str()))), ERR_NONE);
    }
};

// Records the labels it is asked to write instead of writing them.
class LabelRecorder : public Histogram {
public:
    using Histogram::Histogram;
    // The value and its point are noted first and the call is then passed to the base class, so
    // the label is still written on the canvas.
    void DrawXLabel(int value, const Point& point) override {
        xLabels.emplace_back(value, point);
        Histogram::DrawXLabel(value, point);
    }
    void DrawYLabel(int value, const Point& point) override {
        yLabels.emplace_back(value, point);
        Histogram::DrawYLabel(value, point);
    }
    std::vector<std::pair<int, Point>> xLabels;
    std::vector<std::pair<int, Point>> yLabels;
};

// Records the rectangles of the bars it fills.
class BarRecorder : public Histogram {
public:
    using Histogram::Histogram;
    std::vector<CRectangle> bars;

protected:
    // The base class still fills the bar after it is noted, so a test can compare the recorded
    // rectangle with the pixels on the canvas.
    void FillBar(const CRectangle& bar) override {
        bars.push_back(bar);
        Histogram::FillBar(bar);
    }
};

class HistogramTest : public ::testing::Test {
protected:
    // The data must be installed before the test body creates a canvas or chart, and the earlier
    // pointer is put back in TearDown because the data dies with the fixture.
    void SetUp() override { previous = GetPZWData(), SetPZWData(&data); }
    void TearDown() override { SetPZWData(previous); }

private:
    ZWData data;
    ZWData* previous = nullptr;
};

TEST_F(HistogramTest, RatingAxisOf1000To2800In600PixelsLabelsEveryThirdTick) {
    ChartCanvas canvas(620, 420);
    // The numbers after the rectangle are the x range, the x step, the y range and the y step,
    // where 0 leaves the y step to Paint.
    LabelRecorder chart(canvas, CRectangle(Point(0, 0), Size(600, 400)), 1000, 2800, 50, 0, 7, 0);
    EXPECT_EQ(chart.GetPlotWidth(), 510);  // 6 x 596 / 7
    EXPECT_EQ(chart.GetPlotHeight(), 339); // 6 x 396 / 7
    // A step of 50 spans 510 x 50 / 1800 = 14.2 pixels, cut to 14.
    EXPECT_EQ(chart.XToPixelDistance(50), 14);
    chart.Paint();
    // The interval is read after Paint. Two steps span 28 pixels, short of the 30 that labels
    // need, and three span 42, so labels come at 1000 + 3 x 50 = 1150 and then 150 apart.
    EXPECT_EQ(chart.GetLabelInterval(), 3);
    ASSERT_GE(chart.xLabels.size(), 3u);
    EXPECT_EQ(chart.xLabels[0].first, 1150);
    EXPECT_EQ(chart.xLabels[1].first, 1300);
    EXPECT_EQ(chart.xLabels[2].first, 1450);
    EXPECT_EQ(chart.xLabels[0].second.Y(), chart.GetBaseLine() + 10);
    EXPECT_EQ(chart.xLabels[0].second.X(), chart.XToPixel(1150));
    EXPECT_EQ(chart.xLabels[0].second.X(), 96); // 53 + (510 x 150 + 0.5) / 1800 + 0.5
    // The first tick at 1050 is short, the labelled one at 1150 long.
    const int base = chart.GetBaseLine();
    // The short tick reaches four rows below the base line and stops before the fifth, while the
    // labelled one still has ink on the sixth.
    EXPECT_FALSE(canvas.IsWhite(chart.XToPixel(1050), base + 4));
    EXPECT_TRUE(canvas.IsWhite(chart.XToPixel(1050), base + 5));
    EXPECT_FALSE(canvas.IsWhite(chart.XToPixel(1150), base + 6));
}

TEST_F(HistogramTest, SmallCountsGetOneTickPerUnit) {
    ChartCanvas canvas(420, 380);
    // A plot height of 300: 6 x (354 - 4) / 7.
    LabelRecorder chart(canvas, CRectangle(Point(0, 0), Size(400, 354)), 0, 10, 1, 0, 7, 0);
    EXPECT_EQ(chart.GetPlotHeight(), 300);
    chart.Paint();
    EXPECT_EQ(chart.GetYStep(), 1);
    // The y range starts at 0 but 0 gets no label, which leaves seven labels for 1 to 7. The size
    // is asserted because the loop below indexes the vector.
    ASSERT_EQ(chart.yLabels.size(), 7u);
    for (int u = 1; u <= 7; ++u)
        EXPECT_EQ(chart.yLabels[u - 1].first, u);
    // The division is a whole-number one: the label for 1 stands 300 / 7 = 42 rows above the base
    // line.
    EXPECT_EQ(chart.yLabels[0].second.Y(), chart.GetBaseLine() - 300 / 7);
    EXPECT_EQ(chart.yLabels[0].second.X(), chart.GetPlotLeft() - 6);
}

struct YStepCase {
    const char* name;
    int yMax;
    int yStep; // 0: Paint chooses
    int expected;
};

class HistogramYStepTest : public HistogramTest, public ::testing::WithParamInterface<YStepCase> {};

TEST_P(HistogramYStepTest, StepsSpanAtLeastTwentyPixels) {
    const YStepCase& c = GetParam();
    // The canvas is far smaller than the chart because this test reads the computed step and no
    // pixels.
    ChartCanvas canvas(10, 10);
    // A plot 300 pixels high.
    Histogram chart(canvas, CRectangle(Point(0, 0), Size(400, 354)), 0, 10, 1, 0, c.yMax, c.yStep);
    chart.Paint();
    EXPECT_EQ(chart.GetYStep(), c.expected);
}

// With 300 pixels for the range, a step must cover at least a fifteenth of yMax. For 15 a step of
// 1 spans exactly 20 pixels and stays; for 16 it spans 18.75 and grows to 5. The result need not
// be the smallest fit: for 1000 Paint chooses 200, though a given 1 grows to 100. For 100000, 6500
// would span 19.5 pixels, so it takes 7000.
INSTANTIATE_TEST_SUITE_P(Ranges, HistogramYStepTest,
                         ::testing::Values(YStepCase{"SevenRaisedToOne", 7, 0, 1},
                                           YStepCase{"FortyInTens", 40, 0, 10},
                                           YStepCase{"EighteenGrowsToFive", 18, 0, 5},
                                           YStepCase{"FifteenSpanExactlyTwentyPixels", 15, 0, 1},
                                           YStepCase{"SixteenGrowToFive", 16, 0, 5},
                                           YStepCase{"ThousandInHundreds", 1000, 0, 200},
                                           YStepCase{"FiveThousandInHundreds", 5000, 0, 800},
                                           YStepCase{"GivenStepGrows", 1000, 1, 100},
                                           YStepCase{"BeyondFiveHundredBy500", 100000, 1, 7000}),
                         [](const ::testing::TestParamInfo<YStepCase>& info) {
                             // GoogleTest builds the test's name from this string, so case names
                             // must be unique in the suite and consist of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

struct LabelCase {
    const char* name;
    int xStep; // pixels a step spans: the plot is 510 wide for x 0 to 510
    int interval;
};

class HistogramLabelTest : public HistogramTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(HistogramLabelTest, LabelledTicksLieAtLeastThirtyPixelsApart) {
    const LabelCase& c = GetParam();
    ChartCanvas canvas(10, 10);
    Histogram chart(canvas, CRectangle(Point(0, 0), Size(600, 400)), 0, 510, c.xStep, 0, 7, 0);
    // One x unit is one pixel here, 510 units on 510 pixels. If that premise failed, the interval
    // below would be judged against the wrong pixel distance, so the test stops.
    ASSERT_EQ(chart.XToPixelDistance(c.xStep), c.xStep);
    chart.Paint();
    EXPECT_EQ(chart.GetLabelInterval(), c.interval);
}

// The interval is the smallest number of steps that spans 30 pixels: 2 x 29 = 58, 2 x 15 = 30 just
// suffices, and 2 x 14 = 28 falls short, so 14 needs three.
INSTANTIATE_TEST_SUITE_P(Steps, HistogramLabelTest,
                         ::testing::Values(LabelCase{"ThirtyPixelsLabelEachTick", 30, 1},
                                           LabelCase{"TwentyNinePixelsLabelEveryOther", 29, 2},
                                           LabelCase{"FifteenPixelsLabelEveryOther", 15, 2},
                                           LabelCase{"FourteenPixelsLabelEveryThird", 14, 3}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HistogramTest, BarsFromTheFirstStepToTheLastStandOnTheRowAboveTheBaseLine) {
    ChartCanvas canvas(420, 420);
    // x 0-10 in a plot 339 wide from column 38; the base line at row 368.
    BarRecorder chart(canvas, CRectangle(Point(0, 0), Size(400, 400)), 0, 10, 1, 0, 100, 0);
    chart.Paint();
    ASSERT_EQ(chart.GetPlotLeft(), 38);
    ASSERT_EQ(chart.GetBaseLine(), 368);
    // The four values straddle both ends of the range: 0 and 9 are the first and last steps that
    // fit, since a bar extends from its x to the next step.
    for (int x : {-1, 0, 9, 10})
        chart.DrawBar(x, 50);
    // The bars at -1 (column 4) and at 10 (column 377, the plot's right end) are not drawn.
    // A value of 50 is (50 x 339 + 0.5) / 100 + 0.5 = 170 rows high: the top at 198, the foot
    // on row 366.
    ASSERT_EQ(chart.bars.size(), 2u);
    // The height of 169 is one less than the value's 170 rows: rows 198 to 366 are filled and row
    // 367 stays white above the base line.
    EXPECT_EQ(chart.bars[0], CRectangle(Point(38, 198), Size(34, 169)));
    EXPECT_EQ(chart.bars[1], CRectangle(Point(343, 198), Size(34, 169)));
    EXPECT_FALSE(canvas.IsWhite(55, 366));
    EXPECT_TRUE(canvas.IsWhite(55, 367));
    // Columns from 378 on lie right of the plot's end at 377, so ink there would mean that the bar
    // at 10 had been painted.
    EXPECT_EQ(canvas.CountNonWhite(378, 150, 420, 367), 0);
}

struct NumberedBarCase {
    const char* name;
    int chartWidth; // x 0-10: a step of 6 x (width - 4) / 7 / 10 pixels
    int barWidth;
    bool numbered;
};

// The two widths sit on either side of the limit: a chart of 366 has a plot of 6 x 362 / 7 = 310
// and steps of 31 pixels, one of 354 a plot of 300 and steps of 30.
class HistogramNumberedBarTest : public HistogramTest,
                                 public ::testing::WithParamInterface<NumberedBarCase> {};

TEST_P(HistogramNumberedBarTest, ShowsItsValueFromThirtyOnePixelsWide) {
    const NumberedBarCase& c = GetParam();
    ChartCanvas canvas(400, 420);
    Histogram chart(canvas, CRectangle(Point(0, 0), Size(c.chartWidth, 400)), 0, 10, 1, 0, 100, 0);
    chart.Paint();
    chart.DrawBar(2, 50);
    const int left = chart.XToPixel(2);
    // The bar's width is the distance between two converted x positions, so the test first
    // confirms that rounding gives the width the case is about.
    ASSERT_EQ(chart.XToPixel(3) - left, c.barWidth);
    const int top = chart.GetBaseLine() - 170;
    // The number's ink is that of "50" written alone in the chart's font.
    ChartCanvas alone(60, 30);
    Font font(SString("Times New Roman"), 11);
    font.ChangeTransparent(true);
    alone.ChangeFont(font);
    alone.DrawTextA(Point(10, 5), SString("50"), 0, StringToEnd);
    const int ink = alone.CountNonWhite(0, 0, 60, 30);
    // If the font drew nothing, a missing number would match an ink count of 0 and the numbered
    // case would pass for no reason.
    ASSERT_GT(ink, 0);
    // An equal count over the 15 rows above the bar shows that the number is complete and that
    // nothing else is drawn there.
    EXPECT_EQ(canvas.CountNonWhite(left, top - 15, left + c.barWidth, top), c.numbered ? ink : 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, HistogramNumberedBarTest,
                         ::testing::Values(NumberedBarCase{"ThirtyOnePixels", 366, 31, true},
                                           NumberedBarCase{"ThirtyPixels", 354, 30, false}),
                         [](const ::testing::TestParamInfo<NumberedBarCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HistogramTest, BarsOf31PixelsShowTheirValue) {
    ChartCanvas canvas(800, 400);
    // x 0-10 in a plot 6 x 396 / 7 = 339 wide: one step 34 pixels; a range of 0-20 gives 17.
    Histogram wide(canvas, CRectangle(Point(0, 0), Size(400, 400)), 0, 10, 1, 0, 100, 0);
    wide.Paint();
    // Bars take the fill brush that the caller has set on the device, as the blue pixel checked
    // below shows.
    canvas.ChangeFillInBrush(Brush(Color(ColorBlue)));
    wide.DrawBar(2, 50);
    const int left = wide.XToPixel(2);
    const int width = wide.XToPixel(3) - left;
    ASSERT_GE(width, 31);
    const int top = wide.GetBaseLine() - 170; // (50 x 339 + 0.5) / 100 + 0.5
    EXPECT_EQ(canvas.GetPixel(Point(left + width / 2, top + 5)), Color(ColorBlue));
    // The strip ends two rows above the bar's top, so the bar's own edge cannot pass for the
    // number.
    EXPECT_GT(canvas.CountNonWhite(left, top - 15, left + width, top - 2), 5); // "50"

    // The second chart occupies the right half of the canvas. Its height and y range match the
    // first, so the same top row serves for both.
    Histogram narrow(canvas, CRectangle(Point(400, 0), Size(400, 400)), 0, 20, 1, 0, 100, 0);
    narrow.DrawBar(2, 50);
    const int narrowLeft = narrow.XToPixel(2);
    ASSERT_LT(narrow.XToPixel(3) - narrowLeft, 31);
    EXPECT_EQ(canvas.CountNonWhite(narrowLeft, top - 15, narrowLeft + 17, top - 2), 0);
    // Bars left of the plot are not drawn.
    const int before = canvas.CountNonWhite(400, 0, 800, 400);
    narrow.DrawBar(-3, 50);
    EXPECT_EQ(canvas.CountNonWhite(400, 0, 800, 400), before);
}

TEST_F(HistogramTest, PointsOutsideTheRangeDoNotBreakThePolyline) {
    ChartCanvas canvas(420, 320);
    Histogram chart(canvas, CRectangle(Point(0, 0), Size(400, 300)), 0, 100, 10, 0, 100, 0);
    chart.SetPen(Pen(Color(ColorBlue), 1, plat::PS_SOLID));
    // Both points that are drawn have y 10 and the rejected ones y 50, so the joining line is
    // level only if the rejected points leave no trace in the polyline.
    const Point first = chart.PlotPoint(10, 10);
    EXPECT_EQ(chart.PlotPoint(150, 50), Point(-1, -1));
    EXPECT_EQ(chart.PlotPoint(-5, 50), Point(-1, -1));
    const Point second = chart.PlotPoint(90, 10);
    ASSERT_EQ(first.Y(), second.Y());
    // The line joins the two points drawn, straight across.
    EXPECT_EQ(canvas.GetPixel(Point((first.X() + second.X()) / 2, first.Y())), Color(ColorBlue));
    // The last point carries a dark red marker (the line covers the earlier one's middle).
    EXPECT_EQ(canvas.GetPixel(second), Color(ColorDarkRed));
    // An x range of zero width gives no scale, as the range is the divisor when x is turned into
    // pixels; the point is refused like one outside.
    Histogram empty(canvas, CRectangle(Point(0, 0), Size(400, 300)), 5, 5, 1, 0, 10, 0);
    EXPECT_EQ(empty.PlotPoint(5, 5), Point(-1, -1));
}

TEST_F(HistogramTest, PolylinePointsAtBothEndsOfTheXRangeAreDrawnAndAPixelBeyondAreNot) {
    ChartCanvas canvas(420, 320);
    // x 0-100 in a plot 339 wide from column 38, y 0-100 in 253 rows above row 275.
    Histogram chart(canvas, CRectangle(Point(0, 0), Size(400, 300)), 0, 100, 10, 0, 100, 0);
    ASSERT_EQ(chart.GetPlotLeft(), 38);
    ASSERT_EQ(chart.GetBaseLine(), 275);
    EXPECT_EQ(chart.PlotPoint(0, 0), Point(38, 275));
    // Both ends belong to the plot: 38 + 339 = 377 is the column of x 100, and 275 - 253 = 22 the
    // row of y 100.
    EXPECT_EQ(chart.PlotPoint(100, 100), Point(377, 22));
    // The x value may be fractional: 339 x -0.3 / 100 is about -1.0, which after rounding falls
    // one column left of the plot.
    EXPECT_EQ(chart.PlotPoint(-0.3, 50), Point(-1, -1));  // column 37
    EXPECT_EQ(chart.PlotPoint(100.3, 50), Point(-1, -1)); // column 378
}

TEST_F(HistogramTest, ScreenshotOfBars) {
    ChartCanvas canvas(420, 300);
    Histogram chart(canvas, CRectangle(Point(10, 10), Size(400, 280)), 1000, 2800, 200, 0, 60, 0);
    chart.Paint();
    canvas.ChangeFillInBrush(Brush(Color(ColorDarkBlue)));
    const int counts[] = {3, 8, 17, 30, 48, 55, 40, 22, 9};
    // The last bar starts at 2600 and fills the step up to 2800, the end of the range; a tenth one
    // at 2800 would not be drawn.
    for (int i = 0; i < 9; ++i)
        chart.DrawBar(1000 + 200 * i, counts[i]);
    // 1800 is the fifth bar, with a count of 48, so a pixel five columns in and five rows up lies
    // well inside its fill.
    const int left = chart.XToPixel(1800);
    EXPECT_EQ(canvas.GetPixel(Point(left + 5, chart.GetBaseLine() - 5)), Color(ColorDarkBlue));
    EXPECT_TRUE(canvas.IsWhite(chart.GetPlotLeft() + chart.GetPlotWidth() + 20, 60));
    canvas.Save("histogram_bars.png");
}

TEST_F(HistogramTest, ScreenshotOfAPolyline) {
    ChartCanvas canvas(420, 300);
    Histogram chart(canvas, CRectangle(Point(10, 10), Size(400, 280)), 0, 30, 5, 2000, 2400, 0);
    chart.Paint();
    // The horizontal line gets a pen of its own, separate from the one set next for the polyline.
    chart.DrawHorizontalLine(2200, Pen(Color(ColorGray), 1, plat::PS_SOLID));
    chart.SetPen(Pen(Color(ColorBlue), 2, plat::PS_SOLID));
    chart.SetMarkerWidth(6);
    const int ratings[] = {2110, 2150, 2135, 2190, 2240, 2230, 2290, 2310, 2280, 2350};
    Point last(-1, -1);
    // The x values run from 0 to 27 and the ratings from 2110 to 2350, all inside the ranges, so
    // the last call returns a real position for the marker check.
    for (int i = 0; i < 10; ++i)
        last = chart.PlotPoint(3 * i, ratings[i]);
    EXPECT_EQ(canvas.GetPixel(last), Color(ColorDarkRed));
    // The expected row is worked out in whole numbers, with half the range of 400 added to round:
    // for a plot 236 high, (236 x 200 + 200) / 400 = 118 rows above the base line.
    const int row = chart.GetBaseLine() - (chart.GetPlotHeight() * 200 + 200) / 400;
    EXPECT_EQ(canvas.GetPixel(Point(chart.GetPlotLeft() + 2, row)), Color(ColorGray));
    canvas.Save("histogram_polyline.png");
}

} // namespace
