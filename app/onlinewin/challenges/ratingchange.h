#pragma once
// The rating a game would bring, by the Elo rule the server applies to online games: the
// expected score against the opponent, and a factor that falls from 5 for a new player to 1 by
// his twentieth game (1 at once for the categories 0x8 and 0x10).
#include <cstdint>

// R + (s - E) x 34 x f with E = 1 / (1 + 10^((O - R) / 400)); f = 1 with flags 0x8 or 0x10
// or from 20 games on, else 5 - games / 5.
double NewRating(double rating, std::int32_t games, double opponent, double score,
                 std::uint32_t flags);
// The new rating as a whole number (NewRating + 0.5, truncated).
std::int32_t UpdateEloRating(std::int32_t rating, std::int32_t games, std::int32_t opponent,
                             double score, std::uint32_t flags);
