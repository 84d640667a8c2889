#include "app/db/search/wildcardmatch.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char* subject;
    const char* pattern;
    bool matches;
};

class WildcardMatchTable : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardMatchTable, FindsThePatternOrNot) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(WildcardMatch(c.subject, c.pattern) != 0, c.matches)
        << c.subject << " / " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardMatchTable,
    ::testing::Values(
        // Plain text is a case-sensitive substring search.
        WildcardCase{"Tolvarin", "Tol", true}, WildcardCase{"DeTol", "Tol", true},
        WildcardCase{"Atolvin", "Tol", false}, WildcardCase{"Atolvin", "tol", true},
        // A closing quote asks for the end of a word.
        WildcardCase{"Tol", "Tol\"", true}, WildcardCase{"Tol-Berg", "Tol\"", true},
        WildcardCase{"Tolvarin", "Tol\"", false}, WildcardCase{"Tolvarin Tol", "Tol\"", true},
        // A leading question mark consumes one character, then the rest is searched.
        WildcardCase{"Tolvarin", "?ol", true}, WildcardCase{"Xeol", "?ol", true},
        WildcardCase{"", "?", false}, WildcardCase{"a", "??", false},
        // Stars.
        WildcardCase{"Tolvarin", "T*n", true}, WildcardCase{"Tolvari", "T*n", false},
        WildcardCase{"aaab", "*aab", true}, WildcardCase{"anything", "*", true},
        // A question mark inside the pattern matches any one character.
        WildcardCase{"Vandrell", "V?nd", true}, WildcardCase{"Vndrell", "V?nd", false},
        // A lone double quote and the empty pattern match every name.
        WildcardCase{"Vandrell", "\"", true}, WildcardCase{"", "", true},
        WildcardCase{"", "a", false}));

TEST(WildcardMatch, AnswersTheOneBasedStartOfTheMatch) {
    EXPECT_EQ(WildcardMatch("DeTol", "Tol"), 3);
    EXPECT_EQ(WildcardMatch("Tolvarin", "T*n"), 1);
    EXPECT_EQ(WildcardMatch("xx Tol", "Tol\""), 4);
    EXPECT_EQ(WildcardMatch("Tolvarin", "x"), 0);
}

} // namespace
