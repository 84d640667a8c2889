#include "app/core/texts/incfileparser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<std::string, std::int32_t>>;

Tokens TokensOf(IncFileParser& parser) {
    Tokens tokens;
    SString token;
    for (int guard = 0; guard < 100; ++guard) {
        const std::int32_t kind = parser.NextToken(token);
        if (kind == IncFileParser::TokenEnd)
            break;
        tokens.emplace_back(token.GetStr(), kind);
    }
    return tokens;
}

Tokens TokensOf(const char* text, std::vector<std::pair<const char*, std::int32_t>> keywords = {},
                bool upperCase = false) {
    IncFileParser parser(text, upperCase);
    for (const auto& [keyword, code] : keywords)
        parser.DefineSymbol(keyword, code);
    return TokensOf(parser);
}

TEST(IncFileParser, OperatorsGrowIntoTheLongestKeyword) {
    EXPECT_EQ(TokensOf("<=5", {{"<", 30}, {"<=", 31}}), (Tokens{{"<=", 31}, {"5", 1}}));
    EXPECT_EQ(TokensOf("<<", {{"<", 30}}), (Tokens{{"<", 30}, {"<", 30}}));
}

TEST(IncFileParser, Numbers) {
    EXPECT_EQ(TokensOf("1..5"), (Tokens{{"1", 1}, {".", 10}, {".", 10}, {"5", 1}}));
    EXPECT_EQ(TokensOf("1..5", {{"..", 40}}), (Tokens{{"1", 1}, {"..", 40}, {"5", 1}}));
    EXPECT_EQ(TokensOf("1.5 2e-3 0x1F"), (Tokens{{"1.5", 2}, {"2e-3", 2}, {"0x1F", 4}}));
    EXPECT_EQ(TokensOf("0x"), (Tokens{{"0", 1}, {"x", 9}}));
    EXPECT_EQ(TokensOf("0x1"), (Tokens{{"0", 1}, {"x1", 9}}));
}

TEST(IncFileParser, CommentsAreSkipped) {
    EXPECT_EQ(TokensOf("/* a */ b"), (Tokens{{"b", 9}}));
    EXPECT_EQ(TokensOf("// one\n// two\r\nc"), (Tokens{{"c", 9}}));
    EXPECT_EQ(TokensOf("a/*x*/b"), (Tokens{{"a", 9}, {"b", 9}}));
    EXPECT_EQ(TokensOf("a/**/b"), (Tokens{{"a", 9}, {"b", 9}}));
    EXPECT_EQ(TokensOf("/*x*//*y*/b"), (Tokens{{"b", 9}}));
    EXPECT_EQ(TokensOf("/*x*///y\nb"), (Tokens{{"b", 9}}));
    IncFileParser unterminated("x /* open", false);
    SString token;
    EXPECT_EQ(unterminated.NextToken(token), IncFileParser::TokenIdentifier);
    EXPECT_EQ(unterminated.NextToken(token), IncFileParser::TokenEnd);
}

TEST(IncFileParser, QuotedTexts) {
    EXPECT_EQ(TokensOf("'it\\'s' x"), (Tokens{{"it\\'s", 8}, {"x", 9}}));
    EXPECT_EQ(TokensOf("'\\'a'"), (Tokens{{"\\'a", 8}}));
    EXPECT_EQ(TokensOf("'open"), Tokens{});
    IncFileParser parser("\"a b\" 'c'", false);
    parser.SetQuoteChar('"');
    EXPECT_EQ(TokensOf(parser), (Tokens{{"a b", 8}, {"'", 10}, {"c", 9}, {"'", 10}}));
}

TEST(IncFileParser, ControlCharactersComeAlone) {
    EXPECT_EQ(TokensOf("a\x01"
                       "b"),
              (Tokens{{"a", 9}, {"\x01", -9}, {"b", 9}}));
}

TEST(IncFileParser, UpperCaseModeKeepsIdentifiers) {
    EXPECT_EQ(TokensOf("abc or <= 1e5", {{"OR", 50}, {"<=", 51}}, true),
              (Tokens{{"abc", 9}, {"OR", 50}, {"<=", 51}, {"1E5", 2}}));
}

TEST(IncFileParser, ViewTokensStandAsInTheText) {
    IncFileParser parser("or 0x1f 'q' abc", true);
    parser.DefineSymbol("OR", 50);
    std::vector<std::pair<std::string, std::int32_t>> tokens;
    std::string_view token;
    while (parser.NextToken(token) != IncFileParser::TokenEnd)
        tokens.emplace_back(std::string(token), parser.GetLastKind());
    EXPECT_EQ(tokens, (Tokens{{"or", 50}, {"0x1f", 4}, {"q", 8}, {"abc", 9}}));
    EXPECT_TRUE(token.empty());
}

TEST(IncFileParser, IdentifierCharacterSets) {
    IncFileParser parser("a-b c.d", false);
    parser.SetIdentifierChars("-");
    parser.SetNonIdentifierChars("d");
    EXPECT_EQ(TokensOf(parser), (Tokens{{"a-b", 9}, {"c", 9}, {".", 10}, {"d", 10}}));
}

