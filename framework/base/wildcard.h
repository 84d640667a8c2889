#pragma once
// WildCard: a file-name pattern with '*' and '?' and optional alternatives.
#include <string_view>

#include "framework/base/sstring.h"

// Whether one pattern alternative matches the whole text, case-sensitively. '*' stands for
// any run of characters, '?' for one character, and '\' before '*' or '?' for that character
// itself.
bool ImpMatch(std::string_view pattern, std::string_view text);

// A pattern, possibly several alternatives divided by a separator character.
class WildCard {
public:
    // The pattern "*", without separator.
    WildCard();
    // A pattern whose alternatives are divided by `separator` (0: a single alternative).
    WildCard(const SString& pattern, char separator);

    // Replaces the pattern and keeps the separator.
    WildCard& operator=(const SString& newPattern);

    // The pattern.
    SString operator()() const { return pattern; }
    // Whether any alternative matches the text.
    bool Matches(const SString& text) const;
    // The same as Matches.
    bool operator==(const SString& text) const { return Matches(text); }
    // The negation of Matches.
    bool operator!=(const SString& text) const { return !Matches(text); }

private:
    SString pattern;
    char separator = 0; // 0: none
};
