#pragma once
// The names of the chess variants as PGN's Variant tag writes them.
#include <string>
#include <string_view>

// The variant number of a name, compared case-insensitively: "giveaway" 1, "chess 960" 2,
// "ouk chatrang" 3, "twins" 4, "illegal" 5, and the names other programs give them
// ("antichess", "suicide" and "losing" 1, "chess960", "fischerandom" and "fischerrandom" 2); 0
// for any other text.
int VariantFromName(std::string_view name);
// Whether a Variant tag's value names standard chess ("Standard", "chess", "normal",
// "classical", empty or "?", compared case-insensitively).
bool IsStandardVariantName(std::string_view name);
// Whether a Variant tag's value names a game the program plays: standard chess or one of the
// variants VariantFromName knows.
bool IsPlayedVariantName(std::string_view name);
// The name of a variant number 1 to 5; empty for other numbers.
std::string VariantToName(int variant);
