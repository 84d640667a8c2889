#include "app/core/regex/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RegExTest, EmailAddressesMatchWithFiveGroups) {
    RegEmail email;
    EXPECT_EQ(email.GetParseResult(), REPARSE_ERROR_OK);
    ASSERT_TRUE(email.Match("john.smith@mail.example.org"));
    ASSERT_EQ(email.GetGroupCount(), 5);
    // The point before the last group stands for any character, and the groups before it are
    // greedy: the last group gets only the last letter.
    const std::vector<std::string> expected = {"john", ".smith", "mail", ".example.o", "g"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::string(email.GetGroup(i).GetStr()), expected[i]) << i;
    EXPECT_STREQ(email.GetGroup(5), "");
    EXPECT_STREQ(email.GetGroup(-1), "");

    ASSERT_TRUE(email.Match("ab@cd.ef"));
    EXPECT_EQ(email.GetGroupCount(), 5);
    EXPECT_STREQ(email.GetGroup(1), "");
}

TEST(RegExTest, EmailAddressesThatDoNotMatch) {
    RegEmail email;
    for (const char* text : {"john.smith.example.org", ".john@example.org", "@example.org",
                             "john@.org", "john@ab", "", "j\xE4n@example.org"}) {
        EXPECT_FALSE(email.Match(text)) << text;
        EXPECT_EQ(email.GetGroupCount(), 0) << text;
    }
}

TEST(RegExTest, AtlSyntaxBracesCaptureParenthesesOnlyGroup) {
    RegEx pattern("(ab)+{c|d}\\d{\\a*}");
    ASSERT_EQ(pattern.GetParseResult(), REPARSE_ERROR_OK);
    ASSERT_TRUE(pattern.Match("ababd7x9 rest"));
    ASSERT_EQ(pattern.GetGroupCount(), 2);
    EXPECT_STREQ(pattern.GetGroup(0), "d");
    EXPECT_STREQ(pattern.GetGroup(1), "x9");
    // The match starts at the text's start.
    EXPECT_FALSE(pattern.Match("xabd7"));

    RegEx brackets("[{(]+{[a-c]*}");
    ASSERT_TRUE(brackets.Match("({(cab"));
    EXPECT_STREQ(brackets.GetGroup(0), "cab");
}

TEST(RegExTest, BadPatternsLeaveANonZeroParseResult) {
    struct Case {
        const char* pattern;
        REParseError error;
    };
    const Case cases[] = {
        {"{abc", REPARSE_ERROR_BRACE_EXPECTED},   {"(abc", REPARSE_ERROR_PAREN_EXPECTED},
        {"[abc", REPARSE_ERROR_BRACKET_EXPECTED}, {"abc}", REPARSE_ERROR_UNEXPECTED},
        {"{a)", REPARSE_ERROR_UNEXPECTED},        {"a[]", REPARSE_ERROR_EMPTY_RANGE},
        {"*a", REPARSE_ERROR_EMPTY_REPEATOP},     {"[z-a]", REPARSE_ERROR_INVALID_RANGE},
        {"a\\", REPARSE_ERROR_UNEXPECTED},
    };
    for (const Case& c : cases) {
        RegEx pattern(c.pattern);
        EXPECT_EQ(pattern.GetParseResult(), c.error) << c.pattern;
        EXPECT_FALSE(pattern.Match("abc")) << c.pattern;
        EXPECT_EQ(pattern.GetGroupCount(), 0) << c.pattern;
    }
}

TEST(RegExHostileInputTest, LongTextsAreRefusedWithoutExhaustingTheStack) {
    RegEmail email;
    const std::string justFits = std::string(CAtlRegExp::kMaxMatchLength - 6, 'a') + "@b.com";
    EXPECT_TRUE(email.Match(justFits.c_str()));
    RegEx any("{.*}");
    for (const std::size_t length :
         {CAtlRegExp::kMaxMatchLength + 1, std::size_t{65536}, std::size_t{StringMaxLength}}) {
        const std::string text(length, 'a');
        EXPECT_FALSE(email.Match(SString(text.c_str(), 0, static_cast<unsigned>(length), true)));
        EXPECT_FALSE(any.Match(SString(text.c_str(), 0, static_cast<unsigned>(length), true)));
    }
    // Texts made for the overlapping repeats of the e-mail pattern to backtrack a lot.
    const std::string noAt(CAtlRegExp::kMaxMatchLength, 'a');
    EXPECT_FALSE(email.Match(noAt.c_str()));
    const std::string noEnd = "a@b" + std::string(CAtlRegExp::kMaxMatchLength - 3, '-');
    EXPECT_FALSE(email.Match(noEnd.c_str()));
}

} // namespace
