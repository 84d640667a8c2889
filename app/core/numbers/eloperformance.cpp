/*
 * Converts scores into rating differences, performance ratings, norm decisions and display text. A
 * norm check goes from the rating sum to the rounded average, from there to the category, and
 * through a percentage table to the points needed. Confidence bounds are worked out as score
 * fractions and turned into ratings last, because the logarithmic curve is not linear. The text
 * functions format these results, leaving out ratings and levels that have no usable value.
 */
#include "app/core/numbers/eloperformance.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kCategories = 26;
// Per cent of the maximum score a norm needs, by category; 0: no norm in that category.
constexpr std::array<int, kCategories> kGmNormPercent = {
    0, 0, 0, 0, 0, 0, 0, 76, 73, 70, 67, 64, 60, 56, 53, 50, 47, 44, 40, 36, 33, 30, 27, 24, 20, 0};
constexpr std::array<int, kCategories> kImNormPercent = {0,  76, 73, 70, 67, 64, 60, 56, 53,
                                                         50, 47, 44, 40, 36, 33, 30, 27, 23,
                                                         20, 16, 13, 10, 7,  3,  0,  0};
constexpr double kNoGmNorm = 999999.0;
constexpr double kNoImNorm = 99999.0;

// The cast truncates toward zero, so the half carries the sign of the value: -2.5 becomes -3.0 and
// stays -3.
std::int32_t RoundAwayFromZero(double value) {
    return static_cast<std::int32_t>(value < 0.0 ? value - 0.5 : value + 0.5);
}

// Category must not be negative, since only the upper end is checked here; Category() guarantees
// that. Category 7 over 9 games needs 76 * 9 / 100 = 6.84 points for a grandmaster norm. The
// unreachable value is larger than any real score, so callers can compare without a special case.
double NormPoints(const std::array<int, kCategories>& table, std::int32_t category,
                  std::uint32_t games, double unreachable) {
    if (category >= kCategories || table[static_cast<std::size_t>(category)] <= 0)
        return unreachable;
    return static_cast<double>(table[static_cast<std::size_t>(category)]) * games / 100.0;
}

} // namespace

int GmNormPercent(std::int32_t category) {
    return category < 0 || category >= kCategories
               ? 0
               : kGmNormPercent[static_cast<std::size_t>(category)];
}

int ImNormPercent(std::int32_t category) {
    return category < 0 || category >= kCategories
               ? 0
               : kImNormPercent[static_cast<std::size_t>(category)];
}

// The ends are handled first because the quotient or its logarithm has no finite value there. A
// fraction of 0.75 gives 400 * log10(3), about 191.
double EloDifference(double fraction) {
    if (fraction <= 0.0)
        return -800.0;
    if (fraction >= 1.0)
        return 800.0;
    return 400.0 * std::log10(fraction / (1.0 - fraction));
}

std::int32_t EloPerformance::Average() const {
    if (games_ == 0)
        return 0;
    const auto games = static_cast<std::int64_t>(games_);
    return static_cast<std::int32_t>((ratingSum_ + games / 2) / games);
}

std::int32_t EloPerformance::Category() const {
    // An average of 2400 gives 174 / 25 = 6 and 2401 gives 7, the first category with a
    // grandmaster percentage.
    const std::int32_t category = (Average() - 2226) / 25;
    return category < 0 ? 0 : category;
}

double EloPerformance::GmNormPoints() const {
    return NormPoints(kGmNormPercent, Category(), games_, kNoGmNorm);
}

double EloPerformance::ImNormPoints() const {
    return NormPoints(kImNormPercent, Category(), games_, kNoImNorm);
}

std::int32_t EloPerformance::Compute(double percent) const {
    if (games_ == 0)
        return 0;
    const double difference = EloDifference(percent / 100.0);
    if (ratingSum_ != 0)
        return static_cast<std::int32_t>(difference + static_cast<double>(ratingSum_) / games_ +
                                         0.5);
    return RoundAwayFromZero(difference);
}

double EloPerformance::FromFraction(double fraction) const {
    if (games_ == 0)
        return 0.0;
    return EloDifference(fraction) + static_cast<double>(ratingSum_) / games_;
}

