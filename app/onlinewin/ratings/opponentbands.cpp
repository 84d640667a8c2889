/*
 * Sorts a category's results into bands by opponent rating once, in the constructor, and answers
 * the queries from those sums. BandOf decides for filling and queries alike which ratings count,
 * so a rating outside the range is left out of the sums and reads as no games.
 */
#include "app/onlinewin/ratings/opponentbands.h"

#include "app/core/numbers/eloperformance.h"
#include "app/online/ratings/ratinghistory.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBandStartTop = 2500;
constexpr std::int32_t kBandLeastSpan = 300;

} // namespace

OpponentBands::OpponentBands(const RatingHistory& history, std::uint32_t flags) {
    const std::int32_t count = history.CountGames(flags);
    for (std::int32_t n = count - 1; n >= 0; --n) {
        GameResultItem item;
        if (!history.GetNthOfCategory(flags, n, item))
            continue;
        const int band = BandOf(item.opponentRating);
        if (band < 0)
            continue;
        ++games[band];
        halfPoints[band] += item.result;
        ratingSum[band] += item.opponentRating;
        highestGames = std::max(highestGames, games[band]);
    }
}

int OpponentBands::BandOf(std::int32_t rating) {
    if (rating < kLowest || rating >= kEnd)
        return -1;
    // 1049 gives 49 / 50 = 0, and 2999 gives 1999 / 50 = 39, the last band.
    return (rating - kLowest) / kWidth;
}

std::int32_t OpponentBands::GetGames(std::int32_t bandStart) const {
    const int band = BandOf(bandStart);
    return band < 0 ? 0 : games[band];
}

OpponentBands::Span OpponentBands::ChartSpan() const {
    Span span;
    for (std::int32_t x = kLowest; x < kEnd; x += kWidth)
        if (GetGames(x) > 0) {
            span.low = x;
            break;
        }
    for (std::int32_t x = kEnd; x >= kLowest; x -= kWidth)
        if (GetGames(x) > 0) {
            span.high = x;
            break;
        }
    // Games only in the band of 2600 give 2500 and 2800; without games the span is 0 to 300.
    span.low = std::min(span.low, kBandStartTop);
    span.high = std::max(span.high, span.low + kBandLeastSpan);
    return span;
}

std::optional<std::int32_t> OpponentBands::Performance(std::int32_t bandStart) const {
    const int band = BandOf(bandStart);
    if (band < 0 || games[band] <= kFewGames)
        return std::nullopt;
    // Half points times 50 over the games is the score in whole percent, cut down: 7 half points
    // from 4 games give 87.
    const std::int32_t percent = halfPoints[band] * 50 / games[band];
    const EloPerformance performance(static_cast<std::uint32_t>(games[band]), ratingSum[band]);
    return performance.Compute(percent);
}
