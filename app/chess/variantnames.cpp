#include "app/chess/variantnames.h"

namespace {

constexpr std::string_view kVariantNames[] = {"giveaway", "chess 960", "ouk chatrang", "twins",
                                              "illegal"};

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

} // namespace

int VariantFromName(std::string_view name) {
    for (int i = 0; i < 5; ++i)
        if (VariantNameEquals(name, kVariantNames[i]))
            return i + 1;
    return 0;
}

std::string VariantToName(int variant) {
    if (variant < 1 || variant > 5)
        return {};
    return std::string(kVariantNames[variant - 1]);
}
