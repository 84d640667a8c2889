#include "platform/system/programtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ProgramTextCase {
    const char* name;
    std::string bytes;
    std::u16string characters;
    std::string utf8;
};

// Each text of the table read as the program reads its texts, and its UTF-8 form.
const ProgramTextCase kCases[] = {
    {"Ascii", "Kramnik", u"Kramnik", "Kramnik"},
    {"Utf8Cyrillic", "\xD0\x96\xD0\xB0", u"\u0416\u0430", "\xD0\x96\xD0\xB0"},
    {"Utf8AboveTheBasicPlane", "a\xF0\x9F\x98\x80", u"a\U0001F600", "a\xF0\x9F\x98\x80"},
    {"AnsiLatinLetters", "Kr\xE4mn\xEDk", u"Kr\u00E4mn\u00EDk", "Kr\xC3\xA4mn\xC3\xADk"},
    {"AnsiEuroAndQuotes", "\x80 \x93x\x94", u"\u20AC \u201Cx\u201D",
     "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
    {"MixedUtf8AndAnsi", "\xC3\xA4 \xE4", u"\u00E4 \u00E4", "\xC3\xA4 \xC3\xA4"},
    // A cut sequence, an overlong form and an encoded surrogate are no UTF-8: their bytes are
    // the ANSI page's characters.
    {"CutSequence", "\xD0", u"\u00D0", "\xC3\x90"},
    {"OverlongForm", "\xC0\xAF", u"\u00C0\u00AF", "\xC3\x80\xC2\xAF"},
    {"EncodedSurrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
};

class ProgramText : public testing::TestWithParam<ProgramTextCase> {};

TEST_P(ProgramText, IsReadByTheOneRuleEverywhere) {
    const ProgramTextCase& c = GetParam();
    EXPECT_EQ(plat::ProgramTextToUtf16(c.bytes), c.characters);
    EXPECT_EQ(plat::ProgramTextToUtf8(c.bytes), c.utf8);
    EXPECT_TRUE(plat::IsWellFormedUtf8(plat::ProgramTextToUtf8(c.bytes)));
}

INSTANTIATE_TEST_SUITE_P(Texts, ProgramText, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters go back as the ANSI page's bytes where it holds them all, else as UTF-8; either
// way they read back as the same characters.
TEST(ProgramTextBack, KeepsEveryCharacter) {
    EXPECT_EQ(plat::Utf16ToProgramText(u"Kr\u00E4mnik \u20AC?"), "Kr\xE4mnik \x80?");
    EXPECT_EQ(plat::Utf16ToProgramText(u"Kr\u00E4m \u0416"), "Kr\xC3\xA4m \xD0\x96");
    for (const std::u16string text : {u"\u0416\u00E4?", u"a\U0001F600", u"\u0081\u00FF"})
        EXPECT_EQ(plat::ProgramTextToUtf16(plat::Utf16ToProgramText(text)), text);
    EXPECT_EQ(plat::Utf16ToProgramText(u""), "");
}

TEST(ProgramTextUtf8, SequenceLengthsAndWellFormedness) {
    EXPECT_EQ(plat::Utf8SequenceLength("\xC3\xA4", 0), 2u);
    EXPECT_EQ(plat::Utf8SequenceLength("\xE2\x82\xAC", 0), 3u);
    EXPECT_EQ(plat::Utf8SequenceLength("\xF0\x9F\x98\x80", 0), 4u);
    EXPECT_EQ(plat::Utf8SequenceLength("\xF4\x90\x80\x80", 0), 0u); // above U+10FFFF
    EXPECT_EQ(plat::Utf8SequenceLength("\xE2\x82", 0), 0u);
    EXPECT_EQ(plat::Utf8SequenceLength("a", 0), 0u);
    EXPECT_TRUE(plat::IsWellFormedUtf8("Br\xC3\xBCssel"));
    EXPECT_FALSE(plat::IsWellFormedUtf8("Br\x81ssel"));
}

// Each lead byte's range and each length's first and last code point, both sides of every
// limit: the overlong forms, the surrogates and the end of the code space.
TEST(ProgramTextUtf8, SequenceLengthsAreExactAtEveryLimit) {
    const struct {
        const char* bytes;
        std::size_t length;
    } cases[] = {
        {"\xC1\xBF", 0},         {"\xC2\x80", 2},         {"\xDF\xBF", 2},
        {"\xE0\x9F\xBF", 0},     {"\xE0\xA0\x80", 3},     {"\xEC\xBF\xBF", 3},
        {"\xED\x9F\xBF", 3},     {"\xED\xA0\x80", 0},     {"\xED\xBF\xBF", 0},
        {"\xEE\x80\x80", 3},     {"\xEF\xBF\xBF", 3},     {"\xF0\x8F\xBF\xBF", 0},
        {"\xF0\x90\x80\x80", 4}, {"\xF4\x8F\xBF\xBF", 4}, {"\xF5\x80\x80\x80", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::Utf8SequenceLength(c.bytes, 0), c.length) << c.bytes;
    EXPECT_TRUE(plat::IsWellFormedUtf8("\x7F"));
    EXPECT_FALSE(plat::IsWellFormedUtf8("\x80"));
    EXPECT_TRUE(plat::IsWellFormedUtf8(""));
}

} // namespace
