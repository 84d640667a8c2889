#pragma once
// Small text helpers the writers share.
#include "framework/base/sstring.h"

#include <string>

// The line end of the documents.
inline constexpr const char* kLineEnd = "\r\n";

// The half-sign character that results and evaluations carry.
inline constexpr unsigned char kHalfSignChar = 0xBD;

// The characters of the text.
inline std::string WriterText(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// Whether the character belongs to a result ("1-0", "1/2"): "0", "1" or the half sign.
inline bool IsResultChar(char c) {
    return c == '0' || c == '1' || static_cast<unsigned char>(c) == kHalfSignChar;
}
