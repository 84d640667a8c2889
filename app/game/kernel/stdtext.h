#pragma once
// The kernel's texts as standard strings, for the string work of its writers and pastes.
#include "framework/base/sstring.h"

#include <string>

// The characters of the text, embedded zeros included.
inline std::string StdText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}