TEST(IncFileParser, PeekDoesNotMoveOn) {
    IncFileParser parser("one two", false);
    SString token;
    EXPECT_EQ(parser.PeekToken(token), IncFileParser::TokenIdentifier);
    EXPECT_EQ(token, "one");
    parser.NextToken(token);
    EXPECT_EQ(token, "one");
    parser.NextToken(token);
    EXPECT_EQ(token, "two");
}

TEST(IncFileParser, PushedTextsNest) {
    IncFileParser parser("outer rest", false);
    SString token;
    parser.NextToken(token);
    parser.PushText();
    parser.SetText("inner");
    parser.NextToken(token);
    EXPECT_EQ(token, "inner");
    parser.PopText();
    parser.NextToken(token);
    EXPECT_EQ(token, "rest");
    parser.PopText();
}

TEST(IncFileParser, KeywordsCanBeCopied) {
    IncFileParser source("", false);
    source.DefineSymbol("key", 77);
    source.DefineSymbol("key", 78);
    IncFileParser parser("key", false);
    parser.CopyKeywords(source);
    EXPECT_EQ(TokensOf(parser), (Tokens{{"key", 77}}));
}

// Keywords are found through quick tests of their first byte, their length and a table of the
// one-character ones; every way through them answers as a search of all keywords would.
TEST(IncFileParser, KeywordLookUpCases) {
    const std::string longKeyword(40, 'k');
    struct Case {
        std::string text;
        std::vector<std::pair<const char*, std::int32_t>> keywords;
        bool upperCase;
        Tokens tokens;
    };
    const Case cases[] = {
        // A longer keyword does not make its first character one.
        {", ,,", {{",,", 30}, {";", 31}}, false, {{",", 10}, {",,", 30}}},
        // The first definition of a one-character keyword stays.
        {";", {{";", 30}, {";", 31}}, false, {{";", 30}}},
        // Lengths from the last length bit on share it.
        {longKeyword + " " + std::string(35, 'k'),
         {{longKeyword.c_str(), 40}},
         false,
         {{longKeyword, 40}, {std::string(35, 'k'), 9}}},
        // The upper-case mode looks one-character keywords up upper-cased.
        {"x X y", {{"X", 50}}, true, {{"X", 50}, {"X", 50}, {"y", 9}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TokensOf(c.text.c_str(), c.keywords, c.upperCase), c.tokens) << c.text;
}

TEST(IncFileParser, CopiedKeywordsIncludeOneCharacterOnes) {
    IncFileParser source("", false);
    source.DefineSymbol(";", 31);
    IncFileParser parser("; ,", false);
    parser.DefineSymbol(",", 30);
    parser.CopyKeywords(source);
    EXPECT_EQ(TokensOf(parser), (Tokens{{";", 31}, {",", 10}}));
}

// A block comment ends at its end marker as searched for in a zero-terminated text: a zero
// byte inside it leaves the comment open to the end. Quoted texts run over zero bytes.
TEST(IncFileParser, ZeroBytesInCommentsAndQuotedTexts) {
    constexpr char kComment[] = "a /* \0 */ b";
    IncFileParser comment(SString(kComment, 0, sizeof kComment - 1, true), false);
    EXPECT_EQ(TokensOf(comment), (Tokens{{"a", 9}}));
    constexpr char kQuoted[] = "'x\0y' z";
    IncFileParser quoted(SString(kQuoted, 0, sizeof kQuoted - 1, true), false);
    std::string_view token;
    EXPECT_EQ(quoted.NextToken(token), IncFileParser::TokenQuoted);
    EXPECT_EQ(token, std::string_view("x\0y", 3));
    EXPECT_EQ(quoted.NextToken(token), IncFileParser::TokenIdentifier);
    EXPECT_EQ(token, "z");
}

// Only the one character before a quote counts: after two backslashes it is still escaped.
TEST(IncFileParser, QuotedTextEndsAtTheFirstQuoteWithoutBackslash) {
    EXPECT_EQ(TokensOf("'a\\\\' b'"), (Tokens{{"a\\\\' b", 8}}));
    EXPECT_EQ(TokensOf("'a\\\\'"), Tokens{});
    EXPECT_EQ(TokensOf("''x"), (Tokens{{"", 8}, {"x", 9}}));
}

TEST(ParseIntegerList, SignsAndSkippedTokens) {
    std::int32_t values[4] = {9, 9, 9, 9};
    EXPECT_EQ(ParseIntegerList("3 -4 x 5", values, 3), 3);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], -4);
    EXPECT_EQ(values[2], 5);
    EXPECT_EQ(values[3], 9);
    EXPECT_EQ(ParseIntegerList("7", values, 3), 1);
    EXPECT_EQ(values[1], 0);
}

TEST(ParseRealList, IntegersAndRealsWithCommas) {
    double values[3] = {};
    EXPECT_EQ(ParseRealList("1, 2", values, 3), 2);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(ParseRealList("-0.5 2e1", values, 3), 2);
    EXPECT_EQ(values[0], -0.5);
    EXPECT_EQ(values[1], 20.0);
}

TEST(ParseNamedValue, NameThenNumber) {
    SString name;
    std::int32_t value = 0;
    EXPECT_TRUE(ParseNamedValue("depth -12", name, value));
    EXPECT_EQ(name, "depth");
    EXPECT_EQ(value, -12);
    EXPECT_FALSE(ParseNamedValue("depth", name, value));
    EXPECT_FALSE(ParseNamedValue("12 depth", name, value));
}

} // namespace
