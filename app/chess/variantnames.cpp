/*
 * Turns variant names into numbers and back. A name is tried against the main table first, then
 * against the aliases, and 0 means no match. Standard chess names also give 0, so
 * IsStandardVariantName is what tells them from unknown text.
 */
#include "app/chess/variantnames.h"

namespace {

// The order is the numbering: the entry at index i names variant i + 1, so "ouk chatrang" at index
// 2 is variant 3.
constexpr std::string_view kVariantNames[] = {"giveaway", "chess 960", "ouk chatrang", "twins",
                                              "illegal"};

// Only `text` is folded to lower case, and only its ASCII letters, so `name` must already be lower
// case: a capital in a table entry would never match.
bool VariantNameEquals(std::string_view text, std::string_view name) {
    if (text.size() != name.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != name[i])
            return false;
    }
    return true;
}

// Other names the Variant tag gives the variants: those of other programs and servers.
struct VariantAlias {
    std::string_view name;
    int variant;
};
constexpr VariantAlias kVariantAliases[] = {
    {"antichess", 1},    {"suicide", 1},       {"losing", 1},         {"chess960", 2},
    {"fischerandom", 2}, {"fischerrandom", 2}, {"fischer random", 2}, {"960", 2},
};

} // namespace

int VariantFromName(std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (VariantNameEquals(name, kVariantNames[i]))
            return i + 1;
    for (const VariantAlias& alias : kVariantAliases)
        if (VariantNameEquals(name, alias.name))
            return alias.variant;
    return 0;
}

bool IsStandardVariantName(std::string_view name) {
    constexpr std::string_view kStandardNames[] = {"",       "standard",  "chess",
                                                   "normal", "classical", "?"};
    for (const std::string_view standard : kStandardNames)
        if (VariantNameEquals(name, standard))
            return true;
    return false;
}

bool IsPlayedVariantName(std::string_view name) {
    return IsStandardVariantName(name) || VariantFromName(name) != 0;
}

std::string VariantToName(int variant) {
    if (variant < 1 || variant > 5)
        return {};
    return std::string(kVariantNames[variant - 1]);
}
