/*
 * Looks up option names by id and picks the language from the environment, keeping no state.
 */
#include "mateplugin/optionnames.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace mate {

namespace {

// Both arrays share one order, with string id 1 at index 0, so an entry added or moved in one must
// change in the other.
constexpr const char* kEnglish[] = {"Heuristic search", "Threats with check", "King squares",
                                    "Threat depth"};
constexpr const char* kGerman[] = {"Heuristische Suche", "Drohung mit Schach", "Fluchtfelder",
                                   "Drohtiefe"};

} // namespace

const char* OptionText(int stringId, bool german) {
    if (stringId < 1 || stringId > 4) {
        return "";
    }
    return german ? kGerman[stringId - 1] : kEnglish[stringId - 1];
}

bool UsesGermanTexts() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides alone: LC_ALL=C gives false even
        // when LANG is de_DE.UTF-8.
        if (value != nullptr && value[0] != '\0') {
            return std::strncmp(value, "de", 2) == 0;
        }
    }
    return false;
}

} // namespace mate
