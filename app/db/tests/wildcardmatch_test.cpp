#include "app/db/search/wildcardmatch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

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

// The case's name: subject and pattern, with the pattern's wildcards spelled out
// ("Tolvarin_TStarn" for "T*n" in "Tolvarin").
std::string WildcardCaseName(const ::testing::TestParamInfo<WildcardCase>& info) {
    std::string name = *info.param.subject ? "" : "Empty";
    for (const char* s = info.param.subject; *s; ++s)
        name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
    name += *info.param.pattern ? "_" : "_Empty";
    for (const char* p = info.param.pattern; *p; ++p)
        name += *p == '*' ? "Star" : *p == '?' ? "Any" : *p == '"' ? "WordEnd" : std::string(1, *p);
    return name;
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
        // The letters that go on a word are a to z and A to Z, both ends; the characters beside
        // each range end it.
        WildcardCase{"Tola", "Tol\"", false}, WildcardCase{"Tolz", "Tol\"", false},
        WildcardCase{"TolA", "Tol\"", false}, WildcardCase{"TolZ", "Tol\"", false},
        WildcardCase{"Tol`1", "Tol\"", true}, WildcardCase{"Tol{2", "Tol\"", true},
        WildcardCase{"Tol@3", "Tol\"", true}, WildcardCase{"Tol[4", "Tol\"", true},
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
        WildcardCase{"", "a", false}),
    WildcardCaseName);

TEST(WildcardMatch, AnswersTheOneBasedStartOfTheMatch) {
    EXPECT_EQ(WildcardMatch("DeTol", "Tol"), 3);
    EXPECT_EQ(WildcardMatch("Tolvarin", "T*n"), 1);
    EXPECT_EQ(WildcardMatch("xx Tol", "Tol\""), 4);
    EXPECT_EQ(WildcardMatch("Tolvarin", "x"), 0);
}

} // namespace
