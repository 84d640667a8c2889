#pragma once
// Texts for the lobby models' tests: a text as a standard string, and a catalog text.
#include "app/core/texts/messagecatalog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

namespace modeltest {

inline std::string Text(const SString& text) {
    return text.GetStr();
}
inline std::string Catalog(std::int32_t id) {
    return Text(GetMessageText(id));
}

} // namespace modeltest
