// The rating charts: the bucket and axis geometry of the distribution window, the rating
// chart's axes and plotted games before and after the switch to all games, the opponent
// bands with their performance bars, and pictures of each in screenshots/.
#include "app/online/ratings/ratingcategory.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/onlinewin/ratings/elobandschartwin.h"
#include "app/onlinewin/ratings/elodistributionwindow.h"
#include "app/onlinewin/ratings/elohistogramwin.h"
#include "app/onlinewin/ratings/opponentbands.h"
#include "app/toolkit/widgets/histogram.h"

#include "app/core/texts/messagecatalog.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Fixture with a host window of 760 by 460 and the program's message texts. Windows made in a test
// body are destroyed when the body ends, before TearDown takes the message manager away.
class RatingChartTest : public HostWindowTest {
protected:
    RatingChartTest() : HostWindowTest(Size(760, 460), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // The resource directory is set before the message manager is installed; the last argument
        // 1 replaces a value already in the environment.
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }
    // Shows the window at a fixed place and size, and pumps the messages so that it is laid out
    // before a test reads its size or pixels. The caller keeps the ownership; the reference
    // returned lives as long as its pointer does.
    template <typename T> T& Place(std::unique_ptr<T>& window) {
        window->SetPosSizePixel(Point(10, 10), Size(718, 404));
        window->Show();
        Pump();
        return *window;
    }

private:
    ProgramMessageManager messages{0};
};

// The bars of a plot from `from` to `to` (a bar's start) and the value range of its y axis.
struct BarRange {
    std::int32_t from;
    // The start of the last bar, not its end: the loop in ExpectBars includes it.
    std::int32_t to;
    std::int32_t step;
    std::int32_t yMin;
    std::int32_t yMax;
};

// Reads the plot's bars column by column: a bar of the colour up to the value's height where
// `value` gives one, no bar where it gives none.
void ExpectBars(const Window& window, const Histogram& plot, const BarRange& range,
                unsigned long colour,
                const std::function<std::optional<std::int32_t>(std::int32_t)>& value) {
    for (std::int32_t x = range.from; x <= range.to; x += range.step) {
        // The middle of the bar's column keeps the samples away from the bar's edges and its
        // neighbours.
        const int middle = (plot.XToPixel(x) + plot.XToPixel(x + range.step)) / 2;
        const std::optional<std::int32_t> height = value(x);
        // Three pixels above the base line is clear of the axis itself. Bar and value have to
        // agree both ways, so a bar where none belongs fails as well as a missing one.
        EXPECT_EQ(HostWindowTest::Pixel(window, middle, plot.GetBaseLine() - 3) == colour,
                  height.has_value())
            << "the bar from " << x;
        if (!height)
            continue;
        // The value scaled to pixels above the base line in whole numbers: 5 on an axis from 0 to
        // 10 with a plot 300 pixels high lies 150 pixels up.
        const int top = plot.GetBaseLine() -
                        (*height - range.yMin) * plot.GetPlotHeight() / (range.yMax - range.yMin);
        // The samples three pixels below and above the computed top leave room for rounding and
        // for an outline, yet still pin the height.
        EXPECT_EQ(HostWindowTest::Pixel(window, middle, top + 3), colour)
            << "the bar from " << x << " is short of " << *height;
        EXPECT_NE(HostWindowTest::Pixel(window, middle, top - 3), colour)
            << "the bar from " << x << " is taller than " << *height;
    }
}

// The ratings stay within first .. first + 99, so with first = 1500 they share one bucket whatever
// the count. That lets a case change the number of ratings without moving the span.
std::vector<std::int32_t> Ratings(int count, std::int32_t first, std::int32_t step) {
    std::vector<std::int32_t> ratings;
    for (int k = 0; k < count; ++k)
        ratings.push_back(first + (step * k) % 100);
    return ratings;
}

// One list of ratings with the bucket width, the chart's start and the axis end expected for it.
struct SpanCase {
    const char* name;
    std::vector<std::int32_t> ratings;
    std::int32_t width;
    std::int32_t low;
    std::int32_t axisEnd;
};

