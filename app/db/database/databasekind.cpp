#include "app/db/database/databasekind.h"

#include <array>
#include <cstring>

namespace {

struct ExtensionKind {
    const char* extension;
    int kind;
};

constexpr std::array<ExtensionKind, 14> kExtensionKinds{{
    {"rzh", 1},
    {"rzg", 1},
    {"rzf", 2},
    {"pgn", 3},
    {"rtg", 4},
    {"online", 5},
    {"cli", 6},
    {"rzv", 9},
    {"rzz", 9},
    {"wmv", 12},
    {"rtg-g", 13},
    {"rtg-960", 14},
    {"rtg-ouk", 15},
    {"rtg-t", 16},
}};

constexpr std::array<const char*, 4> kBookSuffixes{{"-g", "-960", "-ouk", "-t"}};

} // namespace

int KindOfExtension(const SString& extension) {
    const SString lower = extension.Lower();
    for (const ExtensionKind& entry : kExtensionKinds) {
        if (std::strcmp(lower.GetStr(), entry.extension) == 0)
            return entry.kind;
    }
    return 0;
}

int KindOfPath(const DirEntry& path) {
    return KindOfExtension(path.GetExtension());
}

SString GetBookKindSuffix(int kind) {
    if (kind < 13 || kind > 16)
        return SString();
    return SString(kBookSuffixes[static_cast<std::size_t>(kind - 13)]);
}
