/*
 * Maps rating categories to game flags and names, and computes Elo changes and rounded ratings.
 * The flag and name tables are both indexed by category number, so a new category needs an entry
 * at the same place in each. The functions keep no state; callers hold the rating and experience
 * and pass them in.
 */
#include "app/online/ratings/ratingcategory.h"

#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kCategories = RatingSet::kCategories;
constexpr std::uint32_t kCategoryFlags[kCategories] = {1, 2, 4, 8, 16, 12, 34, 66, 130, 4098, 9};
constexpr std::uint32_t kStrongFlags = 0x8 | 0x10;

// The catalog numbers of the name: one, or two joined by "/".
struct CategoryNameTexts {
    std::int32_t first;
    std::int32_t second;
};
constexpr CategoryNameTexts kNameTexts[kCategories] = {
    {1951, 0}, {1952, 0}, {1953, 0}, {888, 0},  {1892, 0},   {888, 1953},
    {3082, 0}, {3081, 0}, {3119, 0}, {3114, 0}, {888, 1951},
};

constexpr double kChangeUnit = 34.0;
constexpr std::int32_t kSettledGames = 20;

// Category 5 has flags 12, which is 4 with 8, and joins texts 888 and 1953 by "/". A second number
// of 0 means a single text.
SString JoinName(std::int32_t category, SString (*lookup)(std::int32_t)) {
    const CategoryNameTexts& texts = kNameTexts[category];
    SString name = lookup(texts.first);
    if (texts.second != 0) {
        name += "/";
        name += lookup(texts.second);
    }
    return name;
}

SString PlainText(std::int32_t id) {
    return GetPlainMessageText(id);
}

SString CatalogText(std::int32_t id) {
    return GetMessageText(id);
}

} // namespace

std::uint32_t CategoryToGameFlags(std::int32_t category) {
    return category >= 0 && category < kCategories ? kCategoryFlags[category] : 0;
}

bool IsRatedGameFlags(std::uint32_t gameFlags) {
    // Whole values are compared, not single bits: 12 is rated, 3 is not.
    for (const std::uint32_t flags : kCategoryFlags)
        if (flags == gameFlags)
            return true;
    return false;
}

SString GameFlagsCategoryName(std::uint32_t gameFlags) {
    if (!IsRatedGameFlags(gameFlags))
        return SString();
    return JoinName(GetRatingCategory(gameFlags), PlainText);
}

SString CategoryName(std::int32_t category) {
    // An unknown number falls back to category 1, whereas unknown flags above give an empty name.
    if (category < 0 || category >= kCategories)
        category = 1;
    return JoinName(category, CatalogText);
}

std::int32_t DefaultRating(std::uint32_t gameFlags) {
    // One strong bit is enough, so the combined flags 12 and 9 also start at 2400.
    return (gameFlags & kStrongFlags) != 0 ? 2400 : 1590;
}

double UpdateEloRating(double rating, std::int32_t experience, std::int32_t opponent, double score,
                       std::uint32_t gameFlags) {
    const bool settled = (gameFlags & kStrongFlags) != 0 || experience >= kSettledGames;
    // The factor falls from 5 at no games through 3 at 10 to 1 at 20, where it meets the settled
    // value without a jump.
    const double factor = settled ? 1.0 : 5.0 - static_cast<double>(experience) / 5.0;
    // Equal ratings give 0.5, and a lead of 400 points about 0.91. At 1600 against 1600, a score
    // of 1 adds 17 when settled and 85 in the first game.
    const double expected = 1.0 - 1.0 / (std::pow(10.0, (rating - opponent) / 400.0) + 1.0);
    const double updated = rating + kChangeUnit * factor * (score - expected);
    // A game whose values leave no number (an opponent or score from the server beyond any
    // scale) leaves the rating as it was.
    return std::isfinite(updated) ? updated : rating;
}

std::int32_t RoundRating(double rating) {
    // Only a finite rating inside the 32-bit range converts; anything else is no rating.
    if (!std::isfinite(rating))
        return 0;
    const double rounded = std::floor(rating + 0.5);
    // Clamping comes before the cast, because converting a double outside the integer's range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(rounded,
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}
