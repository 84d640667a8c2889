/*
 * Runs the comparison, case conversion and classification functions of the built-in, English,
 * French, German and system rules over tables of byte strings. A row holds a function pointer, its
 * input and the expected answer, so one test body serves different languages. The bodies for case
 * conversion and classification take the character set from the row, while the comparison body
 * fixes it to Windows, which is why the DOS 437 comparisons stand in a test of their own. Bytes
 * above 0x7F are codes of the row's set, so one letter can have different codes in different rows.
 */
#include "framework/base/localetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CompareFunction = StringCompare (*)(const SString&, const SString&, CharSet);
using CaseFunction = void (*)(SString&, CharSet);
using TestFunction = int (*)(const SString&, CharSet);

// The sign is the reverse of SString::Compare, where a first operand that sorts first gives
// CompareLess. Here the pair "A", "a" under EnglishCompare expects CompareGreater.
struct CompareCase {
    // Becomes part of the test name, so it must be unique in its table and hold only letters,
    // digits and underscores; GoogleTest rejects other names.
    const char* name;
    CompareFunction compare;
    const char* a;
    const char* b;
    StringCompare expected; // CompareGreater: a sorts first
};

class LocaleTextCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(LocaleTextCompare, SortsByTheLanguagesRules) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(c.compare(SString(c.a), SString(c.b), CharSetWindows), c.expected)
        << c.a << " / " << c.b;
}