// Joins the window fixture with the parameter interface, because the distribution window needs a
// host even when only its numbers are asked for.
class DistributionSpan : public RatingChartTest, public testing::WithParamInterface<SpanCase> {};

TEST_P(DistributionSpan, ChoosesBucketsAndAxis) {
    const SpanCase& c = GetParam();
    // The window is neither shown nor pumped: bucket width and span have to be right without a
    // painting.
    EloDistributionWindow window(host.get(), c.ratings);
    EXPECT_EQ(window.GetBucketWidth(), c.width);
    const EloDistributionWindow::Span span = window.ChartSpan();
    EXPECT_EQ(span.low, c.low);
    EXPECT_EQ(span.axisEnd, c.axisEnd);
}

// 50 and 51 ratings stand on the two sides of the change from wide to narrow buckets. Buckets
// count from 1000, so 1500 lies in the one from 1400 at width 200 but starts its own at width 100.
// In these cases the axis end is the start + 300 + one width: 1400 + 500 = 1900 and 1500 + 400 =
// 1900. The names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ratings, DistributionSpan,
    testing::Values(
        SpanCase{"fifty_take_buckets_of_200", Ratings(50, 1500, 7), 200, 1400, 1900},
        SpanCase{"fifty_one_take_buckets_of_100", Ratings(51, 1500, 7), 100, 1500, 1900},
        SpanCase{"ten_in_1500s_span_1400_to_1900", Ratings(10, 1500, 9), 200, 1400, 1900},
        SpanCase{"none_in_a_bucket", {999, 3000, 0}, 200, 0, 500},
        SpanCase{"high_ratings_lower_the_start", {2950, 2990}, 200, 2500, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ratings take buckets of 200, so 2999 belongs to the last one, 2800 .. 2999, and the axis
// ends at 2800 + 200 = 3000.
TEST_F(RatingChartTest, TheLowestAndHighestRatingsInsideTheRangeFillTheirBuckets) {
    EloDistributionWindow window(host.get(), {1000, 2999});
    EXPECT_EQ(window.GetBucketCount(1000), 1);
    EXPECT_EQ(window.GetBucketCount(2999), 1);
    const EloDistributionWindow::Span span = window.ChartSpan();
    EXPECT_EQ(span.low, 1000) << "one rating is enough to start the chart";
    EXPECT_EQ(span.axisEnd, 3000);
}

// 999 and 3000 get no bucket but still count for the mean, (999 + 3000 + 1500) / 3 = 1833; the 0
// counts for neither. An empty list has to give a mean of 0 instead of dividing by its count.
TEST_F(RatingChartTest, ZeroIsLeftOutAndTheEndsCountOnlyForTheMean) {
    EloDistributionWindow window(host.get(), {0, 999, 3000, 1500});
    EXPECT_EQ(window.GetKeptCount(), 3);
    EXPECT_EQ(window.GetBucketCount(999), 0);
    EXPECT_EQ(window.GetBucketCount(3000), 0);
    EXPECT_EQ(window.GetBucketCount(1500), 1);
    EXPECT_EQ(window.GetHighestBucket(), 1);
    EXPECT_DOUBLE_EQ(window.GetMeanRating(), 1833.0);
    EXPECT_EQ(std::string(window.GetMeanText().GetStr()), "Elo 1833.0");
    EloDistributionWindow empty(host.get(), {});
    EXPECT_DOUBLE_EQ(empty.GetMeanRating(), 0.0);
}

TEST_F(RatingChartTest, TheDistributionWindowPaintsItsBars) {
    std::vector<std::int32_t> ratings;
    // 120 ratings between 1300 and 2279, enough for the narrow buckets and spread over many of
    // them.
    for (int k = 0; k < 120; ++k)
        ratings.push_back(1300 + (k * 37) % 900 + (k % 3) * 40);
    auto window = std::make_unique<EloDistributionWindow>(host.get(), ratings);
    Place(window);
    // A fresh painting is forced and pumped through before the picture is saved and the pixels are
    // read.
    window->Invalidate();
    Pump();
    SaveScreenshot(*window, "elo_distribution_window.png");

    // The plot as the window lays it out: below the caption line, above the axis numbers.
    const Size size = window->GetOutputSizePixel();
    const EloDistributionWindow::Span span = window->ChartSpan();
    const int width = window->GetBucketWidth();
    // The rectangle, the value range and the step of 10 have to repeat what the window uses for
    // its own plot. When its layout changes, this has to change too, or the samples land beside
    // the bars.
    const Histogram plot(*window, CRectangle(Point(0, 20), Size(size.Width(), size.Height() - 23)),
                         span.low, span.axisEnd, width, 0, window->GetHighestBucket(), 10);
    // ExpectBars goes up to span.high, so this makes sure that the last column compared really has
    // a bar.
    ASSERT_GT(window->GetBucketCount(span.high), 0) << "the top bucket holds ratings";
    ExpectBars(*window, plot, {span.low, span.high, width, 0, window->GetHighestBucket()},
               Color(ColorDarkBlue), [&](std::int32_t x) -> std::optional<std::int32_t> {
                   const std::int32_t count = window->GetBucketCount(x);
                   // An empty bucket gives no value, which ExpectBars takes as a demand for no
                   // bar, not for one of height 0.
                   return count > 0 ? std::optional(count) : std::nullopt;
               });
}

// A history of `games` category-2 results whose ratings climb and fall.
RatingHistory Games(int games, std::uint32_t flags = 2) {
    RatingHistory history(2000);
    // The results cycle through loss, draw and win, as (k * 7) % 3 equals k % 3. Colours alternate
    // and the opponents lie between 1550 and 1949, so the history is the same in each run.
    for (int k = 0; k < games; ++k)
        history.AddResult(
            GameResultItem(flags, (k * 7) % 3, k % 2 == 0, 100 + k % 13, 1550 + (k * 53) % 400));
    return history;
}

// A number of games and a window, with the games left out at the front and the x axis expected for
// them.
struct ChartCase {
    const char* name;
    int games;
    std::int32_t gamesWindow;
    std::int32_t firstPlotted;
    std::int32_t xMin;
    std::int32_t xMax;
};

class RatingChartLayout : public RatingChartTest, public testing::WithParamInterface<ChartCase> {};

TEST_P(RatingChartLayout, ShowsTheLastGamesOrAll) {
    const ChartCase& c = GetParam();
    const RatingHistory history = Games(c.games);
    EloHistogramWin chart(host.get(), history, 2);
    // The window has to be set before the layout is computed, as the layout depends on it.
    chart.SetGamesWindow(c.gamesWindow);
    const EloHistogramWin::Layout layout = chart.ComputeLayout();
    EXPECT_EQ(layout.firstPlotted, c.firstPlotted);
    EXPECT_EQ(layout.xMin, c.xMin);
    EXPECT_EQ(layout.xMax, c.xMax);
}

// The games left out go up to a full ten: 129 - 120 = 9 becomes 10. The axis end fits one more
// game than there are, cut to tens, plus 10: 59 gives 60 + 10 = 70 and 300 gives 300 + 10 = 310.
// Short histories still get an axis up to 60.
INSTANTIATE_TEST_SUITE_P(
    Games, RatingChartLayout,
    testing::Values(ChartCase{"thirty_games_in_a_window_of_120", 30, 120, 0, 0, 60},
                    ChartCase{"three_hundred_games_show_the_last", 300, 120, 180, 180, 310},
                    ChartCase{"three_hundred_games_all_of_them", 300, 300, 0, 0, 310},
                    ChartCase{"fifty_nine_games_leave_room_for_the_next", 59, 120, 0, 0, 70},
                    ChartCase{"hundred_and_twenty_nine_drop_the_first_ten", 129, 120, 10, 10, 140},
                    ChartCase{"no_games", 0, 120, 0, 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// The lower end is the hundred of the lowest rating but at most 2000, the upper end the hundred
// above the highest. So 23xx to 24xx gives 2000 to 2500, and 16xx to 17xx gives 1600 to 1800. A
// history without results must still give an axis with some height, since the plot divides by it.
TEST_F(RatingChartTest, TheRatingAxisRoundsToHundredsAndStopsAt2000) {
    RatingHistory none(10);
    EloHistogramWin empty(host.get(), none, 2);
    EXPECT_EQ(empty.ComputeLayout().yMin, 2000);
    EXPECT_EQ(empty.ComputeLayout().yMax, 2100);
    EXPECT_EQ(empty.BestRating(empty.ComputeLayout()), 0);

    // A base of 2345 with wins and losses against equals moves between 2345 and 2460.
    RatingHistory high(50);
    high.SetBaseRating(16, 2345);
    high.SetTotalGames(16, 100);
    for (int k = 0; k < 4; ++k)
        high.AddResult(GameResultItem(16, 2, true, 5, 4000));
    // Adding results moves the total, so it is put back to 100 before the ratings are read.
    high.SetTotalGames(16, 100);
    // These two check the premise: without a lowest rating in the 2300s the axis start of 2000
    // would not show the limit at work.
    ASSERT_EQ(high.LowestRating(16) / 100, 23);
    ASSERT_EQ(high.HighestRating(16) / 100, 24);
    EloHistogramWin chart(host.get(), high, 16);
    EXPECT_EQ(chart.ComputeLayout().yMin, 2000);
    EXPECT_EQ(chart.ComputeLayout().yMax, 2500);

    RatingHistory middle(50);
    middle.SetBaseRating(2, 1640);
    middle.SetTotalGames(2, 100);
    for (int k = 0; k < 3; ++k)
        middle.AddResult(GameResultItem(2, 2, true, 5, 1800));
    middle.SetTotalGames(2, 100);
    // Both ratings lie below 2000 here, so the limit must leave the axis start alone.
    ASSERT_EQ(middle.LowestRating(2) / 100, 16);
    ASSERT_EQ(middle.HighestRating(2) / 100, 17);
    EloHistogramWin mid(host.get(), middle, 2);
    EXPECT_EQ(mid.ComputeLayout().yMin, 1600);
    EXPECT_EQ(mid.ComputeLayout().yMax, 1800);
}

TEST_F(RatingChartTest, TheBestLineLeavesOutTheGamesBeforeTheWindow) {
    // 180 wins, then 120 losses: the best rating comes with game 180, the last one before the
    // window of the last 120 games starts.
    RatingHistory history(2000);
    for (int k = 0; k < 300; ++k)
        history.AddResult(GameResultItem(2, k < 180 ? 2 : 0, true, 5, 1800));
    EloHistogramWin chart(host.get(), history, 2);
    const EloHistogramWin::Layout layout = chart.ComputeLayout();
    // 300 - 120 = 180 games are left out, so game 181 is the first one plotted.
    ASSERT_EQ(layout.firstPlotted, 180);
    // Makes sure that the peak really lies outside the window; otherwise the next check could not
    // tell the two games apart.
    ASSERT_GT(history.RatingAfter(2, 180), history.RatingAfter(2, 181));
    // From game 181 on there are only losses, so the first plotted game holds the highest rating
    // left.
    EXPECT_EQ(chart.BestRating(layout), history.RatingAfter(2, 181));
}

// Ten wins against 2400 and then a loss against 1000 put the peak at game 10. Game 11 is the only
// one allowed to set the best line, although its rating is lower.
TEST_F(RatingChartTest, TheFirstTenGamesNeverSetTheBestLine) {
    RatingHistory history(50);
    for (int k = 0; k < 10; ++k)
        history.AddResult(GameResultItem(2, 2, true, 5, 2400));
    history.AddResult(GameResultItem(2, 0, true, 5, 1000));
    EloHistogramWin chart(host.get(), history, 2);
    const auto layout = chart.ComputeLayout();
    EXPECT_EQ(chart.BestRating(layout), history.RatingAfter(2, 11));
    EXPECT_LT(chart.BestRating(layout), history.RatingAfter(2, 10));
}

// Whether the rating chart shows a dot of its line at game k, the rating after it: a pixel of
// the markers' colour within two pixels of the point the plot puts it at.
bool DotNear(EloHistogramWin& chart, const RatingHistory& history, std::int32_t k) {
    const Size size = chart.GetOutputSizePixel();
    const EloHistogramWin::Layout layout = chart.ComputeLayout();
    // The margins have to repeat those the chart paints with, or the point searched for is not the
    // one drawn.
    const Histogram plot(chart,
                         CRectangle(Point(5, 15), Size(size.Width() - 10, size.Height() - 20)),
                         layout.xMin, layout.xMax, 1, layout.yMin, layout.yMax, 0);
    const int x = plot.XToPixel(k);
    // The rating is scaled over the axis range in whole numbers, counted up from the base line. It
    // is read from category 2, so the chart passed in has to show that category.
    const int y = plot.GetBaseLine() - (history.RatingAfter(2, k) - layout.yMin) *
                                           plot.GetPlotHeight() / (layout.yMax - layout.yMin);
    const unsigned long marker = Color(ColorDarkRed);
    // A square of 5 by 5 pixels allows for rounding and for the smaller dots of the view of all
    // games.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (HostWindowTest::Pixel(chart, x + dx, y + dy) == marker)
                return true;
    return false;
}

// Takes game numbers counted from 1, as RatingAfter does, and reports each missing dot by its
// number without stopping at the first.
void ExpectGameDots(EloHistogramWin& chart, const RatingHistory& history,
                    const std::vector<std::int32_t>& games) {
    for (const std::int32_t k : games)
        EXPECT_TRUE(DotNear(chart, history, k)) << "no dot at game " << k;
}

TEST_F(RatingChartTest, TheRatingChartPaintsBeforeAndAfterTheSwitch) {
    const RatingHistory history = Games(300);
    auto chart = std::make_unique<EloHistogramWin>(host.get(), history, 2);
    Place(chart);
    chart->Invalidate();
    Pump();
    SaveScreenshot(*chart, "rating_chart_last_games.png");
    const EloHistogramWin::Layout last = chart->ComputeLayout();
    ASSERT_GT(last.firstPlotted, 0) << "the chart starts with the last games";
    // The first and the last plotted game are the ones an error by one in the loop over the games
    // would lose.
    ExpectGameDots(*chart, history, {last.firstPlotted + 1, last.games});
    EXPECT_FALSE(DotNear(*chart, history, 1)) << "the first game is left out";
    EXPECT_FALSE(DotNear(*chart, history, last.firstPlotted))
        << "the game at the axis, the last before the window, is left out";

    // The switch to all games consists of both settings, the window as wide as the history and the
    // smaller dots, followed by a new painting.
    chart->SetGamesWindow(history.CountGames(2));
    chart->SetDotWidth(EloHistogramWin::kAllGamesDot);
    chart->Invalidate();
    Pump();
    SaveScreenshot(*chart, "rating_chart_all_games.png");
    // Game 1 had no dot before the switch and must have one now. last still holds the layout from
    // before, so game 181 is checked in both views.
    ExpectGameDots(*chart, history, {1, last.firstPlotted + 1, history.CountGames(2)});
}

// The pixels of the chart's best-rating text line (below the current rating's) that are not
// background, and those of the best rating's dotted line across the plot.
struct BestMarks {
    // Counts of pixels, not flags, so that a test can ask for more than a few stray ones.
    int text = 0;
    int line = 0;
};

BestMarks BestMarksOf(EloHistogramWin& chart) {
    const Size size = chart.GetOutputSizePixel();
    // The corner lies outside the plot's margins, so its colour stands for the background.
    const plat::COLORREF background = HostWindowTest::Pixel(chart, 1, 1);
    BestMarks marks;
    // Only the strip of the second text line in the right half is counted; the current rating's
    // text above it must not get in.
    for (int y = 30; y < 44; ++y)
        for (int x = size.Width() / 2 - 20; x < size.Width() - 5; ++x)
            marks.text += HostWindowTest::Pixel(chart, x, y) != background ? 1 : 0;
    const EloHistogramWin::Layout layout = chart.ComputeLayout();
    const Histogram plot(chart,
                         CRectangle(Point(5, 15), Size(size.Width() - 10, size.Height() - 20)),
                         layout.xMin, layout.xMax, 1, layout.yMin, layout.yMax, 0);
    const std::int32_t best = chart.BestRating(layout);
    // This height means something only when there is a best rating. With best = 0 it falls below
    // the plot, which is why the case of ten games looks at the text alone.
    const int y = plot.GetBaseLine() -
                  (best - layout.yMin) * plot.GetPlotHeight() / (layout.yMax - layout.yMin);
    const unsigned long grey = Color(ColorLightGray);
    // The row above and the row below are counted too, in case the line is rounded by a pixel.
    for (int dy = -1; dy <= 1; ++dy)
        for (int x = plot.GetPlotLeft(); x < plot.GetPlotLeft() + plot.GetPlotWidth(); ++x)
            marks.line += HostWindowTest::Pixel(chart, x, y + dy) == grey ? 1 : 0;
    return marks;
}

TEST_F(RatingChartTest, TheBestRatingIsShownFromTheEleventhGame) {
    // 10 and 11 games are the two sides of the limit kUnsettledGames.
    for (const int games : {10, 11}) {
        RatingHistory history(50);
        for (int k = 0; k < games; ++k)
            history.AddResult(GameResultItem(2, 2, true, 5, 1800));
        auto chart = std::make_unique<EloHistogramWin>(host.get(), history, 2);
        Place(chart);
        chart->Invalidate();
        Pump();
        const BestMarks marks = BestMarksOf(*chart);
        if (games == 10) {
            EXPECT_EQ(marks.text, 0) << "no best rating before the eleventh game";
        } else {
            // More than 20 pixels is far less than a text or a dotted line gives, yet more than a
            // few stray ones.
            EXPECT_GT(marks.text, 20) << "the best rating's text";
            EXPECT_GT(marks.line, 20) << "the best rating's line";
        }
    }
}

// A history of category-2 results against opponents of the ratings, with the scores.
RatingHistory Against(const std::vector<std::pair<std::int32_t, std::int32_t>>& games) {
    RatingHistory history(500);
    // Each pair is the opponent's rating and the score in half points; colour and opponent are the
    // same for all, as the bands don't look at them.
    for (const auto& [rating, score] : games)
        history.AddResult(GameResultItem(2, score, true, 7, rating));
    return history;
}

// None of the three opponents falls in a band, so the span is 0 to 300 and the axis ends one band
// later, at 350.
TEST_F(RatingChartTest, BandsOutsideTheRangeGiveTheSmallestAxes) {
    const RatingHistory history = Against({{900, 2}, {3000, 2}, {4000, 1}});
    const OpponentBands bands(history, 2);
    EloBandsChartWin distribution(host.get(), bands, EloBandsChartWin::Kind::Distribution);
    EXPECT_EQ(distribution.ComputeAxes().xMin, 0);
    EXPECT_EQ(distribution.ComputeAxes().xMax, 350);
    EXPECT_EQ(bands.GetHighestGames(), 0);
    EloBandsChartWin performance(host.get(), bands, EloBandsChartWin::Kind::Performance);
    EXPECT_EQ(performance.ComputeAxes().xMax, 350);
}

// 1000 to 1049 is one band, so it gets four games, just enough for a performance. 2999 falls in
// the band from 2950, while 999 and 3000 are left out.
TEST_F(RatingChartTest, OpponentsAtTheEdgesOfTheRangeFallInTheOuterBands) {
    const RatingHistory history =
        Against({{1000, 2}, {1000, 2}, {1000, 1}, {1049, 0}, {2999, 1}, {999, 2}, {3000, 2}});
    const OpponentBands bands(history, 2);
    EXPECT_EQ(bands.GetGames(1000), 4);
    EXPECT_EQ(bands.GetGames(2950), 1);
    EXPECT_EQ(bands.Performance(1000), bands.Performance(1010)) << "one band";
    EXPECT_TRUE(bands.Performance(1000).has_value()) << "four games in the lowest band";
    EXPECT_EQ(bands.ChartSpan().low, 1000);
}

// The three opponents share the band from 2600. The start is lowered to 2500, the last band start
// becomes 2500 + 300 = 2800 and the axis ends at 2850.
TEST_F(RatingChartTest, HighOpponentsLowerTheStartTo2500) {
    const RatingHistory history = Against({{2600, 2}, {2649, 1}, {2620, 0}});
    const OpponentBands bands(history, 2);
    EloBandsChartWin chart(host.get(), bands, EloBandsChartWin::Kind::Performance);
    const auto axes = chart.ComputeAxes();
    EXPECT_EQ(axes.xMin, 2500);
    EXPECT_EQ(axes.xMax, 2850);
    EXPECT_EQ(axes.yMin, 2250);
    EXPECT_EQ(axes.yMax, 3050);
    EXPECT_EQ(bands.GetGames(2600), 3);
}

struct BandCase {
    const char* name;
    int games;
    std::int32_t score;
    std::optional<std::int32_t> performance;
};

// Needs no window: the performance is computed by OpponentBands alone.
class BandPerformance : public testing::TestWithParam<BandCase> {};

TEST_P(BandPerformance, NeedsMoreThanThreeGames) {
    const BandCase& c = GetParam();
    std::vector<std::pair<std::int32_t, std::int32_t>> games;
    // 1800 and 1820 lie in the same band, and an even number of games gives a mean of exactly
    // 1810.
    for (int k = 0; k < c.games; ++k)
        games.emplace_back(k % 2 == 0 ? 1800 : 1820, c.score);
    const RatingHistory history = Against(games);
    const OpponentBands bands(history, 2);
    EXPECT_EQ(bands.Performance(1800), c.performance);
}

// Draws only are 50 percent and leave the mean of 1810. Wins only add 800 to it and losses only
// take 800 off, so the difference stays finite at 100 and 0 percent. Three games stand at the
// limit kFewGames and get nothing.
INSTANTIATE_TEST_SUITE_P(Bands, BandPerformance,
                         testing::Values(BandCase{"three_games_no_bar", 3, 2, std::nullopt},
                                         BandCase{"four_games_a_bar", 4, 1, 1810},
                                         BandCase{"all_won_plus_800", 4, 2, 2610},
                                         BandCase{"all_lost_minus_800", 6, 0, 1010}),
                         [](const auto& info) { return std::string(info.param.name); });

// The band chart's bars, read against the plot the chart lays out over its whole window.
void ExpectBandBars(EloBandsChartWin& chart, const OpponentBands& bands, unsigned long colour,
                    const std::function<std::optional<std::int32_t>(std::int32_t)>& value) {
    const EloBandsChartWin::Axes axes = chart.ComputeAxes();
    const Histogram plot(chart, CRectangle(Point(0, 0), chart.GetOutputSizePixel()), axes.xMin,
                         axes.xMax, axes.xStep, axes.yMin, axes.yMax, axes.yStep);
    // The bars run over the band starts of the span, not to the axis end, which lies one band past
    // the last start.
    const OpponentBands::Span span = bands.ChartSpan();
    ExpectBars(chart, plot, {span.low, span.high, axes.xStep, axes.yMin, axes.yMax}, colour, value);
}

TEST_F(RatingChartTest, TheBandChartsPaint) {
    std::vector<std::pair<std::int32_t, std::int32_t>> games;
    // 200 games against 1500 to 2199 fill 14 bands with about 14 games each on average, and the
    // scores cycle through loss, win and draw.
    for (int k = 0; k < 200; ++k)
        games.emplace_back(1500 + (k * 41) % 700, (k * 5) % 3);
    const RatingHistory history = Against(games);
    const OpponentBands bands(history, 2);
    auto distribution =
        std::make_unique<EloBandsChartWin>(host.get(), bands, EloBandsChartWin::Kind::Distribution);
    Place(distribution);
    distribution->Invalidate();
    Pump();
    SaveScreenshot(*distribution, "elo_bands_distribution.png");
    ExpectBandBars(*distribution, bands, Color(ColorDarkBlue),
                   [&](std::int32_t x) -> std::optional<std::int32_t> {
                       const std::int32_t games = bands.GetGames(x);
                       return games > 0 ? std::optional(games) : std::nullopt;
                   });
    // The first chart is destroyed before the second is placed, as both take the same position in
    // the host.
    distribution.reset();
    auto performance =
        std::make_unique<EloBandsChartWin>(host.get(), bands, EloBandsChartWin::Kind::Performance);
    Place(performance);
    performance->Invalidate();
    Pump();
    SaveScreenshot(*performance, "elo_bands_performance.png");
    // Performance already gives no value for bands with too few games, so those are expected to
    // show no bar.
    ExpectBandBars(*performance, bands, Color(ColorOlive),
                   [&](std::int32_t x) { return bands.Performance(x); });
}

// The pixels other than the ground in a bar's column from 40 pixels above the base line down
// to it: a bar or its number.
int InkAboveBase(const Window& window, const Histogram& plot, std::int32_t from, std::int32_t to) {
    const plat::COLORREF ground = HostWindowTest::Pixel(window, 2, 2);
    int ink = 0;
    // Three pixels are left out on each side so that a neighbour's bar doesn't count, and the rows
    // end above the base line so that the axis doesn't either.
    for (int x = plot.XToPixel(from) + 3; x < plot.XToPixel(to) - 3; ++x)
        for (int y = plot.GetBaseLine() - 40; y < plot.GetBaseLine() - 2; ++y)
            ink += HostWindowTest::Pixel(window, x, y) != ground ? 1 : 0;
    return ink;
}

// Empty bands and buckets between two with games get no bar and no number "0".
TEST_F(RatingChartTest, EmptyBandsAndBucketsBetweenTwoShowNothing) {
    // Two bands with three games each, from 1500 and from 1650, leave the bands from 1550 and 1600
    // empty between them. Being inside the span, those are visited by the painting.
    const RatingHistory history =
        Against({{1500, 2}, {1510, 1}, {1520, 0}, {1650, 2}, {1660, 2}, {1670, 1}});
    const OpponentBands bands(history, 2);
    ASSERT_EQ(bands.GetGames(1550), 0);
    auto chart =
        std::make_unique<EloBandsChartWin>(host.get(), bands, EloBandsChartWin::Kind::Distribution);
    Place(chart);
    chart->Invalidate();
    Pump();
    const EloBandsChartWin::Axes axes = chart->ComputeAxes();
    const Histogram bandPlot(*chart, CRectangle(Point(0, 0), chart->GetOutputSizePixel()),
                             axes.xMin, axes.xMax, axes.xStep, axes.yMin, axes.yMax, axes.yStep);
    // Shows that the count finds ink where there is a bar; without it the zeros below would prove
    // little.
    EXPECT_GT(InkAboveBase(*chart, bandPlot, 1500, 1550), 0) << "the band with games";
    EXPECT_EQ(InkAboveBase(*chart, bandPlot, 1550, 1600), 0);
    EXPECT_EQ(InkAboveBase(*chart, bandPlot, 1600, 1650), 0);
    chart.reset();

    // Six ratings take buckets of 200: three in the one from 1000, none from 1200 and three from
    // 1400.
    auto window = std::make_unique<EloDistributionWindow>(
        host.get(), std::vector<std::int32_t>{1000, 1010, 1020, 1400, 1410, 1420});
    Place(window);
    window->Invalidate();
    Pump();
    const Size size = window->GetOutputSizePixel();
    const EloDistributionWindow::Span span = window->ChartSpan();
    const int width = window->GetBucketWidth();
    // Guards the premise: if the bucket width changed, the column checked below might no longer be
    // an empty one.
    ASSERT_EQ(window->GetBucketCount(1200), 0);
    const Histogram plot(*window, CRectangle(Point(0, 20), Size(size.Width(), size.Height() - 23)),
                         span.low, span.axisEnd, width, 0, window->GetHighestBucket(), 10);
    EXPECT_GT(InkAboveBase(*window, plot, 1000, 1000 + width), 0) << "the bucket with ratings";
    EXPECT_EQ(InkAboveBase(*window, plot, 1200, 1200 + width), 0);
}

} // namespace