bool ComputeScoreConfidence(ScoreConfidence& out, std::int32_t wins, std::int32_t draws,
                            std::int32_t losses) {
    const std::int32_t games = wins + draws + losses;
    if (games <= 0)
        return false;
    out = ScoreConfidence{};
    const double p = (wins + draws / 2.0) / games;
    // From here on a false return leaves out cleared, not untouched. A single game would also make
    // the root below zero, and it is a divisor.
    if (games <= 1 || p <= 0.0 || p >= 1.0)
        return false;
    double spreadDown = p;
    double spreadUp = 1.0 - p;
    // The spread toward the nearer end stays the full distance to it. The other one is the root
    // mean square distance from p of the games that were not won (or, below one half, not lost): a
    // loss lies p away, a draw p - 0.5.
    if (p > 0.5 && losses + draws > 0.1) {
        const double share = static_cast<double>(losses + draws);
        spreadDown = std::sqrt(p * p * losses / share + (p - 0.5) * (p - 0.5) * draws / share);
    } else if (p < 0.5 && wins + draws > 0.1) {
        const double share = static_cast<double>(wins + draws);
        spreadUp =
            std::sqrt((1.0 - p) * (1.0 - p) * wins / share + (0.5 - p) * (0.5 - p) * draws / share);
    }
    const double root = std::sqrt(static_cast<double>(games - 1));
    out.fraction = p;
    bool anyValid = false;
    for (int level = 1; level <= ScoreConfidence::kLevels; ++level) {
        const double high = p + level * spreadUp / root;
        const double low = p - level * spreadDown / root;
        // Bounds on or past 0 or 1 have no finite rating, so that level stays invalid. With 6
        // wins, 2 draws and 2 losses, level 1 gives 0.528 to 0.8, thus [20,241], while level 3
        // reaches 1.0 and is dropped.
        if (!(high < 1.0 && low > 0.0))
            continue;
        const auto i = static_cast<std::size_t>(level - 1);
        out.lowBound[i] = EloDifference(low);
        out.highBound[i] = EloDifference(high);
        out.lowBoundRounded[i] = RoundAwayFromZero(out.lowBound[i]);
        out.highBoundRounded[i] = RoundAwayFromZero(out.highBound[i]);
        out.valid[i] = true;
        anyValid = true;
    }
    return anyValid;
}

SString ScorePercentText(double fraction) {
    const auto permille = static_cast<std::int32_t>(fraction * 1000.0 + 0.5);
    SString text;
    text.Format("%d.%d%%", permille / 10, permille % 10);
    // The test uses the rounded value, so 0.9996 prints as "100.0%" without a rating.
    if (permille >= 1 && permille <= 999) {
        const std::int32_t difference = RoundAwayFromZero(EloDifference(fraction));
        SString rating;
        rating.Format(", TP=%s%d Elo", difference > 0 ? "+" : "", difference);
        text += rating;
    }
    return text;
}

SString ScoreResultText(std::int32_t wins, std::int32_t draws, std::int32_t losses,
                        bool withConfidence) {
    ScoreConfidence confidence;
    // A sweep or a single game fails here and falls through to the bracketed form.
    if (withConfidence && ComputeScoreConfidence(confidence, wins, draws, losses)) {
        static constexpr std::array<const char*, ScoreConfidence::kLevels> kLabels = {
            ", 68%->[", ", 95%->[", ", 99.7%->["};
        SString text(", ");
        text += ScorePercentText(confidence.fraction);
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            if (!confidence.valid[i])
                continue;
            SString level;
            level.Format("%s%d,%d]", kLabels[i], confidence.lowBoundRounded[i],
                         confidence.highBoundRounded[i]);
            text += level;
        }
        return text;
    }
    const std::int32_t games = wins + draws + losses;
    if (games <= 0)
        return SString();
    SString text(" (");
    text += ScorePercentText((wins + draws * 0.5) / games);
    text += ")";
    return text;
}

double TournamentResult::Performance() const {
    if (games == 0)
        return 0.0;
    // The cast keeps the division from being an integer one; 0.5 turns half points into points.
    return EloPerformance(games, ratingSum).FromFraction(static_cast<double>(score) / games * 0.5);
}

void TournamentResult::ComputeNorms() {
    // Cleared before the early returns, so a repeated call cannot keep an old norm.
    normFlags = 0;
    const EloPerformance opponents(games, ratingSum);
    if (games < kNormGames)
        return;
    const double points = score / 2.0;
    // With 9 games at category 7, 6.84 points are needed: a score of 14 half points passes, 13
    // does not. The return keeps the two flags exclusive.
    if (opponents.GmNormPoints() <= points && opponents.Average() > 2400) {
        normFlags |= kGmNorm;
        return;
    }
    if (opponents.ImNormPoints() <= points && opponents.Average() > 2300)
        normFlags |= kImNorm;
}
