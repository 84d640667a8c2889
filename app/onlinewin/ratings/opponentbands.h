#pragma once
// OpponentBands: a member's rated games of one category by the opponent's strength, in 40
// bands of 50 points from 1000 to 2999 (band k covers 1000 + 50k .. 1049 + 50k): the games,
// the score in half points and the opponents' rating sum of each band, the chart span of the
// bands with games, and the performance against a band.
#include <array>
#include <cstdint>
#include <optional>

class RatingHistory;

class OpponentBands {
public:
    static constexpr int kBands = 40;
    static constexpr std::int32_t kWidth = 50;
    static constexpr std::int32_t kLowest = 1000;
    static constexpr std::int32_t kEnd = 3000;
    // Bands with at most this many games get no performance.
    static constexpr std::int32_t kFewGames = 3;

    // The category's window results whose opponent rating lies in 1000 .. 2999.
    OpponentBands(const RatingHistory& history, std::uint32_t flags);

    // The band of a band start (or any rating in it); -1 outside 1000 .. 2999.
    static int BandOf(std::int32_t rating);
    std::int32_t GetGames(std::int32_t bandStart) const;
    std::int32_t GetHighestGames() const { return highestGames; }

    // The first band start with games (at most 2500, 0 without any) and the last (at least the
    // first + 300).
    struct Span {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    Span ChartSpan() const;
    // The performance rating against the band: its mean opponent rating plus the rating
    // difference of its score, rounded; none for a band of 3 games or fewer.
    std::optional<std::int32_t> Performance(std::int32_t bandStart) const;

private:
    std::array<std::int32_t, kBands> games{};
    std::array<std::int32_t, kBands> halfPoints{};
    std::array<std::int64_t, kBands> ratingSum{};
    std::int32_t highestGames = 0;
};
