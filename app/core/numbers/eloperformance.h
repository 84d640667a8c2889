#pragma once
// The Elo performance of a series of games: the opponents as a game count and the sum of their
// ratings, and the rating that a score percentage against them stands for.
#include <cstdint>

// The rating difference that a score fraction stands for: 400 log10(p / (1 - p)), exactly
// +800 for a full score (p >= 1) and -800 for an empty one (p <= 0).
double EloDifference(double fraction);

class EloPerformance {
public:
    // The series: its number of games and the sum of the opponents' ratings.
    EloPerformance(std::uint32_t games, std::int64_t ratingSum)
        : games_(games), ratingSum_(ratingSum) {}

    // The performance rating of a score in per cent (0 to 100): the opponents' mean rating plus
    // the difference for the score, rounded halves upward; without a rating sum the difference
    // alone, rounded half away from zero. 0 without games.
    std::int32_t Compute(double percent) const;

private:
    std::uint32_t games_;
    std::int64_t ratingSum_;
};
