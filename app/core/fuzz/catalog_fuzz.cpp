// Message catalogs: a symbol file (".inc") and a text file (".strings") read into a catalog.
// The input holds both, split at its first zero byte.
#include "app/core/texts/catalogfile.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (SetCatalogErrorHandler([](const SString&) {}), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    std::string strings = split < input.size() ? input.substr(split + 1) : std::string();
    strings.erase(std::find(strings.begin(), strings.end(), '\0'), strings.end());
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, SString(input.substr(0, split).c_str()));
    TextCatalog catalog;
    ProgramMessageManager::ParseStrings(catalog, symbols, SString(strings.c_str()));
    return 0;
}
