#include "app/db/search/wildcardmatch.h"

#include <algorithm>

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::uint16_t ToIndex(std::size_t zeroBased) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(zeroBased + 1, 0xFFFF));
}

// True when the pattern (no "*") matches the subject at pos character by character, "?"
// matching any character.
bool MatchesAt(std::string_view subject, std::size_t pos, std::string_view pattern) {
    if (pos + pattern.size() > subject.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && pattern[i] != subject[pos + i])
            return false;
    }
    return true;
}

// A pattern that ends with a double quote: the rest must occur and be followed by the end of
// the subject or by a character that is not a letter. Every occurrence is tried, so that a
// name that contains the pattern inside a longer word before the whole word still matches.
std::uint16_t MatchWordEnd(std::string_view subject, std::string_view core) {
    for (std::size_t pos = 0; pos + core.size() <= subject.size(); ++pos) {
        if (!MatchesAt(subject, pos, core))
            continue;
        const std::size_t end = pos + core.size();
        if (end == subject.size() || !IsLetter(subject[end]))
            return ToIndex(pos);
    }
    return 0;
}

} // namespace

std::uint16_t WildcardMatch(std::string_view subject, std::string_view pattern) {
    // Leading "*" are skipped; each leading "?" consumes one character of the subject.
    std::size_t skipped = 0;
    while (!pattern.empty() && (pattern.front() == '*' || pattern.front() == '?')) {
        if (pattern.front() == '?') {
            if (skipped >= subject.size())
                return 0;
            ++skipped;
        }
        pattern.remove_prefix(1);
    }
    if (pattern.empty() || pattern == "\"")
        return 1;
    const std::string_view rest = subject.substr(skipped);
    if (pattern.back() == '"' && pattern.find('*') == std::string_view::npos) {
        const std::uint16_t at = MatchWordEnd(rest, pattern.substr(0, pattern.size() - 1));
        return at == 0 ? 0 : ToIndex(skipped + at - 1);
    }
    for (std::size_t start = 0; start < rest.size(); ++start) {
        if (rest[start] != pattern.front())
            continue;
        std::size_t i = 0;
        std::size_t k = start;
        while (i < pattern.size() && pattern[i] != '*' && k < rest.size() &&
               (pattern[i] == '?' || pattern[i] == rest[k])) {
            ++i;
            ++k;
        }
        if (i == pattern.size())
            return ToIndex(skipped + start);
        if (pattern[i] == '*') {
            // The rest of the pattern behind the compared characters decides the whole search.
            return WildcardMatch(rest.substr(k), pattern.substr(i)) != 0 ? ToIndex(skipped + start)
                                                                         : 0;
        }
    }
    return 0;
}
