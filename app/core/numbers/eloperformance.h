#pragma once
// Rating arithmetic of the Elo system: the rating difference that belongs to a score fraction,
// the average, category and norm thresholds of a series of opponents, their performance
// rating, the confidence interval of a match score and the short texts that show a score with
// its rating value.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

// The rating difference that a score fraction stands for: 400 log10(p / (1 - p)), exactly
// +800 for a full score (p >= 1) and -800 for an empty one (p <= 0).
double EloDifference(double fraction);

// The per cent of the maximum score a grandmaster or international-master norm needs in the
// tournament category (0 to 25); 0 where no norm is possible.
int GmNormPercent(std::int32_t category);
int ImNormPercent(std::int32_t category);

class EloPerformance {
public:
    // The series: its number of games and the sum of the opponents' ratings.
    EloPerformance(std::uint32_t games, std::int64_t ratingSum)
        : games_(games), ratingSum_(ratingSum) {}

    // The average opponent rating, halves rounded upward; 0 without games.
    std::int32_t Average() const;
    // The tournament category of the average: (average - 2226) / 25, at least 0.
    std::int32_t Category() const;
    // Points this many games need for a grandmaster norm in the category; 999999 when no
    // norm is possible there.
    double GmNormPoints() const;
    // Points needed for an international-master norm; 99999 when none is possible.
    double ImNormPoints() const;
    // The performance rating of a score in per cent (0 to 100): the opponents' mean rating plus
    // the difference for the score, rounded halves upward; without a rating sum the difference
    // alone, rounded half away from zero. 0 without games.
    std::int32_t Compute(double percent) const;
    // The performance rating of a score fraction, unrounded: the difference plus the mean
    // rating. 0 without games.
    double FromFraction(double fraction) const;

private:
    std::uint32_t games_;
    std::int64_t ratingSum_;
};

// The confidence interval of a match score at one, two and three spreads (68 %, 95 % and
// 99.7 %), as rating differences.
struct ScoreConfidence {
    static constexpr int kLevels = 3;
    double fraction = 0.0;
    std::array<double, kLevels> lowBound{};
    std::array<double, kLevels> highBound{};
    std::array<std::int32_t, kLevels> lowBoundRounded{};
    std::array<std::int32_t, kLevels> highBoundRounded{};
    std::array<bool, kLevels> valid{};
};

// Fills the interval of wins, draws and losses. False (out untouched) without games; false for
// a single game, a clean sweep, a clean loss, and when no level lies inside the score range.
bool ComputeScoreConfidence(ScoreConfidence& out, std::int32_t wins, std::int32_t draws,
                            std::int32_t losses);

// A score fraction in per cent with one decimal, and between the ends its rating difference:
// "62.5%, TP=+89 Elo", "100.0%".
SString ScorePercentText(double fraction);

// The suffix of a result line: with confidence and a valid interval ", 70.0%, TP=+147 Elo,
// 68%->[20,241], ..."; otherwise " (70.0%, TP=+147 Elo)"; empty without games.
SString ScoreResultText(std::int32_t wins, std::int32_t draws, std::int32_t losses,
                        bool withConfidence);

// One player's result in one tournament as the Elo lists keep it.
struct TournamentResult {
    static constexpr std::uint32_t kGmNorm = 2;
    static constexpr std::uint32_t kImNorm = 1;
    // The fewest games a norm needs.
    static constexpr std::uint32_t kNormGames = 7;

    std::uint32_t baseRating = 2350;
    std::uint32_t ratingSum = 0;
    std::uint32_t games = 0;
    std::uint32_t score = 0; // half points
    std::uint32_t normFlags = 0;
    std::uint32_t reserved = 0;

    // The performance rating of the score against the counted opponents; 0 without games.
    double Performance() const;
    // Sets the norm flags: a grandmaster norm over an average above 2400, else an
    // international-master norm over an average above 2300; none under seven games.
    void ComputeNorms();
    bool operator==(const TournamentResult&) const = default;
};
