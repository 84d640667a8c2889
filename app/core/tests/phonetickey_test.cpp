#include "app/core/texts/phonetickey.h"

#include "app/core/texts/textrewriting.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneticKeyTest, KeysOfNames) {
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"Meyer", "M600"},
        {"M\xFCller", "M460"},
        {"MULLER", "M460"},
        {"Muller", "M460"},
        {"Schmidt", "S253"},
        {"Knight", "K530"},
        {"Thompson", "T525"},
        {"Pfeiffer", "P116"},
        {"Lee", "L000"},
        {"Llee", "L400"},
        {"Ov\xE1nek", "O152"},
        {"Hanna", "H500"},
        {"Hana", "H500"},
        {"1st", "1230"},
        {"'Neil", "'540"},
        {"", ""},
        {"Psmith", "P253"},
        {"Apsen", "A250"},
        {"Aknight", "A530"},
        // The last letter of the alphabet has a digit; a sign between letters has none.
        {"Lutz", "L320"},
        {"O'Brien", "O165"},
        {"Ab-Zug", "A122"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PhoneticKey(c.name), c.key) << c.name;
}

TEST(PhoneticKeyTest, VowelsOfNames) {
    EXPECT_STREQ(VowelsOf("M\xFCller"), "UE");
    EXPECT_EQ(CountVowels("Rhythm"), 1);
    EXPECT_STREQ(VowelsOf("Brrr"), "");
    EXPECT_EQ(CountVowels("\xC0\xE9\xEF\xF4\xFC"), 5);
}

TEST(TextRewritingTest, ReplaceAllSearchesAgainFromTheStart) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        unsigned start, keepTail;
        const char* result;
    };
    const Case cases[] = {
        {"AAAB", "AB", "B", 0, 0, "B"},        {"XDGX", "DG", "G", 0, 0, "XGX"},
        {"ABAB", "AB", "", 2, 0, "AB"},        {"ABAB", "AB", "C", 0, 2, "CAB"},
        {"TCHTCH", "TCH", "CH", 0, 0, "CHCH"}, {"none", "x", "y", 0, 0, "none"},
    };
    for (const Case& c : cases) {
        SString text(c.text);
        ReplaceAll(text, c.what, c.with, c.start, c.keepTail);
        EXPECT_STREQ(text, c.result) << c.text << " " << c.what;
    }
}

// The set's characters are replaced from the start up to the kept tail, the last one before it
// included and the first one of the tail kept; a run of them goes whole when nothing replaces
// them.
TEST(TextRewritingTest, ReplaceCharsWorksFromTheStartToTheKeptTail) {
    struct Case {
        const char* text;
        const char* with;
        unsigned start, keepTail;
        const char* result;
    };
    const Case cases[] = {
        {"a,b,,", "-", 0, 1, "a-b-,"}, {",a,", "-", 1, 0, ",a-"}, {"a,,b", "", 0, 0, "ab"},
        {",,", "", 0, 0, ""},          {",,a", "", 0, 1, "a"},
    };
    for (const Case& c : cases) {
        SString text(c.text);
        ReplaceChars(text, ",", c.with, c.start, c.keepTail);
        EXPECT_STREQ(text, c.result) << c.text << " " << c.start << " " << c.keepTail;
    }
}

TEST(TextRewritingTest, TheSmallerRewritingRules) {
    SString text("a,b.c");
    ReplaceChars(text, ",.", " ");
    EXPECT_STREQ(text, "a b c");
    text = "a,b,c";
    ReplaceChars(text, ",", "-", 2, 1);
    EXPECT_STREQ(text, "a,b-c");

    SString ps("PS");
    EXPECT_FALSE(ReplacePrefix(ps, "PS", "S"));
    EXPECT_STREQ(ps, "PS");
    SString psalm("PSALM");
    EXPECT_TRUE(ReplacePrefix(psalm, "PS", "S"));
    EXPECT_STREQ(psalm, "SALM");

    SString mapped("abcabc");
    MapChars(mapped, "ab", "xy");
    EXPECT_STREQ(mapped, "xycxyc");
    MapChars(mapped, "x", "");
    EXPECT_STREQ(mapped, "xycxyc");

    SString before("OMPSOMPAMPT");
    ReplaceBefore(before, "SZT", "MP", "M");
    EXPECT_STREQ(before, "OMSOMPAMT");

    SString repeats("aabbbcdd");
    CollapseRepeats(repeats);
    EXPECT_STREQ(repeats, "abcd");

    SString accents("\xC0\xE0\xE9\xCF\xD8\xFF\xE7\xDF");
    FoldAccents(accents);
    EXPECT_STREQ(accents, "A\xE0"
                          "EIOUCS");

    EXPECT_TRUE(IsVowel('Y'));
    EXPECT_FALSE(IsVowel('y'));
    EXPECT_FALSE(IsVowel('\0'));
}

} // namespace
