#pragma once
// The wildcard search of name patterns in header fields: a substring search in which "*"
// stands for any run of characters, "?" for one character, and a closing double quote asks
// for the end of a word.
#include <cstdint>
#include <string_view>

// The longest pattern the header tests use; longer patterns are cut to this length.
constexpr std::size_t kMaxWildcardPattern = 99;

// Searches the pattern in the subject (case-sensitive); 0 for no match, else the 1-based
// index in the subject at which the match starts.
std::uint16_t WildcardMatch(std::string_view subject, std::string_view pattern);
