/*
 * Works out the rating after one game in floating point and rounds only the final sum to a whole
 * number.
 */
#include "app/onlinewin/challenges/ratingchange.h"

#include <cmath>

namespace {

constexpr double kChangeUnit = 34.0;
constexpr std::int32_t kSettledGames = 20;
constexpr std::uint32_t kSettledCategories = 0x8 | 0x10;

} // namespace

double NewRating(double rating, std::int32_t games, double opponent, double score,
                 std::uint32_t flags) {
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponent - rating) / 400.0));
    const bool settled = (flags & kSettledCategories) != 0 || games >= kSettledGames;
    // After 5 games the factor is 4. At 20 the formula itself reaches 1, so it meets the settled
    // value without a jump.
    const double factor = settled ? 1.0 : 5.0 - static_cast<double>(games) / 5.0;
    return rating + (score - expected) * kChangeUnit * factor;
}

std::int32_t UpdateEloRating(std::int32_t rating, std::int32_t games, std::int32_t opponent,
                             double score, std::uint32_t flags) {
    return static_cast<std::int32_t>(NewRating(rating, games, opponent, score, flags) + 0.5);
}
