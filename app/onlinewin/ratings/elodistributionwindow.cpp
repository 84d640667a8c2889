/*
 * Counts ratings into equal buckets once, at construction, and draws the counts as bars at each
 * paint. The constructor's order matters: the kept ratings decide the bucket width, and the width
 * decides how many buckets there are. The later queries and Paint only read these results, so a
 * changed source vector has no effect on the window.
 */
#include "app/onlinewin/ratings/elodistributionwindow.h"

#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/widgets/histogram.h"
#include "framework/draw/brush.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::int32_t kManyRatings = 50;
constexpr std::int32_t kLowestTop = 2500;
constexpr std::int32_t kLeastSpan = 300;
constexpr std::int32_t kAverageText = 64;
constexpr int kChartTop = 20;
constexpr int kChartBottomMargin = 23;
constexpr int kCaptionX = 40;
constexpr int kCaptionY = 5;
constexpr int kYSteps = 10;

} // namespace

EloDistributionWindow::EloDistributionWindow(Window* parent, const std::vector<std::int32_t>& all)
    : Window(parent, 0, WinKindChild) {
    std::copy_if(all.begin(), all.end(), std::back_inserter(ratings),
                 [](std::int32_t rating) { return rating != 0; });
    bucketWidth = ChooseBucketWidth();
    // The range of 2000 points gives 20 buckets of 100 or 10 of 200.
    buckets.assign(static_cast<std::size_t>((kEnd - kLowest) / bucketWidth), 0);
    // Ratings outside the range get no bucket but stay in the kept list, so they still count in
    // the mean and the caption. With a width of 200, 2999 falls in bucket 1999 / 200 = 9, the
    // last.
    for (const std::int32_t rating : ratings)
        if (rating >= kLowest && rating < kEnd)
            ++buckets[static_cast<std::size_t>((rating - kLowest) / bucketWidth)];
    highest = buckets.empty() ? 0 : *std::max_element(buckets.begin(), buckets.end());
    ChangeBackgroundBrush(Brush(Color(ColorWhite)));
}

std::int32_t EloDistributionWindow::ChooseBucketWidth() const {
    return GetKeptCount() > kManyRatings ? 100 : 200;
}

std::int32_t EloDistributionWindow::GetBucketCount(std::int32_t rating) const {
    // This check also guards the index below; ChartSpan relies on it when it asks for kEnd itself.
    if (rating < kLowest || rating >= kEnd)
        return 0;
    return buckets[static_cast<std::size_t>((rating - kLowest) / bucketWidth)];
}

double EloDistributionWindow::GetMeanRating() const {
    if (ratings.empty())
        return 0.0;
    // The type of the start value decides the type of the sum, so the addition runs in 64 bits.
    const std::int64_t sum = std::accumulate(ratings.begin(), ratings.end(), std::int64_t{0});
    return static_cast<double>(sum) / static_cast<double>(ratings.size());
}

SString EloDistributionWindow::GetMeanText() const {
    SString text;
    text.Format("Elo %.1f", GetMeanRating());
    return text;
}

EloDistributionWindow::Span EloDistributionWindow::ChartSpan() const {
    Span span;
    for (std::int32_t x = kLowest; x < kEnd; x += bucketWidth)
        if (GetBucketCount(x) >= 1) {
            span.low = x;
            break;
        }
    // Both widths divide the range evenly, so stepping down from kEnd lands on bucket starts; kEnd
    // itself counts 0.
    for (std::int32_t x = kEnd; x >= kLowest; x -= bucketWidth)
        if (GetBucketCount(x) >= 1) {
            span.high = x;
            break;
        }
    span.low = std::min(span.low, kLowestTop);
    // Widens a narrow chart: with 1450 and 1520 alone, both in the bucket at 1400, high becomes
    // 1700 and the axis ends at 1900. Without ratings the result is 0, 300 and 500.
    span.high = std::max(span.high, span.low + kLeastSpan);
    span.axisEnd = span.high + bucketWidth;
    return span;
}

void EloDistributionWindow::Paint(const CRectangle& /*area*/) {
    const Size size = GetOutputSizePixel();
    const Span span = ChartSpan();
    // The chart starts 20 pixels down, leaving the strip above for the caption, and ends 3 pixels
    // above the window's bottom.
    Histogram chart(
        *this,
        CRectangle(Point(0, kChartTop), Size(size.Width(), size.Height() - kChartBottomMargin)),
        span.low, span.axisEnd, bucketWidth, 0, highest, kYSteps);
    chart.Paint();
    for (std::int32_t x = span.low; x <= span.high; x += bucketWidth) {
        const std::int32_t count = GetBucketCount(x);
        if (count <= 0)
            continue;
        ChangeFillInBrush(Brush(Color(ColorDarkBlue), BrushStyleSolid));
        chart.DrawBar(x, count);
    }
    SString caption = GetMessageText(kAverageText);
    caption += " = ";
    caption += GetMeanText();
    caption += " (";
    caption += static_cast<int>(GetKeptCount());
    caption += ")";
    DrawTextA(Point(kCaptionX, kCaptionY), caption, 0, caption.Len());
}
