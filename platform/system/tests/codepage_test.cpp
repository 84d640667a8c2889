/*
 * Checks the code page conversions between bytes and wide text, in char16_t and in wchar_t. Two
 * helpers convert whole strings by the usual pair of calls, one to measure and one to fill, and
 * the table-driven tests use them in both directions. The remaining tests call the functions
 * directly where the length argument, the room or the returned count is what matters.
 */
#include "platform/system/codepage.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

std::u16string ToWide(unsigned codePage, const std::string& text) {
    // With no buffer and room 0 the call returns the number of units needed. The cast picks the
    // char16_t form, as a bare nullptr would fit the wchar_t form too. The length is given, so no
    // ending zero is counted.
    int n = plat::MultiByteToWideChar(codePage, text.data(), static_cast<int>(text.size()),
                                      static_cast<char16_t*>(nullptr), 0);
    std::u16string wide(static_cast<std::size_t>(n), u'\0');
    plat::MultiByteToWideChar(codePage, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string FromWide(unsigned codePage, const std::u16string& wide) {
    int n =
        plat::WideCharToMultiByte(codePage, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    std::string text(static_cast<std::size_t>(n), '\0');
    plat::WideCharToMultiByte(codePage, wide.data(), static_cast<int>(wide.size()), text.data(), n);
    return text;
}

// The bytes and the wide text must each convert exactly into the other, so a case cannot hold
// characters that get replaced.
struct CodePageCase {
    unsigned codePage;
    std::string bytes;
    std::u16string wide;
};

class CodePageConversion : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageConversion, BothDirections) {
    const CodePageCase& c = GetParam();
    EXPECT_EQ(ToWide(c.codePage, c.bytes), c.wide);
    EXPECT_EQ(FromWide(c.codePage, c.wide), c.bytes);
}

// The first case also tells the ANSI page from UTF-8: its bytes C4 80 are two characters here but
// the single U+0100 in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    CodePage, CodePageConversion,
    ::testing::Values(CodePageCase{plat::CP_ACP, "\xC4\x80", u"\u00C4\u20AC"},
                      CodePageCase{1252, "abc", u"abc"},
                      CodePageCase{1251, "\xC0\xC1\xA8", u"\u0410\u0411\u0401"},
                      CodePageCase{1253, "\xC1\xE1", u"\u0391\u03B1"},
                      CodePageCase{437, "\xC4\x82", u"\u2500\u00E9"},
                      CodePageCase{850, "\xF5", u"\u00A7"},
                      CodePageCase{10000, "\xA5\x80", u"\u2022\u00C4"},
                      CodePageCase{plat::CP_UTF8, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                   u"\u00E9\u20AC\U0001F600"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite.
        const unsigned page = info.param.codePage;
        return page == plat::CP_ACP    ? std::string("Ansi")
               : page == plat::CP_UTF8 ? std::string("Utf8")
                                       : "CodePage" + std::to_string(page);
    });

// The built-in ANSI table against the system's converter: every byte both ways, the bytes the
// converter does not know (the holes) as the C1 controls.
TEST(CodePageRules, TheAnsiTableAgreesWithTheSystemConverterOnEveryByte) {
    // With the byte order named, iconv writes no byte-order mark, which would take up the two
    // bytes of room in out.
    iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (unsigned b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out = 0;
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(&out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Puts the converter back in its initial state, so that a byte it refused does not affect
        // the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool known = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1);
        // For a hole the expected unit is the byte's own value: 0x81 becomes U+0081.
        const std::u16string expected(1, known ? out : static_cast<char16_t>(b));
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(ToWide(1252, byte), expected) << "byte " << b;
        EXPECT_EQ(FromWide(1252, expected), byte) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(CodePageRules, TerminatedInputCountsItsZero) {
    char16_t wide[8] = {};
    // A length of -1 reads up to the ending zero and converts it too: two letters and the zero
    // make 3.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_ACP, "ab", -1, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"ab");
    char text[8] = {};
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_ACP, u"ab", -1, text, 8), 3);
    EXPECT_EQ(std::string(text), "ab");
}

TEST(CodePageRules, TooSmallRoomAndUnknownCodePageFail) {
    char16_t wide[2] = {};
    // Three characters do not fit in two units; the answer is 0, not the count that would fit.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_ACP, "abc", 3, wide, 2), 0);
    EXPECT_EQ(plat::MultiByteToWideChar(4711, "abc", 3, wide, 2), 0);
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_ACP, nullptr, 3, wide, 2), 0);
}

TEST(CodePageRules, MissingCharactersAndBadInputAreReplaced) {
    EXPECT_EQ(FromWide(1252, u"\u0416x"), "?x");
    EXPECT_EQ(ToWide(1252, "\x81\x9D"), u"\u0081\u009D"); // holes of code page 1252 round-trip
    EXPECT_EQ(FromWide(1252, u"\u0081\u009D"), "\x81\x9D");
    EXPECT_EQ(ToWide(1253, "\xD2"), u"\uFFFD");
    // FF cannot occur in UTF-8 and C3 lacks its second byte; each gives one replacement character.
    EXPECT_EQ(ToWide(plat::CP_UTF8, "a\xFF\xC3"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(ToWide(plat::CP_UTF8, "\xC0\xAF"), u"\uFFFD\uFFFD"); // an overlong form
    // A lone surrogate is written as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(FromWide(plat::CP_UTF8, std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

// UTF-8 at each length's first and last code point, and on both sides of the surrogate range,
// whose code points are refused when read and written.
TEST(CodePageRules, Utf8LengthsAndTheSurrogateRangeAreExactAtTheirLimits) {
    // The list starts at 7F, as a zero byte would end the C string. U+103FF is the last code point
    // whose high surrogate is D800, so its low surrogate is DFFF.
    const struct {
        const char* bytes;
        std::u16string wide;
    } cases[] = {
        {"\x7F", u"\u007F"},
        {"\xC2\x80", u"\u0080"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x90\x8F\xBF", u"\U000103FF"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(plat::CP_UTF8, c.bytes), c.wide) << c.bytes;
        EXPECT_EQ(FromWide(plat::CP_UTF8, c.wide), c.bytes) << c.bytes;
    }
    // These bytes would spell the surrogate D800; they are refused one by one, so three bytes give
    // three replacements.
    EXPECT_EQ(ToWide(plat::CP_UTF8, "\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToWide(plat::CP_UTF8, "\xED\xBF\xBF"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(FromWide(plat::CP_UTF8, std::u16string(1, u'\xDFFF')), "\xEF\xBF\xBD");
}

// A high surrogate that ends the given length stands alone, whatever follows it in memory.
TEST(CodePageRules, ASurrogateIsPairedOnlyInsideTheGivenLength) {
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    char text[8] = {};
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, pair, 1, text, 8), 3);
    EXPECT_EQ(std::string(text, 3), "\xEF\xBF\xBD");
    // With both units in the length, D83D DE00 joins to 0x10000 + (0x3D << 10) + 0x200 = U+1F600,
    // which takes four bytes.
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, pair, 2, text, 8), 4);
    EXPECT_EQ(std::string(text, 4), "\xF0\x9F\x98\x80");
}

TEST(CodePageRules, WideCharTextUpToTheLastCodePointIsWrittenAndBeyondReplaced) {
    const wchar_t last[] = {static_cast<wchar_t>(0x10FFFF), static_cast<wchar_t>(0x110000), 0};
    char text[8] = {};
    // Four bytes for U+10FFFF and three for the replacement of 0x110000 make 7.
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, last, 2, text, 8), 7);
    EXPECT_EQ(std::string(text, 7), "\xF4\x8F\xBF\xBF\xEF\xBF\xBD");
}

TEST(CodePageRules, WideCharTextHoldsCodePoints) {
    wchar_t wide[4] = {};
    // On Linux wchar_t has 32 bits, so a code point above U+FFFF fills one element, where char16_t
    // needs two.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, "\xF0\x9F\x98\x80", 4, wide, 4), 1);
    EXPECT_EQ(wide[0], static_cast<wchar_t>(0x1F600));
    char text[8] = {};
    // Two bytes for the letter and one for the ending zero; the call with length 1 below writes no
    // zero, so only its first byte is compared.
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, L"\u00E9", -1, text, 8), 3);
    EXPECT_EQ(std::string(text), "\xC3\xA9");
    EXPECT_EQ(plat::WideCharToMultiByte(1252, L"\u00E9", 1, text, 8), 1);
    EXPECT_EQ(text[0], '\xE9');
}

} // namespace
