#include "framework/base/wildcard.h"

namespace {

// The length of the pattern element at `p`: 2 for an escaped '*' or '?', else 1.
std::size_t ElementLength(std::string_view pattern, std::size_t p) {
    const bool escaped = pattern[p] == '\\' && p + 1 < pattern.size() &&
                         (pattern[p + 1] == '*' || pattern[p + 1] == '?');
    return escaped ? 2 : 1;
}

// Whether the pattern element at `p` (not a '*') matches the character c.
bool ElementMatches(std::string_view pattern, std::size_t p, char c) {
    if (pattern[p] == '?')
        return true;
    return pattern[p + ElementLength(pattern, p) - 1] == c;
}

} // namespace

// On a mismatch after a '*', the '*' takes one more text character and matching resumes
// behind it, so that "*aab" finds "aab" at the end of "aaab".
bool ImpMatch(std::string_view pattern, std::string_view text) {
    constexpr std::size_t NoStar = std::string_view::npos;
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t afterStar = NoStar; // pattern position behind the last '*'
    std::size_t starText = 0;       // text position that '*' was last tried up to
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            afterStar = ++p;
            starText = t;
        } else if (p < pattern.size() && ElementMatches(pattern, p, text[t])) {
            p += ElementLength(pattern, p);
            ++t;
        } else if (afterStar != NoStar) {
            p = afterStar;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

WildCard::WildCard() : pattern("*") {}

WildCard::WildCard(const SString& pattern, char separator)
    : pattern(pattern), separator(separator) {}

WildCard& WildCard::operator=(const SString& newPattern) {
    pattern = newPattern;
    return *this;
}

bool WildCard::Matches(const SString& text) const {
    const std::string_view all(pattern.GetStr(), pattern.Len());
    const std::string_view subject(text.GetStr(), text.Len());
    if (separator == 0)
        return ImpMatch(all, subject);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(separator, start);
        if (ImpMatch(all.substr(start, end - start), subject))
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}
