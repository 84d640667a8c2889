/*
 * Checks the text helpers against tables of inputs and expected results: Roman numerals, word
 * wrapping and the widening of single-byte text. WrappedLines turns the wrapper's output into
 * standard strings so that whole results compare at once. The widening test fills its target with
 * '#' first, so a write outside the given length shows up.
 */
#include "app/core/texts/textutils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(TextUtilsTest, RomanNumerals) {
    struct Case {
        int n;
        const char* numeral;
    };
    // Numerals run from 1 to 4999, where the thousands take a fourth M; 0, 5000 and -3 lie outside
    // and give an empty text.
    const Case cases[] = {{4, "IV"},        {1994, "MCMXCIV"}, {4999, "MMMMCMXCIX"},
                          {0, ""},          {5000, ""},        {-3, ""},
                          {1, "I"},         {9, "IX"},         {40, "XL"},
                          {90, "XC"},       {400, "CD"},       {3888, "MMMDCCCLXXXVIII"},
                          {2026, "MMXXVI"}, {49, "XLIX"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(RomanNumeralText(c.n), c.numeral) << c.n;
        SString lower;
        ToRomanNumeral(c.n, lower, false);
        EXPECT_STREQ(lower, SString(c.numeral).Lower()) << c.n;
    }
}

std::vector<std::string> WrappedLines(const char* text, int width, int maxLines) {
    // The stale entry proves that WrapWords replaces the list's content, even when it yields no
    // lines.
    std::vector<SString> lines = {SString("stale")};
    WrapWords(text, width, lines, maxLines);
    return std::vector<std::string>(lines.begin(), lines.end());
}

TEST(TextUtilsTest, WrapWords) {
    using Lines = std::vector<std::string>;
    // Width 10 still accepts these 11 characters, but the 12 of the next case break into two
    // lines.
    EXPECT_EQ(WrappedLines("abcde fghij", 10, 5), Lines{"abcde fghij"});
    EXPECT_EQ(WrappedLines("abcde fghijk", 10, 5), (Lines{"abcde", "fghijk"}));
    EXPECT_EQ(WrappedLines("  a\tb\r\nverylongword c ", 3, 9), (Lines{"a b", "verylongword", "c"}));
    EXPECT_EQ(WrappedLines("a b c", 0, 9), (Lines{"a b", "c"}));
    // A limit of 2 lets three lines through, while a limit of 0 below yields none.
    EXPECT_EQ(WrappedLines("one two three four five", 3, 2), (Lines{"one", "two", "three"}));
    EXPECT_EQ(WrappedLines("", 10, 3), Lines{});
    EXPECT_EQ(WrappedLines("word", 10, 0), Lines{});
}

TEST(TextUtilsTest, AnsiToWideWritesOnlyInsideTheBuffer) {
    struct Case {
        const char* text;
        int length;
        std::u16string expected; // the buffer's first places after the call
    };
    // The length counts places including the terminator: "abc" with 3 keeps "ab" and the zero, and
    // -1 takes the whole text.
    const Case cases[] = {
        {"abc", -1, std::u16string(u"abc\0", 4)},
        {"abc", 3, std::u16string(u"ab\0", 3)},
        {"abc", 1, std::u16string(u"\0", 1)},
        {"\xE4\x80", -1, std::u16string(u"\u00E4\u20AC\0", 3)},
        {"", -1, std::u16string(u"\0", 1)},
    };
    for (const Case& c : cases) {
        std::u16string buffer(8, u'#');
        AnsiToWide(buffer.data() + 1, c.text, c.length);
        EXPECT_EQ(buffer[0], u'#') << c.text << " " << c.length;
        EXPECT_EQ(buffer.substr(1, c.expected.size()), c.expected) << c.text << " " << c.length;
        // The place right after the buffer's last one is not written.
        const std::size_t size = c.length == -1 ? std::strlen(c.text) + 1 : std::size_t(c.length);
        EXPECT_EQ(buffer[1 + size], u'#') << c.text << " " << c.length;
    }
    for (const int length : {0, -2, -100}) {
        std::u16string buffer(4, u'#');
        AnsiToWide(buffer.data() + 1, "abc", length);
        EXPECT_EQ(buffer, u"####") << length;
    }
    AnsiToWide(nullptr, "abc", -1);
    char16_t one = u'#';
    AnsiToWide(&one, nullptr, 1);
    EXPECT_EQ(one, u'#');
}

} // namespace
