/*
 * Plots the rating after each game for the latest games of one category, with a dotted line at the
 * best rating and the current and best figures as text. Paint gets its ranges from ComputeLayout,
 * finds the best rating while plotting and passes it to PaintTexts, where 0 means there is none to
 * show. Ratings are asked of the history again at every paint.
 */
#include "app/onlinewin/ratings/elohistogramwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/toolkit/widgets/histogram.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"

#include <algorithm>

namespace {

constexpr std::int32_t kLeastShown = 50;
constexpr std::int32_t kHighestLow = 2000;
constexpr std::int32_t kYStep = 50;
constexpr std::int32_t kXStep = 10;
constexpr std::int32_t kCurrentText = 2503;
constexpr std::int32_t kBestText = 2504;
constexpr const char* kTextFace = "Times New Roman";
constexpr int kTextSize = 14;

} // namespace

EloHistogramWin::EloHistogramWin(Window* parent, const RatingHistory& history, std::uint32_t flags)
    : Window(parent, 0, WinKindChild), history(history), flags(flags) {
    ChangeBackgroundBrush(Brush(Color(static_cast<unsigned long>(250 | 250 << 8 | 255 << 16))));
}

EloHistogramWin::Layout EloHistogramWin::ComputeLayout() const {
    Layout layout;
    layout.games = history.CountGames(flags);
    const std::int32_t n = layout.games;
    // A short history still gets an axis of 50 games unless the games window is smaller: 20 games
    // with a window of 100 show 50.
    layout.shown = std::min(std::max(n + 1, kLeastShown), gamesWindow);
    // Rounding down to a ten puts the axis start on a grid step: 237 games with a window of 100
    // give 138, then 130, and xMax below becomes 240.
    layout.firstPlotted = std::max(n - gamesWindow + 1, 0) / 10 * 10;
    layout.yMin = std::min(history.LowestRating(flags) / 100 * 100, kHighestLow);
    // The top is the next hundred above the highest rating, so 2140 and 2100 both give 2200. The
    // second operand keeps the axis at least 100 points high.
    layout.yMax = std::max(history.HighestRating(flags) / 100 * 100 + 100, layout.yMin + 100);
    layout.xMin = layout.firstPlotted;
    layout.xMax = ((layout.firstPlotted + layout.shown) / 10 + 1) * 10;
    return layout;
}

std::int32_t EloHistogramWin::BestRating(const Layout& layout) const {
    // Follows the same rule as the loop in Paint: only plotted games after the first
    // kUnsettledGames count, and 0 is returned when there are none.
    std::int32_t best = 0;
    for (std::int32_t k = std::max(layout.firstPlotted + 1, kUnsettledGames + 1); k <= layout.games;
         ++k)
        best = std::max(best, history.RatingAfter(flags, k));
    return best;
}

void EloHistogramWin::Paint(const CRectangle& /*area*/) {
    const Size size = GetOutputSizePixel();
    const Layout layout = ComputeLayout();
    Histogram chart(*this, CRectangle(Point(5, 15), Size(size.Width() - 10, size.Height() - 20)),
                    layout.xMin, layout.xMax, kXStep, layout.yMin, layout.yMax, kYStep);
    chart.SetMarkerWidth(dotWidth);
    chart.Paint();
    chart.SetPen(Pen(Color(ColorDarkBlue), 1, plat::PS_SOLID));
    std::int32_t best = 0;
    for (std::int32_t k = layout.firstPlotted + 1; k <= layout.games; ++k) {
        const std::int32_t rating = history.RatingAfter(flags, k);
        chart.PlotPoint(k, rating);
        // Early games are plotted but cannot set the best rating.
        if (k > kUnsettledGames)
            best = std::max(best, rating);
    }
    if (best != 0)
        chart.DrawHorizontalLine(best, Pen(Color(ColorLightGray), 1, plat::PS_DOT));
    // The texts come last so that the chart does not cover them.
    PaintTexts(best);
}

void EloHistogramWin::PaintTexts(std::int32_t best) {
    const int middle = GetOutputSizePixel().Width() / 2;
    ChangeFont(Font(SString(kTextFace), kTextSize));
    auto write = [this](int x, int y, const SString& text) {
        DrawTextA(Point(x, y), text, 0, text.Len());
    };
    write(middle - 20, 10, GetMessageText(kCurrentText));
    // The current rating is written in any case, while the best one needs a settled game among
    // those plotted.
    write(middle + 110, 10, SString("= ") + SString(static_cast<int>(history.GetRating(flags))));
    if (best > 0) {
        write(middle - 20, 30, GetMessageText(kBestText));
        write(middle + 110, 30, SString("= ") + SString(static_cast<int>(best)));
    }
}