// The German rows show the order of the rules. "Müller" ties with "Muller" on its letters and
// sorts after it only because both have six characters; against the seven of "Mullers" the shorter
// text wins before the umlaut counts. Sharp s compares as "ss", hence after "sr" and before "st",
// and precedes a real "ss" on a tie. Literals such as "stra\xDF" "e" are split because a hex
// escape swallows following hex digits, and e is one.
INSTANTIATE_TEST_SUITE_P(
    LocaleText, LocaleTextCompare,
    ::testing::Values(
        CompareCase{"EnglishUpperFirst", EnglishCompare, "A", "a", CompareGreater},
        CompareCase{"EnglishLetterBeforeCase", EnglishCompare, "a", "B", CompareGreater},
        CompareCase{"EnglishEqual", EnglishCompare, "chess", "chess", CompareEqual},
        CompareCase{"DefaultLowerFirst", BuiltInCompare, "a", "A", CompareGreater},
        CompareCase{"DefaultCaseBeforeLength", BuiltInCompare, "Ab", "abc", CompareLess},
        CompareCase{"DefaultShorterFirst", BuiltInCompare, "ab", "abc", CompareGreater},
        CompareCase{"DefaultAccentedCapitalsLast", BuiltInCompare, "Zebra", "\xC4rger",
                    CompareGreater},
        CompareCase{"DefaultDigitsBeforeLetters", BuiltInCompare, "9", "a", CompareGreater},
        CompareCase{"DefaultPunctuationBeforeDigits", BuiltInCompare, "!", "0", CompareGreater},
        CompareCase{"GermanPlainBeforeUmlaut", GermanCompare, "Muller", "M\xFCller",
                    CompareGreater},
        CompareCase{"GermanUmlautTiesWithVowel", GermanCompare, "Mutter", "M\xFCller", CompareLess},
        CompareCase{"GermanUmlautWeightOnlyForEqualLengths", GermanCompare, "M\xFCller", "Mullers",
                    CompareGreater},
        CompareCase{"GermanSharpSBeforeSs", GermanCompare,
                    "stra\xDF"
                    "e",
                    "strasse", CompareGreater},
        CompareCase{"GermanSharpSAsSs", GermanCompare, "\xDF", "st", CompareGreater},
        CompareCase{"GermanSharpSAfterSr", GermanCompare, "\xDF", "sr", CompareLess},
        CompareCase{"GermanSsAfterSharpS", GermanCompare, "strasse",
                    "stra\xDF"
                    "e",
                    CompareLess},
        CompareCase{"GermanStAfterSharpS", GermanCompare, "st", "\xDF", CompareLess},
        CompareCase{"GermanSrBeforeSharpS", GermanCompare, "sr", "\xDF", CompareGreater},
        CompareCase{"SystemIgnoresAccentsFirst", SystemCompare, "r\xE9sum\xE9", "resumes",
                    CompareGreater},
        CompareCase{"SystemAccentsDecideTies", SystemCompare, "resume", "r\xE9sum\xE9",
                    CompareGreater},
        CompareCase{"SystemLowerCaseFirst", SystemCompare, "a", "A", CompareGreater},
        CompareCase{"SystemLetterBeforeCase", SystemCompare, "a", "B", CompareGreater},
        CompareCase{"SystemDigitsBeforeLetters", SystemCompare, "Zebra", "1", CompareLess},
        CompareCase{"SystemEqual", SystemCompare, "Gambit", "Gambit", CompareEqual}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(LocaleTextCompareSets, CodesComeFromTheCharacterSet) {
    // é (0x82 in DOS 437) sorts after z like é (0xE9) of Windows does.
    EXPECT_EQ(BuiltInCompare(SString("z"), SString("\x82"), CharSetDos437), CompareGreater);
    // 0x81 is ü in DOS 437, so the pair must come out as the Windows row with 0xFC does: equal
    // letters, equal length, plain vowel first.
    EXPECT_EQ(GermanCompare(SString("Muller"), SString("M\x81ller"), CharSetDos437),
              CompareGreater);
}

struct CaseCase {
    const char* name;
    CaseFunction convert;
    CharSet set;
    const char* in;
    const char* out;
};

class LocaleTextCase : public ::testing::TestWithParam<CaseCase> {};

// The functions return nothing and change the handle they are given, so the result is read back
// from the same object. Wrapping both sides in std::string compares characters instead of
// addresses.
TEST_P(LocaleTextCase, ConvertsInPlace) {
    const CaseCase& c = GetParam();
    SString text(c.in);
    c.convert(text, c.set);
    EXPECT_EQ(std::string(text.GetStr()), std::string(c.out));
}

// The rows cover letters that a fixed step of 0x20 would get wrong. ÿ (0xFF) must become 0x9F,
// since 0xFF - 0x20 is ß, and × (0xD7) must stay, since 0xD7 + 0x20 is ÷. A letter whose capital
// the set lacks is kept, as ÿ (0x98) and á (0xA0) in DOS 437. FrenchUpper strips the accents of é
// and è but keeps the marks of ç, ã and ÿ.
INSTANTIATE_TEST_SUITE_P(
    LocaleText, LocaleTextCase,
    ::testing::Values(
        CaseCase{"UpperKeepsSharpS", BuiltInUpper, CharSetWindows,
                 "stra\xDF"
                 "e",
                 "STRA\xDF"
                 "E"},
        CaseCase{"UpperKeepsAccents", BuiltInUpper, CharSetWindows, "\xE9l\xE8ve", "\xC9L\xC8VE"},
        CaseCase{"FrenchUpperDropsAccents", FrenchUpper, CharSetWindows, "\xE9l\xE8ve", "ELEVE"},
        CaseCase{"FrenchUpperKeepsCedilla", FrenchUpper, CharSetWindows, "\xE7\xE3\xFF",
                 "\xC7\xC3\x9F"},
        CaseCase{"UpperYDiaeresis", BuiltInUpper, CharSetWindows, "\xFF\x9C\x9A", "\x9F\x8C\x8A"},
        CaseCase{"UpperInDos437", BuiltInUpper, CharSetDos437, "\x82\x84z", "\x90\x8EZ"},
        CaseCase{"UpperMissingCapitalStays", BuiltInUpper, CharSetDos437, "\x98\xA0", "\x98\xA0"},
        CaseCase{"UpperOnTheMac", BuiltInUpper, CharSetMac, "\xD8\x8A", "\xD9\x80"},
        CaseCase{"LowerKeepsSigns", BuiltInLower, CharSetWindows, "AB\xD7\xF7\xC9",
                 "ab\xD7\xF7\xE9"},
        CaseCase{"LowerYDiaeresis", BuiltInLower, CharSetWindows, "\x9F\x8C", "\xFF\x9C"},
        CaseCase{"SystemUpperCaronZ", SystemUpper, CharSetWindows, "\x9E\xFF\xB5\xDF",
                 "\x8E\x9F\xB5\xDF"},
        CaseCase{"SystemLowerCaronZ", SystemLower, CharSetWindows, "\x8E\xC9Q", "\x9E\xE9q"},
        CaseCase{"SystemUpperOtherSetIsBuiltIn", SystemUpper, CharSetDos437, "\x82", "\x90"}),
    [](const ::testing::TestParamInfo<CaseCase>& info) { return std::string(info.param.name); });

struct TestCase {
    const char* name;
    TestFunction test;
    CharSet set;
    const char* text;
    // Compared for equality, so a function must answer exactly 1 for yes; another nonzero value
    // fails.
    int expected;
};

class LocaleTextTest : public ::testing::TestWithParam<TestCase> {};

TEST_P(LocaleTextTest, AnswersForTheWholeText) {
    const TestCase& c = GetParam();
    EXPECT_EQ(c.test(SString(c.text), c.set), c.expected) << c.name;
}

// The upper and lower tests ask whether a letter of the opposite case is present, so digits, signs
// and the empty text pass: "ABC1" is upper, "AB\xE9" is not because of the small é. The alpha and
// numeric tests need each character to belong, so one digit fails "AB1". The two families differ
// on 0xAA (ª), a letter for SystemIsAlpha but not for BuiltInIsAlpha.
INSTANTIATE_TEST_SUITE_P(
    LocaleText, LocaleTextTest,
    ::testing::Values(
        TestCase{"UpperWithDigit", BuiltInIsUpper, CharSetWindows, "ABC1", 1},
        TestCase{"UpperEmpty", BuiltInIsUpper, CharSetWindows, "", 1},
        TestCase{"UpperWithAccentedSmall", BuiltInIsUpper, CharSetWindows, "AB\xE9", 0},
        TestCase{"LowerWithCapitalInDos", BuiltInIsLower, CharSetDos437, "ab\x90", 0},
        TestCase{"LowerWithSigns", BuiltInIsLower, CharSetWindows, "ab1\xD7", 1},
        TestCase{"AlphaWithDigit", BuiltInIsAlpha, CharSetWindows, "AB1", 0},
        TestCase{"AlphaAccented", BuiltInIsAlpha, CharSetWindows, "\xC9t\xE9", 1},
        TestCase{"AlphaSign", BuiltInIsAlpha, CharSetWindows, "a\xF7", 0},
        TestCase{"NumericWithLetter", BuiltInIsNumeric, CharSetWindows, "12a", 0},
        TestCase{"Numeric", BuiltInIsNumeric, CharSetWindows, "0123456789", 1},
        TestCase{"AlphaNumeric", BuiltInIsAlphaNumeric, CharSetWindows, "e4\xE9", 1},
        TestCase{"AlphaNumericBlank", BuiltInIsAlphaNumeric, CharSetWindows, "e4 ", 0},
        TestCase{"SystemOrdinalIsAlpha", SystemIsAlpha, CharSetWindows,
                 "\xAA"
                 "b",
                 1},
        TestCase{"BuiltInOrdinalIsNotAlpha", BuiltInIsAlpha, CharSetWindows,
                 "\xAA"
                 "b",
                 0},
        TestCase{"SystemSharpSIsLower", SystemIsUpper, CharSetWindows, "A\xDF", 0},
        TestCase{"SystemCaronZIsUpper", SystemIsLower, CharSetWindows, "a\x8E", 0},
        TestCase{"SystemUpperFromDos", SystemIsUpper, CharSetDos437,
                 "\x90"
                 "A1",
                 1},
        TestCase{"SystemAlphaNumeric", SystemIsAlphaNumeric, CharSetDos850, "a1\x82", 1},
        TestCase{"SystemAlphaNumericSign", SystemIsAlphaNumeric, CharSetWindows, "a1-", 0}),
    [](const ::testing::TestParamInfo<TestCase>& info) { return std::string(info.param.name); });

} // namespace
