#pragma once
// The eleven rating categories of online games: the game flags that stand for each category,
// which flags are rated, the categories' names and start ratings, and the Elo update of a
// rating after one game. The category that a game's flags select is GetRatingCategory
// (app/online/ratingset.h).
#include "app/online/ratingset.h"
#include "framework/base/sstring.h"

#include <cstdint>

// The game flags of category 0 to 10 (1, 2, 4, 8, 16, 12, 34, 66, 130, 4098, 9); 0 for any
// other value.
std::uint32_t CategoryToGameFlags(std::int32_t category);
// True exactly for the eleven categories' flags.
bool IsRatedGameFlags(std::uint32_t gameFlags);
// The category's name in the catalogs' plain form (without mnemonic marks); empty for flags
// that are not one of the eleven.
SString GameFlagsCategoryName(std::uint32_t gameFlags);
// The names the rating pages read them by: the name of the flags, and of a category index.
inline SString GetRatingCategoryName(std::uint32_t gameFlags) {
    return GameFlagsCategoryName(gameFlags);
}
inline SString GetRatingCategoryNameByIndex(std::int32_t category) {
    return GameFlagsCategoryName(CategoryToGameFlags(category));
}
// The category's name as the catalogs hold it; category 1 and every value outside 0 to 10 give
// the name of category 1.
SString CategoryName(std::int32_t category);
// 2400 for flags with 8 or 16, else 1590.
std::int32_t DefaultRating(std::uint32_t gameFlags);

// The rating after one game: R + K (s - E), unrounded, with E = 1 - 1 / (10^((R - O) / 400) + 1)
// and K = 34 x f, f = 1 with flags 8 or 16 or from 20 games of experience on, else
// 5 - experience / 5 (170 for a first game).
double UpdateEloRating(double rating, std::int32_t experience, std::int32_t opponent, double score,
                       std::uint32_t gameFlags);
// The rating tables' name of the same update (the predicted changes of a challenge use it).
inline double NewRating(double rating, std::int32_t games, std::int32_t opponent, double score,
                        std::uint32_t gameFlags) {
    return UpdateEloRating(rating, games, opponent, score, gameFlags);
}
// A rating as a whole number: + 0.5, truncated toward zero.
std::int32_t RoundRating(double rating);
