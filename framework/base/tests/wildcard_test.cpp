/*
 * Checks wildcard matching on two levels: a table runs ImpMatch on single patterns, and the later
 * tests run WildCard, which splits its pattern at a separator and accepts a text that one of the
 * parts matches. A '*' takes any run of characters, even none, a '?' exactly one, and a backslash
 * turns either into plain text.
 */
#include "framework/base/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// For "*aab" on "aaab" the '*' first takes nothing, and the 'b' then meets the third 'a'. The
// matcher must go back, let the '*' take one 'a' and try again.
const MatchCase MatchCases[] = {
    {"*", "", true},
    {"*", "abc", true},
    {"", "", true},
    {"", "a", false},
    {"*.txt", "a.txt", true},
    {"*.txt", "a.txt.bak", false},
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"*?", "a", true},
    {"*?", "", false},
    {"*.*", "abc", false},
    {"*.*", "a.b", true},
    {"\\*", "*", true},
    {"\\*", "a", false},
    {"\\?", "?", true},
    {"\\?", "a", false},
    {"\\x", "\\x", true}, // a backslash before another character is itself
    {"*a*", "xay", true},
    {"*a*", "xyz", false},
    {"*aab", "aaab", true}, // the '*' must give back characters it took too early
    {"*ab*ab", "abxabab", true},
    {"a*b*c", "aXbYbZc", true},
    {"a*b*c", "aXbYbZ", false},
    {"**a", "ba", true},
    {"a*", "a", true},
    {"a*b", "a", false},
    {"d*", "D", false}, // case-sensitive
    {"*.pgn", "game.pgn", true},
    {"?", "", false},
};

} // namespace

TEST(WildCardMatch, Table) {
    for (const auto& c : MatchCases)
        EXPECT_EQ(ImpMatch(c.pattern, c.text), c.matches)
            << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
}

// A backslash that ends the pattern escapes nothing, even where the text the pattern was cut
// from goes on with a '*'.
TEST(WildCardMatch, ABackslashAtThePatternsEndIsText) {
    const std::string_view cut = std::string_view("a\\*").substr(0, 2);
    EXPECT_TRUE(ImpMatch(cut, "a\\"));
    EXPECT_FALSE(ImpMatch(cut, "a*"));
}

TEST(WildCardMatch, DefaultPatternMatchesEverything) {
    const WildCard all;
    EXPECT_EQ(all(), SString("*"));
    EXPECT_TRUE(all.Matches(""));
    EXPECT_TRUE(all.Matches("x.y"));
}

TEST(WildCardMatch, AlternativesAreTriedInOrder) {
    const WildCard docs(SString("*.txt;*.doc"), ';');
    EXPECT_TRUE(docs.Matches("a.doc"));
    EXPECT_TRUE(docs.Matches("a.txt"));
    EXPECT_FALSE(docs.Matches("a.xls"));
    // Here == asks whether the text matches, not whether two patterns are equal.
    EXPECT_TRUE(docs == SString("b.doc"));
    EXPECT_TRUE(docs != SString("b.xls"));
}

TEST(WildCardMatch, WithoutSeparatorTheSeparatorIsText) {
    const WildCard one(SString("a;b"), 0);
    EXPECT_TRUE(one.Matches("a;b"));
    EXPECT_FALSE(one.Matches("a"));
}

TEST(WildCardMatch, AnEmptyAlternativeMatchesOnlyTheEmptyText) {
    // The closing separator leaves an empty second part, which matches the empty text that "*.txt"
    // refuses.
    const WildCard trailing(SString("*.txt;"), ';');
    EXPECT_TRUE(trailing.Matches(""));
    EXPECT_FALSE(trailing.Matches("a.doc"));
}

TEST(WildCardMatch, AssigningAPatternKeepsTheSeparator) {
    WildCard w(SString("*.txt"), ';');
    w = SString("*.a;*.b");
    EXPECT_TRUE(w.Matches("x.b"));
    const WildCard copy(w);
    EXPECT_TRUE(copy.Matches("x.a"));
    // The call operator returns the whole pattern, separators included.
    EXPECT_EQ(copy(), SString("*.a;*.b"));
}
